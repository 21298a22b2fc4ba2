#pragma once

#include "Falha.h"

#include <QDate>
#include <optional>

// The fee screen's changes of many unpaid fees at once. Each runs in one transaction: the user sees how
// many fees it touches and "No" rolls it all back. Paid fees are never touched.
class MensalidadesEmLote {
public:
    // The checks of the due-date prompt's "Confirma": the new date in the same month and year as the
    // current one, and not on a weekend.
    static std::optional<Falha> verificaNovoVencimento(const QDate& atual, const QDate& novo);
    // "Alterar data de vencimento de várias mensalidades": unpaid fees due on `atual` (made before that
    // day) fall due on `novo`. Returns the count changed, -1 when refused or answered "No".
    static int alteraVencimentos(const QDate& atual, const QDate& novo);
    // "Excluir mensalidades (não pagas) por data de vencimento": the warning, the date prompt, then the
    // unpaid fees due on that day. Returns the count removed, -1 when cancelled or answered "No".
    static int excluiPorVencimento();
    static int excluiPorVencimento(const QDate& vencimento);
};
