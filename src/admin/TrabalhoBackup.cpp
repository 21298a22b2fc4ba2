/*
 * Runs one backup or restore through the database services and turns every service output line
 * into a log line plus a progress position, both handed to the caller's callback. `executa` clears
 * `Sucesso`, logs a start stamp and a blank line, then runs the job with a line callback that
 * passes each line through `paraLog`. Only the backup advances the position, by one for each line
 * `avanca` recognises. Both kinds end with the position forced to `kMaximo` and an end stamp.
 */
#include "TrabalhoBackup.h"

#include "Funcoes.h"
#include "RestauracaoSegura.h"
#include "ServicosBanco.h"
#include "Sessao.h"

namespace {
QString agora() {
    return sessao().relogio.agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}
} // namespace

// Each marker is matched as a substring, and the loop returns on the first hit, so a line moves
// the bar by at most one step. There are thirteen markers against a `kMaximo` of 14, so the final
// step is left for the end of the job.
bool TrabalhoBackup::avanca(const QString& linha) {
    static const char* const fases[] = {
        "gbak:writing domains",     "gbak:writing shadow files", "gbak:writing character", "gbak:writing collations",
        "gbak:writing functions",   "gbak:writing tables",       "gbak:writing types",     "gbak:writing filters",
        "gbak:writing id generators", "gbak:writing stored procedures", "gbak:writing exceptions", "gbak:writing triggers",
        "gbak:writing table constraints",
    };
    for (const char* f : fases)
        if (linha.contains(QLatin1String(f)))
            return true;
    return false;
}

QString TrabalhoBackup::paraLog(const QString& linha, const QString& usuario) {
    // The role line becomes an empty string rather than being dropped: `executa` still passes it
    // on, so it shows as a blank log line.
    if (linha.contains(QLatin1String("SQL role: ")))
        return QString();
    // With an empty user name the line is returned unchanged.
    return usuario.isEmpty() ? linha : Substitui(linha, usuario, QStringLiteral("SYSDBA"));
}

void TrabalhoBackup::executa(const AoAvancar& aoAvancar) {
    Sucesso = false;
    int posicao = 0;
    // `posicao` is captured by reference, so each line reports the position reached at that
    // moment, including the backup callback's increments.
    auto registra = [&](const QString& l) {
        if (aoAvancar)
            aoAvancar(l, posicao);
    };
    registra(QStringLiteral("Processo iniciado em ") + agora());
    registra(QString());
    const ServicosBanco servicos = ServicosBanco::daSessao();
    const QString usuario = servicos.usuario();
    if (Restaurar) {
        const auto r = RestauracaoSegura(servicos).restaura(ArquivoBackup, CaminhoBanco, true, [&](const QString& l) {
            registra(paraLog(l, usuario));
        });
        Sucesso = r.ok;
        // A restore logs its error only when it failed; the backup below logs any non-empty error
        // text, even on success.
        if (!r.ok)
            registra(r.erro);
    } else {
        const auto r = servicos.backupSeguro(CaminhoBanco, ArquivoBackup, [&](const QString& l) {
            if (avanca(l) && posicao < kMaximo)
                ++posicao;
            registra(paraLog(l, usuario));
        });
        Sucesso = r.ok;
        if (!r.erro.isEmpty())
            registra(r.erro);
    }
    // Forced before the last line so the bar ends full for both kinds, including a restore whose
    // position never moved.
    posicao = kMaximo;
    registra(QStringLiteral("Processo concluido em ") + agora());
}
