/*
 * Tests the sub-report query window TFrmSQL against a test database. subDetalhe creates an object
 * holding a query in property 35, and abre loads it with defineObjeto and makes the window active
 * so key presses reach it. Each case runs the editor text by F9, the "Executar [F9]" button or the
 * "Executar" menu entry, then reads the message list and the result grid. It also checks what was
 * written back to property 35 through consulta. Expected dialogs are queued in order with espera
 * before the action that raises them, and pendentes must end at zero.
 */
#include "AjudaFonte.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "EditorSql.h"
#include "FixturaConsultas.h"
#include "ObjetosRelatorio.h"
#include "Sql.h"
#include "TFrmSQL.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// A sub-detail of a new report with its query (property 35); returns the object's id.
qint64 subDetalhe(const QString& consulta) {
    // Each call makes a new empty report, so every object sits in its own report.
    const qint64 rel = RelatorioVazio();
    const qint64 obj = AddObjeto(rel, 4, 1);
    // Only a null string skips the property; a blank text such as "  " is still stored.
    if (!consulta.isNull())
        AddPropriedade(obj, 35, consulta);
    return obj;
}

QString consulta(qint64 obj) {
    return ObjetosRelatorio::texto(
        Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = 35"), {obj})
            .toByteArray());
}

// Returns the message texts in list order, including the empty separator lines.
QStringList mensagens(const QListWidget* l) {
    QStringList m;
    for (int i = 0; i < l->count(); ++i)
        m << l->item(i)->text();
    return m;
}

void abre(TFrmSQL& j, qint64 obj) {
    j.defineObjeto(obj);
    j.show();
    // Activation is set again after the exposure wait so the window is active when the key clicks
    // (F9, Esc) are sent.
    QApplication::setActiveWindow(&j);
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    QApplication::setActiveWindow(&j);
}

