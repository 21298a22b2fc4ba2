/*
 * Tests the report form TFrmCadRelatorio: title and menu checks on leaving the "Relatório" tab and
 * on "Confirma", cancelling, the caption, sub-menu lists, the data-source tab and its hooks, tab
 * steps and layout keys, export and the property grid. Each test builds a report with
 * FixturaDesigner, queues the dialog answers it expects on BancoTeste, drives the form, then
 * checks the stored columns and that no queued dialog is left.
 */
#include "AbaCriacao.h"
#include "AbaFonteDados.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "CatalogoRelatorios.h"
#include "DestinoRelatorio.h"
#include "FixturaDesigner.h"
#include "Sql.h"
#include "TFrmCadRelatorio.h"
#include "EditorSql.h"
#include "TesteMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace FixturaDesigner;

namespace {

// Sql::identificador quotes the column name before it is put into the query text.
QString coluna(qint64 rel, const QString& c) {
    return Sql::valor(QStringLiteral("select ") + Sql::identificador(c) + QStringLiteral(" from relatorios where id = ?"), {rel})
        .toString();
}

void preenche(TFrmCadRelatorio& f, const QString& titulo, const QString& menu, const QString& submenu) {
    f.titulo()->setText(titulo);
    f.menu()->setCurrentText(menu);
    f.submenu()->setCurrentText(submenu);
}

} // namespace

class TesteCadRelatorio : public QObject {
    Q_OBJECT
private slots:
    // The hooks and the "designer open" flag are static, so they are reset after each test to keep
    // one test's settings out of the next.
    void cleanup() {
        TFrmCadRelatorio::criaFonteDados = nullptr;
        TFrmCadRelatorio::editaConsulta = nullptr;
        DestinoRelatorio::designerAberto = false;
    }

    void confirma_data() {
        QTest::addColumn<bool>("saindoDaAba");  // the checks run on leaving "Relatório" as on "Confirma"
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<QString>("mensagem");  // empty: written
        QTest::addColumn<QString>("gravado");
        for (bool aba : {false, true}) {
            const char* como = aba ? "saindo da aba: " : "confirma: ";
            QTest::newRow(QByteArray(como).append("título em branco").constData())
                << aba << "   " << "S" << "Informe o título do relatório!" << "Teste";
            QTest::newRow(QByteArray(como).append("título, menu e submenu de outro").constData())
                << aba << "Outro" << " S " << "Já existe um outro relatório com o mesmo título para o mesmo menu e submenu!"
                << "Teste";
            // The same title under another sub-menu is allowed.
            QTest::newRow(QByteArray(como).append("mesmo título em outro submenu").constData())
                << aba << "Outro" << "T" << "" << "Outro";
            // Leading and trailing spaces are removed before the title is written.
            QTest::newRow(QByteArray(como).append("brancos tirados").constData()) << aba << "  Novo nome " << "S" << "" << "Novo nome";
        }
    }
    // A blank or repeated title is refused with the message, back on "Relatório" with the focus on the
    // title and nothing written; otherwise the header row is written (and "Confirma" closes).
    void confirma() {
        QFETCH(bool, saindoDaAba);
        QFETCH(QString, titulo);
        QFETCH(QString, submenu);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        BancoTeste banco;
        const qint64 rel = relatorio();
        // The second report that the repeated-title rows collide with.
        Sql::executa(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values ('Outro', 'M', 'S', 'COLMEIA')"));
        TFrmCadRelatorio f(rel);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        preenche(f, titulo, QStringLiteral("M"), submenu);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        if (saindoDaAba)
            f.abas()->setCurrentIndex(1);
        else
            f.Confirma();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(coluna(rel, QStringLiteral("titulo")), gravado);
        if (mensagem.isEmpty()) {
            QCOMPARE(coluna(rel, QStringLiteral("menu")), QStringLiteral("M"));
            QCOMPARE(coluna(rel, QStringLiteral("submenu")), submenu.trimmed());
            // Leaving the tab writes but keeps the form open; "Confirma" writes and closes.
            QCOMPARE(f.isVisible(), saindoDaAba);
            // "Confirma" leaves its audit row.
            QCOMPARE(Sql::existe(QStringLiteral("select 1 from acessos where descricao containing ?"), {gravado}), !saindoDaAba);
            return;
        }
        QVERIFY(f.isVisible());
        QCOMPARE(f.abas()->currentIndex(), 0);
        // QTRY_COMPARE retries until the focus moves, since it may arrive after the message
        // closes.
        QTRY_COMPARE(QApplication::focusWidget(), f.titulo());
    }

    // What was written when "Relatório" was left stays; "Cancela" (Esc) drops only what came after.
    void cancelaDescartaSoOQueNaoFoiGravado() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        TFrmCadRelatorio f(rel);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.titulo()->setText(QStringLiteral("Primeiro"));
        f.cabecalho()->setChecked(false);
        // Leaving the tab writes the title and the unchecked header flag, stored as the text
        // "False".
        f.abas()->setCurrentIndex(1);
        QCOMPARE(coluna(rel, QStringLiteral("titulo")), QStringLiteral("Primeiro"));
        QCOMPARE(coluna(rel, QStringLiteral("cabecalho")), QStringLiteral("False"));
        f.abas()->setCurrentIndex(0);
        f.titulo()->setText(QStringLiteral("Segundo"));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(coluna(rel, QStringLiteral("titulo")), QStringLiteral("Primeiro"));
    }

