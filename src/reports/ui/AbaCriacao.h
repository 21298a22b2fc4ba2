#pragma once

#include "DesignerRelatorio.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QTableWidget;
class QToolButton;

// The designer's "Criação" tab over the designer engine: the object chooser, the commands (on buttons
// and, through `tecla`, on keys), and the property grid of the selected object with its description.
class AbaCriacao : public QWidget {
    Q_OBJECT
public:
    explicit AbaCriacao(qint64 idRelatorio, QWidget* pai = nullptr);

    DesignerRelatorio& designer() { return designer_; }
    QComboBox* escolha() const { return escolha_; }
    QTableWidget* grade() const { return grade_; }
    QToolButton* botao(const QString& texto) const;

    // Showing the tab: the report built again, the objects loaded and the first one selected.
    void entra();
    // Selects an object by name (names beginning "RL" only); the grid keeps its current property kind.
    void ApontaObjeto(const QString& nome);
    QString selecionado() const;
    // Delete, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y; true when the key was one of them.
    bool tecla(QKeyEvent* e);

    // "Excluir propriedade" and the toggles of the grid's current row.
    void EditaPropriedade();
    void ExcluirPropriedade();

    // The sub-report query and link-field editors (35, 42, 57), from the window.
    std::function<bool(qint64 idObjeto, int propriedade)> editaConsulta;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CarregarObjetos();
    void CarregarPropriedades();
    void depoisDoComando(const QString& selecionar);
    QToolButton* cria(const QString& texto, std::function<void()> f);

    DesignerRelatorio designer_;
    QComboBox* escolha_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QLabel* descricao_ = nullptr;
    QList<QToolButton*> botoes_;
    QList<DesignerRelatorio::Propriedade> propriedades_;
    qint64 idObjeto_ = 0;
};
