/*
 * A dialog showing rows in a grid, with a row count below. Rows come from its own ModeloLista
 * built from a query, from a caller's ModeloLista, or from any other model. modelo_ and externo_
 * record which kind is shown; they decide how showEvent counts rows and whether clicking a column
 * title sorts. done detaches the model and closes the owned list, so each showing needs a model
 * set again.
 */
#include "TFrmExibeDados.h"

#include "Aparencia.h"
#include "ModeloLista.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TFrmExibeDados::TFrmExibeDados(QWidget* parent) : QDialog(parent), proprio_(new ModeloLista(this)) {
    setObjectName(QStringLiteral("FrmExibeDados"));
    setWindowTitle(QStringLiteral("Exibição de dados"));
    resize(800, 500);
    grade_ = new QTableView(this);
    Aparencia::configuraGrade(grade_);
    rotulo_ = new QLabel(this);
    auto* fechar = Aparencia::botao(QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, this);
    auto* lb = new QHBoxLayout;
    lb->addWidget(rotulo_, 1);
    lb->addWidget(fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grade_, 1);
    l->addLayout(lb);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmExibeDados::tituloClicado);
}

void TFrmExibeDados::defineConsulta(const QString& sql, const QVariantList& binds) {
    proprio_->defineConsulta(sql, binds);
    proprio_->defineColunas({});
    proprio_->abre();
    defineModelo(proprio_);
}

void TFrmExibeDados::defineModelo(ModeloLista* modelo) {
    modelo_ = modelo;
    grade_->setModel(modelo);
}

void TFrmExibeDados::defineModeloExterno(QAbstractItemModel* modelo, qint64 total) {
    modelo_ = nullptr;
    externo_ = modelo;
    totalExterno_ = total;
    grade_->setModel(modelo);
}

void TFrmExibeDados::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Other models are counted by the given total or by rowCount, without reading further rows.
    if (!e->spontaneous() && externo_) {
        rotulo_->setText(QString::number(totalExterno_ >= 0 ? totalExterno_ : externo_->rowCount())
                         + QStringLiteral(" registros retornados..."));
        Aparencia::ajustaColunas(grade_);
        return;
    }
    if (e->spontaneous() || !modelo_)
        return;
    // The whole list is read first so the count covers every row.
    modelo_->carregaTudo();
    rotulo_->setText(QString::number(modelo_->rowCount()) + QStringLiteral(" registros retornados..."));
    Aparencia::ajustaColunas(grade_);
}

void TFrmExibeDados::tituloClicado(int coluna) {
    if (!modelo_)
        return;
    // Maps the clicked column to its field name and sorts by it; clicks do nothing for other
    // models.
    modelo_->ordena(modelo_->nomeCampo(modelo_->campoDaColuna(coluna)));
}

void TFrmExibeDados::done(int r) {
    if (modelo_)
        modelo_->limpaOrdem();
    // The grid lets go of the model before the owned list is closed.
    grade_->setModel(nullptr);
    modelo_ = nullptr;
    externo_ = nullptr;
    proprio_->fecha();
    QDialog::done(r);
}
