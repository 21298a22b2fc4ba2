#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// Credits of a person: money left in advance, booked as its own cash entry (origin 3) with one line of
// cash, and spent later by payment lines. Saving and deleting go through the one cash routine, so the
// day's balance test covers them; the database keeps `saldo` and refuses a credit below what was spent.
class Creditos {
public:
    struct Credito {
        qint64 id = 0;
        QDate data;
        qint64 idpessoa = 0;
        QString descricao;
        Dinheiro valor;
    };

    // The settings' choice of openings and closings on the program's connection.
    Creditos();
    Creditos(const QSqlDatabase& db, bool controla);

    // "Novo": today, the person.
    static Credito novo(qint64 idpessoa);
    // A stored credit; id 0 when it is gone.
    Credito carrega(qint64 id) const;
    // The list of the person's credits, newest first.
    static QString consultaLista(qint64 idpessoa);

    // "Alterar": the refusal to show when the credit's day is closed (the editor then opens read-only);
    // empty when it may be changed.
    QString somenteLeitura(qint64 id) const;
    // "Confirma": the checks in order (the first refusal shown), then the credit, its cash entry and line,
    // with the audit row and the balance test, in one transaction. False with the message shown.
    bool grava(Credito& c);
    // "Excluir": closed day, question, password confirmation (`confirmaSenha`, false stops), then the
    // credit with its cash entry and the audit row. False with the message shown.
    bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);

    // Puts back what the lines of a reversed entry took from credits, inside the reversal (registered
    // once with the reversal routine).
    static void registraEstorno();

private:
    bool diaFechado(const QDate& d) const;
    QString nomePessoa(qint64 id) const;

    QSqlDatabase db_;
    bool controla_ = true;
};
