/*
 * Tests DesignerRelatorio::geraObjetos, which replaces a report's objects with a layout built from
 * its query's columns: a title band and label, a header band with one label per column and a
 * detail band with one field per column. The checks read objects back by their order in
 * relobjetos, so they fix both the order written and each object's properties. Further tests cover
 * the minimum column width, keeping the page row when replacing objects, and refusing when the
 * query is blank or fails, with the store left unchanged.
 */
#include "BancoTeste.h"
#include "DesignerRelatorio.h"
#include "FixturaDesigner.h"
#include "FotoRelatorio.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

using namespace FixturaDesigner;

namespace {

// Six columns of the kinds a layout tells apart, on a page 1000 px wide without margins: W = (1000 - 5 × 12) / 6.
const QString kConsulta = QStringLiteral(
    "select cast(1 as integer) as INTEIRO, cast('a' as varchar(10)) as NOME, cast(1 as numeric(15,2)) as VALOR, "
    "cast(1 as numeric(15,4)) as TAXA, cast('x' as blob sub_type text) as OBS, current_date as DIA from rdb$database");
// 940 / 6 = 156.67, truncated to 156; with the 12 px gap each column starts 168 px after the last.
constexpr int kW = 156;

qint64 paginaDeMil() {
    const qint64 pagina = id(QStringLiteral("RLReport1"));
    // Property 31 is the width the columns divide; 23 and 26 are zeroed so no margin is taken from
    // it.
    propriedade(pagina, 31, QStringLiteral("1000"));
    propriedade(pagina, 23, QStringLiteral("0"));
    propriedade(pagina, 26, QStringLiteral("0"));
    return pagina;
}

QString nomeNaOrdem(qint64 rel, int ordem) {
    return Sql::valor(QStringLiteral("select nome from relobjetos where idrelatorio = ? and ordem = ?"), {rel, ordem}).toString();
}

int tipoNaOrdem(qint64 rel, int ordem) {
    return Sql::valor(QStringLiteral("select idtipo from relobjetos where idrelatorio = ? and ordem = ?"), {rel, ordem}).toInt();
}

} // namespace

