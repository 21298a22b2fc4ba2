#pragma once

#include "DadosCnab.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a CNAB 240 collection return (FEBRABAN layout) whole before anything is taken from it: every
// line 240 characters; a file header of the expected bank (and issuer's agreement, when given) marked as
// a return; batches of collection ("Tipo de serviço" 01) holding segments T and U in pairs, numbered in
// sequence, the two of a pair with the same movement code, closed by a batch trailer whose record count
// agrees; and a file trailer whose batch and record counts agree, as the last line. The batch trailer's
// money totals are not checked: banks fill them in their own ways. A liquidation must carry the amount
// paid and the credit date. Anything else refuses the file naming the line and the reason; nothing read
// from a refused file is kept.
class RetornoCnab240 {
public:
    struct Cabecalho {
        int banco = 0;
        QString convenio;
        QString inscricao;
        QString agencia;
        QString conta;
        QString nome;
        QDate geracao;
        int sequencial = 0;
    };

    // `banco` > 0: the file must come from that bank; a non-empty `convenio` must be the file's
    // (compared without leading zeros and blanks).
    bool le(const QByteArray& dados, int banco = 0, const QString& convenio = {});

    const QString& erro() const { return erro_; }       // "Linha N: reason", when refused
    int linhaErro() const { return linhaErro_; }
    const Cabecalho& cabecalho() const { return cabecalho_; }
    const QList<TituloRetorno>& titulos() const { return titulos_; }

private:
    bool recusa(int linha, const QString& motivo);

    QString erro_;
    int linhaErro_ = 0;
    Cabecalho cabecalho_;
    QList<TituloRetorno> titulos_;
};
