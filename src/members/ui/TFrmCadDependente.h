#pragma once

#include "JanelaEdicao.h"

#include <functional>

class CampoPesquisa;
class QLineEdit;

// A dependent of an associate ("Cadastro de dependentes"): the dependent, chosen among the active
// non-associates who depend on nobody yet, or registered on the spot, and the kind of dependent.
class TFrmCadDependente : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadDependente(QWidget* parent = nullptr);

    QString NomeAssociado;
    // "Cadastrar pessoa": the people list's "Novo [F1]"; the new person's id, or 0.
    std::function<qint64()> cadastraPessoa;

    CampoPesquisa* campoDependente() const { return dependente_; }
    // The kind's lookup box (its shown text, "..." and "+").
    QWidget* campoTipo() const { return tipo_; }
    void CadastrarPessoa();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    QLineEdit* associado_;
    CampoPesquisa* dependente_;
    QWidget* tipo_;
};