    // The title takes no "/" and the caption follows it; the flag "designer open" lasts while it is open.
    void tituloELegenda() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        QVERIFY(!DestinoRelatorio::designerAberto);
        {
            TFrmCadRelatorio f(rel);
            QCOMPARE(f.windowTitle(), QStringLiteral("Relatório: Teste"));
            f.show();
            QVERIFY(DestinoRelatorio::designerAberto);
            f.titulo()->clear();
            // Typed one key at a time, so every "/" is rejected as it is entered.
            QTest::keyClicks(f.titulo(), QStringLiteral("A/B 1/2"));
            QCOMPARE(f.titulo()->text(), QStringLiteral("AB 12"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Relatório: AB 12"));
            Captura(&f, QStringLiteral("designer-relatorio"));
            // Closing the form clears the flag, before and apart from the destructor.
            f.reject();
            QVERIFY(!DestinoRelatorio::designerAberto);
        }
        QVERIFY(!DestinoRelatorio::designerAberto);
    }

    // A new report left with a blank title is removed by the catalogue; an old one is only left as it was.
    void novoSemTitulo() {
        BancoTeste banco;
        relatorio();
        const qint64 novo = CatalogoRelatorios::novo();
        {
            TFrmCadRelatorio f(novo);
            f.show();
            f.titulo()->setText(QStringLiteral("  "));
            f.reject();
        }
        // The new report's title was blanked, so the catalogue deletes it.
        CatalogoRelatorios::descartaSemTitulo(novo);
        QVERIFY(!Sql::existe(QStringLiteral("select id from relatorios where id = ?"), {novo}));
        // Reopened and closed with its title, a report stays.
        const qint64 outro = CatalogoRelatorios::novo();
        {
            TFrmCadRelatorio f(outro);
            f.show();
            f.reject();
        }
        // This one kept its title, so it stays.
        CatalogoRelatorios::descartaSemTitulo(outro);
        QVERIFY(Sql::existe(QStringLiteral("select id from relatorios where id = ?"), {outro}));
    }

    // Entering "Sub-menu:" lists the sub-menus in use under the menu typed (all of them with none).
    void submenus() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        Sql::executa(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values ('A', 'M', 'Zeta', 'COLMEIA')"));
        Sql::executa(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values ('B', 'M', 'Alfa', 'COLMEIA')"));
        Sql::executa(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values ('C', 'N', 'Beta', 'COLMEIA')"));
        TFrmCadRelatorio f(rel);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        const auto lista = [&] {
            QStringList l;
            for (int i = 0; i < f.submenu()->count(); ++i)
                l << f.submenu()->itemText(i);
            return l;
        };
        // The menu is matched trimmed, so " M " lists M's two sub-menus, sorted.
        f.menu()->setCurrentText(QStringLiteral(" M "));
        f.submenu()->setFocus();
        // The list is filled when the field gains focus, so the check waits for it.
        QTRY_COMPARE(lista(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Zeta")}));
        f.titulo()->setFocus();
        f.menu()->setCurrentText(QString());
        f.submenu()->setFocus();
        // With no menu, every sub-menu in use is listed, after an empty first entry.
        QTRY_COMPARE(lista(), (QStringList{QString(), QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    }

    // The query builder's tab comes from its hook; without one the tab is a plain page.
    void abaFonteDados() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        qint64 pedido = 0;
        // The hook receives the report id and supplies the widget shown as tab 1.
        TFrmCadRelatorio::criaFonteDados = [&](qint64 id, QWidget*) {
            pedido = id;
            auto* w = new QLabel(QStringLiteral("fonte"));
            w->setObjectName(QStringLiteral("fonteDados"));
            return w;
        };
        TFrmCadRelatorio f(rel);
        // The hook is called while the form is being built, before it is shown.
        QCOMPARE(pedido, rel);
        QCOMPARE(f.abas()->widget(1)->objectName(), QStringLiteral("fonteDados"));
        QCOMPARE(f.abas()->tabText(1), QStringLiteral("Fonte de dados"));
    }

    // Installed, the designer hosts the query builder: an unsaved query is asked about when another tab
    // is chosen and on "Confirma"; "Não" keeps the stored query and lets the user go on.
    void fonteDadosInstaladaPerguntaAoSair_data() {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<int>("aba");  // where the user is afterwards; -1: closed
        const QString novo = QStringLiteral("select id from pessoas");
        QTest::newRow("outra aba, sim") << false << int(Botao::Sim) << novo << 2;
        QTest::newRow("outra aba, não") << false << int(Botao::Nao) << "select 1 from rdb$database" << 2;
        QTest::newRow("confirma, sim") << true << int(Botao::Sim) << novo << -1;
        QTest::newRow("confirma, não") << true << int(Botao::Nao) << "select 1 from rdb$database" << -1;
    }
    void fonteDadosInstaladaPerguntaAoSair() {
        QFETCH(bool, confirma);
        QFETCH(int, resposta);
        QFETCH(QString, gravado);
        QFETCH(int, aba);
        BancoTeste banco;
        const qint64 rel = relatorio();
        Sql::executa(QStringLiteral("update relatorios set sql = 'select 1 from rdb$database' where id = ?"), {rel});
        // instala() sets the hooks, so tab 1 becomes an AbaFonteDados and editaConsulta is set.
        TFrmCadRelatorio::instala();
        QVERIFY(TFrmCadRelatorio::editaConsulta);
        TFrmCadRelatorio f(rel);
        auto* fonte = qobject_cast<AbaFonteDados*>(f.abas()->widget(1));
        QVERIFY(fonte);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.abas()->setCurrentIndex(1);
        fonte->abas()->setCurrentIndex(AbaFonteDados::Consulta);
        // Selecting all makes the typed text replace the stored query instead of being added to
        // it.
        fonte->editor()->selectAll();
        QTest::keyClicks(fonte->editor(), QStringLiteral("select id from pessoas"));
        banco.dialogos().espera(Botao(resposta), QStringLiteral("Salvar as alterações feitas na consulta?"));
        if (resposta == int(Botao::Sim))
            banco.dialogos().espera(Botao::Ok);
        if (confirma)
            f.Confirma();
        else
            f.abas()->setCurrentIndex(2);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {rel}).toString(), gravado);
        QCOMPARE(f.isVisible(), aba >= 0);
        if (aba >= 0)
            QCOMPARE(f.abas()->currentIndex(), aba);
    }

    // "Próximo" and "Anterior" step through the tabs; the layout's keys act only on "Criação".
    void abasETeclas() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        objeto(rel, 1, QStringLiteral("RLBand1"), 1);
        TFrmCadRelatorio f(rel);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        // "Anterior" on the first tab stays there.
        f.Anterior();
        QCOMPARE(f.abas()->currentIndex(), 0);
        f.Proximo();
        f.Proximo();
        QCOMPARE(f.abas()->currentIndex(), 2);
        // The form has three tabs, so "Próximo" on the last one stays at index 2.
        f.Proximo();
        QCOMPARE(f.abas()->currentIndex(), 2);
        f.criacao()->ApontaObjeto(QStringLiteral("RLBand1"));
        QCOMPARE(f.criacao()->selecionado(), QStringLiteral("RLBand1"));
        Captura(&f, QStringLiteral("designer-criacao"));
        // Ctrl+C, Ctrl+V: a copy; Delete on release asks, then deletes.
        QTest::keyClick(f.criacao()->escolha(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.criacao()->escolha(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.criacao()->selecionado(), QStringLiteral("RLBand2"));
        // Page, band and the pasted copy.
        QCOMPARE(objetos(rel), 3);
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão do objeto 'RLBand2'?"));
        QTest::keyClick(f.criacao()->escolha(), Qt::Key_Delete);
        QCOMPARE(objetos(rel), 2);
        // After the delete, the selection falls back to the page object.
        QCOMPARE(f.criacao()->selecionado(), QStringLiteral("RLReport1"));
        // Ctrl+Z restores the deleted band.
        QTest::keyClick(f.criacao()->escolha(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(objetos(rel), 3);
        // On "Relatório" the same keys do nothing to the layout.
        f.Anterior();
        f.Anterior();
        QCOMPARE(f.abas()->currentIndex(), 0);
        QTest::keyClick(f.titulo(), Qt::Key_Delete);
        QTest::keyClick(f.titulo(), Qt::Key_Z, Qt::ControlModifier);
        // The Delete and Ctrl+Z typed on "Relatório" changed nothing: still three objects.
        QCOMPARE(objetos(rel), 3);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Exportar relatório" writes this report's exchange file as stored, offered under its title.
    void exporta() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        objeto(rel, 1, QStringLiteral("RLBand1"), 1);
        TFrmCadRelatorio f(rel);
        f.show();
        f.abas()->setCurrentIndex(2);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("teste.zip"));
        // Two answers queued in order: the save chooser's path, then an Ok for the success
        // message.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), arquivo).espera(Botao::Ok, QStringLiteral("Relatório salvo com sucesso."));
        QToolButton* b = f.criacao()->botao(QStringLiteral("Exportar relatório"));
        QVERIFY(b);
        b->click();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY(QFileInfo::exists(arquivo));
        // The first dialog shown is the save chooser, under this title.
        QCOMPARE(banco.dialogos().registros.first().titulo, QStringLiteral("Salvar relatório"));
    }

    // A toggle edited from the grid; "Excluir propriedade" removes the stored value.
    void gradeDePropriedades() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        const qint64 banda = objeto(rel, 1, QStringLiteral("RLBand1"), 1);
        TFrmCadRelatorio f(rel);
        f.show();
        f.abas()->setCurrentIndex(2);
        f.criacao()->ApontaObjeto(QStringLiteral("RLBand1"));
        QTableWidget* g = f.criacao()->grade();
        int linha = -1;
        // The grid rows follow the order of carregarPropriedades, so the row for property kind 30
        // is found by its index there.
        for (int i = 0; i < g->rowCount(); ++i)
            if (f.criacao()->designer().carregarPropriedades(banda)[i].tipo == 30)
                linha = i;
        QVERIFY(linha >= 0);
        g->setCurrentCell(linha, 1);
        // Each edit toggles the value: from no value to "True", then to "False".
        f.criacao()->EditaPropriedade();
        QCOMPARE(valor(banda, 30), QStringLiteral("True"));
        QCOMPARE(g->item(linha, 1)->text(), QStringLiteral("True"));
        f.criacao()->EditaPropriedade();
        QCOMPARE(valor(banda, 30), QStringLiteral("False"));
        // Removes the stored row, so valor() gives the "<nada>" marker.
        f.criacao()->ExcluirPropriedade();
        QCOMPARE(valor(banda, 30), QStringLiteral("<nada>"));
        // The current row stays where it was after the removal.
        QCOMPARE(g->currentRow(), linha);
        // A letter typed in the grid opens the editor of the current row.
        QTest::keyClick(g, Qt::Key_A);
        QCOMPARE(valor(banda, 30), QStringLiteral("True"));
    }
};

COLMEIA_TESTE(TesteCadRelatorio)
#include "TesteCadRelatorio.moc"