// Matches the menu action text exactly; returns nullptr when no entry has that text.
QAction* entrada(TFrmSQL& j, const QString& texto) {
    for (QAction* a : j.menu()->actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

} // namespace

// The sub-report query window over a real database.
class TesteFrmSQL : public QObject {
    Q_OBJECT
private slots:
    // Three runs (F9, the button, the menu) leave three messages, newest first, each followed by an empty
    // line; the grid shows the last run's rows.
    void tresExecucoes() {
        BancoTeste banco;
        pessoa(QStringLiteral("Ana"));
        pessoa(QStringLiteral("Bia"));
        const qint64 obj = subDetalhe(QStringLiteral("select id, nome from pessoas order by nome"));
        TFrmSQL j;
        abre(j, obj);
        QCOMPARE(j.windowTitle(), QStringLiteral("FrmSQL"));
        // The button text is compared exactly as the window shows it.
        QCOMPARE(j.botao(QStringLiteral("BtnExecutar"))->text(), QStringLiteral("Excutar [F9]"));
        QCOMPARE(j.editor()->toPlainText(), QStringLiteral("select id, nome from pessoas order by nome"));
        j.editor()->setFocus();
        // The initial query returns both people, so this first run reports 2 rows.
        QTest::keyClick(j.editor(), Qt::Key_F9);
        j.editor()->setPlainText(QStringLiteral("select nome from pessoas where nome = 'Bia'"));
        j.botao(QStringLiteral("BtnExecutar"))->click();
        j.editor()->setPlainText(QStringLiteral("select nome from pessoas where nome = 'Zé'"));
        entrada(j, QStringLiteral("Executar"))->trigger();
        const QString ok = QStringLiteral("Comando executado com sucesso. %1 registros retornados.");
        // The runs returned 2, 1 and 0 rows (F9, button, menu); the newest is listed first, each
        // followed by an empty line.
        QCOMPARE(mensagens(j.mensagens()), (QStringList{ok.arg(0), "", ok.arg(1), "", ok.arg(2), ""}));
        QCOMPARE(j.grade()->model()->rowCount(), 0);
        j.editor()->setPlainText(QStringLiteral("select id, nome from pessoas order by nome"));
        j.botao(QStringLiteral("BtnExecutar"))->click();
        QCOMPARE(j.grade()->model()->rowCount(), 2);
        // Ordered by name, row 1 is Bia; column 1 is nome.
        QCOMPARE(j.grade()->model()->index(1, 1).data().toString(), QStringLiteral("Bia"));
        Captura(&j, QStringLiteral("frm_sql"));
        // Clears the changed mark left by the setPlainText calls, so the window holds no unsaved
        // text when the test ends.
        j.editor()->document()->setModified(false);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A query the database refuses: its own message, then "Erro ao validar a consulta!", no run and no
    // message line; a blank text is not run.
    void naoValida_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("dialogos");
        // A refused query shows the database's message, then the validation error; a blank one
        // stops earlier with a single message.
        QTest::newRow("inválida") << "select nada from pessoas"
                                  << QStringList{"Consulta inválida!", "Erro ao validar a consulta!"};
        QTest::newRow("em branco") << "  " << QStringList{"A consulta ainda não foi gerada!"};
    }

    void naoValida() {
        QFETCH(QString, texto);
        QFETCH(QStringList, dialogos);
        BancoTeste banco;
        TFrmSQL j;
        abre(j, subDetalhe(texto));
        // Queued in the order the dialogs appear; each is answered Ok.
        for (const QString& d : std::as_const(dialogos))
            banco.dialogos().espera(Botao::Ok, d);
        j.botao(QStringLiteral("BtnExecutar"))->click();
        // No run means no message line is added.
        QCOMPARE(j.mensagens()->count(), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A tried query that changes data shows its result and leaves the data as it was.
    void tentativaDesfeita() {
        BancoTeste banco;
        const qint64 id = pessoa(QStringLiteral("Ana"));
        TFrmSQL j;
        // The block updates every row but suspends once, so one row is returned; the run must
        // still leave the name as "Ana".
        abre(j, subDetalhe(QStringLiteral("execute block returns (n integer) as begin "
                                          "update pessoas set nome = 'Mudou'; n = row_count; suspend; end")));
        j.botao(QStringLiteral("BtnExecutar"))->click();
        QCOMPARE(mensagens(j.mensagens()).value(0),
                 QStringLiteral("Comando executado com sucesso. 1 registros retornados."));
        QCOMPARE(Sql::valor(QStringLiteral("select nome from pessoas where id = ?"), {id}).toString(),
                 QStringLiteral("Ana"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A text blob is shown on one line; a binary blob by its kind.
    void blobNumaLinha() {
        BancoTeste banco;
        CriaTabelaCitada();
        // Stores both a CRLF and a lone LF, so the grid must turn each break into a single space.
        Sql::executa(QStringLiteral("update \"cliente rural\" set \"obs\" = ?"),
                     {QStringLiteral("primeira linha\r\nsegunda\nterceira")});
        TFrmSQL j;
        // The second column is a binary blob, which the grid shows by its kind instead of its
        // bytes.
        abre(j, subDetalhe(QStringLiteral("select \"obs\", cast('ab' as blob sub_type binary) as b from \"cliente rural\"")));
        j.botao(QStringLiteral("BtnExecutar"))->click();
        // "primeira linha\r\nsegunda\nterceira" becomes "primeira linha segunda terceira".
        QCOMPARE(j.grade()->model()->index(0, 0).data().toString(), QStringLiteral("primeira linha segunda terceira"));
        QCOMPARE(j.grade()->model()->index(0, 1).data().toString(), QStringLiteral("(BLOB)"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Salvar" writes property 35; leaving with unsaved text asks, by "Sair", the menu or Esc.
    void salvarESair_data() {
        // como picks how to leave: the Salvar button, the Sair button, the Sair menu entry, or
        // Esc. resposta answers the save question, with Nenhum meaning no question is expected.
        // grava says whether the text must end up in property 35.
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("grava");
        QTest::newRow("Salvar") << "Salvar" << int(Botao::Nenhum) << true;
        QTest::newRow("Sair, sim") << "Sair" << int(Botao::Sim) << true;
        QTest::newRow("Sair, não") << "Sair" << int(Botao::Nao) << false;
        QTest::newRow("menu Sair, sim") << "menu" << int(Botao::Sim) << true;
        QTest::newRow("Esc, não") << "Esc" << int(Botao::Nao) << false;
    }

    void salvarESair() {
        QFETCH(QString, como);
        QFETCH(int, resposta);
        QFETCH(bool, grava);
        BancoTeste banco;
        const qint64 obj = subDetalhe(QStringLiteral("select 1 from rdb$database"));
        TFrmSQL j;
        abre(j, obj);
        j.editor()->selectAll();
        // Typing over the selection, instead of setting the text, marks the editor as changed,
        // which is what makes leaving ask.
        QTest::keyClicks(j.editor(), QStringLiteral("select id from pessoas"));
        if (Botao(resposta) != Botao::Nenhum)
            banco.dialogos().espera(Botao(resposta), QStringLiteral("Salvar as alterações feitas na consulta?"));
        // Every save, asked or not, ends with the success message.
        if (grava)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta salva com sucesso."));
        if (como == QStringLiteral("Salvar"))
            j.botao(QStringLiteral("BtnSalvar"))->click();
        else if (como == QStringLiteral("Sair"))
            j.botao(QStringLiteral("BtnSair"))->click();
        else if (como == QStringLiteral("menu"))
            entrada(j, QStringLiteral("Sair"))->trigger();
        else
            QTest::keyClick(j.editor(), Qt::Key_Escape);
        QCOMPARE(consulta(obj), grava ? QStringLiteral("select id from pessoas") : QStringLiteral("select 1 from rdb$database"));
        // Only "Salvar" keeps the window open; every other way closes it whatever the answer.
        QCOMPARE(j.isVisible(), como == QStringLiteral("Salvar"));
        QCOMPARE(j.salvou(), grava);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Saved: closing asks nothing.
        j.reject();
    }
};

COLMEIA_TESTE(TesteFrmSQL)
#include "TesteFrmSQL.moc"
