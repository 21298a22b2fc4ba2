#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The link fields of a sub-report: property 42 (master fields, columns of the query the sub-detail
// hangs from) or 57 (linked fields, columns of the sub-detail's own query), chosen by ticks.
class TFrmMasterDetail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMasterDetail(QWidget* parent = nullptr);

    // Opens the window for property 42 or 57 of the object; true when a value was stored.
    static bool edita(qint64 idRelatorio, qint64 idObjeto, int propriedade, QWidget* pai = nullptr);

    // Fills the list for the property and ticks the names stored.
    void prepara(qint64 idRelatorio, qint64 idObjeto, int propriedade);
    bool gravou() const { return gravou_; }

    QListWidget* lista() const { return lista_; }
    QPushButton* confirma() const { return confirma_; }
    QPushButton* cancela() const { return cancela_; }

private:
    void Confirma();

    qint64 idObjeto_ = 0;
    int propriedade_ = 0;
    bool gravou_ = false;
    QListWidget* lista_;
    QPushButton* confirma_;
    QPushButton* cancela_;
};
