/*
 * Runs the program named by COLMEIA_BIN with COLMEIA_HOME set to `casa` and some variables
 * removed, waits up to the time limit, and returns the exit code with the merged output.
 */
#include "ProgramaTeste.h"

#include <QProcess>
#include <QProcessEnvironment>

SaidaPrograma RodaPrograma(const QStringList& args, const QString& casa, int limiteMs, const QStringList& sem) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("COLMEIA_HOME"), casa);
    for (const QString& v : QStringList{QStringLiteral("DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")} + sem)
        env.remove(v);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("COLMEIA_BIN"), args);
    if (!p.waitForFinished(limiteMs))
        return {-1, QStringLiteral("tempo esgotado")};
    // A crash yields -2, because exitCode means something only after a normal exit.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAll())};
}
