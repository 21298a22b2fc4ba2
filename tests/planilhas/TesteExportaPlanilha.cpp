/*
 * Exercises ExportaPlanilha::grava from a query or a hand-made row source to XLSX and two CSV
 * encodings, then reads the result back byte for byte or through LePlanilha. A four-row fixture
 * covers a leap day, a timestamp, nulls, a separator and quotes inside text, negative cents, a
 * count above 32 bits and a character outside Latin-1. Cancellation is driven by ProgressoTeste,
 * installed for one test through InstalaProgresso. Failure comes from FonteQuebra throwing
 * mid-export. In both cases the folder must afterwards hold only what was there before.
 */
#include "BancoTeste.h"
#include "Erro.h"
#include "ExportaPlanilha.h"
#include "FonteConsulta.h"
#include "LePlanilha.h"
#include "Progresso.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

// Lets the enum travel through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(FormatoPlanilha)

namespace {

// Records the bar's moves; presses "Cancela" when it reaches `cancelaEm`.
class ProgressoTeste : public Progresso {
public:
    // Stores the flag so a test can check that grava offered cancellation.
    void inicia(const QString&, const QString&, bool c) override { cancelavel = c; }
    void defineMensagem(const QString&) override {}
    // A new maximum clears any earlier cancellation in the session.
    void SetMax(qint64) override { sessao().Cancelado = false; }
    // A negative cancelaEm, the default, never cancels; once set, Cancelado stays true until the
    // next SetMax.
    void SetPos(qint64 p) override {
        if (cancelaEm >= 0 && p >= cancelaEm)
            sessao().Cancelado = true;
    }
    void termina() override {}
    bool cancelavel = false;
    qint64 cancelaEm = -1;
};

// Installs a progress bar for one scope and restores nullptr on destruction, so a later test never
// reaches a destroyed ProgressoTeste.
class InstalaProgresso {
public:
    explicit InstalaProgresso(Progresso* p) { Progresso::instala(p); }
    ~InstalaProgresso() { Progresso::instala(nullptr); }
};

// Rows of numbers that fail at `falhaEm`, as a query that breaks halfway would.
class FonteQuebra : public FonteLinhas {
public:
    QList<ColunaPlanilha> colunas() const override { return {{QStringLiteral("N"), TipoCelula::Inteiro}}; }
    // Claims 1000 rows but throws before reaching them.
    qint64 total() const override { return 1000; }
    // Yields 1, 2, … 699 in one integer column; the 700th call throws Erro instead of returning
    // false, so this source never ends normally.
    bool proxima(QVariantList& v) override {
        if (++n_ == kFalhaEm)
            throw Erro(QStringLiteral("falha de leitura"));
        v = {n_};
        return true;
    }
    static constexpr int kFalhaEm = 700;

private:
    int n_ = 0;
};

// Ordered by id, so the written rows follow the fixture's insertion order.
const QString kConsulta = QStringLiteral(
    "select id, nome, valor, nascimento, momento, quantidade from planilha_teste order by id");
const QStringList kTitulos = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Valor (R$)"),
                              QStringLiteral("Nascimento"), QStringLiteral("Momento"), QStringLiteral("Qtde")};

void criaFixtura() {
    Sql::executa(QStringLiteral("create table planilha_teste (id integer, nome varchar(60), valor numeric(15,2), "
                                "nascimento date, momento timestamp, quantidade bigint)"));
    const auto insere = [](const QVariantList& v) {
        Sql::executa(QStringLiteral("insert into planilha_teste values (?, ?, ?, ?, ?, ?)"), v);
    };
    // The default QVariant is used for the empty date, timestamp and quantity of rows 2 and 4.
    const QVariant nulo;
    // Money is passed as text so numeric(15,2) receives the exact decimal; a double cannot hold
    // 1000000000000.01 exactly.
    insere({1, QStringLiteral("José da Conceição"), QStringLiteral("1234567.89"), QDate(1980, 2, 29),
            QDateTime(QDate(2026, 12, 13), QTime(8, 30, 15)), 10});
    // The name holds a semicolon and double quotes, which the CSV must quote and escape.
    insere({2, QStringLiteral("Ação; \"Açaí\""), QStringLiteral("0.10"), nulo, nulo, nulo});
    // 3000000000 exceeds a 32-bit int, hence qint64 and the bigint column.
    insere({3, QStringLiteral("Zé"), QStringLiteral("-0.01"), QDate(2001, 1, 1), nulo, qint64(3000000000)});
    insere({4, QStringLiteral("Preço € 5"), QStringLiteral("1000000000000.01"), nulo, nulo, nulo});
}

