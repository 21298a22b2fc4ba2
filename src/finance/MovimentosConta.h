#pragma once

#include "Falha.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class Registro;

// The movements of one of the office's bank accounts ("Movimento de conta"): the list with its balance
// lines, the edit rules and the cancellation and reactivation of movements. Movements are never
// deleted; those made by a payment of accounts change only with their payment line.
class MovimentosConta {
public:
    // "Exibir movimento", in the order of its items; kept in the settings file as "PeriodoMovimento".
    enum Periodo { Dias30 = 0, Dias60, SeisMeses, UmAno, Todos };
    static int periodoGravado();
    static void gravaPeriodo(int periodo);

    // The list's first day: today less the period, or for "todos" the day before the account's first
    // movement (today when it has none).
    static QDate inicio(qint64 idConta, int periodo, const QDate& hoje);
    // The list: "Saldo anterior" on the first day (active movements before it), the movements from that
    // day on, "Saldo atual" today (the account's balance). Columns id, data, tipo, codigo, descricao,
    // cvalor, cimportado, cstatus, idvalorcaixa; both balance lines have id -1.
    static QString consulta(qint64 idConta, const QDate& inicio, const QDate& hoje, QVariantList& binds);

    // A new movement of the account: a credit dated today.
    static void preparaNovo(Registro& r, qint64 idConta, const QDate& hoje);

    // Why the list row cannot be changed (nothing when it can). A movement made by a payment can, in part:
    // `parcial` is then set and its message must be shown before editing.
    static std::optional<QString> recusaAlteracao(qint64 id, bool* parcial = nullptr);
    static QString avisoPagamento();
    // Why the row cannot be cancelled (nothing when it can).
    static std::optional<QString> recusaCancelamento(qint64 id);

    // The save's checks in order, the first that fails with the field to focus.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": a payment's movement keeps its type, date and value; the checks (message shown),
    // audit row and post.
    static Resultado grava(Registro& r);

    // "Cancelar": password, audit row, status 0. "Reativar movimento": only a cancelled movement ("O
    // registro não esta cancelado!"), then password, audit row, status 1. True when changed.
    static bool cancela(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool reativa(qint64 id, const std::function<bool()>& confirmaSenha);
};
