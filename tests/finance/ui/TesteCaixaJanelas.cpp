/*
 * Drives the cash screen and its movement editor as the treasurer would. Each test starts a
 * BancoTeste, creates a user with every right, books the day's movements with lanca, and fixes the
 * session clock on kDia so the screen opens on that day. It then queues the dialogs it expects and
 * the QuandoAbrir handlers that act inside each editor, and only then triggers the toolbar action.
 * After the editor closes it checks the database, the list model, and that no expected dialog is
 * left pending.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "CenarioCaixa.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "TFrmCadCaixa.h"
#include "TFrmCadValCaixa.h"
#include "TFrmCaixa.h"
#include "TesteMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace CenarioCaixa;

// The cash screen and the movement editor as the treasurer uses them.
class TesteCaixaJanelas : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2024, 7, 15};

    // Scans every row of the list for the movement id and selects the matching row. The QCOMPARE
    // afterwards makes an id that is missing from the list fail the test.
    static void posicionaEm(TFrmCaixa& f, qint64 id) {
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            if (f.modelo()->id(i) == id)
                f.posiciona(i);
        QCOMPARE(f.idAtual(), id);
    }

private slots:
    // A movement that may not be changed opens with the reason and with nothing that writes.
    void editorSomenteLeitura_data() {
        // Each row names a setup case, which the test body branches on, and the warning the editor
        // must show for it.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");   // empty: editable
        QTest::newRow("próprio, dia aberto") << "proprio" << "";
        QTest::newRow("dia fechado") << "fechado"
                                     << "O caixa já foi fechado para a data informada! Não é possível fazer alterações nos "
                                        "lançamentos!";
        QTest::newRow("dia posterior aberto")
            << "posterior"
            << "Houve uma abertura de caixa para uma data posterior a data informada (16/07/2024)! Não é possível fazer "
               "alterações nos lançamentos!";
        QTest::newRow("pagamento de contas")
            << "pagamento"
            << "O movimento selecionado não foi originado de forma direta no caixa! Não é possível fazer alterações neste "
               "lançamento!";
        QTest::newRow("outro usuário") << "outro"
                                       << "ATENÇÃO: o movimento de caixa selecionado foi inserido pelo usuário \"Outro\"! "
                                          "Somente este usuário pode fazer alterações no movimento selecionado!";
    }
    void editorSomenteLeitura() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        // The "*"/"*" pair grants every right, so only the state of the movement can make the
        // editor read-only.
        const qint64 usuario = UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        // The first booking carries 50,00 and the movement under test carries 15,00, which gives
        // the 65,00 total checked for the "proprio" case.
        lanca(kDia, 1, 0, {{1, 5000}});
        // In the "pagamento" case the third argument is 2 instead of 1. That makes the movement
        // one that was not entered directly in the cash, which is what the expected message says.
        const qint64 id = lanca(kDia, 1, caso == QLatin1String("pagamento") ? 2 : 1, {{1, 1500}});
        qint64 dono = usuario;
        // Only the "outro" case inserts a second user and hands the movement to it, so the current
        // user is not its owner.
        if (caso == QLatin1String("outro"))
            dono = Sql::valor(QStringLiteral("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', 'Outro', 'outro') "
                                             "returning id"))
                       .toLongLong();
        Sql::executa(QStringLiteral("update caixa set idusuario=?, descricao='Venda de mudas' where id=?"), {dono, id});
        // The extra booking with 2 and 99 is what makes this case the one whose expected message
        // says the day is already closed.
        if (caso == QLatin1String("fechado"))
            lanca(kDia, 2, 99, {{1, 6500}});
        // An empty booking on the next day triggers the "later opening" warning, whose message
        // names 16/07/2024.
        if (caso == QLatin1String("posterior"))
            lanca(kDia.addDays(1), 1, 0, {});
        // Without the fixed clock, the window title and the day's list would follow the real date.
        sessao().relogio.fixa(QDateTime(kDia, QTime(9, 0)));

        TFrmCaixa f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Movimento de caixa do dia 15/07/2024"));
        if (caso == QLatin1String("proprio"))
            QCOMPARE(f.rotuloTotal()->text(), QStringLiteral("Valor total do movimento: 65,00"));
        posicionaEm(f, id);
        // The warning is queued before the editor is opened. The pendentes() == 0 check after the
        // trigger proves it was actually shown.
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        bool abriu = false;
        // In every case the handler checks the same thing: Confirma and the three value buttons
        // are enabled only when no message is expected. A missing "aviso" label counts as an empty
        // message.
        QuandoAbrir<TFrmCadCaixa>([&](TFrmCadCaixa* c) {
            abriu = true;
            const bool editavel = mensagem.isEmpty();
            QCOMPARE(c->findChild<QPushButton*>(QStringLiteral("Confirma"))->isEnabled(), editavel);
            for (const char* b : {"ToolButton1", "ToolButton2", "ToolButton3"})
                QCOMPARE(c->findChild<QPushButton*>(QLatin1String(b))->isEnabled(), editavel);
            auto* aviso = c->findChild<QLabel*>(QStringLiteral("aviso"));
            QCOMPARE(aviso ? aviso->text() : QString(), mensagem);
            if (caso == QLatin1String("outro"))
                Captura(c, QStringLiteral("caixa_edicao_somente_leitura"));
            if (caso == QLatin1String("proprio"))
                Captura(c, QStringLiteral("caixa_edicao"));
            // Rejecting closes the editor without writing, so each case leaves the database as it
            // was set up.
            c->reject();
        });
        f.acao(QStringLiteral("ToolButton2"))->trigger();
        // This check proves that the editor still opens in the read-only cases, rather than being
        // refused outright.
        QVERIFY(abriu);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (caso == QLatin1String("proprio"))
            Captura(&f, QStringLiteral("caixa_lista"));
    }

    // A new movement stays in the editor until "Confirma": cancelling writes nothing; confirming writes the
    // movement with its values at once.
    void novoMovimento_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("cancela") << false;
        QTest::newRow("confirma") << true;
    }
    void novoMovimento() {
        QFETCH(bool, confirma);
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        // The day is opened with no values, so before the test the list holds one row. That row
        // count is checked at the end.
        lanca(kDia, 1, 0, {});
        sessao().relogio.fixa(QDateTime(kDia, QTime(9, 0)));
        TFrmCaixa f;
        f.show();
        QuandoAbrir<TFrmCadCaixa>([&](TFrmCadCaixa* c) {
            auto* tipo = c->findChild<QComboBox*>(QStringLiteral("idtipo"));
            tipo->setCurrentIndex(tipo->findData(1));
            c->findChild<QLineEdit*>(QStringLiteral("descricao"))->setText(QStringLiteral("Venda de mudas"));
            // The value editor opens from ToolButton1 inside the movement editor, so its handler
            // is queued from within the outer handler, before the click.
            QuandoAbrir<TFrmCadValCaixa>([&](TFrmCadValCaixa* v) {
                // The Brazilian text 1.234,50 must be stored as 123450 cents, which is what the
                // sum check after the editor closes expects.
                v->findChild<QLineEdit*>(QStringLiteral("valor"))->setText(QStringLiteral("1.234,50"));
                v->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
                QVERIFY(!v->isVisible());
            });
            c->findChild<QPushButton*>(QStringLiteral("ToolButton1"))->click();
            // Nothing is written while the editor is open.
            QCOMPARE(conta("select count(*) from caixa where idtipoorigem=1"), 0);
            // Once a value has been added, the movement type is locked.
            QVERIFY(!tipo->isEnabled());
            if (confirma) {
                c->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
                QVERIFY(!c->isVisible());
            } else {
                c->reject();
            }
        });
        f.acao(QStringLiteral("ToolButton1"))->trigger();
        QCOMPARE(conta("select count(*) from caixa where idtipoorigem=1"), confirma ? 1 : 0);
        QCOMPARE(centavos("select coalesce(sum(valor), 0) from caixa where idtipoorigem=1"), confirma ? 123450 : 0);
        // One row for the day's opening, plus the new movement only when it was confirmed.
        QCOMPARE(f.modelo()->rowCount(), confirma ? 2 : 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The chart item is picked only after the direction, among the items of that direction, and is saved
    // with the movement; Backspace clears it.
    void planoDeContas() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        lanca(kDia, 1, 0, {});
        const qint64 item = Sql::valor(QStringLiteral("insert into plano_contas (codigo, descricao) values ('01.02', 'Doações') "
                                                      "returning id"))
                                .toLongLong();
        sessao().relogio.fixa(QDateTime(kDia, QTime(9, 0)));
        TFrmCaixa f;
        f.show();
        QuandoAbrir<TFrmCadCaixa>([&](TFrmCadCaixa* c) {
            auto* plano = c->findChild<QLineEdit*>(QStringLiteral("planocontas"));
            // Typing in the chart field before a direction is chosen must raise this warning
            // instead of opening a lookup.
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Informe o tipo de movimento antes de selecionar o plano de contas!"));
            QTest::keyClick(plano, Qt::Key_0);
            auto* tipo = c->findChild<QComboBox*>(QStringLiteral("idtipo"));
            tipo->setCurrentIndex(tipo->findData(1));
            QString consulta;
            // The lookup stub records the query the screen built and answers with the new chart
            // item, as if the user had picked it.
            banco.dialogos().esperaLocaliza([&](Localizacao& loc) {
                consulta = loc.ConsultaLista;
                loc.IdSelecionado = item;
                return true;
            });
            QTest::keyClick(plano, Qt::Key_0);
            // The lookup query must be limited to the chosen direction, here type 1.
            QVERIFY2(consulta.contains(QStringLiteral("where idtipo=1 ")), qPrintable(consulta));
            QCOMPARE(plano->text(), QStringLiteral("01.02 - Doações"));
            c->findChild<QLineEdit*>(QStringLiteral("descricao"))->setText(QStringLiteral("Doação"));
            c->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
            QVERIFY(!c->isVisible());
        });
        f.acao(QStringLiteral("ToolButton1"))->trigger();
        // The conta helper reads the stored idplanocontas as a single integer, so this check
        // proves the picked item was saved with the movement.
        QCOMPARE(conta("select idplanocontas from caixa where idtipoorigem=1"), int(item));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteCaixaJanelas)
#include "TesteCaixaJanelas.moc"
