/*
 * Writes one small dBase table once in initTestCase and runs filter texts against it through
 * abreOrigemExterna, comparing the NOME of each kept row. Accepted filters must return the
 * expected names with no error. Refused ones must fail at open, before any row, with a reason and
 * a position counted from 1, wrapped in a sentence naming the table file.
 */
#include "OrigensExternas.h"
#include "TesteLeitorDbfArquivo.h"
#include "TesteMain.h"

#include <QTemporaryDir>
#include <QTest>

// The filter of a dBase source: what it keeps, and the texts it refuses with the reason, over a
// small table of every kind of field.
class TesteLeitorDbfFiltro : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the table written by initTestCase; it is empty when writing failed, which
    // initTestCase checks.
    QString tabela_;

    // Returns the names of the kept rows, or the single entry <recusado> when the filter is
    // refused at open. A read error is appended after the names, so it also fails the comparison.
    QStringList nomes(const QString& filtro, QString* erro) {
        DadosConexao d;
        d.tipo = DadosConexao::Dbf;
        d.banco = tabela_;
        auto c = abreOrigemExterna(d, filtro, erro);
        if (!c)
            return {QStringLiteral("<recusado>")};
        QStringList r;
        while (c->proxima())
            r << c->valor(0).toString();
        if (!c->erro().isEmpty())
            r << c->erro();
        return r;
    }

