#pragma once

#include <QDate>
#include <QDialog>

class CaixaData;

// The single-date prompt. "Confirma" sets the session's `DataInformada` and `DataEscolhida` and clears
// `Cancelado`; "Cancela" sets `Cancelado`.
class TFrmData : public QDialog {
    Q_OBJECT
public:
    explicit TFrmData(QWidget* parent = nullptr);

    QDate data() const;
    void defineData(const QDate& d);
    CaixaData* caixa() const { return data_; }

    void Confirma();
    void Cancela();

protected:
    void reject() override { Cancela(); }

private:
    CaixaData* data_;
};
