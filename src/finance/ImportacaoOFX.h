#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Books a bank's OFX statement into one of the office's bank accounts. Only the statements whose
// account number is the account's (compared as letters and digits, leading zeros dropped) are taken.
// The whole file goes in one transaction, after a lock on the account's row, so two workstations
// importing one statement at once book it once; payments never wait on that lock (the balance is worked
// out when read, nothing writes the account's row).
//
// A transaction already imported is recognised by its key (FITID, date, type, amount): banks that build
// the FITID from the date and the amount give equal deposits of one day the same FITID, so a key that
// appears n times in a statement adds n less the imported movements (any status) already holding it.
// Nothing here talks to the user: the result carries the text to show.
class ImportacaoOFX {
public:
    struct Extrato {
        QString conta;          // AccountID as the file writes it
        int importados = 0;
        int existentes = 0;     // already imported before
        int semValor = 0;       // zero amounts: no money moved, nothing to book
    };
    struct Resultado {
        bool ok = false;
        QString mensagem;       // the refusal as the user reads it, when not ok
        QList<Extrato> extratos;

        // "N importados, M já existentes" per statement, one line each.
        QString resumo() const;
    };

    explicit ImportacaoOFX(const QSqlDatabase& db);

    // `simular` runs everything and rolls it back: the counts without a single row written.
    Resultado importa(qint64 idconta, const QString& arquivo, bool simular = false);
    Resultado importaDados(qint64 idconta, const QByteArray& dados, bool simular = false);

    // Letters and digits only, upper case, leading zeros dropped: "0030371983-26" gives "3037198326".
    static QString contaNormalizada(const QString& conta);

    static QString erroArquivo(const QString& motivo);

private:
    QSqlDatabase db_;
};