private slots:
    // Five rows are written, and the third is marked deleted, so it never comes back. The Caio row
    // has blank VALOR and NASC, read as null, and '?' in ATIVO, which does not match TRUE.
    void initTestCase() {
        const QList<CampoTeste> campos = {
            {"NOME", 'C', 10}, {"VALOR", 'N', 8, 2}, {"NASC", 'D', 8}, {"ATIVO", 'L', 1}, {"QTD", 'N', 4}};
        const QList<LinhaTeste> linhas = {
            {{"Ana", "10.50", "19800102", "T", "3"}},
            {{"Bia", "-2.00", "19900506", "F", "0"}},
            {{"Removida", "1.00", "19900506", "T", "1"}, true},
            {{"Caio", "", "", "?", "7"}},
            {{"O'Neil", "1000.00", "20001231", "T", "12"}},
        };
        tabela_ = gravaArquivo(dir_.filePath(QStringLiteral("pessoas.dbf")), tabelaDbf(campos, linhas));
        QVERIFY(!tabela_.isEmpty());
    }

    void aceitos_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("esperados");
        const QStringList todos = {"Ana", "Bia", "Caio", "O'Neil"};
        QTest::newRow("vazio") << "  " << todos;
        QTest::newRow("texto igual") << "NOME = 'Ana'" << QStringList{"Ana"};
        QTest::newRow("nome em qualquer caixa") << "nome <> 'Ana'" << QStringList{"Bia", "Caio", "O'Neil"};
        // Stored text is padded with spaces to 10 bytes, and trailing spaces in the literal do not
        // count either.
        QTest::newRow("espaços à direita") << "NOME = 'Bia   '" << QStringList{"Bia"};
        QTest::newRow("aspas dobradas") << "NOME = 'O''Neil'" << QStringList{"O'Neil"};
        QTest::newRow("colchetes") << "[NOME] = 'Bia'" << QStringList{"Bia"};
        // Exact: 10.50 is not above 10.5.
        QTest::newRow("decimal estrito") << "VALOR > 10.5" << QStringList{"O'Neil"};
        QTest::newRow("decimal igual") << "VALOR >= 10.5" << QStringList{"Ana", "O'Neil"};
        QTest::newRow("negativo") << "VALOR < 0" << QStringList{"Bia"};
        // NOT turns a failed comparison against a null into a match. Caio's blank VALOR fails
        // VALOR < 0, so NOT keeps that row.
        QTest::newRow("nulo não compara") << "NOT VALOR < 0" << QStringList{"Ana", "Caio", "O'Neil"};
        QTest::newRow("is null") << "VALOR IS NULL" << QStringList{"Caio"};
        QTest::newRow("is not null") << "NASC IS NOT NULL AND QTD <= 3" << QStringList{"Ana", "Bia"};
        // Dates may be written day first with slashes, or in ISO form as in the next row.
        QTest::newRow("data brasileira") << "NASC < '01/01/1985'" << QStringList{"Ana"};
        QTest::newRow("data iso e lógico") << "NASC >= '1990-05-06' AND ATIVO = .T." << QStringList{"O'Neil"};
        QTest::newRow("ou") << "ATIVO = TRUE OR QTD = 0" << QStringList{"Ana", "Bia", "O'Neil"};
        QTest::newRow("parênteses e não") << "(ATIVO = FALSE OR QTD > 5) AND NOT NOME = 'Caio'" << QStringList{"Bia", "O'Neil"};
        // AND binds tighter than OR. Read as NOME = 'Ana' OR (NOME = 'Bia' AND QTD > 100), the
        // filter passes only Ana.
        QTest::newRow("precedência") << "NOME = 'Ana' OR NOME = 'Bia' AND QTD > 100" << QStringList{"Ana"};
        QTest::newRow("literal à esquerda") << "5 < QTD" << QStringList{"Caio", "O'Neil"};
        // Compares numbers across two fields. 10.50 > 3 and 1000.00 > 12 pass, -2.00 > 0 fails,
        // and Caio's null VALOR never matches.
        QTest::newRow("campo com campo") << "VALOR > QTD" << QStringList{"Ana", "O'Neil"};
    }
    void aceitos() {
        QFETCH(QString, filtro);
        QFETCH(QStringList, esperados);
        QString erro;
        QCOMPARE(nomes(filtro, &erro), esperados);
        QCOMPARE(erro, QString());
    }

    void recusados_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("motivo");
        // Positions count from 1, so in "NOME = Ana" the A is the eighth character. An unquoted
        // word is taken as a field name.
        QTest::newRow("texto sem aspas") << "NOME = Ana" << "a tabela não tem o campo \"Ana\" na posição 8";
        QTest::newRow("aspas abertas") << "NOME = 'Ana" << "' sem fechamento na posição 8";
        QTest::newRow("número que não é") << "VALOR = 'abc'" << "o campo VALOR pede um número (com ponto nas casas decimais) na posição 9";
        // Inside a filter a decimal comma is refused, even though the reader accepts one in stored
        // numbers.
        QTest::newRow("vírgula decimal") << "VALOR = '10,50'" << "o campo VALOR pede um número (com ponto nas casas decimais) na posição 9";
        QTest::newRow("data impossível") << "NASC = '31/02/2000'" << "o campo NASC pede uma data válida ('dd/mm/aaaa') na posição 8";
        QTest::newRow("sem operador") << "NOME 'Ana'" << "esperava um operador de comparação (=, <>, <, >, <=, >=) na posição 6";
        QTest::newRow("parêntese aberto") << "(NOME = 'Ana'" << "falta \")\" no fim do filtro";
        QTest::newRow("termina no ou") << "NOME = 'Ana' OR" << "esperava um campo ou um valor no fim do filtro";
        QTest::newRow("sql junto") << "NOME = 'Ana'; DROP TABLE X" << "caractere \";\" inesperado na posição 13";
        // Text left over after a complete comparison is refused, and the position given is that of
        // its opening quote.
        QTest::newRow("sobra") << "NOME = 'Ana' 'Bia'" << "\"Bia\" sobrando na posição 14";
        QTest::newRow("lógico com maior") << "ATIVO > TRUE" << "campos lógicos só se comparam com = e <> na posição 7";
        // A comparison must involve at least one field; two literals are refused even when the
        // comparison is true.
        QTest::newRow("sem campo") << "1 = 1" << "a comparação precisa de um campo na posição 1";
        QTest::newRow("tipos diferentes") << "NOME = QTD" << "os campos NOME e QTD não podem ser comparados na posição 1";
        // Nesting 500 parentheses deep is refused at the 66th one, long before the text ends.
        QTest::newRow("aninhado demais") << QString(500, QLatin1Char('(')) + "QTD = 1" + QString(500, QLatin1Char(')'))
                                         << "expressão aninhada demais na posição 66";
    }
    void recusados() {
        QFETCH(QString, filtro);
        QFETCH(QString, motivo);
        QString erro;
        QCOMPARE(nomes(filtro, &erro), QStringList{QStringLiteral("<recusado>")});
        // The reason is embedded in a fixed sentence that names the table file.
        QCOMPARE(erro, QStringLiteral("O filtro da tabela \"pessoas.dbf\" não pôde ser lido: %1.").arg(motivo));
    }
};

COLMEIA_TESTE(TesteLeitorDbfFiltro)
#include "TesteLeitorDbfFiltro.moc"
