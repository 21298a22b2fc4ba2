/*
 * Tests the "Consulta" tab of AbaFonteDados against a test database. Each case makes a report with
 * RelatorioVazio and fills either its attributes (gravaAtributos) or its sql column (grava). It
 * opens the tab through abre and then drives PainelConsulta by buttons, keys and the text's popup.
 * Saved text is read back from relatorios.sql with sqlGravado. Dialogs are queued with espera or
 * esperaPeriodo before the action that raises them, and pendentes must be zero at the end. Modal
 * windows (the find box, the data viewer) block the triggering call, so timers started beforehand
 * handle them from inside the modal loop.
 */
#include "AbaFonteDados.h"
#include "AjudaFonte.h"
#include "BancoTeste.h"
#include "CaixaBuscaSql.h"
#include "Captura.h"
#include "EditorSql.h"
#include "FixturaConsultas.h"
#include "PainelConsulta.h"
#include "Sql.h"
#include "TFrmExibeDados.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Attribute entries in the "number|text" form gravaAtributos takes, built from Ref names over
// PESSOAS and two join conditions; capturas expects the composed query to join TIPO_DEPENDENTE.
const QStringList kTresTabelas{"0|" + Ref::nome,
                               "0|" + Ref::associado,
                               "0|" + Ref::tipoDescricao,
                               "2|PESSOAS",
                               "2|" + Ref::associado + " = " + Ref::id,
                               "2|" + Ref::tipoId + " = " + Ref::tipo,
                               "3|" + Ref::nome + " <> 'X' ",
                               "4|" + Ref::nome,
                               "4|" + Ref::associado,
                               "4|" + Ref::tipoDescricao,
                               "5|" + Ref::nome};

// Reads the report's sql column as text; a report never saved compares equal to an empty QString.
QString sqlGravado(qint64 rel) {
    return Sql::texto(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {rel}));
}

// A fixed size keeps the captured images comparable. The window is made active before and after
// the exposure wait so key clicks reach it, and only then is the inner tab guia selected.
void abre(AbaFonteDados& aba, int guia) {
    aba.resize(900, 600);
    aba.show();
    QApplication::setActiveWindow(&aba);
    QVERIFY(QTest::qWaitForWindowExposed(&aba));
    QApplication::setActiveWindow(&aba);
    aba.abas()->setCurrentIndex(guia);
}

// Writes the sql column directly, bypassing the panel, to give a test a previously saved text.
void grava(qint64 rel, const QString& sql) {
    Sql::executa(QStringLiteral("update relatorios set sql = ? where id = ?"), {sql, rel});
}

} // namespace

