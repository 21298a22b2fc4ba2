/*
 * Exercises TFrmEditor against a test database built by BancoTeste. Each slot stores a report with
 * RelatorioBanco::cria, loads one of its objects with carrega, and checks three things: the tag
 * menu, the editor text, and the actions looked up by name through acao. Saved text goes back to
 * the object's stored value, which texto37 reads straight from relpropriedades; rich text is
 * checked by parsing it again with LeitorRtf. File dialogs and prompts are answered from the queue
 * in banco.dialogos(), which each slot leaves with nothing pending.
 */
#include "BancoTeste.h"
#include "Captura.h"
#include "LeitorRtf.h"
#include "ObjetosRelatorio.h"
#include "RelatorioBanco.h"
#include "Sql.h"
#include "TFrmEditor.h"
#include "TesteMain.h"

#include <QAction>
#include <QFile>
#include <QFontComboBox>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

// Reads the raw stored value of property type 37 for one object and turns its bytes into a string
// with ObjetosRelatorio::texto, so the test sees what the editor wrote rather than what it
// displays.
QString texto37(qint64 objeto) {
    return ObjetosRelatorio::texto(
        Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto=? and idtipo=37"),
                   {objeto})
            .toByteArray());
}

// Collects the menu's action texts in menu order, so a whole tag menu can be compared in one
// QCOMPARE.
QStringList entradas(const QMenu& m) {
    QStringList r;
    for (QAction* a : m.actions())
        r << a->text();
    return r;
}

} // namespace

