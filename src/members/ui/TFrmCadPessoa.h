#pragma once

#include "JanelaEdicao.h"

#include <functional>

class CampoPesquisa;
class QCheckBox;
class QComboBox;
class QTabWidget;

// The person editor ("Cadastro de pessoas"): association data on top, then the tabs "Dados pessoais",
// "Endereço / contato" and "Observações". The document is formatted (or refused) when left, and on a new
// row a document already registered switches the window to that person; phones are formatted by their
// count of digits; an association date makes an associate and only associates generate fees.
class TFrmCadPessoa : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadPessoa(QWidget* parent = nullptr);

    // Called when a document typed on a new row switched the window to a person already registered.
    std::function<void(qint64 id)> aoTrocarPessoa;

    QTabWidget* paginas() const { return paginas_; }
    CampoPesquisa* campoCidade() const { return cidade_; }
    CampoPesquisa* campoNaturalidade() const { return naturalidade_; }
    CampoPesquisa* campoNacionalidade() const { return nacionalidade_; }
    CampoPesquisa* campoProfissao() const { return profissao_; }
    QComboBox* campoEstadoCivil() const { return estadoCivil_; }
    QComboBox* campoSexo() const { return sexo_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    void montaPaginas();
    void ligaRegras();
    void associadoMudou();
    void mostraGeraMensalidade();
    // A city lookup (codes of `cidades`) into the column.
    CampoPesquisa* pesquisaCidade(const QString& campo, const QString& nome);
    // A type-table lookup with its quick add into the column.
    CampoPesquisa* pesquisaTipo(const QString& campo, const QString& nome, const QString& tabela,
                                const QString& rotulo);
    QComboBox* escolha(const QString& campo, const QString& nome, const QStringList& itens);

    QTabWidget* paginas_ = nullptr;
    CampoPesquisa* cidade_ = nullptr;
    CampoPesquisa* naturalidade_ = nullptr;
    CampoPesquisa* nacionalidade_ = nullptr;
    CampoPesquisa* profissao_ = nullptr;
    QComboBox* estadoCivil_ = nullptr;
    QComboBox* sexo_ = nullptr;
};
