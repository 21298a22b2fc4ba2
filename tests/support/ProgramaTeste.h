#pragma once

#include <QString>
#include <QStringList>

struct SaidaPrograma {
    int codigo;      // -1: did not end in time; -2: did not end normally
    QString texto;   // standard output and errors, merged
};

// The program itself (COLMEIA_BIN) as a command run by cron: no display, program folder `casa`, without
// the environment variables named in `sem`.
SaidaPrograma RodaPrograma(const QStringList& args, const QString& casa, int limiteMs = 120000,
                           const QStringList& sem = {});