// The template editor: the report's fields as tags, saving plain or rich text back to the object,
// files, search.
class TesteEditor : public QObject {
    Q_OBJECT
private slots:
    // The tags come from the query's description: rows that would fail to read, or a value picked at run
    // time from a list, do not take them away.
    void autoTexto_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("tags");
        // The 1/0 column would fail only when rows are fetched, yet both tags appear, so the tags
        // come from the column description and not from reading rows.
        QTest::newRow("linhas que falhariam") << "select 1/0 as erro, nome from pessoas"
                                              << QStringList{"<ERRO>", "<NOME>"};
        // The <?> placeholder for a run-time value does not stop the query from being described.
        QTest::newRow("valor escolhido num numero") << "select id, nome from pessoas where id = <?>"
                                                    << QStringList{"<ID>", "<NOME>"};
        // A query naming an unknown column is refused, and the menu ends up empty instead of the
        // load failing.
        QTest::newRow("consulta recusada") << "select nada from pessoas" << QStringList{};
    }
    void autoTexto() {
        QFETCH(QString, sql);
        QFETCH(QStringList, tags);
        BancoTeste banco;
        // One row exists, so the division by zero would really fail if any row were fetched.
        Sql::executa(QStringLiteral("insert into pessoas (nome) values ('Ana')"));
        const auto d = RelatorioBanco::cria("Etiquetas", sql, "RLReport1 0\nM 8\n");
        TFrmEditor e;
        e.carrega(d.ids.value("M"));
        // Tags are the column names upper-cased in angle brackets, in column order: "nome" becomes
        // "<NOME>".
        QCOMPARE(entradas(*e.menuAutoTexto()), tags);
    }

    void modelos() {
        BancoTeste banco;
        const auto d = RelatorioBanco::cria(
            "Cartas", "select id, nome as nome_pessoa, usuario from usuarios where id <> <IDPESSOA>",
            R"(RLReport1 0
B 1
Memo 8 B
  37 = Prezado <NOME_PESSOA>,\nsegue o aviso.
Rico 10 B
  37 = {\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Caro {\b <NOME_PESSOA>}\par }
)");
        TFrmEditor e;
        e.carrega(d.ids.value("Memo"));
        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QCOMPARE(e.windowTitle(), QStringLiteral("Editor de Textos"));
        // The alias nome_pessoa gives <NOME_PESSOA>, and the <IDPESSOA> placeholder in the where
        // clause adds no tag.
        QCOMPARE(entradas(*e.menuAutoTexto()), (QStringList{"<ID>", "<NOME_PESSOA>", "<USUARIO>"}));
        // The tooltip carries the bare column name, without the brackets.
        QCOMPARE(e.menuAutoTexto()->actions().value(1)->toolTip(), QStringLiteral("NOME_PESSOA"));
        QCOMPARE(e.editor()->toPlainText(), QStringLiteral("Prezado <NOME_PESSOA>,\nsegue o aviso."));
        // Freshly loaded text counts as unmodified, so Salvar1 starts disabled.
        QVERIFY(!e.acao(QStringLiteral("Salvar1"))->isEnabled());

        // A tag goes in at the cursor; saving a memo stores its plain text.
        e.editor()->moveCursor(QTextCursor::End);
        // Action 2 is <USUARIO>. With the cursor at the end it lands right after "aviso.", as the
        // stored value below shows.
        e.menuAutoTexto()->actions().value(2)->trigger();
        QVERIFY(e.acao(QStringLiteral("Salvar1"))->isEnabled());
        // Ctrl+S saves. The memo is stored as plain text with no RTF wrapper, and Salvar1 is
        // disabled again afterwards.
        QTest::keyClick(e.editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(texto37(d.ids.value("Memo")),
                 QStringLiteral("Prezado <NOME_PESSOA>,\nsegue o aviso.<USUARIO>"));
        QVERIFY(!e.acao(QStringLiteral("Salvar1"))->isEnabled());

        // A rich text keeps its markup: a word made bold is bold when read back.
        e.carrega(d.ids.value("Rico"));
        // Only the plain text of the RTF is shown: the font table, the bold group and \par leave
        // "Caro <NOME_PESSOA>".
        QCOMPARE(e.editor()->toPlainText(), QStringLiteral("Caro <NOME_PESSOA>"));
        QTextCursor c = e.editor()->textCursor();
        c.movePosition(QTextCursor::Start);
        // Selects "Caro", the first word, so Negrito1 bolds that word alone.
        c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        e.editor()->setTextCursor(c);
        QVERIFY(!e.acao(QStringLiteral("Negrito1"))->isChecked());
        e.acao(QStringLiteral("Negrito1"))->trigger();
        e.acao(QStringLiteral("Centro1"))->trigger();
        // Salvar returns whether the save went through.
        QVERIFY(e.Salvar());
        const QString rtf = texto37(d.ids.value("Rico"));
        // Unlike the memo, this object is saved as RTF.
        QVERIFY(rtf.startsWith(QLatin1String("{\\rtf1")));
        QTextDocument lido;
        LeitorRtf::le(rtf, lido);
        QCOMPARE(lido.toPlainText(), QStringLiteral("Caro <NOME_PESSOA>"));
        QTextCursor l(&lido);
        // charFormat gives the format of the character before the cursor, so one step from the
        // start checks the "C" of "Caro".
        l.movePosition(QTextCursor::NextCharacter);
        QVERIFY(l.charFormat().font().bold());
        // Only the horizontal bits are compared, because the alignment may also carry vertical
        // flags.
        QCOMPARE(lido.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The toolbar follows the cursor.
        QVERIFY(e.acao(QStringLiteral("Negrito1"))->isChecked());
        QVERIFY(e.acao(QStringLiteral("Centro1"))->isChecked());
        Captura(&e, QStringLiteral("TFrmEditor"));

        // A report without SQL offers no tags.
        const auto semSql = RelatorioBanco::cria("Sem SQL", "", "RLReport1 0\nM 8\n");
        e.carrega(semSql.ids.value("M"));
        // Loading another object replaces the previous report's tags; with no SQL the menu is
        // empty.
        QVERIFY(e.menuAutoTexto()->actions().isEmpty());

        // Esc closes the window.
        QTest::keyClick(e.editor(), Qt::Key_Escape);
        QVERIFY(!e.isVisible());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    void arquivosEBusca() {
        BancoTeste banco;
        QTemporaryDir dir;
        QFile modelo(dir.filePath(QStringLiteral("modelo.rtf")));
        QVERIFY(modelo.open(QIODevice::WriteOnly));
        // "abc" appears in two cases, so the search can be checked for case sensitivity.
        modelo.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 abc Abc abc\\par }");
        modelo.close();
        TFrmEditor e;
        // The "abreArquivo" dialog is queued to answer with this path before the action opens it.
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), modelo.fileName());
        e.acao(QStringLiteral("Abrir1"))->trigger();
        // The recorded dialog text is its filter list, with entries separated by pipes.
        QCOMPARE(
            banco.dialogos().registros.last().texto,
            QStringLiteral("Arquivos Rich Text Format|*.rtf|Arquivos do Word|*.doc|Arquivos texto|*.txt "));
        QCOMPARE(e.editor()->toPlainText(), QStringLiteral("abc Abc abc"));
        // A file that was just opened counts as unmodified.
        QVERIFY(!e.modificado());

        // Each search starts after the selection and respects case; no match leaves it where it was.
        const auto busca = [&](const QString& texto) {
            banco.dialogos().esperaTexto(texto);
            QTest::keyClick(e.editor(), Qt::Key_L, Qt::ControlModifier);
            return std::make_pair(e.editor()->textCursor().selectionStart(),
                                  e.editor()->textCursor().selectedText());
        };
        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        // The first match is at 0.
        QCOMPARE(busca(QStringLiteral("abc")), std::make_pair(0, QStringLiteral("abc")));
        // The next search starts after the selection at 3 and skips "Abc" at 4 because case
        // matters, so it finds 8.
        QCOMPARE(busca(QStringLiteral("abc")), std::make_pair(8, QStringLiteral("abc")));
        // Nothing matches after 11, so the selection stays at 8.
        QCOMPARE(busca(QStringLiteral("abc")), std::make_pair(8, QStringLiteral("abc")));
        e.editor()->moveCursor(QTextCursor::Start);
        // From the start, "Abc" matches only at 4.
        QCOMPARE(busca(QStringLiteral("Abc")), std::make_pair(4, QStringLiteral("Abc")));

        // "Salvar como" writes rich text, adding ".rtf" when no extension was given.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), dir.filePath(QStringLiteral("copia")));
        // The chosen name "copia" has no extension, so the file written is copia.rtf.
        e.acao(QStringLiteral("Salvarcomo1"))->trigger();
        QCOMPARE(banco.dialogos().registros.last().texto, QStringLiteral("Arquivos RTF|*.rtf"));
        QFile copia(dir.filePath(QStringLiteral("copia.rtf")));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QTextDocument lido;
        // Reading the copy back as RTF shows that "Salvar como" wrote rich text.
        LeitorRtf::le(copia.readAll(), lido);
        QCOMPARE(lido.toPlainText(), QStringLiteral("abc Abc abc"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        e.close();
    }
};

COLMEIA_TESTE(TesteEditor)
#include "TesteEditor.moc"
