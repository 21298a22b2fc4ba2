#pragma once

#include "Dinheiro.h"

#include <QSqlDatabase>
#include <QString>

// The remittance of new boletos to the issuer's bank: every boleto issued (state 1) for the bank of the
// settings' issuer account goes into a CNAB 240 file and becomes sent (state 2), all in one transaction
// that commits only once the whole file is in place; a failure leaves neither the file nor a state
// changed. Each remittance is numbered (`remessas_cnab`); a boleto taken meanwhile by another
// workstation's remittance refuses this one. Nothing here talks to the user: the result carries the text.
class RemessaCobranca {
public:
    struct Resultado {
        bool ok = false;
        QString mensagem;       // the refusal, when not ok
        int boletos = 0;
        Dinheiro total;
        qint64 idRemessa = 0;   // also the file's sequential number
    };

    explicit RemessaCobranca(const QSqlDatabase& db);

    Resultado gera(const QString& arquivo);

private:
    QSqlDatabase db_;
};
