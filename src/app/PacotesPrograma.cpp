/*
 * Maps each package-entry extension to a function that applies it, and installs two start-up hooks
 * on dm(). One hook may exchange the program file through the database, at most once per process.
 * The other applies the packages waiting in the program folder under a progress window. Both hooks
 * do nothing while dm() is not connected.
 */
#include "PacotesPrograma.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TDM.h"
#include "TFrmAlteraBanco.h"
#include "TrocaExportacao.h"
#include "TrocaImportacao.h"
#include "TrocaRelatorio.h"
#include "Versao.h"
#include "VersaoPrograma.h"

#include <QCoreApplication>
#include <memory>

// Each applier returns true when the package counts as dealt with. Every call builds its own
// exchange object, so an answer given for one package never carries into the next.
QMap<QString, PacotesDefinicao::Aplicador> AplicadoresPacotes() {
    QMap<QString, PacotesDefinicao::Aplicador> a;
    // A definition the user chose not to replace was dealt with: the package goes too.
    a[QStringLiteral(".rel")] = [](const QString& p) {
        TrocaRelatorio t;
        return t.ImportarRelatorio(p) || t.rel.recusado;
    };
    a[QStringLiteral(".exp")] = [](const QString& p) {
        TrocaExportacao t;
        return t.ImportarExportacao(p) || t.exp.recusado;
    };
    // A group package replaces its definitions without asking.
    a[QStringLiteral(".gex")] = [](const QString& p) {
        TrocaExportacao t;
        t.gex.resposta = Botao::SimParaTodos;
        return t.ImportarGrupo(p) || t.gex.recusado;
    };
    a[QStringLiteral(".imp")] = [](const QString& p) {
        TrocaImportacao t;
        return t.ImportarImportacao(p) || t.imp.recusado;
    };
    a[QStringLiteral(".gim")] = [](const QString& p) {
        TrocaImportacao t;
        t.gim.resposta = Botao::SimParaTodos;
        return t.ImportarGrupo(p) || t.gim.recusado;
    };
    a[QStringLiteral(".sql")] = [](const QString& p) { return TFrmAlteraBanco::executaPacote(p); };
    a[QStringLiteral(".msg")] = PacotesDefinicao::mostraMensagem;
    return a;
}

void InstalaPacotes() {
    // Once per start: a reconnection does not hand the program file on again.
    dm().trocaVersao = [feita = std::make_shared<bool>(false)] {
        if (*feita || !dm().conectado())
            return;
        *feita = true;
        const auto r = VersaoPrograma::trocaPeloBanco(QCoreApplication::applicationFilePath(), Versao::versao());
        // A non-empty reason is recorded as an error whatever action came back, even alongside a
        // successful update.
        if (!r.motivo.isEmpty())
            GravaErro({QStringLiteral("Form1"), {}, QStringLiteral("VersaoPrograma"), QStringLiteral("EVersao"), r.motivo}, false);
        // Only an actual update tells the user and ends the session with code 0; any other outcome
        // leaves the program running on.
        if (r.acao != VersaoPrograma::Acao::Atualizou)
            return;
        if (sessao().dialogos)
            sessao().dialogos->informacao(QStringLiteral("Uma nova versão foi encontrada e atualizada! Reinicie o sistema"));
        if (sessao().encerra)
            sessao().encerra(0);
    };
    dm().importaPacotes = [] {
        if (!dm().conectado())
            return;
        Andamento andamento(QStringLiteral("Importando pacotes..."));
        // The callback receives a package's name; it resets the bar to zero and shows that name.
        PacotesDefinicao::ImportaPacotes(sessao().PastaSistema, AplicadoresPacotes(), [&](const QString& nome) {
            andamento.posicao(0);
            andamento.mensagem(QStringLiteral("Importando ") + nome);
        });
    };
}