class TesteGeraObjetos : public QObject {
    Q_OBJECT
private slots:
    // Integer and numeric columns get kind 7 and right alignment, the others kind 9 and no
    // alignment; only the numeric with scale 2 gets the ",0.00" mask, and only the text blob sets
    // property 21 to "False".
    void colunas_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");          // field control's kind
        QTest::addColumn<QString>("alinhamento");  // header label's and field's property 1
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("inteira");   // property 21 of the field
        QTest::newRow("integer") << 0 << "INTEIRO" << 7 << "taRightJustify" << "<nada>" << "<nada>";
        QTest::newRow("varchar") << 1 << "NOME" << 9 << "<nada>" << "<nada>" << "<nada>";
        QTest::newRow("numeric(15,2) é moeda") << 2 << "VALOR" << 7 << "taRightJustify" << ",0.00" << "<nada>";
        QTest::newRow("numeric(15,4) não é moeda") << 3 << "TAXA" << 7 << "taRightJustify" << "<nada>" << "<nada>";
        QTest::newRow("blob de texto") << 4 << "OBS" << 9 << "<nada>" << "<nada>" << "False";
        QTest::newRow("date") << 5 << "DIA" << 9 << "<nada>" << "<nada>" << "<nada>";
    }
    // One header label and one field control per column, by the column's type, side by side.
    void colunas() {
        QFETCH(int, coluna);
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(QString, alinhamento);
        QFETCH(QString, mascara);
        QFETCH(QString, inteira);
        BancoTeste banco;
        const qint64 rel = relatorio(kConsulta);
        paginaDeMil();
        DesignerRelatorio d(rel);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Objetos criados com sucesso."));
        QVERIFY(d.geraObjetos());

        const int n = 6;
        // For six columns, 1 + 4 + 12 = 17 rows.
        QCOMPARE(objetos(rel), 1 + 4 + 2 * n);  // page, title band and label, header and detail bands
        // Orders run 1 title band, 2 title label, 3 header band, 4 to 9 header labels, 10 detail
        // band, 11 to 16 fields.
        const QString rotulo = nomeNaOrdem(rel, 4 + coluna), campo = nomeNaOrdem(rel, n + 5 + coluna);
        QCOMPARE(tipoNaOrdem(rel, 4 + coluna), 5);
        QCOMPARE(tipoNaOrdem(rel, n + 5 + coluna), tipo);
        QCOMPARE(valor(rotulo, 1), alinhamento);
        QCOMPARE(valor(campo, 1), alinhamento);
        QCOMPARE(valor(campo, 32), mascara);
        QCOMPARE(valor(campo, 21), inteira);
        // Column 2, for instance, starts at 2 × 168 = 336.
        const QString esquerda = QString::number(coluna * (kW + 12));
        QCOMPARE(valor(rotulo, 22), esquerda);
        QCOMPARE(valor(campo, 22), esquerda);
        QCOMPARE(valor(rotulo, 31), QString::number(kW));
        QCOMPARE(valor(campo, 31), QString::number(kW));
        QCOMPARE(valor(rotulo, 9), nome);
        QCOMPARE(valor(campo, 10), nome);
        // Labels sit in the header band at order 3, fields in the detail band at order n + 4, and
        // the title label "Teste" in the title band at order 1.
        QCOMPARE(valor(rotulo, 33), nomeNaOrdem(rel, 3));
        QCOMPARE(valor(campo, 33), nomeNaOrdem(rel, n + 4));
        QCOMPARE(valor(nomeNaOrdem(rel, 2), 9), QStringLiteral("Teste"));
        QCOMPARE(valor(nomeNaOrdem(rel, 2), 33), nomeNaOrdem(rel, 1));
        QCOMPARE(valor(nomeNaOrdem(rel, n + 4), 7), QStringLiteral("btDetail"));
    }

    void larguraMinima_data() {
        QTest::addColumn<QString>("largura");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("cabe") << "1000" << QString::number(kW);
        // (40 - 60) / 6 is below one, so the width is raised to 1.
        QTest::newRow("espaços maiores que a página") << "40" << "1";
    }
    // However narrow the page, a column is at least one pixel wide.
    void larguraMinima() {
        QFETCH(QString, largura);
        QFETCH(QString, esperada);
        BancoTeste banco;
        const qint64 rel = relatorio(kConsulta);
        propriedade(paginaDeMil(), 31, largura);
        DesignerRelatorio d(rel);
        banco.dialogos().espera(Botao::Ok);
        QVERIFY(d.geraObjetos());
        // Order 11 is the first field.
        QCOMPARE(valor(nomeNaOrdem(rel, 11), 31), esperada);
    }

    // The page object and its properties stay; the other objects are replaced after the question.
    void substituiMantendoPagina() {
        BancoTeste banco;
        const qint64 rel = relatorio(QStringLiteral("select cast(1 as integer) as A from rdb$database"));
        const qint64 pagina = paginaDeMil();
        propriedade(pagina, 43, QStringLiteral("poPortrait"));
        const qint64 antiga = objeto(rel, 1, QStringLiteral("RLBand1"), 1);
        DesignerRelatorio d(rel);
        // No leaves both the page and the old band.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("já existem objetos"));
        QVERIFY(!d.geraObjetos());
        QCOMPARE(objetos(rel), 2);
        // Yes deletes the old band by id, but the page keeps its id and its property 43.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("já existem objetos")).espera(Botao::Ok, QStringLiteral("sucesso"));
        QVERIFY(d.geraObjetos());
        QCOMPARE(id(QStringLiteral("RLReport1")), pagina);
        QCOMPARE(valor(pagina, 43), QStringLiteral("poPortrait"));
        QVERIFY(!Sql::existe(QStringLiteral("select id from relobjetos where id = ?"), {antiga}));
        // One column gives 1 + 4 + 2 = 7 rows beside the page.
        QCOMPARE(objetos(rel), 1 + 6);
    }

    void semConsultaValida_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        // A query of blanks counts as not saved.
        QTest::newRow("não salva") << "  " << "A consulta ainda não foi salva!";
        QTest::newRow("inválida") << "select nada from tabela_que_nao_existe" << "Consulta inválida!\r\n\r\n";
    }
    // Without a query the database accepts nothing changes, the existing objects included.
    void semConsultaValida() {
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 rel = relatorio(sql);
        objeto(rel, 1, QStringLiteral("RLBand1"), 1);
        propriedade(id(QStringLiteral("RLBand1")), 20, QStringLiteral("40"));
        const FotoRelatorio antes = FotoRelatorio::le(rel);
        DesignerRelatorio d(rel);
        banco.dialogos().espera(Botao::Ok, mensagem);
        QVERIFY(!d.geraObjetos());
        QVERIFY(FotoRelatorio::le(rel) == antes);
        // A refused run leaves nothing to undo.
        QVERIFY(!d.podeDesfazer());
    }
};

COLMEIA_TESTE(TesteGeraObjetos)
#include "TesteGeraObjetos.moc"
