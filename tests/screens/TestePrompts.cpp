/*
 * Exercises the small prompt windows. The date and period prompts are reached through DialogosQt,
 * and the TFrmEvolucao progress window is driven both directly and through Andamento. The file
 * also tests the progress window's middle-eliding text shortener and the TFrmExibeDados grid.
 * Windows opened by DialogosQt are driven from QuandoAbrir handlers. The progress tests fix the
 * session clock with relogio.fixa, so elapsed and remaining times are exact.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CaixaData.h"
#include "DialogosQt.h"
#include "ModeloLista.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TFrmData.h"
#include "TFrmEvolucao.h"
#include "TFrmExibeDados.h"
#include "TFrmPeriodo.h"
#include "TesteMain.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Date and period prompts, progress window, data preview.
class TestePrompts : public QObject {
    Q_OBJECT
private slots:
    void data() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        DialogosQt qt;
        QuandoAbrir<TFrmData>([](TFrmData* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Data"));
            f->caixa()->setDate(QDate(2012, 3, 5));
            // Confirming returns the chosen date rather than the one passed in, and sets
            // DataInformada.
            QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("Confirma")), Qt::LeftButton);
        });
        QCOMPARE(qt.pedeData(QDate(2012, 1, 1)), std::optional<QDate>(QDate(2012, 3, 5)));
        QVERIFY(sessao().DataInformada);
        QVERIFY(!sessao().Cancelado);

        // Reset here so the next case shows that Escape leaves DataInformada false.
        sessao().DataInformada = false;
        QuandoAbrir<TFrmData>([](TFrmData* f) { QTest::keyClick(f, Qt::Key_Escape); });
        // Escape yields no date and sets Cancelado.
        QCOMPARE(qt.pedeData(QDate(2012, 1, 1)), std::nullopt);
        QVERIFY(sessao().Cancelado);
        QVERIFY(!sessao().DataInformada);
    }

    void periodoFimAntesDoInicio() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        DialogosQt qt;
        QuandoAbrir<TFrmPeriodo>([](TFrmPeriodo* f) {
            QCOMPARE(f->inicial()->date(), QDate(2012, 1, 1));
            // An end before the start is not rejected: the pair comes back with the earlier end.
            f->fim()->setDate(QDate(2011, 6, 30));
            f->Confirma();
        });
        const auto r = qt.pedePeriodo(QDate(2012, 1, 1), QDate(2012, 3, 6));
        QVERIFY(r.has_value());
        QCOMPARE(r->second, QDate(2011, 6, 30));
        QVERIFY(!sessao().Cancelado);

        TFrmPeriodo f;
        // Cancela re-enables the end box disabled here, and it sets Cancelado.
        f.fim()->setEnabled(false);
        f.show();
        f.Cancela();
        QVERIFY(sessao().Cancelado);
        QVERIFY(f.fim()->isEnabled());
    }

    void evolucao_data() {
        QTest::addColumn<qint64>("maximo");
        QTest::addColumn<qint64>("posicao");
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<QString>("texto");
        // Remaining time is elapsed times items left divided by items done: 10 s for 50 of 200
        // gives 10*150/50 = 30 s.
        QTest::newRow("50 de 200 em 10 s") << qint64(200) << qint64(50) << 10 << "25 % concluído"
                                           << "Item 50 de 200 Decorrido: 00:00:10 - Restante: 00:00:30";
        // 20 s for 2 of 10 gives 20*8/2 = 80 s, shown as 00:01:20.
        QTest::newRow("lento: 2 de 10 em 20 s") << qint64(10) << qint64(2) << 20 << "20 % concluído"
                                                << "Item 2 de 10 Decorrido: 00:00:20 - Restante: 00:01:20";
        // With nothing done, or everything done, no estimate is shown.
        QTest::newRow("no inicio") << qint64(10) << qint64(0) << 0 << "0 % concluído"
                                   << "Item 0 de 10 Decorrido: 00:00:00 - Restante: calculando...";
        QTest::newRow("fim") << qint64(10) << qint64(10) << 5 << "100 % concluído"
                             << "Item 10 de 10 Decorrido: 00:00:05 - Restante: calculando...";
    }
    void evolucao() {
        QFETCH(qint64, maximo);
        QFETCH(qint64, posicao);
        QFETCH(int, segundos);
        QFETCH(QString, percentual);
        QFETCH(QString, texto);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        const QDateTime t0(QDate(2012, 3, 5), QTime(10, 0));
        sessao().relogio.fixa(t0);
        TFrmEvolucao f;
        // <N1> and <N2> in the message become the position and the maximum; the false argument
        // leaves the cancel button disabled.
        f.inicia(QStringLiteral("Gerando"), QStringLiteral("Item <N1> de <N2> "), false);
        f.SetMax(maximo);
        // Elapsed time is counted from the instant fixed before inicia, so moving the clock here
        // gives exactly segundos.
        sessao().relogio.fixa(t0.addSecs(segundos));
        f.SetPos(posicao);
        QCOMPARE(f.windowTitle(), QStringLiteral("Gerando"));
        QCOMPARE(f.percentual()->text(), percentual);
        QCOMPARE(f.texto()->text(), texto);
        QVERIFY(!f.botaoCancela()->isEnabled());
        // termina hides the window and resets its title and message.
        f.termina();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.Titulo, QStringLiteral("Executando..."));
        QVERIFY(f.Mensagem.isEmpty());
    }

    void evolucaoCancelaPeloMotor() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        DialogosQt qt;   // installs the window as the program's progress
        int passos = 0;
        {
            // The true argument makes the run cancelable. The click at step 3 makes cancelado()
            // true, so the loop stops after 3 steps.
            Andamento a(QStringLiteral("Processando..."), {}, true);
            a.maximo(100);
            for (int i = 1; i <= 100 && !a.cancelado(); ++i) {
                a.posicao(i);
                ++passos;
                if (i == 3)
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* e = qobject_cast<TFrmEvolucao*>(w); e && e->isVisible())
                            QTest::mouseClick(e->botaoCancela(), Qt::LeftButton);
            }
        }
        QCOMPARE(passos, 3);
        QVERIFY(sessao().Cancelado);
        // Once the Andamento's block closes, no progress window is left visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TFrmEvolucao*>(w))
                QVERIFY(!e->isVisible());
    }

    void encurtaNoMeio() {
        QFont fonte;
        const QFontMetrics fm(fonte);
        const QString longo = QStringLiteral("Importando o arquivo ") + QString(200, QLatin1Char('x')) + QStringLiteral(" fim");
        // encurta keeps the start, puts ... in the middle and keeps the end, so the result fits
        // within 300 pixels; text that already fits comes back unchanged.
        const QString r = TFrmEvolucao::encurta(longo, fm, 300);
        QVERIFY(r.startsWith(longo.left(30) + QStringLiteral("...")));
        QVERIFY(r.endsWith(QStringLiteral(" fim")));
        QVERIFY(fm.horizontalAdvance(r) <= 300);
        QCOMPARE(TFrmEvolucao::encurta(QStringLiteral("curto"), fm, 300), QStringLiteral("curto"));
    }

    void exibeDados() {
        BancoTeste banco;
        CriaListaTeste(40);
        TFrmExibeDados f;
        f.defineConsulta(QStringLiteral("select nome, numero from lista_teste order by id desc"));
        f.show();
        // The label counts the rows the query returned.
        QCOMPARE(f.rotulo()->text(), QStringLiteral("40 registros retornados..."));
        QCOMPARE(f.windowTitle(), QStringLiteral("Exibição de dados"));
        auto* h = f.grade()->horizontalHeader();
        QCOMPARE(f.grade()->model()->index(0, 0).data().toString(), QStringLiteral("Nome 00040"));
        // Clicking the second header section sorts by numero ascending, so 1, the smallest among
        // ids 1 to 40, comes first.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(f.grade()->model()->index(0, 1).data().toString(), QStringLiteral("1"));
        f.accept();
        // accept() detaches the model from the grid.
        QVERIFY(!f.grade()->model());
    }
};

COLMEIA_TESTE(TestePrompts)
#include "TestePrompts.moc"
