#pragma once

#include <QDate>
#include <QList>
#include <QtGlobal>
#include <functional>

// Where the payment windows plug into the fee screen. An unset hook leaves its button or menu item
// disabled.
struct GanchosMensalidades {
    static GanchosMensalidades& atual();

    // "[F4] Pagamento": the payment window on the receivable of the fee (its associate's open accounts,
    // its cash entry when paid); true when it confirmed.
    std::function<bool(qint64 idMensalidade)> abrePagamento;
    // "Estornar pagamento de mensalidade": the reversal of the payment of the fee; true when reversed.
    std::function<bool(qint64 idMensalidade)> estornaPagamento;
    // "Gerar boletos": boletos for the open fees of a month (`mensalidades` empty) or for the chosen
    // fees, printed together; true when any was issued.
    std::function<bool(const QDate& mes, const QList<qint64>& mensalidades)> geraBoletos;
};

inline GanchosMensalidades& ganchosMensalidades() { return GanchosMensalidades::atual(); }
