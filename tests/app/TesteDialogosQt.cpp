/*
 * Checks DialogosQt: once instalaTraducao has run, its message boxes show Portuguese button texts
 * and the expected default button, and pergunta returns the answer clicked. It also checks that
 * filtroQt turns pipe-separated filters into Qt's name-filter syntax.
 */
#include "DialogosQt.h"
#include "TesteMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The program's message boxes: Qt's own buttons in Portuguese, the default and the answer.
class TesteDialogosQt : public QObject {
    Q_OBJECT

    // Presses the button whose text (without "&") is `botao` on the next message box, recording all texts.
    static void responde(const QString& botao, QStringList* textos, QString* padrao) {
        // pergunta blocks until it is answered, so the zero-delay timer acts from inside the box's
        // event loop.
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                textos->append(b->text().remove('&'));
            // The default button's text is recorded only when the box has one.
            if (box->defaultButton())
                *padrao = box->defaultButton()->text().remove('&');
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == botao)
                    b->click();
        });
    }

private slots:
    void initTestCase() { DialogosQt::instalaTraducao(); }

    void perguntaEmPortugues() {
        DialogosQt d;
        QStringList textos;
        QString padrao;
        // Without the extra arguments the default button is "Não", and answering it returns false.
        responde(QStringLiteral("Não"), &textos, &padrao);
        QVERIFY(!d.pergunta("Confirma a saída do sistema?"));
        textos.sort();
        QCOMPARE(textos, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
        QCOMPARE(padrao, QStringLiteral("Não"));
        textos.clear();
        responde(QStringLiteral("Sim"), &textos, &padrao);
        // With the third argument true, "Sim" becomes the default.
        QVERIFY(d.pergunta("Outra?", "Confirmação", true));
        QCOMPARE(padrao, QStringLiteral("Sim"));
    }

    void filtroDeArquivos_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("esperado");
        // Patterns separated by "; " become space-separated inside parentheses, and each name and
        // pattern pair is joined by ";;".
        QTest::newRow("um") << "Base de dados|*.fdb; *.gdb; *.fb" << "Base de dados (*.fdb *.gdb *.fb)";
        QTest::newRow("dois") << "Imagens|*.jpg|Todos|*.*" << "Imagens (*.jpg);;Todos (*.*)";
        // A filter already in Qt's form passes through unchanged.
        QTest::newRow("ja no formato do Qt") << "Texto (*.txt)" << "Texto (*.txt)";
    }
    void filtroDeArquivos() {
        QFETCH(QString, filtro);
        QFETCH(QString, esperado);
        QCOMPARE(DialogosQt::filtroQt(filtro), esperado);
    }
};

COLMEIA_TESTE(TesteDialogosQt)
#include "TesteDialogosQt.moc"
