#pragma once

#include <QDialog>

class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TFrmCadPlanoContas;

// "Plano de contas": the chart as a tree under the root "Plano de contas", fully expanded; "Novo [F1]"
// proposes the next code under the selected item, "Alterar [F2]" (or a double click) changes the
// selected item, "Excluir [F3]" deletes it when nothing uses it.
class TFrmPlanoContas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPlanoContas(QWidget* parent = nullptr);
    static TFrmPlanoContas& instancia();

    QTreeWidget* arvore() const { return arvore_; }
    TFrmCadPlanoContas* cadastro();

    // Reads the chart again and selects the node whose text is `texto` (the root when empty or gone).
    void Carregar(const QString& texto = {});
    void Novo();
    void Alterar();
    void Excluir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool verifica(const QString& controle);
    // The code of a node: its text before " - "; empty for the root.
    static QString codigo(const QTreeWidgetItem* no);

    QToolBar* barra_;
    QTreeWidget* arvore_;
    QTreeWidgetItem* raiz_ = nullptr;
    TFrmCadPlanoContas* cadastro_ = nullptr;
};
