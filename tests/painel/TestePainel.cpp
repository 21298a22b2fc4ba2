/*
 * Checks the dashboard's figures against a small fixture built by criaFixtura, over January to
 * March 2030 with kHoje as today. Tests that touch data open their own BancoTeste and build the
 * fixture. Most of them reverse payment C with estorna before reading, so their expected numbers
 * describe the state after that reversal. Tables are compared as text lines produced by texto. The
 * query behind a bar, the period parser, the default period and the command-line export are
 * checked directly, the export being read back through LePlanilha.
 */
#include "BancoTeste.h"
#include "FixturaPainel.h"
#include "ComandoPainel.h"
#include "LePlanilha.h"
#include "Painel.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace FixturaPainel;

namespace {

// Flattens a table into one string per row, with cells joined by single spaces. QDate cells become
// dd/MM and every other cell uses QVariant::toString, so an empty cell leaves a doubled or
// trailing space, as in "Ativos 3 ". Month labels such as 01/2030 therefore are not QDate values,
// or they would print as 01/01.
QStringList texto(const TabelaPainel& t) {
    QStringList r;
    for (const QVariantList& l : t.linhas) {
        QStringList c;
        for (const QVariant& v : l)
            c << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM")) : v.toString());
        r << c.join(QLatin1Char(' '));
    }
    return r;
}

} // namespace

// The dashboard's figures over a small fixture, counted by hand.
class TestePainel : public QObject {
    Q_OBJECT
private slots:
    void mensalidadesPorMes() {
        BancoTeste banco;
        const Fixtura f = criaFixtura();
        // Built over January to March 2030 with kHoje as today; every data test below uses the
        // same three months.
        const Painel p(QDate(2030, 1, 1), QDate(2030, 3, 1), kHoje);
        //                       issued       on time     late        open        overdue
        const QStringList pagoC = {QStringLiteral("01/2030 1 50.00 1 50.00 0 0.00 0 0.00 0 0.00"),
                                   QStringLiteral("02/2030 2 80.25 0 0.00 1 50.00 0 0.00 1 30.25"),
                                   QStringLiteral("03/2030 3 90.35 1 10.10 0 0.00 1 30.25 1 50.00")};
        // In each month the issued count and value equal the sum of the four states. For March, 3
        // fees worth 90.35 = 10.10 on time + 30.25 open + 50.00 overdue; for February, 80.25 =
        // 50.00 late + 30.25 overdue.
        QCOMPARE(texto(p.mensalidades()), pagoC);
        // The reversal reopens C's fee, not yet due.
        estorna(f.pagamentoC);
        // After the reversal, C's 10.10 moves from on time to open: open becomes 2 fees worth
        // 30.25 + 10.10 = 40.35, while the issued total stays 90.35.
        QCOMPARE(texto(p.mensalidades()).last(), QStringLiteral("03/2030 3 90.35 0 0.00 0 0.00 2 40.35 1 50.00"));
        // datas holds the first day of each month, one per row, in the same order as the rows.
        QCOMPARE(p.mensalidades().datas, (QList<QDate>{QDate(2030, 1, 1), QDate(2030, 2, 1), QDate(2030, 3, 1)}));
    }

    // The list a bar opens holds the fees its count counts.
    void listaDaBarra_data() {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("associados");
        // Names are expected in the query's own order. They match the reversed March row: 3
        // issued, 0 on time, 2 open (B, C), 1 overdue (A).
        QTest::newRow("emitidas") << int(Painel::Emitidas) << QStringList{"A", "B", "C"};
        QTest::newRow("em dia") << int(Painel::PagasEmDia) << QStringList{};
        QTest::newRow("em aberto") << int(Painel::EmAberto) << QStringList{"B", "C"};
        QTest::newRow("em atraso") << int(Painel::EmAtraso) << QStringList{"A"};
    }
    void listaDaBarra() {
        QFETCH(int, estado);
        QFETCH(QStringList, associados);
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        // consultaMensalidades returns SQL text and its bind values for one month and one state
        // rather than rows; the test runs them as they are and reads the associado column.
        const auto [sql, binds] = Painel(QDate(2030, 1, 1), QDate(2030, 3, 1), kHoje)
                                      .consultaMensalidades(QDate(2030, 3, 1), Painel::Estado(estado));
        QSqlQuery q = Sql::executa(sql, binds);
        QStringList nomes;
        while (q.next())
            nomes << q.value(QStringLiteral("associado")).toString();
        QCOMPARE(nomes, associados);
    }

