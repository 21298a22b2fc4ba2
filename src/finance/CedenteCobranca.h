#pragma once

#include "DadosCnab.h"

#include <QSqlDatabase>
#include <QString>

// The issuer of the office's boletos as the settings keep it ("Boletos" page): the agreement code
// (`cedentecodigo`), the wallet (`cedentecarteira`) and the bank account (`cedenteidconta`), with the
// institution's name and CNPJ, read from the database as stored.
struct CedenteCobranca {
    CedenteCnab cnab;
    qint64 idContaBanco = 0;
    QString erro;               // what is missing, as the user reads it; empty when complete

    static CedenteCobranca le(const QSqlDatabase& db);
};