// The "Consulta" tab: composing, the keys, validating, trying, copying, saving and the question on
// leaving with unsaved text.
class TestePainelConsulta : public QObject {
    Q_OBJECT
private slots:
    // "Gera consulta" composes into the text (not saved) and marks it changed; Ctrl+Z brings the former
    // text back; over a text it asks first, and "no" keeps the text; Ctrl+S (on release) saves the text
    // alone and clears the mark.
    void geraESalva() {
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        // Two columns, PESSOAS and an ordering on the name.
        gravaAtributos(rel, {"0|" + Ref::nome, "0|" + Ref::id, "2|PESSOAS", "5|" + Ref::nome});
        AbaFonteDados aba(rel);
        QSignalSpy salvas(&aba, &AbaFonteDados::consultaSalva);
        abre(aba, AbaFonteDados::Consulta);
        PainelConsulta* p = aba.consulta();
        // Each clause keyword is followed by a space and a newline, and items are indented by two
        // spaces and joined by ", \n  ".
        const QString sete = "SELECT \n  " + Ref::nome + ", \n  " + Ref::id + "\nFROM \n  PESSOAS\nORDER BY \n  " + Ref::nome;
        p->botao(QStringLiteral("BtnGeraConsulta"))->click();
        QCOMPARE(aba.editor()->toPlainText(), sete);
        QCOMPARE(p->marca()->text(), QStringLiteral("Modificado"));
        QCOMPARE(sqlGravado(rel), QString());
        aba.editor()->setFocus();
        // Generating goes through the editor's undo history, so one Ctrl+Z brings back the former
        // empty text.
        QTest::keyClick(aba.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(aba.editor()->toPlainText(), QString());
        aba.editor()->setPlainText(QStringLiteral("select 1 from rdb$database"));
        // The first click over an existing text is answered "no" and keeps it; the second is
        // answered "yes" and replaces it.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("A geração de uma nova cunsulta irá excluir a consulta existente!"));
        p->botao(QStringLiteral("BtnGeraConsulta"))->click();
        QCOMPARE(aba.editor()->toPlainText(), QStringLiteral("select 1 from rdb$database"));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a geração da nova consulta?"));
        p->botao(QStringLiteral("BtnGeraConsulta"))->click();
        QCOMPARE(aba.editor()->toPlainText(), sete);

        // A pending edit elsewhere in the report row does not stand in the way: only `sql` is written.
        Sql::executa(QStringLiteral("update relatorios set titulo = 'Outro' where id = ?"), {rel});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta salva com sucesso."));
        QTest::keyPress(aba.editor(), Qt::Key_S, Qt::ControlModifier);
        // On key press nothing is saved yet: the success dialog is still pending.
        QCOMPARE(banco.dialogos().pendentes(), 1);
        QTest::keyRelease(aba.editor(), Qt::Key_S, Qt::ControlModifier);
        // The save happens on release and writes only sql, so the title changed directly in the
        // database stays "Outro".
        QCOMPARE(sqlGravado(rel), sete);
        QCOMPARE(Sql::valor(QStringLiteral("select titulo from relatorios where id = ?"), {rel}).toString(),
                 QStringLiteral("Outro"));
        QCOMPARE(p->marca()->text(), QString());
        // consultaSalva fires once per save.
        QCOMPARE(salvas.count(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Ctrl+F and Ctrl+R open the find and replace boxes of the shared editor on this text.
    void buscaETroca_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("troca");
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << false;
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << true;
    }

    void buscaETroca() {
        QFETCH(int, tecla);
        QFETCH(bool, troca);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        grava(rel, QStringLiteral("select nome from pessoas"));
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::Consulta);
        QCOMPARE(aba.editor()->toPlainText(), QStringLiteral("select nome from pessoas"));
        // Starts opposite to the expected value so the check fails if the timer never reaches the
        // box.
        bool comTroca = !troca;
        // A zero-delay timer runs inside the modal loop that the key click opens. It checks that
        // the active modal widget is a CaixaBuscaSql, notes whether it has a replace field, then
        // rejects it so keyClick returns.
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<CaixaBuscaSql*>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            comTroca = caixa->campoTroca() != nullptr;
            caixa->reject();
        });
        aba.editor()->setFocus();
        QTest::keyClick(aba.editor(), Qt::Key(tecla), Qt::ControlModifier);
        QCOMPARE(comTroca, troca);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Leaving "Consulta" (another inner tab, or the designer through podeSair) with unsaved text asks;
    // yes saves, no drops the mark; a blank text saved only when the user says so; a refused save keeps
    // the user there.
    void perguntaAoSair_data() {
        QTest::addColumn<bool>("pelaAba");
        QTest::addColumn<QString>("texto");
        // respostas answers the save question first and then, in order, any further dialogs; sai
        // says whether leaving succeeds; gravado is the expected sql column.
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<bool>("sai");
        QTest::addColumn<QString>("gravado");
        const QString t = QStringLiteral("select id from pessoas");
        // Yes to the question, then Ok to the success message.
        const QList<int> simOk{int(Botao::Sim), int(Botao::Ok)};
        QTest::newRow("aba, sim") << true << t << simOk << true << t;
        QTest::newRow("aba, não") << true << t << QList<int>{int(Botao::Nao)} << true << "antes";
        // Yes to saving, then no to the further question a blank text raises, so nothing is saved
        // and the user stays.
        QTest::newRow("aba, em branco recusado") << true << "  " << QList<int>{int(Botao::Sim), int(Botao::Nao)}
                                                 << false << "antes";
        QTest::newRow("sair, sim") << false << t << simOk << true << t;
        QTest::newRow("sair, não") << false << t << QList<int>{int(Botao::Nao)} << true << "antes";
        QTest::newRow("sair, em branco recusado") << false << "  " << QList<int>{int(Botao::Sim), int(Botao::Nao)}
                                                  << false << "antes";
        // Yes, yes, Ok: the blank text is saved and the column ends empty.
        QTest::newRow("sair, em branco aceito") << false << "  "
                                                << QList<int>{int(Botao::Sim), int(Botao::Sim), int(Botao::Ok)} << true
                                                << "";
    }

    void perguntaAoSair() {
        QFETCH(bool, pelaAba);
        QFETCH(QString, texto);
        QFETCH(QList<int>, respostas);
        QFETCH(bool, sai);
        QFETCH(QString, gravado);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        // Starts every case from a saved text, "antes", so "no" and refused saves can be told from
        // a save.
        grava(rel, QStringLiteral("antes"));
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::Consulta);
        aba.editor()->selectAll();
        QTest::keyClicks(aba.editor(), texto);
        banco.dialogos().espera(Botao(respostas[0]), QStringLiteral("Salvar as alterações feitas na consulta?"));
        // Later dialogs are queued without a text check, only the button to press.
        for (int i = 1; i < respostas.size(); ++i)
            banco.dialogos().espera(Botao(respostas[i]));
        if (pelaAba)
            aba.abas()->setCurrentIndex(AbaFonteDados::TabelasCampos);
        else
            QCOMPARE(aba.podeSair(), sai);
        QCOMPARE(sqlGravado(rel), gravado);
        // The changed mark survives only when the user stays; both yes and no clear it.
        QCOMPARE(aba.consulta()->alterada(), !sai);
        QCOMPARE(aba.abas()->currentIndex(),
                 int(pelaAba && sai ? AbaFonteDados::TabelasCampos : AbaFonteDados::Consulta));
        // The editor keeps the typed text in every case, even when it was not saved.
        QCOMPARE(aba.editor()->toPlainText(), texto);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Answered once: leaving again asks nothing.
        if (sai)
            QVERIFY(aba.podeSair());
    }

