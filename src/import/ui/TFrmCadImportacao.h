#pragma once

#include "DadosConexao.h"
#include "JanelaEdicao.h"

class EditorSql;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The import definition window ("Importação de dados"): the description above the tabs "Origem"
// (connection and source query), "Conferência", "Alteração", "Exclusão" and "Insersão", each statement
// on the shared SQL editor. The test buttons go to the engine through GanchosImportacao; "Testar
// conexão" and "Validar" save first. Closing with unsaved editor changes offers to save them.
class TFrmCadImportacao : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadImportacao(QWidget* parent = nullptr);

    // The connection as the window's fields give it (password in the clear).
    DadosConexao conexao() const;

    QTabWidget* paginas() const { return paginas_; }
    QComboBox* tipoConexao() const { return tipo_; }
    QLineEdit* campoConexao(const QString& nome) const;
    // The editors by column ("sqlorigem", "sqlconferencia", "sqlalteracao", "sqlexclusao", "sqlinsersao").
    EditorSql* editor(const QString& campo) const;
    // The statement kind boxes by column ("idtipoalteracao"...).
    QComboBox* tipoInstrucao(const QString& campo) const;
    // The note line of a statement tab, by its kind column.
    QLabel* nota(const QString& campo) const;
    QPushButton* botao(const QString& nome) const;

    void TestaConexao();
    void TestaConsulta();
    void ExibeDados();
    // "Validar" and "ClipBoard" of the tab of `campo` (one of the editors' columns but the source's).
    void Valida(const QString& campo);
    void CopiaInstrucao(const QString& campo);
    void GeraScript(const QString& campo);
    void GeraConsulta();
    // F12 in the database field.
    void LocalizaBanco();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaPaginas();
    QWidget* paginaOrigem();
    QWidget* paginaConferencia();
    QWidget* paginaInstrucao(const QString& campoSql, const QString& campoTipo, const QString& rotulo, bool insercao);
    EditorSql* criaEditor(const QString& campo);
    QPushButton* criaBotao(const QString& texto, const QString& nome, std::function<void()> acao);
    void atualizaNotas();
    bool editoresAlterados() const;
    QString texto(const QString& campo) const;
    int tipoDaAba(const QString& campo) const;

    QTabWidget* paginas_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QHash<QString, QLineEdit*> conexao_;
    QHash<QString, EditorSql*> editores_;
    QHash<QString, QComboBox*> tipos_;
    QHash<QString, QLabel*> notas_;
    QHash<QString, QPushButton*> botoes_;
};
