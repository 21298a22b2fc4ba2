#pragma once

#include "JanelaEdicao.h"

class EditorSql;
class QComboBox;
class QLineEdit;
class QPushButton;

// The data-source window ("Fontes de dados para exportação"): order, description, null policy, master
// source and relation (TXT and CSV only), and the SQL on the shared editor with "Validar", "Exibir"
// (the rows, in a transaction that is rolled back) and "ClipBoard". Ctrl+S saves without closing;
// closing with unsaved SQL offers to save it.
class TFrmCadItemExportacao : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadItemExportacao(QWidget* parent = nullptr);

    // The definition the sources belong to and its file kind (masters only for kinds above 0).
    void defineExportacao(qint64 idExportacao, int tipoArquivo);

    EditorSql* editor() const { return editor_; }
    QComboBox* nulos() const { return nulos_; }
    QComboBox* mestre() const { return mestre_; }
    QLineEdit* relacao() const;
    QPushButton* botao(const QString& nome) const;

    void Validar();
    void Exibir();
    void CopiaConsulta();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;

private:
    void carregaMestres();
    void mestreEscolhido(int item);
    void ajustaRelacao();
    std::optional<QString> consultaExpandida();

    qint64 idExportacao_ = 0;
    int tipoArquivo_ = 0;
    EditorSql* editor_ = nullptr;
    QComboBox* nulos_ = nullptr;
    QComboBox* mestre_ = nullptr;
    QHash<QString, QPushButton*> botoes_;
};
