#pragma once

#include "Falha.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class Registro;

// Service orders: the list's query, a new order, the save with its review questions and checks, and the
// list's "Excluir", "Fechar" and "Reabrir (fechadas)". The order's total and its receivable are kept by
// the database; nothing here writes them.
class OrdensServico {
public:
    // The list's filter: none (bar hidden), by date or by sender (-1 while no sender is chosen).
    struct Filtro {
        enum class Tipo { Nenhum, Data, Prestador } tipo = Tipo::Nenhum;
        QDate data;
        qint64 idPrestador = 0;
        bool quitadas = false;   // "Ordens de serviço quitadas": paid orders listed too
    };
    struct Consulta {
        QString sql;
        QVariantList binds;
    };
    static Consulta consultaLista(const Filtro& f);

    static int proximoCodigo();
    // A new order: the next number, today, now as the exit time, the logged-in user, the sender pays.
    static void preparaNovo(Registro& r);

    // When "Confirma" is the one saving, an existing order with service lines whose payer, sender,
    // recipient or requester changed asks, for each, whether to review the services; yes stops the save.
    enum class Modo { Confirma, Linhas };
    // The checks in order: date, payer, nature, sender, recipient, requester when he pays.
    static std::optional<Falha> verifica(const Registro& r);
    // Questions, checks, user and workstation, audit row and post. A new order takes the next number at
    // posting; a number taken meanwhile by another workstation is reported and nothing is written, so the
    // next save takes a new one.
    static Resultado grava(Registro& r, Modo modo);

    // The order's payment (null date when unpaid).
    static bool quitada(qint64 id);
    static QDate dataPagamento(qint64 id);
    // The text shown when a paid order is opened for a change.
    static QString mensagemQuitada(qint64 id);
    static bool fechada(qint64 id);

    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool fecha(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool reabre(qint64 id, const std::function<bool()>& confirmaSenha);

    // The fiscal note linked to the order: its nature, sender, recipient and carrier become the order's
    // (0 where the note has none). False, nothing changed: there is no such note.
    static bool vinculaNota(Registro& r, qint64 idNota);
    // The note as the order shows it: number / sender / recipient; empty when there is no such note.
    static QString textoNota(qint64 idNota);

    // The order's number as shown: zeros to 6 digits.
    static QString numero(qint64 id);
};
