#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QString>

// One transaction of a statement, as the bank wrote it.
struct TOFXItem {
    QString TransType;    // <TRNTYPE>
    QDate Date;           // <DTPOSTED>, its first eight digits
    Dinheiro Value;       // <TRNAMT>, signed: negative is money out
    QString ID;           // <FITID>, the bank's identifier of the transaction
    QString Document;     // <CHECKNUM>
    QString Description;  // <MEMO>, else <NAME>
};
