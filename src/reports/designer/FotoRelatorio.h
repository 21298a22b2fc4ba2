#pragma once

#include "Sql.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// The layout of one report as stored (its objects and their property rows, by id), so that a designer
// command can be undone and redone: going back writes only the rows that differ between two pictures.
struct FotoRelatorio {
    struct Objeto {
        int tipo = 0;
        int ordem = 0;
        QString nome;
        bool operator==(const Objeto&) const = default;
    };
    struct Propriedade {
        qint64 idObjeto = 0;
        int tipo = 0;
        QByteArray valor;
        bool operator==(const Propriedade&) const = default;
    };
    QMap<qint64, Objeto> objetos;
    QMap<qint64, Propriedade> propriedades;

    bool operator==(const FotoRelatorio&) const = default;

    static FotoRelatorio le(qint64 idRelatorio, const QSqlDatabase& db = Sql::banco());
    // Makes the store hold `alvo`, given that it holds `atual` now: rows keep their ids, so a step undone
    // and redone leaves every reference as it was. Runs inside the caller's transaction.
    static void restaura(qint64 idRelatorio, const FotoRelatorio& atual, const FotoRelatorio& alvo,
                         const QSqlDatabase& db = Sql::banco());
};
