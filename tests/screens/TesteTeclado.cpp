/*
 * Drives the program's windows from the keyboard with Qt Test and checks where the cursor, the
 * current row and the chosen values end up. Each test builds its own BancoTeste, so the session,
 * folder and scripted dialogs are fresh, and most also fill a small table to search. The `_data`
 * functions feed rows to the test of the same name, which reads them with QFETCH. Modal windows
 * opened by the code under test are driven from callbacks given to QuandoAbrir or from a
 * zero-delay timer. Those callbacks store what they saw, and the test checks it after the window
 * returns.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CaixaData.h"
#include "Captura.h"
#include "DialogosQt.h"
#include "EstiloFoco.h"
#include "ExemploCadastro.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmData.h"
#include "TFrmLoc.h"
#include "TFrmLocReg.h"
#include "TFrmPeriodo.h"
#include "TesteMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// Office staff work with the keyboard all day: lookups driven from the search box, nothing typed lost
// while a window opens, dates typed over dates, Enter from the last field to "Confirma".
class TesteTeclado : public QObject {
    Q_OBJECT

    // Cities, in the order the query lists them.
    static void criaCidades() {
        CriaListaTeste(0);
        // The names test prefix and substring matching: "formosa" starts two names and sits inside
        // two more, "formos" also reaches "Campo Formoso", "rio" is inside one name only, and
        // "Fortaleza" and "Natal" match none of the filters used.
        for (const char* nome : {"Baía Formosa", "Campo Formoso", "Formosa", "Formosa do Rio Preto", "Fortaleza",
                                 "Natal", "Nova Formosa"})
            Sql::executa(QStringLiteral("insert into lista_teste (nome) values (?)"), {QString::fromUtf8(nome)});
    }
    // Reads the "nome" column of one model row, so the filter test can list the rows in the order
    // shown.
    static QString nomeNaLinha(ModeloLista* m, int linha) {
        return m->valor(linha, QStringLiteral("nome")).toString();
    }
    // Keys as the window system would queue them for `w`: delivered only when the event loop runs.
    static void posta(QWidget* w, const QString& texto) {
        // Chooses a Qt key code for each character, and the event's text always carries the
        // character itself. Space maps to Key_Space. An ASCII letter or digit maps to its
        // uppercase code, which equals Qt's key value, so 'p' gives 'P' (Key_P). Anything else,
        // such as 'é' or an apostrophe, maps to Key_unknown.
        for (const QChar c : texto) {
            const int tecla = c == QLatin1Char(' ') ? int(Qt::Key_Space)
                              : c.unicode() < 128 && c.isLetterOrNumber() ? int(c.toUpper().unicode())
                                                                          : int(Qt::Key_unknown);
            // Posted events go to the event queue and are sent only when events are next
            // processed. A press and a release are posted for each character.
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c)));
            QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c)));
        }
    }
    // Waits until the list window is really active, so later key clicks on its grid reach a
    // focused window.
    static void abreLista(TFrmExemplos& j) {
        j.show();
        QApplication::setActiveWindow(&j);
        QVERIFY(QTest::qWaitForWindowActive(&j));
    }

private slots:
    // Runs once before every test; the question test compares translated button texts ("Sim",
    // "Não").
    void initTestCase() { DialogosQt::instalaTraducao(); }

    // Expected rows, starting from row 0: three Down keys reach 3; Down, Down, Up reach 1; Up at
    // the top stays at 0; PageDown then PageUp returns to 0.
    void teclasDaBuscaMovemALista_data() {
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<int>("linha");
        QTest::newRow("abaixo") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3;
        QTest::newRow("abaixo e acima") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
        QTest::newRow("acima no topo") << QList<int>{Qt::Key_Up} << 0;
        QTest::newRow("pagina abaixo e acima") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 0;
    }
    void teclasDaBuscaMovemALista() {
        QFETCH(QList<int>, teclas);
        QFETCH(int, linha);
        BancoTeste banco;
        // Three hundred rows give PageDown more than one screen to move over.
        CriaListaTeste(300);
        TFrmLoc f;
        // Ordered by id, so the test expects row n to hold id n + 1 after Enter.
        f.ConsultaLista = QStringLiteral("select id, nome from lista_teste order by id");
        f.show();
        // The grid starts on the first row before any key is sent.
        QCOMPARE(f.grade()->currentIndex().row(), 0);
        for (int t : teclas)
            QTest::keyClick(f.busca(), Qt::Key(t));
        QCOMPARE(f.grade()->currentIndex().row(), linha);
        // The arrows never take the cursor out of the search box.
        QCOMPARE(f.focusWidget(), f.busca());
        // Enter in the search box chooses the current row and closes the window without cancelling
        // the session.
        QTest::keyClick(f.busca(), Qt::Key_Return);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.resultado().IdSelecionado, qint64(linha + 1));
        QVERIFY(!sessao().Cancelado);
    }

    // A page moves more than one row, and a second page moves further still, so the step is at
    // least a screenful and is not clamped after the first press.
    void paginaAbaixoSaltaUmaTela() {
        BancoTeste banco;
        CriaListaTeste(300);
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select id, nome from lista_teste order by id");
        f.show();
        QTest::keyClick(f.busca(), Qt::Key_PageDown);
        const int depois = f.grade()->currentIndex().row();
        // On failure, the message shows the row that PageDown reached.
        QVERIFY2(depois > 1, qPrintable(QString::number(depois)));
        QTest::keyClick(f.busca(), Qt::Key_PageDown);
        QVERIFY(f.grade()->currentIndex().row() > depois);
        // Closes without choosing, so no selection is left behind for later tests.
        f.Cancela();
    }

    // Expected order: names that start with the typed text come first, then names that only
    // contain it, each group in the query's name order. For "formos" that is Formosa and Formosa
    // do Rio Preto, then Baía Formosa, Campo Formoso and Nova Formosa. Matching ignores case. For
    // "osa" no name starts with it, so the four that contain it keep plain name order.
    void filtroPoeQuemComecaAntes_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("formosa") << "Formosa"
                                 << QStringList{"Formosa", "Formosa do Rio Preto", "Baía Formosa", "Nova Formosa"};
        QTest::newRow("sem maiusculas") << "formos"
                                        << QStringList{"Formosa", "Formosa do Rio Preto", "Baía Formosa",
                                                       "Campo Formoso", "Nova Formosa"};
        QTest::newRow("so contendo") << "rio" << QStringList{"Formosa do Rio Preto"};
        QTest::newRow("nenhum comeca") << "osa"
                                       << QStringList{"Baía Formosa", "Formosa", "Formosa do Rio Preto", "Nova Formosa"};
    }
    void filtroPoeQuemComecaAntes() {
        QFETCH(QString, digitado);
        QFETCH(QStringList, nomes);
        BancoTeste banco;
        criaCidades();
        // With Filtrar on, typing removes the rows that do not match instead of only moving the
        // cursor.
        sessao().config.Filtrar = true;
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select id, nome from lista_teste order by nome");
        f.show();
        QTest::keyClicks(f.busca(), digitado);
        QStringList r;
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            r << nomeNaLinha(f.modelo(), i);
        QCOMPARE(r, nomes);
        // Enter takes the first, the one that starts with what was typed.
        QCOMPARE(f.grade()->currentIndex().row(), 0);
        QTest::keyClick(f.busca(), Qt::Key_Return);
        // Column 1 of the query is "nome", so the chosen value is the first name listed.
        QCOMPARE(f.resultado().Valores.value(1), nomes.first());
    }

    // A letter typed in a register's lookup box opens the lookup; the letters typed after it, still
    // queued for the edit window while the lookup opens, follow it in the search box.
    void letrasDigitadasAntesDaBuscaAbrir_data() {
        // The rows cover the branches of posta: a plain word, a space (Key_Space), accented
        // letters and an apostrophe (Key_unknown carrying their text). Each expected value is the
        // stored description, which differs only in capitals.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("uma palavra") << "pedreiro" << "Pedreiro";
        QTest::newRow("com espaco") << "pescador artesanal" << "Pescador artesanal";
        QTest::newRow("com acento") << "técnico agrícola" << "Técnico agrícola";
        QTest::newRow("com aspas") << "d'agua" << "D'agua";
    }
    void letrasDigitadasAntesDaBuscaAbrir() {
        QFETCH(QString, digitado);
        QFETCH(QString, escolhido);
        BancoTeste banco;
        CriaTabelasExemplo();
        // The list holds near neighbours: "Pedagogo" and "Pedreiro" share "Ped", and "Pescador" is
        // the start of "Pescador artesanal". The lookup can land on the longer name only if every
        // letter after the space arrives.
        for (const char* p : {"Pedagogo", "Pedreiro", "Pescador", "Pescador artesanal", "D'agua", "Técnico agrícola"})
            Sql::executa(QStringLiteral("insert into tipo_profissao (descricao) values (?)"), {QString::fromUtf8(p)});
        // Real Qt dialogs replace the scripted ones for this test. They are put back before any
        // QCOMPARE can leave early, because BancoTeste's destructor clears the pointer only when
        // it is its own, so a pointer to this local object would stay in the session.
        DialogosQt qt;
        sessao().dialogos = &qt;
        QString busca;
        // On the lookup, as QuandoAbrir delivers it: record what reached the search box, then
        // choose with Enter.
        QuandoAbrir<TFrmLoc>([&](TFrmLoc* f) {
            busca = f->busca()->text();
            QTest::keyClick(f->busca(), Qt::Key_Return);
        });
        // Letters that reached the edit window would each open another lookup over the first: those
        // are closed, so that the test fails instead of waiting.
        int lookupsDemais = 0;
        // Polls once a second for lookups that stay open.
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFrmLoc*>(w); f && f->isVisible()) {
                    ++lookupsDemais;
                    f->Cancela();
                }
        });
        vigia.start(1000);
        TFrmCadExemplo c;
        c.show();
        auto* profissao = qobject_cast<QLineEdit*>(c.campo(QStringLiteral("idprofissao")));
        QVERIFY(profissao);
        profissao->setFocus();
        // The rest of the word is posted first, so it waits in the queue. The first letter is then
        // sent at once, and it opens the lookup. For "pedreiro", "edreiro" is queued and 'p' is
        // clicked. The queued letters are therefore delivered only while the lookup window opens.
        posta(profissao, digitado.mid(1));
        // Every row starts with an ASCII letter ('p', 't' or 'd'), so toLatin1 gives the key to
        // click.
        QTest::keyClick(profissao, digitado.at(0).toLatin1());
        vigia.stop();
        sessao().dialogos = &banco.dialogos();
        QCOMPARE(lookupsDemais, 0);
        // The search box holds the text exactly as typed, in lower case. The field then shows the
        // stored description.
        QCOMPARE(busca, digitado);
        QCOMPARE(profissao->text(), escolhido);
        c.Cancela();
    }

    // The list window's locator: the letter that opened it, the letters that still reached the grid
    // and those typed in its box, all in order.
    void letrasDoLocalizadorEmOrdem() {
        BancoTeste banco;
        CriaTabelasExemplo();
        // Each step of "formoso" narrows the list: "f" finds Fazenda, "for" passes to Formosa, and
        // the final "o" separates Formoso from Formosa.
        for (const char* d : {"Fazenda", "Formosa", "Formoso", "Fortaleza"})
            Sql::executa(QStringLiteral("insert into exemplo (descricao) values (?)"), {QString::fromLatin1(d)});
        TFrmExemplos j;
        abreLista(j);
        // A letter on the grid opens the locator with that letter in it.
        QTest::keyClick(j.grade(), Qt::Key_F);
        TFrmLocReg* l = j.localizador();
        QVERIFY(l->isVisible());
        // Letters posted to the grid after the locator opened must still reach it. processEvents
        // delivers them before the letters typed directly in the box.
        posta(j.grade(), QStringLiteral("orm"));
        QCoreApplication::processEvents();
        QTest::keyClicks(l->texto(), QStringLiteral("os"));
        posta(j.grade(), QStringLiteral("o"));
        QCoreApplication::processEvents();
        // f + orm + os + o: the letters kept their order whichever widget they were sent to.
        QCOMPARE(l->texto()->text(), QStringLiteral("formoso"));
        QCOMPARE(j.modelo()->valor(j.linhaAtual(), QStringLiteral("descricao")).toString(), QStringLiteral("Formoso"));
        j.reject();
        // Closed, the locator no longer takes what is typed in the grid: a letter opens it anew.
        QTest::keyClick(j.grade(), Qt::Key_Z);
        // The box is replaced by "z", not extended to "formosoz".
        QCOMPARE(l->texto()->text(), QStringLiteral("z"));
        j.reject();
    }

    // Each row types a full date over a different one: day 31 over a February, 29 February over a
    // common year, digits without slashes, and an empty box.
    void dataDigitadaSobreOutra_data() {
        QTest::addColumn<QDate>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QDate>("depois");
        QTest::newRow("dia 31 sobre fevereiro") << QDate(2024, 2, 15) << "31/03/2027" << QDate(2027, 3, 31);
        QTest::newRow("sem barras") << QDate(2024, 2, 29) << "31122025" << QDate(2025, 12, 31);
        QTest::newRow("29 de fevereiro sobre ano comum") << QDate(2023, 6, 30) << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("sobre caixa vazia") << QDate() << "05/03/2012" << QDate(2012, 3, 5);
    }
    void dataDigitadaSobreOutra() {
        QFETCH(QDate, antes);
        QFETCH(QString, digitado);
        QFETCH(QDate, depois);
        // SoPasta gives the session and folder but no database; the date prompts need no
        // connection.
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        TFrmPeriodo f;
        // Only the end date is typed, over `antes`; the start stays at 2020-01-01.
        f.definePeriodo(QDate(2020, 1, 1), antes);
        f.show();
        QApplication::setActiveWindow(&f);
        // Coming in by keyboard, as Enter or Tab do, selects the whole date.
        f.fim()->setFocus(Qt::TabFocusReason);
        // An empty box has nothing to select, hence the second condition.
        QVERIFY(f.fim()->hasSelectedText() || !antes.isValid());
        QTest::keyClicks(f.fim(), digitado);
        QCOMPARE(f.fim()->date(), depois);
        f.Confirma();
        QVERIFY(!f.isVisible());
        QVERIFY(!sessao().Cancelado);
    }

    // Impossible or incomplete dates for the single-date prompt and for each box of the period
    // prompt, each with the message that box shows.
    void dataImpossivelNoPrompt_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("data") << "data" << "31/02/2024" << "Data inválida!";
        QTest::newRow("data incompleta") << "data" << "12/1" << "Data inválida!";
        QTest::newRow("periodo inicial") << "inicial" << "29/02/2023" << "Data inicial inválida!";
        QTest::newRow("periodo final") << "fim" << "31/04/2024" << "Data final inválida!";
    }
    void dataImpossivelNoPrompt() {
        QFETCH(QString, caixa);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        // Scripts exactly one message containing the expected text, answered with Ok. A later
        // count of zero pending answers proves that it was shown.
        banco.dialogos().espera(Botao::Ok, mensagem);
        TFrmData data;
        TFrmPeriodo periodo;
        // Both windows exist, but only the one named by the row is shown and driven.
        QDialog* janela = caixa == QLatin1String("data") ? static_cast<QDialog*>(&data) : &periodo;
        data.defineData(QDate(2024, 1, 10));
        periodo.definePeriodo(QDate(2024, 1, 10), QDate(2024, 1, 20));
        janela->show();
        QApplication::setActiveWindow(janela);
        CaixaData* c = caixa == QLatin1String("data") ? data.caixa()
                       : caixa == QLatin1String("inicial") ? periodo.inicial() : periodo.fim();
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c, digitado);
        // Enter is pressed on "Confirma" itself, the way a keyboard user would confirm after
        // leaving the box.
        janela->findChild<QPushButton*>(QStringLiteral("Confirma"))->setFocus();
        QTest::keyClick(janela->findChild<QPushButton*>(QStringLiteral("Confirma")), Qt::Key_Return);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY(janela->isVisible());
        // After the message, the prompt stays open and the cursor goes back to the box with the
        // bad date.
        QCOMPARE(janela->focusWidget(), c);
        QVERIFY(!sessao().DataInformada);
        // Closing with reject marks the session as cancelled.
        janela->reject();
        QVERIFY(sessao().Cancelado);
    }

    void dataImpossivelNoCadastro_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // The message shows the digits formatted with slashes as far as they reach: "10132024"
        // becomes "10/13/2024" and "0503" becomes "05/03/".
        QTest::newRow("31 de fevereiro") << "31022024" << "\"31/02/2024\" não é uma data válida!";
        QTest::newRow("mes 13") << "10132024" << "\"10/13/2024\" não é uma data válida!";
        QTest::newRow("incompleta") << "0503" << "\"05/03/\" não é uma data válida!";
    }
    void dataImpossivelNoCadastro() {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        CriaTabelasExemplo();
        banco.dialogos().espera(Botao::Ok, mensagem);
        TFrmCadExemplo c;
        QWidget* focado = nullptr;
        bool aberta = false;
        // The form opened by novo() is driven here. The state is stored and checked after novo()
        // returns.
        QuandoAbrir<TFrmCadExemplo>([&](TFrmCadExemplo* c) {
            QTest::keyClicks(c->campo(QStringLiteral("descricao")), QStringLiteral("Nova"));
            c->campo(QStringLiteral("vencimento"))->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(c->campo(QStringLiteral("vencimento")), digitado);
            // A mouse click on Confirma runs the date check, and the scripted Ok answers the
            // message.
            QTest::mouseClick(c->botaoConfirma(), Qt::LeftButton);
            // Read before Cancela, which closes the form.
            aberta = c->isVisible();
            focado = c->focusWidget();
            c->Cancela();
        });
        // novo() reports false when the form is cancelled, and the row count confirms that nothing
        // was saved.
        QVERIFY(!c.novo());
        QVERIFY(aberta);
        QCOMPARE(focado, c.campo(QStringLiteral("vencimento")));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from exemplo")).toInt(), 0);
    }

    void enterNoUltimoCampoVaiAoConfirma() {
        BancoTeste banco;
        CriaTabelasExemplo();
        bool noConfirma = false;
        QuandoAbrir<TFrmCadExemplo>([&](TFrmCadExemplo* c) {
            QTest::keyClicks(c->campo(QStringLiteral("descricao")), QStringLiteral("Pelo teclado"));
            QTest::keyClick(c->campo(QStringLiteral("descricao")), Qt::Key_Return);
            // The second Enter passes one more field, so the date typed next lands in
            // "vencimento", as the saved value checked later shows.
            QTest::keyClick(c->focusWidget(), Qt::Key_Return);
            QTest::keyClicks(c->focusWidget(), QStringLiteral("05032012"));
            QTest::keyClick(c->focusWidget(), Qt::Key_Return);
            QCOMPARE(c->focusWidget(), c->campo(QStringLiteral("ativo")));
            QTest::keyClick(c->focusWidget(), Qt::Key_Return);
            // The lookup, the last field; its buttons are for the mouse.
            QCOMPARE(c->focusWidget(), c->campo(QStringLiteral("idprofissao")));
            QTest::keyClick(c->focusWidget(), Qt::Key_Return);
            // Stored for checking after novo() returns; the last Enter then confirms and saves.
            noConfirma = c->focusWidget() == c->botaoConfirma();
            QTest::keyClick(c->focusWidget(), Qt::Key_Return);
        });
        TFrmCadExemplo c;
        // novo() reports true when the record was saved.
        QVERIFY(c.novo());
        QVERIFY(noConfirma);
        QCOMPARE(Sql::valor(QStringLiteral("select vencimento from exemplo where descricao='Pelo teclado'")).toDate(),
                 QDate(2012, 3, 5));
    }

    void enterNoUltimoCampoDosPrompts_data() {
        QTest::addColumn<bool>("periodo");
        QTest::newRow("data") << false;
        QTest::newRow("periodo") << true;
    }
    void enterNoUltimoCampoDosPrompts() {
        QFETCH(bool, periodo);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        DialogosQt qt;
        // The callback handles both prompts. DateEdit2 exists only in the period prompt, so the
        // inner block runs only for that row.
        QuandoAbrir<QDialog>([](QDialog* f) {
            auto* caixa = f->findChild<CaixaData*>(QStringLiteral("DateEdit1"));
            caixa->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(caixa, QStringLiteral("31/03/2027"));
            QTest::keyClick(caixa, Qt::Key_Return);
            if (auto* fim = f->findChild<CaixaData*>(QStringLiteral("DateEdit2"))) {
                QCOMPARE(f->focusWidget(), fim);
                QTest::keyClicks(fim, QStringLiteral("30042027"));
                QTest::keyClick(fim, Qt::Key_Return);
            }
            // In both prompts, Enter on the last date box moves the focus to Confirma rather than
            // confirming at once.
            QCOMPARE(f->focusWidget(), f->findChild<QPushButton*>(QStringLiteral("Confirma")));
            QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        });
        if (periodo) {
            const auto r = qt.pedePeriodo(QDate(2024, 2, 10), QDate(2024, 2, 20));
            QVERIFY(r.has_value());
            QCOMPARE(*r, std::make_pair(QDate(2027, 3, 31), QDate(2027, 4, 30)));
        } else {
            QCOMPARE(qt.pedeData(QDate(2024, 2, 10)), std::optional<QDate>(QDate(2027, 3, 31)));
        }
        QVERIFY(!sessao().Cancelado);
    }

    // Enter alone answers the preselected button, which also holds the focus.
    void enterNaPergunta_data() {
        // A destructive question presets "Não"; a question asked with simPadrao presets "Sim".
        QTest::addColumn<bool>("simPadrao");
        QTest::addColumn<QString>("focado");
        QTest::newRow("destrutiva: Não") << false << QStringLiteral("Não");
        QTest::newRow("pedida com Sim") << true << QStringLiteral("Sim");
    }
    void enterNaPergunta() {
        QFETCH(bool, simPadrao);
        QFETCH(QString, focado);
        DialogosQt qt;
        QString noFoco;
        // pergunta blocks in the message box's own loop, so this zero-delay timer runs inside that
        // loop, once the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            if (auto* b = qobject_cast<QAbstractButton*>(box->focusWidget()))
                noFoco = b->text().remove(QLatin1Char('&'));
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Enter returns the preset answer, so the result equals simPadrao in both rows.
        QCOMPARE(qt.pergunta(QStringLiteral("Confirma a exclusão do exemplo \"A\"?"), QStringLiteral("Confirmação"),
                             simPadrao),
                 simPadrao);
        QCOMPARE(noFoco, focado);
    }

    // Whatever holds the keyboard shows it, however the focus got there.
    void focoVisivel_data() {
        QTest::addColumn<QString>("controle");
        QTest::newRow("marcador") << "marcador";
        QTest::newRow("botao") << "botao";
    }
    void focoVisivel() {
        QFETCH(QString, controle);
        // The focus style goes on the tested control only. The line edit gives the focus somewhere
        // else to be before the first picture.
        EstiloFoco estilo;
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* outro = new QLineEdit(&janela);
        // The cast gives both branches of the conditional one type.
        QWidget* w = controle == QLatin1String("marcador") ? static_cast<QWidget*>(new QCheckBox(QStringLiteral("Ativo"), &janela))
                                                           : new QPushButton(QStringLiteral("Confirma"), &janela);
        w->setStyle(&estilo);
        l->addWidget(outro);
        l->addWidget(w);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // OtherFocusReason, not Tab, shows the focus mark appears whatever way the focus arrived.
        outro->setFocus(Qt::OtherFocusReason);
        const QImage sem = w->grab().toImage();
        w->setFocus(Qt::OtherFocusReason);
        QVERIFY(w->hasFocus());
        const QImage com = w->grab().toImage();
        // The two pictures must differ, so focus changes how the control is drawn.
        QVERIFY(sem != com);
    }

    // A look at the lookup as the program draws it (with COLMEIA_CAPTURAS set).
    void capturaDaBusca() {
        BancoTeste banco;
        criaCidades();
        EstiloFoco estilo;
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select id, nome from lista_teste order by nome");
        // One selection only, as the program uses the lookup.
        f.MultiSelecao = false;
        // Setting a style on a widget does not reach its existing children, so each child gets it
        // as well as the window.
        for (QWidget* w : f.findChildren<QWidget*>())
            w->setStyle(&estilo);
        f.setStyle(&estilo);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        QTest::keyClicks(f.busca(), QStringLiteral("formosa"));
        QTest::keyClick(f.busca(), Qt::Key_Down);
        // Each picture is saved only when COLMEIA_CAPTURAS is set; otherwise nothing is written.
        Captura(&f, QStringLiteral("busca_com_foco"));
        f.opcaoLocalizar()->setFocus(Qt::OtherFocusReason);
        Captura(&f, QStringLiteral("busca_foco_na_opcao"));
        f.botaoConfirma()->setFocus(Qt::OtherFocusReason);
        Captura(&f, QStringLiteral("busca_foco_no_confirma"));
        // Moving the focus to the option and to Confirma did not change the row chosen with Down.
        QCOMPARE(f.grade()->currentIndex().row(), 1);
        f.Cancela();
    }
};

COLMEIA_TESTE(TesteTeclado)
#include "TesteTeclado.moc"
