#pragma once

#include "Dialogos.h"

#include <QDialog>

class ModeloLista;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The lookup window: lists the rows of a query (query mode) or the distinct values of one column of a
// table (column mode) and returns the user's choice in its fields (those of `Localizacao`) and in
// `Cancelado`. The search box filters or locates on the client side, so typed text never reaches SQL.
class TFrmLoc : public QDialog, public Localizacao {
    Q_OBJECT
public:
    explicit TFrmLoc(QWidget* parent = nullptr);

    // The fields as they were when the window last closed (outputs included).
    const Localizacao& resultado() const { return resultado_; }

    QLineEdit* busca() const { return busca_; }
    QTableView* grade() const { return grade_; }
    ModeloLista* modelo() const { return modelo_; }
    QRadioButton* opcaoFiltrar() const { return filtrar_; }
    QRadioButton* opcaoLocalizar() const { return localizar_; }
    QPushButton* botaoConfirma() const { return confirma_; }
    QPushButton* botaoCancela() const { return cancela_; }

    void Confirma();
    void Cancela();

public:
    // A dialog gives its first field the focus as if by Tab, which selects the text; the caret goes to
    // the end instead, so typing goes on after the initial text.
    void setVisible(bool visivel) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void done(int r) override;
    void reject() override { Cancela(); }

private:
    void inicia();
    void abreLista();
    void buscaAlterada(const QString& texto);
    void modoAlterado();
    void tituloClicado(int coluna);
    void atualizaGrupo();
    void vaiParaLinha(int linha);
    bool digitadoForaDaJanela(QObject* alvo, QKeyEvent* k);
    // Down, Up, Page Down and Page Up typed in the search box move the list's current row.
    void moveNaLista(int tecla);

    ModeloLista* modelo_;
    QLabel* cabecalho_;
    QGroupBox* grupo_;
    QLineEdit* busca_;
    QRadioButton* filtrar_;
    QRadioButton* localizar_;
    QTableView* grade_;
    QLabel* dica_;
    QPushButton* confirma_;
    QPushButton* cancela_;
    Localizacao resultado_;
    bool confirmado_ = false;
};
