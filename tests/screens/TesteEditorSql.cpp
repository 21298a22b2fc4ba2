#include "CaixaBuscaSql.h"
#include "EditorSql.h"
#include "RealceSql.h"
#include "TesteMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>

namespace {

// Answers the find or replace box that the next key opens: fills its fields and presses a button.
void respondeCaixa(const QString& busca, const QString& troca, const QString& botao, QString* vistoBusca = nullptr,
                   QString* vistoTroca = nullptr) {
    QTimer::singleShot(0, [=] {
        auto* caixa = qobject_cast<CaixaBuscaSql*>(QApplication::activeModalWidget());
        QVERIFY(caixa);
        if (vistoBusca)
            *vistoBusca = caixa->campoBusca()->text();
        if (vistoTroca && caixa->campoTroca())
            *vistoTroca = caixa->campoTroca()->text();
        caixa->campoBusca()->setText(busca);
        if (caixa->campoTroca())
            caixa->campoTroca()->setText(troca);
        auto* b = caixa->findChild<QPushButton*>(botao);
        QVERIFY(b);
        b->click();
    });
}

// The format the highlighter gave to the character at `posicao` of the first line.
QTextCharFormat formatoEm(EditorSql& e, int posicao) {
    const QTextBlock bloco = e.document()->firstBlock();
    for (const QTextLayout::FormatRange& r : bloco.layout()->formats())
        if (posicao >= r.start && posicao < r.start + r.length)
            return r.format;
    return {};
}

} // namespace

// The SQL editor of export, import and report windows: its keys, the kept search texts and its colours.
class TesteEditorSql : public QObject {
    Q_OBJECT
private slots:
    void teclas() {
        EditorSql e;
        e.setPlainText(QStringLiteral("select nome from pessoas where nome like 'a%' order by nome"));
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));

        // F3 with nothing searched yet opens the find box.
        respondeCaixa(QStringLiteral("NOME"), {}, QStringLiteral("BtnLocalizar"));
        QTest::keyClick(&e, Qt::Key_F3);
        QCOMPARE(e.textCursor().selectionStart(), 7);
        // F3 goes on to the next one, case ignored.
        QTest::keyClick(&e, Qt::Key_F3);
        QCOMPARE(e.textCursor().selectionStart(), 31);

        // Ctrl+R replaces all, starting with the last text searched for.
        QString vista;
        respondeCaixa(QStringLiteral("nome"), QStringLiteral("apelido"), QStringLiteral("BtnTodos"), &vista);
        QTest::keyClick(&e, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(vista, QStringLiteral("NOME"));
        QCOMPARE(e.toPlainText(), QStringLiteral("select apelido from pessoas where apelido like 'a%' order by apelido"));
        // One undo takes the whole replacement back.
        QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e.toPlainText(), QStringLiteral("select nome from pessoas where nome like 'a%' order by nome"));

        // Another editor starts its boxes with the texts of this run.
        EditorSql outro;
        outro.setPlainText(QStringLiteral("x"));
        outro.show();
        QString vistaTroca;
        respondeCaixa(QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("BtnSubstituir"), &vista, &vistaTroca);
        QTest::keyClick(&outro, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(vista, QStringLiteral("nome"));
        QCOMPARE(vistaTroca, QStringLiteral("apelido"));
        QCOMPARE(EditorSql::ultimaBusca(), QStringLiteral("y"));

        // A cancelled box keeps the texts.
        QTimer::singleShot(0, [] {
            if (auto* caixa = qobject_cast<CaixaBuscaSql*>(QApplication::activeModalWidget())) {
                caixa->campoBusca()->setText(QStringLiteral("w"));
                caixa->reject();
            }
        });
        QTest::keyClick(&outro, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(EditorSql::ultimaBusca(), QStringLiteral("y"));
    }

    // Key words, literals (quotes doubled inside), comments and placeholders each have their colour.
    void cores_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("palavra") << "select 1" << 0 << "palavra";
        QTest::newRow("palavra em minúsculas no meio") << "x from y" << 2 << "palavra";
        QTest::newRow("palavra dentro do texto") << "'a select'" << 3 << "texto";
        QTest::newRow("aspas dobradas") << "'D''Avila from'" << 10 << "texto";
        QTest::newRow("depois do texto") << "'a' from" << 4 << "palavra";
        QTest::newRow("comentário de linha") << "1 -- select" << 6 << "comentario";
        QTest::newRow("comentário de bloco") << "/* from */ where" << 4 << "comentario";
        QTest::newRow("fim do comentário") << "/* from */ where" << 11 << "palavra";
        QTest::newRow("marcador") << "where d >= <DATA INICIAL>" << 12 << "marcador";
        QTest::newRow("número") << "x = 12.5" << 5 << "numero";
        QTest::newRow("comparação não é marcador") << "a < b and c > d" << 6 << "palavra";
    }

    void cores() {
        QFETCH(QString, texto);
        QFETCH(int, posicao);
        QFETCH(QString, tipo);
        EditorSql e;
        e.setPlainText(texto);
        const QHash<QString, QTextCharFormat> formatos{{"palavra", RealceSql::formatoPalavra()}, {"texto", RealceSql::formatoTexto()},
                                                       {"comentario", RealceSql::formatoComentario()},
                                                       {"marcador", RealceSql::formatoMarcador()}, {"numero", RealceSql::formatoNumero()}};
        QCOMPARE(formatoEm(e, posicao).foreground().color(), formatos[tipo].foreground().color());
    }
};

COLMEIA_TESTE(TesteEditorSql)
#include "TesteEditorSql.moc"
