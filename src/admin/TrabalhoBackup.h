#pragma once

#include <QString>
#include <functional>

// One backup or restore job as the progress window runs it: its log lines, its progress (0 to kMaximo)
// and its result. A restore goes through RestauracaoSegura: the database in use is replaced only by a
// complete, validated copy, and only when nobody is attached to it.
class TrabalhoBackup {
public:
    static constexpr int kMaximo = 14;

    QString ArquivoBackup;
    QString CaminhoBanco;
    bool Restaurar = false;
    bool FecharAoTerminar = false;
    bool Sucesso = false;

    // Receives each log line and the progress after it, as the job goes.
    using AoAvancar = std::function<void(const QString& linha, int posicao)>;

    // Runs the job to its end (backup or restore by `Restaurar`) and sets `Sucesso`.
    void executa(const AoAvancar& aoAvancar);

    // "GeraBackup" / "RestauraBackup" phases: the output lines that advance the bar by one.
    static bool avanca(const QString& linha);
    // A service line as the log shows it: the role line emptied, the database user shown as SYSDBA.
    static QString paraLog(const QString& linha, const QString& usuario);
};
