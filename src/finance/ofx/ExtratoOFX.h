#pragma once

#include "Dinheiro.h"
#include "TOFXItem.h"

#include <QList>
#include <QString>

// One statement of an OFX file: a bank account's (<STMTRS>) or a credit card's (<CCSTMTRS>).
struct ExtratoOFX {
    bool Cartao = false;
    qint64 BankID = 0;          // <BANKID>; 0 when it is not a whole number
    QString AccountID;          // <ACCTID> of the statement's own account
    QString AccountType;        // <ACCTTYPE>
    Dinheiro LedgerBalance;     // <BALAMT> of <LEDGERBAL>
    Dinheiro InitialBalance;    // LedgerBalance less every transaction's amount
    QList<TOFXItem> Itens;      // in file order

    qsizetype Count() const { return Itens.size(); }
};
