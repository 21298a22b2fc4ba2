#pragma once

#include "ModeloLista.h"

#include <QWidget>
#include <functional>

class QTableView;
class QToolButton;

// The child rows of an editor (a guide's animals, a protocol's documents): a read-only grid over their
// list query with "Adicionar/Novo [F1]", "Alterar [F2]" and "Excluir [F3]" beside it. The editor gives
// the actions; F1 to F3 reach them from anywhere in the editor, double click is "Alterar".
class GradeFilhos : public QWidget {
    Q_OBJECT
public:
    GradeFilhos(const QString& nome, const QString& legendaNovo, const QList<ColunaLista>& colunas, QWidget* editor);

    std::function<void()> novo;
    std::function<void()> altera;
    std::function<void()> exclui;

    // Runs the query and reads all of it (the rows must stay readable after the editor's transaction ends).
    void carrega(const QString& sql);
    void fecha();
    // The current row's id, 0 when none.
    qint64 idAtual() const;
    void posiciona(qint64 id);
    ModeloLista* modelo() const { return modelo_; }
    QTableView* grade() const { return grade_; }
    QToolButton* botao(int i) const { return botoes_.value(i); }
    // Buttons and keys on or off together.
    void habilita(bool sim);
    bool habilitada() const { return habilitada_; }

private:
    ModeloLista* modelo_;
    QTableView* grade_;
    QList<QToolButton*> botoes_;
    bool habilitada_ = true;
};
