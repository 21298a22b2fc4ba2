/*
 * Checks how EscritaXml writes column names that are not valid XML names. Each case writes one row
 * with values 1 to n. The writer built with false must yield a document QXmlStreamReader parses,
 * with rewritten element names. The writer built with true must yield bytes PacoteDados::le reads
 * back under the original names, with each column's value in place.
 */
#include "EscritaXml.h"
#include "PacoteDados.h"
#include "TesteMain.h"

#include <QSqlField>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Builds a record of integer fields with the given names; the names are all the writer is tested
// on.
QSqlRecord colunas(const QStringList& nomes) {
    QSqlRecord r;
    for (const QString& n : nomes)
        r.append(QSqlField(n, QMetaType(QMetaType::Int)));
    return r;
}

// Joins header, one row holding 1, 2, ..., colunas, and footer into a single document.
QByteArray escreve(EscritaXml& e, int colunas) {
    QVariantList valores;
    for (int c = 0; c < colunas; ++c)
        valores << c + 1;
    return e.inicio() + e.linha(valores) + e.fim();
}

} // namespace

// The XML files for column names the database gives as they are: every file parses, every column
// keeps its values.
class TesteEscritaXml : public QObject {
    Q_OBJECT

private slots:
    void nomes_data() {
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QStringList>("elementos");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("acentos") << QStringList{"Água", "DESCRIÇÃO"} << QStringList{"Água", "DESCRIÇÃO"} << QStringList{"Água", "DESCRIÇÃO"};
        // Characters a name cannot hold become one underscore each in elements, while the packet
        // keeps them.
        QTest::newRow("ordinal e expoente") << QStringList{"Nº", "x²"} << QStringList{"N_", "x_"} << QStringList{"Nº", "x²"};
        QTest::newRow("fora do Latin-1") << QStringList{"Ωmega", "ĲX"} << QStringList{"_mega", "_X"} << QStringList{"Ωmega", "ĲX"};
        // An empty name becomes a single underscore in both modes.
        QTest::newRow("sem nome") << QStringList{"", ""} << QStringList{"_", "_"} << QStringList{"_", "_"};
        QTest::newRow("repetidos") << QStringList{"ID", "ID", "id"} << QStringList{"ID", "ID", "id"} << QStringList{"ID", "ID", "id"};
        // A name that may not start an element gets an underscore prefix, and its blank becomes an
        // underscore; "-a" keeps its hyphen.
        QTest::newRow("começo inválido") << QStringList{"1 x", "-a"} << QStringList{"_1_x", "_-a"} << QStringList{"1 x", "-a"};
    }
    void nomes() {
        QFETCH(QStringList, nomes);
        QFETCH(QStringList, elementos);
        QFETCH(QStringList, campos);
        EscritaXml simples(colunas(nomes), false);
        QXmlStreamReader x(escreve(simples, nomes.size()));
        QStringList lidos;
        // Collects only column elements, skipping the rows and row wrappers.
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() != QLatin1String("rows") && x.name() != QLatin1String("row"))
                lidos << x.name().toString();
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        QCOMPARE(lidos, elementos);

        EscritaXml pacote(colunas(nomes), true);
        const PacoteDados p = PacoteDados::le(escreve(pacote, nomes.size()));
        QStringList nomesCampos;
        for (const CampoPacote& c : p.campos)
            nomesCampos << c.nome;
        QCOMPARE(nomesCampos, campos);
        QCOMPARE(p.linhas.size(), 1);
        // Values are checked by position, so repeated names must still keep their own values.
        for (int c = 0; c < nomes.size(); ++c)
            QCOMPARE(p.linhas[0].valores[c].toInt(), c + 1);
    }
};

COLMEIA_TESTE(TesteEscritaXml)
#include "TesteEscritaXml.moc"
