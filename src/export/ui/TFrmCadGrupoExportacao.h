#pragma once

#include "JanelaEdicao.h"

class ModeloLista;
class QPushButton;
class QTableView;

// The group window ("Grupos de exportações"): the description and the group's members with "Novo [F1]",
// "Alterar [F2]" and "Excluir [F3]". Adding and changing a member save the group first, so a member
// always belongs to a saved group, and pick a definition of the module in the lookup.
class TFrmCadGrupoExportacao : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadGrupoExportacao(QWidget* parent = nullptr);

    ModeloLista* membros() const { return membros_; }
    QTableView* gradeMembros() const { return grade_; }
    QPushButton* botao(const QString& nome) const;

    void NovoMembro();
    void AlteraMembro();
    void ExcluiMembro();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    void carregaMembros(qint64 idMembro = 0);
    qint64 membroAtual() const;
    // The definition picked in the lookup (placed on `atual`), or 0 when cancelled.
    qint64 escolheExportacao(qint64 atual);
    qint64 idGrupo() const;
    void falhou(const class Erro& e);

    ModeloLista* membros_;
    QTableView* grade_ = nullptr;
    QHash<QString, QPushButton*> botoes_;
};
