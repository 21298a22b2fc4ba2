#pragma once

#include <QtGlobal>
#include <functional>

// Where the statement import plugs into the movements screen. Unset, its "Ferramentas" item is hidden.
struct GanchosBancos {
    static GanchosBancos& atual();

    // "Importar de arquivo OFX": reads a statement into the account; true when anything was written,
    // so the list shows it.
    std::function<bool(qint64 idConta)> importaOfx;
};

inline GanchosBancos& ganchosBancos() { return GanchosBancos::atual(); }
