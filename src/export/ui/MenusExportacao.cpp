/*
 * Keeps the two installed submenus in guarded pointers and rebuilds their entries from the
 * exportacoes and grupo_exportacao tables of the session's module. Each entry captures its row id
 * and, when chosen, asks for a destination folder and runs MotorExportacao on it, as one
 * definition or as a whole group. The outcome is reported through the session's dialogs.
 * CarregaMenusExportacao can be called at any time after InstalaMenusExportacao, and a menu that
 * has been destroyed is skipped.
 */
#include "MenusExportacao.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "MotorExportacao.h"
#include "Sessao.h"
#include "Sql.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// A function-local static, so the pointer exists on first use; being a QPointer it turns null when
// its menu is deleted, and preenche then does nothing.
QPointer<QMenu>& menuDefinicoes() {
    static QPointer<QMenu> m;
    return m;
}

QPointer<QMenu>& menuGrupos() {
    static QPointer<QMenu> m;
    return m;
}

// The table name is joined into the query text and only the module is bound. Each row becomes one
// action, sorted by description, with its id in the action's data and captured by value in the
// slot. The menu is the connection's context, so the slot goes away with the menu.
void preenche(QMenu* menu, const QString& tabela, void (*executa)(qint64)) {
    if (!menu)
        return;
    // Clearing first keeps repeated fills from piling up duplicate entries.
    menu->clear();
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao from ") + tabela + QStringLiteral(" where modulo=? order by descricao"),
                               {sessao().modulo});
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        QAction* a = menu->addAction(q.value(1).toString());
        a->setData(id);
        QObject::connect(a, &QAction::triggered, menu, [executa, id] { executa(id); });
    }
}

} // namespace

void InstalaMenusExportacao(QMenu* definicoes, QMenu* grupos) {
    menuDefinicoes() = definicoes;
    menuGrupos() = grupos;
    CarregaMenusExportacao();
}

void CarregaMenusExportacao() {
    try {
        // If this fill raises, the group menu below is not refilled either.
        preenche(menuDefinicoes(), QStringLiteral("exportacoes"), &ExportaDoMenu);
        preenche(menuGrupos(), QStringLiteral("grupo_exportacao"), &ExportaGrupoDoMenu);
    } catch (const Erro& e) {
        // Menus that could not be read stay as they are; the lists and the next start fill them again.
        GravaErro({QStringLiteral("Form1"), QString(), QStringLiteral("CarregaMenusExportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

// The right "Exportar1" of "Form1" is checked before anything else. Cancelling the folder choice
// (an empty path) and kRecusada from the engine both end without a message. Any positive failure
// count is reported as a failure. The false flag makes the engine take the id as a single
// definition.
void ExportaDoMenu(qint64 idExportacao) {
    Dialogos& d = *sessao().dialogos;
    if (!VerificaAcesso(QStringLiteral("Exportar1"), QStringLiteral("Form1"))) {
        d.informacao(QStringLiteral("Você não tem acesso a este nível!"));
        return;
    }
    const QString pasta = d.escolhePasta({QStringLiteral("Selecione a pasta de destino do arquivo:"), {}, {}, {}});
    if (pasta.isEmpty())
        return;
    MotorExportacao motor;
    const int falhas = motor.ExecutaExportacao(false, idExportacao, pasta);
    if (falhas == MotorExportacao::kRecusada)
        return;
    d.informacao(falhas > 0 ? QStringLiteral("Houve uma falha ao gerar o arquivo.") : QStringLiteral("Arquivo gerado com sucesso."));
}

// Unlike ExportaDoMenu there is no access check here; true makes the engine take the id as a
// group.
void ExportaGrupoDoMenu(qint64 idGrupo) {
    Dialogos& d = *sessao().dialogos;
    const QString pasta = d.escolhePasta({QStringLiteral("Selecione a pasta de destino dos arquivos:"), {}, {}, {}});
    if (pasta.isEmpty())
        return;
    MotorExportacao motor;
    const int falhas = motor.ExecutaExportacao(true, idGrupo, pasta);
    if (falhas == MotorExportacao::kRecusada)
        return;
    if (falhas > 0)
        d.erro(QStringLiteral("Houveram falhas ao gerar os arquivos de exportação. Talvez um ou mais arquivos não tenham sido criados!"),
               QStringLiteral("Informação"));
    else
        d.informacao(QStringLiteral("Arquivos gerados com sucesso."));
}