    void associados() {
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        const Painel p(QDate(2030, 1, 1), QDate(2030, 3, 1), kHoje);
        // Each row is a label, a count and a value; the first two rows leave the value empty,
        // hence the trailing space.
        QCOMPARE(texto(p.associados()), (QStringList{QStringLiteral("Ativos 3 "), QStringLiteral("Inativos 1 "),
                                                     QStringLiteral("Com mensalidades em atraso 3 100.25")}));
        // One row per month of the period, including a month with no new members.
        QCOMPARE(texto(p.novosAssociados()),
                 (QStringList{QStringLiteral("01/2030 1"), QStringLiteral("02/2030 2"), QStringLiteral("03/2030 0")}));
    }

    void caixa_data() {
        QTest::addColumn<bool>("porDia");
        QTest::addColumn<QStringList>("cabecalho");
        QTest::addColumn<QStringList>("linhas");
        // Both modes share this header apart from the first title, which becomes Dia when rows are
        // by day.
        const QStringList cab{QStringLiteral("Mês"), QStringLiteral("Dinheiro"), QStringLiteral("Pix"), QStringLiteral("Total"),
                              QStringLiteral("Saldo final")};
        // Saldo final is cumulative: 57.00 after January's 50.00 implies 7.00 before the period,
        // then 57 + 50 = 107 and 107 + 75 = 182.
        QTest::newRow("por mês") << false << cab
                                 << QStringList{QStringLiteral("01/2030 50.00 0.00 50.00 57.00"),
                                                QStringLiteral("02/2030 0.00 50.00 50.00 107.00"),
                                                QStringLiteral("03/2030 75.00 0.00 75.00 182.00")};
        QStringList dia = cab;
        dia[0] = QStringLiteral("Dia");
        // By day, the same three movements appear one per row, labelled by QDate values that texto
        // prints as dd/MM.
        QTest::newRow("por dia") << true << dia
                                 << QStringList{QStringLiteral("10/01 50.00 0.00 50.00 57.00"),
                                                QStringLiteral("20/02 0.00 50.00 50.00 107.00"),
                                                QStringLiteral("05/03 75.00 0.00 75.00 182.00")};
    }
    void caixa() {
        QFETCH(bool, porDia);
        QFETCH(QStringList, cabecalho);
        QFETCH(QStringList, linhas);
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        const TabelaPainel t = Painel(QDate(2030, 1, 1), QDate(2030, 3, 1), kHoje).caixa(porDia);
        QStringList titulos;
        for (const ColunaPlanilha& c : t.colunas)
            titulos << c.titulo;
        QCOMPARE(titulos, cabecalho);
        QCOMPARE(texto(t), linhas);
    }

    void vencimentos() {
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        // Each row is a due date rendered dd/MM followed by two count-and-value pairs; the dates
        // run into April, past the period's last month.
        QCOMPARE(texto(Painel(QDate(2030, 1, 1), QDate(2030, 3, 1), kHoje).vencimentos()),
                 (QStringList{QStringLiteral("20/03 1 30.25 0 0.00"), QStringLiteral("25/03 1 10.10 0 0.00"),
                              QStringLiteral("01/04 0 0.00 1 123.45")}));
    }

