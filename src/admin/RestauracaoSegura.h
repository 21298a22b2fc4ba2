#pragma once

#include "ServicosBanco.h"

#include <QString>

// Bringing a backup back without risking the database in use. The backup is restored into a scratch
// file beside the target, validated and opened; only a sound, complete copy replaces the target, and
// only while nobody is attached to it (the old file is first shut down for this one process, which fails
// when anyone else is attached, so nobody is cut off and nobody gets in meanwhile). The old file is kept
// beside the new one as `<target>.anterior` until the next replacement. The scratch file never survives
// a failure.
class RestauracaoSegura {
public:
    struct Resultado {
        bool ok = false;
        QString erro;          // Portuguese, for the user
        QStringList linhas;    // the restore's output
    };

    explicit RestauracaoSegura(const ServicosBanco& servicos) : servicos_(servicos) {}

    // Restores `backup` into `banco`. An existing `banco` is replaced only when `substitui`.
    // The target's folder must be reachable from this machine (the scratch file is renamed into place).
    Resultado restaura(const QString& backup, const QString& banco, bool substitui,
                       const ServicosBanco::AoLer& aoLer = {}) const;

    static QString arquivoRascunho(const QString& banco) { return banco + QStringLiteral(".restaurando"); }
    static QString arquivoAnterior(const QString& banco) { return banco + QStringLiteral(".anterior"); }

    // Opens `arquivo` with the program's account and checks that it holds this program's schema.
    // Returns the reason it cannot serve, empty when it can.
    QString confereBanco(const QString& arquivo) const;

private:
    ServicosBanco servicos_;
};
