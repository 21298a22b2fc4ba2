#pragma once

#include "Dinheiro.h"
#include "MovimentoCaixa.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

// The cash book of the cash screen: the day's list and total, opening, closing, and the rules that say
// whether a movement may be entered, changed or removed. Refusals are shown through Dialogos.
class Caixa {
public:
    // The settings' choice of openings and closings.
    Caixa();
    explicit Caixa(bool controla) : controla_(controla) {}
    bool controla() const { return controla_; }

    struct Consulta {
        QString sql;
        QVariantList binds;
    };
    // The day's list: with openings all its rows, newest first; without, the "Saldo anterior" line (id -1)
    // and the day's movements proper, in order.
    Consulta lista(const QDate& dia) const;
    // "Valor total do movimento:" / "Saldo total:", and its amount (never shown below 0).
    QString rotuloTotal() const;
    Dinheiro total(const QDate& dia) const;
    static QString titulo(const QDate& dia);

    // The day's state (with openings).
    bool aberto(const QDate& dia) const;
    bool fechado(const QDate& dia) const;
    // The first opening after `dia` (other than the row `excetoId`), if any.
    std::optional<QDate> aberturaPosterior(const QDate& dia, qint64 excetoId = 0) const;

    // Opens the day with the previous day's balance carried over as the opening's values; the opening's id.
    std::optional<qint64> abertura(const QDate& dia);
    // Closes the day with its balance per kind as the closing's values; the closing's id.
    std::optional<qint64> fechamento(const QDate& dia);
    // Whether a new movement may be entered on the day (the refusal is shown).
    bool podeNovo(const QDate& dia);
    // Why a movement opens read-only, empty when it may be changed.
    QString somenteLeitura(qint64 id) const;
    // The deletion rules for the movement (the refusal is shown).
    bool podeExcluir(qint64 id);
    // Removes the movement with its audit row; false with the message shown when refused.
    bool exclui(qint64 id);

private:
    bool controla_ = true;
    std::optional<qint64> escreveAberturaFechamento(const QDate& dia, bool fechamento);
};
