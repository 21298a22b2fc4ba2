/*
 * Tests the property value dialog on a report held in the test database. Each case builds a band
 * named "RLBand1" with a label "RLLabel1" under it, optionally stores a property, and opens
 * TFrmValPropriedade on one property of one object. It then checks the title, the value the dialog
 * shows, and what is stored after Confirma, reject or Enter. All dialogs in a case are built on
 * the same DesignerRelatorio, so its desfaz can undo what an earlier dialog stored.
 */
#include "BancoTeste.h"
#include "DesignerRelatorio.h"
#include "FixturaDesigner.h"
#include "TFrmValPropriedade.h"
#include "TesteMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace FixturaDesigner;

class TesteValPropriedade : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the property kind, the value stored before opening, the value the dialog must
    // show and the value stored after confirming. The kind-55 row stores "abc" and expects "1"
    // both shown and stored, so the dialog replaces that stored text on opening.
    void confirmaSemEscolher_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("depois");
        QTest::newRow("lista com valor fora dela") << 1 << "taJustify" << "taJustify" << "taJustify";
        QTest::newRow("lista") << 34 << "faTop" << "faTop" << "faTop";
        QTest::newRow("cópias não numéricas") << 55 << "abc" << "1" << "1";
        QTest::newRow("número") << 20 << "42" << "42" << "42";
        QTest::newRow("texto") << 9 << "Total" << "Total" << "Total";
    }
    // The dialog opens on the stored value; confirming without a choice stores what it shows.
    void confirmaSemEscolher() {
        QFETCH(int, tipo);
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QFETCH(QString, depois);
        BancoTeste banco;
        const qint64 rel = relatorio();
        objeto(rel, 1, QStringLiteral("RLBand1"), 1);
        // The label is placed under the band by naming "RLBand1".
        const qint64 rotulo = objeto(rel, 5, QStringLiteral("RLLabel1"), 2, QStringLiteral("RLBand1"));
        propriedade(rotulo, tipo, guardado);
        DesignerRelatorio d(rel);
        TFrmValPropriedade f(d, rotulo, tipo, QStringLiteral("Nome"), QStringLiteral("Dica"));
        // The window title is the name argument given to the dialog; the hint argument is not
        // checked.
        QCOMPARE(f.windowTitle(), QStringLiteral("Nome"));
        // The shown value is read before anything is chosen, so Confirma below stores exactly what
        // the dialog opened with.
        QCOMPARE(f.valor(), mostrado);
        f.Confirma();
        QCOMPARE(valor(rotulo, tipo), depois);
    }

    // A choice is stored as one step; "Cancela" stores nothing; Enter in a text confirms.
    void escolheCancelaEnter() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        const qint64 banda = objeto(rel, 1, QStringLiteral("RLBand1"), 1);
        const qint64 rotulo = objeto(rel, 5, QStringLiteral("RLLabel1"), 2, QStringLiteral("RLBand1"));
        DesignerRelatorio d(rel);
        {
            // Each dialog lives in its own block and is destroyed before the stored value is read
            // after the block.
            TFrmValPropriedade f(d, banda, 7, QStringLiteral("BandType"), QString());
            QVERIFY(f.lista());
            f.lista()->setCurrentText(QStringLiteral("btDetail"));
            f.Confirma();
        }
        QCOMPARE(valor(banda, 7), QStringLiteral("btDetail"));
        {
            TFrmValPropriedade f(d, banda, 7, QStringLiteral("BandType"), QString());
            QCOMPARE(f.valor(), QStringLiteral("btDetail"));
            f.lista()->setCurrentText(QStringLiteral("btTitle"));
            // reject drops the btTitle choice, so btDetail stays stored.
            f.reject();
        }
        QCOMPARE(valor(banda, 7), QStringLiteral("btDetail"));
        {
            TFrmValPropriedade f(d, rotulo, 9, QStringLiteral("Caption"), QString());
            // The dialog is shown so key events reach the text field, and so the isVisible check
            // after Enter means the dialog closed.
            f.show();
            QVERIFY(f.texto());
            f.texto()->setFocus();
            QTest::keyClicks(f.texto(), QStringLiteral("Nome:"));
            QTest::keyClick(f.texto(), Qt::Key_Return);
            QVERIFY(!f.isVisible());
        }
        QCOMPARE(valor(rotulo, 9), QStringLiteral("Nome:"));
        // A single desfaz brings the caption back to "<nada>", so the typed caption was stored as
        // one step.
        QVERIFY(d.desfaz());
        QCOMPARE(valor(rotulo, 9), QStringLiteral("<nada>"));
        // The parent, from the list of containers.
        {
            TFrmValPropriedade f(d, rotulo, 33, QStringLiteral("Parent"), QString());
            // The dialog opens on the container the label was created under.
            QCOMPARE(f.valor(), QStringLiteral("RLBand1"));
            f.lista()->setCurrentText(QStringLiteral("RLReport1"));
            f.Confirma();
        }
        // After "RLReport1" is chosen and confirmed, the test expects property 33 of the label to
        // read "<nada>".
        QCOMPARE(valor(rotulo, 33), QStringLiteral("<nada>"));
    }
};

COLMEIA_TESTE(TesteValPropriedade)
#include "TesteValPropriedade.moc"