void criaMuitas(int n) {
    Sql::executa(QStringLiteral("create table muitas (id integer, nome varchar(20))"));
    // All n inserts run inside one Transacao, confirmed after the loop.
    Transacao t;
    for (int i = 1; i <= n; ++i)
        Sql::executa(QStringLiteral("insert into muitas values (?, ?)"), {i, QStringLiteral("Nome %1").arg(i)});
    t.confirma();
}

QJsonArray celula(const char* tipo, const QString& valor, const QString& formato) {
    return {QString::fromLatin1(tipo), valor, formato};
}

QStringList arquivos(const QString& pasta) {
    // Hidden files are listed too, so a leftover dot-file from an aborted write would fail the
    // emptiness checks.
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// A query's rows written to XLSX and CSV: read back, the same rows, types and values.
class TesteExportaPlanilha : public QObject {
    Q_OBJECT
private slots:
    void xlsxLidoDeVolta() {
        BancoTeste banco;
        criaFixtura();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("lista.xlsx"));
        FonteConsulta fonte(kConsulta, {}, kTitulos);
        // Index 1 is the second column, B, whose width is checked after reading back.
        fonte.defineLargura(1, 40);
        QVERIFY(ExportaPlanilha::grava(fonte, arquivo, FormatoPlanilha::Xlsx));
        // The folder holds the finished file and nothing else.
        QCOMPARE(arquivos(pasta.path()), QStringList{QStringLiteral("lista.xlsx")});

        QString erro;
        const QJsonObject p = LePlanilha(arquivo, &erro);
        QVERIFY2(!p.isEmpty(), qPrintable(erro));
        const QJsonArray linhas = p[QStringLiteral("linhas")].toArray();
        // Header plus the four fixture rows.
        QCOMPARE(linhas.size(), 5);
        QJsonArray cabecalho;
        for (const QString& t : kTitulos)
            cabecalho.append(celula("s", t, QStringLiteral("General")));
        QCOMPARE(linhas[0].toArray(), cabecalho);

        // Number formats follow the column type: integer 0, money #,##0.00, date dd/mm/yyyy, text
        // General; timestamps add hh:mm:ss.
        const QString inteiro = QStringLiteral("0"), dinheiro = QStringLiteral("#,##0.00"),
                      data = QStringLiteral("dd/mm/yyyy"), geral = QStringLiteral("General");
        const QJsonValue nulo = QJsonValue::Null;
        QCOMPARE(linhas[1].toArray(),
                 (QJsonArray{celula("i", QStringLiteral("1"), inteiro),
                             celula("s", QStringLiteral("José da Conceição"), geral),
                             celula("f", QStringLiteral("1234567.89"), dinheiro),
                             celula("d", QStringLiteral("1980-02-29T00:00:00"), data),
                             celula("d", QStringLiteral("2026-12-13T08:30:15"), QStringLiteral("dd/mm/yyyy hh:mm:ss")),
                             celula("i", QStringLiteral("10"), inteiro)}));
        const QJsonArray l2 = linhas[2].toArray();
        QCOMPARE(l2[1], QJsonValue(celula("s", QStringLiteral("Ação; \"Açaí\""), geral)));
        // The stored 0.10 reads back as the float 0.1, Python's repr of it.
        QCOMPARE(l2[2], QJsonValue(celula("f", QStringLiteral("0.1"), dinheiro)));
        // Empty values are empty cells (openpyxl trims trailing ones from a row).
        for (int i = 3; i < l2.size(); ++i)
            QCOMPARE(l2[i], nulo);
        const QJsonArray l3 = linhas[3].toArray();
        QCOMPARE(l3[2], QJsonValue(celula("f", QStringLiteral("-0.01"), dinheiro)));
        QCOMPARE(l3[5], QJsonValue(celula("i", QStringLiteral("3000000000"), inteiro)));
        const QJsonArray l4 = linhas[4].toArray();
        QCOMPARE(l4[1], QJsonValue(celula("s", QStringLiteral("Preço € 5"), geral)));
        QCOMPARE(l4[2], QJsonValue(celula("f", QStringLiteral("1000000000000.01"), dinheiro)));

        // The header row is frozen, filtered over A1:F5 (six columns, five rows) and repeated on
        // printed pages.
        QCOMPARE(p[QStringLiteral("congela")].toString(), QStringLiteral("A2"));
        QCOMPARE(p[QStringLiteral("filtro")].toString(), QStringLiteral("A1:F5"));
        QCOMPARE(p[QStringLiteral("titulosImpressos")].toString(), QStringLiteral("$1:$1"));
        const double largura = p[QStringLiteral("larguras")][QStringLiteral("B")].toDouble();
        // Width 40 is accepted up to just under 41.
        QVERIFY2(largura >= 40 && largura < 41, qPrintable(QString::number(largura)));
    }

    void csv_data() {
        QTest::addColumn<FormatoPlanilha>("formato");
        QTest::addColumn<QByteArray>("inicio");
        QTest::newRow("UTF-8 com BOM") << FormatoPlanilha::CsvUtf8 << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("Windows-1252") << FormatoPlanilha::CsvWindows1252 << QByteArray();
    }
    void csv() {
        QFETCH(FormatoPlanilha, formato);
        QFETCH(QByteArray, inicio);
        BancoTeste banco;
        criaFixtura();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("lista.csv"));
        FonteConsulta fonte(kConsulta, {}, kTitulos);
        QVERIFY(ExportaPlanilha::grava(fonte, arquivo, formato));
        // CSV uses semicolons, CRLF line ends, decimal commas and dd/MM/yyyy dates; nulls are
        // empty fields, and the field holding ; and quotes is wrapped in quotes with its inner
        // quotes doubled.
        const QString texto = QStringLiteral(
            "Código;Nome;Valor (R$);Nascimento;Momento;Qtde\r\n"
            "1;José da Conceição;1234567,89;29/02/1980;13/12/2026 08:30:15;10\r\n"
            "2;\"Ação; \"\"Açaí\"\"\";0,10;;;\r\n"
            "3;Zé;-0,01;01/01/2001;;3000000000\r\n"
            "4;Preço € 5;1000000000000,01;;;\r\n");
        // Only the UTF-8 variant starts with a byte order mark.
        QByteArray esperado = inicio;
        // Replacing every '?' works because the expected text has no real question mark; toLatin1
        // turns the euro sign into one.
        if (formato == FormatoPlanilha::CsvUtf8) {
            esperado += texto.toUtf8();
        } else {
            // The euro sign is the one character here outside Latin-1: 0x80 in Windows-1252.
            esperado += texto.toLatin1().replace('?', '\x80');
        }
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), esperado);
    }

    void canceladoNaoDeixaArquivo_data() {
        QTest::addColumn<FormatoPlanilha>("formato");
        QTest::addColumn<bool>("havia");
        QTest::newRow("xlsx novo") << FormatoPlanilha::Xlsx << false;
        QTest::newRow("xlsx sobre outro") << FormatoPlanilha::Xlsx << true;
        QTest::newRow("csv novo") << FormatoPlanilha::CsvUtf8 << false;
        QTest::newRow("csv sobre outro") << FormatoPlanilha::CsvWindows1252 << true;
    }
    void canceladoNaoDeixaArquivo() {
        QFETCH(FormatoPlanilha, formato);
        QFETCH(bool, havia);
        BancoTeste banco;
        // 1000 rows let the cancellation at position 512 land mid-export.
        criaMuitas(1000);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("lista.dat"));
        // For the overwrite cases a file with known bytes is written first; its QFile closes on
        // leaving this block, before grava runs.
        if (havia) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        ProgressoTeste progresso;
        progresso.cancelaEm = 512;
        InstalaProgresso instala(&progresso);
        FonteConsulta fonte(QStringLiteral("select id, nome from muitas order by id"));
        // Cancellation makes grava return false rather than throw.
        QVERIFY(!ExportaPlanilha::grava(fonte, arquivo, formato));
        QVERIFY(progresso.cancelavel);
        // A cancelled write must leave an earlier file untouched and add no other file; without
        // one, the folder stays empty.
        if (havia) {
            QCOMPARE(arquivos(pasta.path()), QStringList{QStringLiteral("lista.dat")});
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("anterior"));
        } else {
            QCOMPARE(arquivos(pasta.path()), QStringList());
        }
    }

    void falhaNaoDeixaArquivo_data() {
        QTest::addColumn<FormatoPlanilha>("formato");
        QTest::newRow("xlsx") << FormatoPlanilha::Xlsx;
        QTest::newRow("csv") << FormatoPlanilha::CsvUtf8;
    }
    void falhaNaoDeixaArquivo() {
        QFETCH(FormatoPlanilha, formato);
        // No BancoTeste here: FonteQuebra produces its rows without a database.
        QTemporaryDir pasta;
        FonteQuebra fonte;
        // The Erro from row 700 propagates out of grava, and no partial file may remain.
        QVERIFY_THROWS_EXCEPTION(Erro, ExportaPlanilha::grava(fonte, pasta.filePath(QStringLiteral("x")), formato));
        QCOMPARE(arquivos(pasta.path()), QStringList());
    }

    void pastaInexistenteFalha() {
        // The nao subfolder does not exist in a fresh temporary folder, so grava must throw Erro.
        QTemporaryDir pasta;
        FonteQuebra fonte;
        QVERIFY_THROWS_EXCEPTION(
            Erro, ExportaPlanilha::grava(fonte, pasta.filePath(QStringLiteral("nao/existe.xlsx")), FormatoPlanilha::Xlsx));
    }
};

COLMEIA_TESTE(TesteExportaPlanilha)
#include "TesteExportaPlanilha.moc"
