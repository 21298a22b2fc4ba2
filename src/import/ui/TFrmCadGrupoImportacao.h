#pragma once

#include "JanelaEdicao.h"

class ModeloLista;
class QPushButton;
class QTableView;

// The group window ("Grupos de importação"): the description and the group's members in their order,
// with "Novo [F1]", "Alterar [F2]", "Excluir [F3]", "Mover acima" and "Mover abaixo". Adding and
// replacing save the group first and pick a definition of the module in the lookup.
class TFrmCadGrupoImportacao : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadGrupoImportacao(QWidget* parent = nullptr);

    ModeloLista* membros() const { return membros_; }
    QTableView* gradeMembros() const { return grade_; }
    QPushButton* botao(const QString& nome) const;

    void NovoMembro();
    void AlteraMembro();
    void ExcluiMembro();
    void MoveAcima();
    void MoveAbaixo();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    void carregaMembros(qint64 idMembro = 0);
    qint64 membroAtual() const;
    // The definition picked in the lookup (placed on `atual`), or 0 when cancelled.
    qint64 escolheImportacao(qint64 atual);
    qint64 idGrupo() const;

    ModeloLista* membros_;
    QTableView* grade_ = nullptr;
    QHash<QString, QPushButton*> botoes_;
};
