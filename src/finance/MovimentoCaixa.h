#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The one way cash changes. The caller's writing runs inside one transaction, after the cash turn is
// taken (other workstations' changes of cash wait for this one); then the balance test runs for each
// day written (and, without openings, every later day) and all of it is committed or rolled back. A turn
// lost to another workstation runs the writing again from the start. Nothing here talks to the user:
// the result carries the message.
class MovimentoCaixa {
public:
    struct Resultado {
        bool ok = false;
        QString mensagem;   // "Erro: ..." or the negative-balance message when not ok
        QString erroBanco;  // the database's own text of a refusal, for callers that translate it
        qint64 id = 0;      // what the writing set with defineId
    };

    // The program's connection, with the settings' choice of openings and closings.
    MovimentoCaixa();
    MovimentoCaixa(const QSqlDatabase& db, bool controla);

    Resultado executa(const std::function<void(MovimentoCaixa&)>& escreve);

    // The database's text says another workstation changed or locked the row first.
    static bool conflito(const QString& texto);

    // For the writing:
    const QSqlDatabase& banco() const { return db_; }
    bool controla() const { return controla_; }
    void tocaDia(const QDate& dia);
    // The day of a cash entry, read now (call before deleting it).
    void tocaLancamento(qint64 idcaixa);
    // Lets this transaction attach accounts to and detach them from cash entries; always switched off
    // again when executa ends, since the connection keeps it past a rollback.
    void permiteVinculoContas();
    void defineId(qint64 id) { id_ = id; }

private:
    QSqlDatabase db_;
    bool controla_ = true;
    QList<QDate> dias_;
    bool interno_ = false;
    qint64 id_ = 0;
};
