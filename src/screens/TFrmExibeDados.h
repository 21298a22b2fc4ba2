#pragma once

#include <QDialog>
#include <QVariantList>

class ModeloLista;
class QAbstractItemModel;
class QLabel;
class QTableView;

// The data preview: shows every row of a query in a grid, sortable by column title.
class TFrmExibeDados : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExibeDados(QWidget* parent = nullptr);

    // Runs the query and shows its rows; a failing query raises ErroBanco before anything is shown.
    void defineConsulta(const QString& sql, const QVariantList& binds = {});
    // Shows the caller's list instead (it is read to its end).
    void defineModelo(ModeloLista* modelo);
    // Shows any other table model, read as the grid scrolls (not sortable); `total` rows when known.
    void defineModeloExterno(QAbstractItemModel* modelo, qint64 total = -1);

    QTableView* grade() const { return grade_; }
    QLabel* rotulo() const { return rotulo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void tituloClicado(int coluna);

    ModeloLista* proprio_;
    ModeloLista* modelo_ = nullptr;
    QAbstractItemModel* externo_ = nullptr;
    qint64 totalExterno_ = -1;
    QTableView* grade_;
    QLabel* rotulo_;
};
