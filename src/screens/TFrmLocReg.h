#pragma once

#include <QDialog>
#include <QPointer>

class ModeloLista;
class QComboBox;
class QLineEdit;
class QTableView;

// The record locator: moves a list window's grid to the first row whose search column starts with
// what the user types. List windows open it without blocking when a letter or digit is typed.
class TFrmLocReg : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocReg(QWidget* parent = nullptr);

    QPointer<ModeloLista> Consulta;   // the list searched
    QPointer<QTableView> Grade;       // the grid whose columns are offered and whose row moves
    QString CampoBusca;
    QString TextoInicial;

    QComboBox* campos() const { return campos_; }
    QLineEdit* texto() const { return texto_; }

public:
    // A dialog gives its first field the focus as if by Tab, which selects the text; the caret goes to
    // the end instead, so typing goes on after the initial text.
    void setVisible(bool visivel) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void done(int r) override;

private:
    void inicia();
    void localiza(const QString& texto);
    void campoEscolhido(int indice);

    QComboBox* campos_;
    QLineEdit* texto_;
};