    void periodo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        // Spaces around the hyphen and one-digit months are accepted; the end is the last day of
        // the closing month, the 29th in February of leap year 2028.
        QTest::newRow("um ano") << "01/2030-12/2030" << QDate(2030, 1, 1) << QDate(2030, 12, 31);
        QTest::newRow("fevereiro bissexto") << "2/2028 - 2/2028" << QDate(2028, 2, 1) << QDate(2028, 2, 29);
        // An end before the start, an impossible month or a missing hyphen all yield no value; an
        // invalid QDate in the data marks those rows.
        QTest::newRow("fim antes do início") << "03/2030-02/2030" << QDate() << QDate();
        QTest::newRow("mês 13") << "13/2030-12/2031" << QDate() << QDate();
        QTest::newRow("sem hífen") << "01/2030" << QDate() << QDate();
    }
    void periodo() {
        QFETCH(QString, texto);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        const auto p = Painel::lePeriodo(texto);
        QCOMPARE(p.has_value(), inicio.isValid());
        if (p) {
            QCOMPARE(p->first, inicio);
            QCOMPARE(p->second, fim);
        }
    }

    void padraoSaoDozeMeses() {
        // The default spans twelve whole months, from the first day of the first month to the last
        // day of the last.
        const Painel p = Painel::padrao(kHoje);
        QCOMPARE(p.inicio(), QDate(2029, 4, 1));
        QCOMPARE(p.fim(), QDate(2030, 3, 31));
    }

    // The command writes each figure as a sheet; the fee sheet holds the same figures.
    void comandoGravaFolhas() {
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        sessao().relogio.fixa(QDateTime(kHoje, QTime(10, 0)));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("painel.xlsx"));
        // Success returns 0; the second argument is a callable returning bool, which here always
        // succeeds.
        const int r = ComandoPainel::executa({QStringLiteral("painel"), QStringLiteral("--xlsx"), arquivo,
                                              QStringLiteral("--periodo"), QStringLiteral("01/2030-03/2030")},
                                             [] { return true; });
        QCOMPARE(r, 0);
        QString erro;
        // Reads back only the Mensalidades sheet; folhas still lists every sheet in workbook
        // order.
        const QJsonObject p = LePlanilha(arquivo, &erro, QStringLiteral("Mensalidades"));
        QVERIFY2(!p.isEmpty(), qPrintable(erro));
        QCOMPARE(p[QStringLiteral("folhas")].toArray(),
                 (QJsonArray{QStringLiteral("Mensalidades"), QStringLiteral("Associados"), QStringLiteral("Novos associados"),
                             QStringLiteral("Caixa"), QStringLiteral("Vencimentos")}));
        const QJsonArray linhas = p[QStringLiteral("linhas")].toArray();
        // Header plus one row per month, so linhas[3] is March.
        QCOMPARE(linhas.size(), 4);
        const QJsonArray marco = linhas[3].toArray();
        QCOMPARE(marco[0].toArray()[1].toString(), QStringLiteral("03/2030"));
        // Cells are [kind, value, format]: the open value is a float with the money format, the
        // same 40.35 seen in mensalidadesPorMes after the reversal.
        QCOMPARE(marco[Painel::colunaValor(Painel::EmAberto)].toArray(),
                 (QJsonArray{QStringLiteral("f"), QStringLiteral("40.35"), QStringLiteral("#,##0.00")}));
        QCOMPARE(marco[Painel::colunaQuantidade(Painel::EmAtraso)].toArray()[1].toString(), QStringLiteral("1"));
    }

    void comandoRecusaArgumentos_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("sem arquivo") << QStringList{"painel"};
        QTest::newRow("período inválido") << QStringList{"painel", "--xlsx", "x.xlsx", "--periodo", "2030"};
        QTest::newRow("opção desconhecida") << QStringList{"painel", "--pdf", "x.pdf"};
    }
    void comandoRecusaArgumentos() {
        QFETCH(QStringList, args);
        bool conectou = false;
        // Every rejected argument list returns 2 without ever calling the second argument.
        QCOMPARE(ComandoPainel::executa(args, [&] { return conectou = true; }), 2);
        QVERIFY(!conectou);
    }
};

COLMEIA_TESTE(TestePainel)
#include "TestePainel.moc"
