#pragma once

#include <QtGlobal>

// Bringing the fine and the interest of unpaid fees up to date (`ReajustaMensalidades`), one fee at a time
// through the database routine `reajustamensalidade`. A completed run records the day in `ultimoreajuste`.
class ReajusteMensalidades {
public:
    enum class Forma {
        Login,      // after login: overdue fees, at most once a day, when the settings ask for it
        Exibidas,   // the fee screen, unpaid fees of the associate shown
        Todas,      // the fee screen, every unpaid fee
        Contas,     // the accounts screen: overdue fees, asking before a second run on the same day
    };

    struct Resultado {
        bool executou = false;
        int reajustadas = 0;
        int erros = 0;          // the login run counts failing fees and goes on
    };

    // Runs the readjustment in the given form, with its conditions, progress caption and messages. In
    // every form but the login's, a failing fee stops the run with the database's error (ErroBanco) and
    // leaves `ultimoreajuste` as it was; the fees readjusted until then stay readjusted.
    static Resultado ReajustaMensalidades(Forma forma, qint64 idPessoa = 0);

    // Whether the login readjusts today: `aplicamultajuros` on and no run yet today (read afresh from the
    // database, since another workstation may have run it).
    static bool devidoNoLogin();
};
