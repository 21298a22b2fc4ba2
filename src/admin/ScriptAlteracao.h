#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An upgrade script as packages carry it: an optional first line "PRIORIDADE n" saying whether the
// upgrade waits for the other workstations to leave, then SQL statements in blocks, each ended by a
// COMMIT statement. Statements are told apart as isql does (quotes, comments, SET TERM), so a COMMIT
// inside a literal or a name ends nothing; what follows the last COMMIT is not run.
struct ScriptAlteracao {
    // PRIORIDADE 2: wait until alone, and the operator cannot choose otherwise; 1 or no such line: wait,
    // the operator may choose not to; anything else: don't wait unless the operator asks.
    enum class Espera { Obrigatoria, Marcada, Desmarcada };

    Espera espera = Espera::Marcada;
    QList<QStringList> blocos;      // the statements of each block, the COMMIT left out
    QStringList naoExecutados;      // statements after the last COMMIT
    QStringList linhas;             // the script as shown, priority line left out
    QByteArray sha256;              // hex digest of the whole file as received

    static ScriptAlteracao le(const QByteArray& conteudo);
};
