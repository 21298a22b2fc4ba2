#include "PacotesPrograma.h"

#include "Progresso.h"
#include "Sessao.h"
#include "TDM.h"
#include "TFrmAlteraBanco.h"
#include "TrocaExportacao.h"
#include "TrocaRelatorio.h"

QMap<QString, PacotesDefinicao::Aplicador> AplicadoresPacotes() {
    QMap<QString, PacotesDefinicao::Aplicador> a;
    // A definition the user chose not to replace was dealt with: the package goes too.
    a[QStringLiteral(".rel")] = [](const QString& p) {
        TrocaRelatorio t;
        return t.ImportarRelatorio(p) || t.recusado;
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
    a[QStringLiteral(".sql")] = [](const QString& p) { return TFrmAlteraBanco::executaPacote(p); };
    a[QStringLiteral(".msg")] = PacotesDefinicao::mostraMensagem;
    return a;
}

void InstalaPacotes() {
    dm().importaPacotes = [] {
        if (!dm().conectado())
            return;
        Andamento andamento(QStringLiteral("Importando pacotes..."));
        PacotesDefinicao::ImportaPacotes(sessao().PastaSistema, AplicadoresPacotes(), [&](const QString& nome) {
            andamento.posicao(0);
            andamento.mensagem(QStringLiteral("Importando ") + nome);
        });
    };
}
