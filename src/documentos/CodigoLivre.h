#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Storing a value of a unique integer column without ever waiting for another workstation: a row that
// another open protocol editor wrote and has not committed yet would otherwise hold this window until
// that editor closes. The question is asked in a transaction of its own on the same attachment, without
// waiting, and is always rolled back. Writers going through here take turns (an update of a one-row
// table, also without waiting, retried for a few seconds), so between the question and the write no
// other workstation can store the same value.
namespace CodigoLivre {

// `vez`: the turn ("update protocolo_vez set id=id"); `prova`: an insert that stores its one parameter
// in the unique column ("insert into protocolo (codigo) values (?)"). Runs `grava` (the real write, on
// the program's transaction) only when no committed or pending row holds `valor`, and says whether it ran.
// Other failures raise ErroBanco.
bool gravaSeLivre(const QSqlDatabase& db, const QString& vez, const QString& prova, qint64 valor,
                  const std::function<void()>& grava);

} // namespace CodigoLivre