    // Validating: a blank text, a query the database refuses, a good one.
    void validar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("em branco") << " \n " << "A consulta ainda não foi gerada!";
        QTest::newRow("inválida") << "select nada from pessoas" << "Consulta inválida!";
        // A query with the <?> placeholder still validates successfully.
        QTest::newRow("válida") << "select id from pessoas where id = <?>" << "Consulta executada com sucesso.";
    }

    void validar() {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        AbaFonteDados aba(RelatorioVazio());
        abre(aba, AbaFonteDados::Consulta);
        aba.editor()->setPlainText(texto);
        banco.dialogos().espera(Botao::Ok, mensagem);
        // Through the popup of the text, as the user reaches it.
        QStringList entradas;
        QAction* validar = nullptr;
        for (QAction* a : aba.consulta()->popup()->actions()) {
            // Separators are recorded as "-" so the check covers their position in the popup.
            entradas << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == QStringLiteral("Validar consulta"))
                validar = a;
        }
        QCOMPARE(entradas, (QStringList{"Gerar consulta", "Validar consulta", "Salvar consulta", "-", "Exibir dados"}));
        validar->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Exibir dados" asks the period (the remembered one is forgotten each time), shows the rows, and
    // "ClipBoard" asks again and copies the expanded text; a query that fails says so.
    void exibirECopiar() {
        BancoTeste banco;
        // Birth dates in 1980 and 1990; the queued period from 1979 to 1985 covers only Ana.
        pessoa(QStringLiteral("Ana"), QStringLiteral("1980-05-01"));
        pessoa(QStringLiteral("Bia"), QStringLiteral("1990-05-01"));
        const qint64 rel = RelatorioVazio();
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::Consulta);
        aba.editor()->setPlainText(
            QStringLiteral("select nome from pessoas where nascimento between <DATA INICIAL> and <DATA FINAL>"));
        const std::pair<QDate, QDate> periodo{QDate(1979, 1, 1), QDate(1985, 12, 31)};
        banco.dialogos().esperaPeriodo(periodo);
        QStringList nomes;
        // Registered before the click because the viewer is modal and the click does not return
        // until it is rejected.
        QuandoAbrirExibe([&](TFrmExibeDados* x) {
            for (int i = 0; i < x->grade()->model()->rowCount(); ++i)
                nomes << x->grade()->model()->index(i, 0).data().toString();
            x->reject();
        });
        aba.consulta()->botao(QStringLiteral("BtnExibirDados"))->click();
        QCOMPARE(nomes, QStringList{"Ana"});

        // The period is asked again instead of reusing the one just answered.
        banco.dialogos().esperaPeriodo(periodo);
        aba.consulta()->botao(QStringLiteral("BtnClipBoard"))->click();
        // The <DATA INICIAL> and <DATA FINAL> placeholders are expanded to quoted ISO dates from
        // the answered period.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("select nome from pessoas where nascimento between '1979-01-01' and '1985-12-31'"));

        aba.editor()->setPlainText(QStringLiteral("select nada from pessoas"));
        // The failure message ends with two CRLF pairs.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta inválida!\r\n\r\n"));
        aba.consulta()->botao(QStringLiteral("BtnExibirDados"))->click();
        aba.editor()->setPlainText(QString());
        // An empty text stops the copy with this message and asks no period.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("A consulta ainda não foi gerada!"));
        aba.consulta()->botao(QStringLiteral("BtnClipBoard"))->click();
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Each inner tab of a three-table query, saved to look at.
    void capturas() {
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        gravaAtributos(rel, kTresTabelas);
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::TabelasCampos);
        QComboBox* tabelas = aba.lista(QStringLiteral("Tabelas"));
        // Selects PESSOAS in the "Tabelas" combo box so the inner tabs have data to show.
        tabelas->setCurrentIndex(tabelas->findText(QStringLiteral("PESSOAS")));
        const QStringList nomes{"tabelas", "associacoes", "filtros", "agrupamentos", "ordenacao", "consulta"};
        // The loop index is used both as the tab index and as the position in nomes, so the two
        // must stay in the same order.
        for (int guia = 0; guia < nomes.size(); ++guia) {
            aba.abas()->setCurrentIndex(guia);
            if (guia == AbaFonteDados::Consulta) {
                aba.consulta()->botao(QStringLiteral("BtnGeraConsulta"))->click();
                QVERIFY(aba.editor()->toPlainText().contains(QStringLiteral("LEFT JOIN TIPO_DEPENDENTE ON")));
            } else {
                // Every other tab must have rows in its grid and a preview beginning with SELECT.
                QVERIFY(aba.grade(guia)->rowCount() > 0);
                QVERIFY(aba.previa()->toPlainText().startsWith(QStringLiteral("SELECT")));
            }
            Captura(&aba, QStringLiteral("fonte_dados_") + nomes[guia]);
        }
        // The composed query runs.
        QVERIFY(Sql::executa(aba.editor()->toPlainText()).isActive());
        // The composed text was never saved, so leaving asks; "no" lets the user leave.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Salvar as alterações feitas na consulta?"));
        QVERIFY(aba.podeSair());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

private:
    // Runs `f` on the data viewer once it is shown by the command that follows.
    static void QuandoAbrirExibe(const std::function<void(TFrmExibeDados*)>& f) {
        // A heap timer polling every 10 ms outlives this call. On the first tick that finds a
        // TFrmExibeDados as the active modal widget it stops, schedules its own deletion and runs
        // f, so f runs once.
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [t, f] {
            if (auto* x = qobject_cast<TFrmExibeDados*>(QApplication::activeModalWidget())) {
                t->stop();
                t->deleteLater();
                f(x);
            }
        });
        t->start(10);
    }
};

COLMEIA_TESTE(TestePainelConsulta)
#include "TestePainelConsulta.moc"
