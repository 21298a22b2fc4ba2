#pragma once

#include <QDate>
#include <QDialog>

class CaixaData;

// The period prompt. The end box may be disabled by the caller to ask for one date; it is enabled
// again when the window closes. An end before the start is accepted.
class TFrmPeriodo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPeriodo(QWidget* parent = nullptr);

    CaixaData* inicial() const { return inicial_; }
    CaixaData* fim() const { return fim_; }
    void definePeriodo(const QDate& inicio, const QDate& fim);

    void Confirma();
    void Cancela();

protected:
    void reject() override { Cancela(); }
    void done(int r) override;

private:
    CaixaData* inicial_;
    CaixaData* fim_;
};
