/*
 * Tests CarregaMenuRelatorios, which fills a QMenu with the reports filed under one menu name, and
 * the hook through which list windows fill their own report menus when shown. The menu is
 * flattened to indented text, so a test compares its whole structure, order included. Loose
 * reports come first by title, then sub-menus by name, each with its reports by title. The slots
 * check that older actions are dropped and reports of another module left out, and that choosing
 * an entry runs its report.
 */
#include "BancoTeste.h"
#include "GanchosTelas.h"
#include "JanelaLista.h"
#include "MenusRelatorios.h"
#include "RelatorioBanco.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

// The menu as text: entries, sub-menus with their entries indented.
QStringList conteudo(const QMenu& m, const QString& recuo = {}) {
    QStringList r;
    for (QAction* a : m.actions()) {
        // Each level of sub-menu adds two spaces, so "  Delta" is an entry inside the sub-menu
        // listed just before it.
        r << recuo + a->text();
        if (a->menu())
            r += conteudo(*a->menu(), recuo + QStringLiteral("  "));
    }
    return r;
}

QAction* entrada(const QMenu& m, const QString& texto) {
    // Leaf actions only, skipping sub-menu actions; the search looks at children of the menu
    // first, then at each sub-menu's actions.
    for (QAction* a : m.findChildren<QAction*>())
        if (a->text() == texto && !a->menu())
            return a;
    for (QMenu* s : m.findChildren<QMenu*>())
        for (QAction* a : s->actions())
            if (a->text() == texto && !a->menu())
                return a;
    return nullptr;
}

} // namespace

// The "Relatórios" menus: the reports filed under each window's menu, by sub-menu and title.
class TesteMenusRelatorios : public QObject {
    Q_OBJECT
private slots:
    void menus() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(QStringLiteral("Sindicato"), QStringLiteral("00.000.000/0001-91"));
        const QString layout = QStringLiteral("RLReport1 0\nB 1\nL 5 B\n  9 = texto\n");
        RelatorioBanco::cria("Zeta", "", layout, "MenuPessoas");
        const auto alfa = RelatorioBanco::cria("Alfa", "", layout, "MenuPessoas");
        RelatorioBanco::cria("Gama", "", layout, "MenuPessoas", "Listas");
        RelatorioBanco::cria("Beta", "", layout, "MenuPessoas", "Listas");
        RelatorioBanco::cria("Delta", "", layout, "MenuPessoas", "Cartas");
        RelatorioBanco::cria("Sócios & dependentes", "", layout, "MenuPessoas", "Cartas");
        RelatorioBanco::cria("Caixa do dia", "", layout, "MenuCaixa");
        RelatorioBanco::cria("Sem menu", "", layout);
        Sql::executa(
            QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo, cabecalho) values "
                           "('De outro módulo', 'MenuPessoas', '', 'OUTRO', 'True')"));

        QMenu menu;
        // This action must be gone after loading, since the expected list starts with "Alfa".
        menu.addAction(QStringLiteral("sobra de antes"));
        CarregaMenuRelatorios(&menu, QStringLiteral("MenuPessoas"));
        // "&" in a title comes back doubled, because QAction would otherwise read it as a shortcut
        // marker.
        QCOMPARE(conteudo(menu), (QStringList{"Alfa", "Zeta", "Cartas", "  Delta", "  Sócios && dependentes",
                                              "Listas", "  Beta", "  Gama"}));
        QVERIFY(menu.menuAction()->isVisible());
        QCOMPARE(entrada(menu, "Alfa")->data().toLongLong(), alfa.id);
        // Sub-menu actions carry -1 as data, while report entries carry the report id.
        for (QAction* a : menu.actions())
            if (a->menu())
                QCOMPARE(a->data().toInt(), -1);

        QMenu vazio;
        CarregaMenuRelatorios(&vazio, QStringLiteral("MenuFornecedores"));
        QVERIFY(vazio.actions().isEmpty());
        // A menu name with no reports leaves the menu empty and hides it.
        QVERIFY(!vazio.menuAction()->isVisible());

        // Choosing an entry forgets the remembered period and runs the report.
        DestinoTeste destino;
        // A remembered period is set so that clearing it can be seen.
        sessao().PeriodoInicial = QDate(2024, 1, 1);
        entrada(menu, "Sócios && dependentes")->trigger();
        QVERIFY(!sessao().PeriodoInicial.isValid());
        QCOMPARE(destino.recebidos.size(), 1);
        QCOMPARE(destino.recebidos.first()->titulo, QStringLiteral("Sócios & dependentes"));
    }

    // Every list window with a report menu gets it filled when shown, through the hook.
    void janelasDeLista() {
        BancoTeste banco;
        // InstalaRelatorios is called before the window exists, so the window fills its menu when
        // shown; the global hooks are cleared at the end so later tests start without them.
        InstalaRelatorios();
        RelatorioBanco::cria("Lista", "", "RLReport1 0\n", "MenuUsuarios", "Gerais");
        DescricaoLista d;
        d.janela = QStringLiteral("FrmTeste");
        d.titulo = QStringLiteral("Teste");
        d.tabela = QStringLiteral("usuarios");
        d.campoBusca = QStringLiteral("nome");
        // The window's menu name ties it to reports filed under "MenuUsuarios", so only "Lista"
        // appears, inside "Gerais".
        d.menuRelatorios = QStringLiteral("MenuUsuarios");
        JanelaLista janela(d);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(conteudo(*janela.menuRelatorios()), (QStringList{"Gerais", "  Lista"}));
        janela.close();
        ganchosTelas().carregaMenuRelatorios = nullptr;
        DestinoRelatorio::instala(nullptr);
    }
};

COLMEIA_TESTE(TesteMenusRelatorios)
#include "TesteMenusRelatorios.moc"
