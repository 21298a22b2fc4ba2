/*
 * Runs MotorExportacao end to end against a test database and checks the files it writes, its
 * return value, its log and its dialogs. Each test seeds tables with preparaTabelas, stores a
 * definition with definicao and turns off the access check through verificaAcesso. It then calls
 * ExecutaExportacao with a temporary folder as destination. The return value is the count of
 * failed definitions, 0 on success, or kRecusada when access is refused. Sources may be statements
 * as well as queries. Whenever a test expects no file, it also expects the marca rows those
 * statements inserted to be gone.
 */
#include "BancoTeste.h"
#include "MotorExportacao.h"
#include "PacoteDados.h"
#include "PacoteXml.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Fonte {
    QString sql;
    int mestre = 0;        // 1-based position of the master source among the definition's sources
    // Detail-to-master column pairing such as IDM=ID; empty means the detail is not filtered and
    // repeats under every master row.
    QString relacao;
    // Null policy of the source, 0, 1 or 2, named in politicaDeNulos_data.
    int nulos = 0;
};
using Fontes = QList<Fonte>;

// Masters 1 (M1) and 2 (M2); details a1, a2 under 1 and a3 under 2; outros b1 under 1 and b2 under
// 2. marca starts empty and counts statement sources whose effect was kept.
void preparaTabelas() {
    for (const char* ddl : {"create table mestre (id integer, nome varchar(20))",
                            "create table linhas (idm integer, item varchar(20))",
                            "create table outros (idm integer, x varchar(20))",
                            "create table marca (n integer)"})
        Sql::executa(QString::fromLatin1(ddl));
    for (const char* dml : {"insert into mestre values (1, 'M1')", "insert into mestre values (2, 'M2')",
                            "insert into linhas values (1, 'a1')", "insert into linhas values (1, 'a2')",
                            "insert into linhas values (2, 'a3')", "insert into outros values (1, 'b1')",
                            "insert into outros values (2, 'b2')"})
        Sql::executa(QString::fromLatin1(dml));
}

// Sources get order i+1 and description "Fonte i+1", which becomes the XML file name; a master
// position is turned into the id of an earlier source, so a master must come before its detail in
// the list.
qint64 definicao(int tipo, const QString& nome, const QString& separador, const Fontes& fontes,
                 const QString& descricao = QStringLiteral("Vendas")) {
    const qint64 id = Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                                "values (?, ?, ?, ?, ?) returning id"),
                                 {descricao, tipo, nome, separador, sessao().modulo})
                          .toLongLong();
    QList<qint64> ids;
    for (int i = 0; i < fontes.size(); ++i) {
        const Fonte& f = fontes[i];
        ids << Sql::valor(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, idmestre, relacaomestre, nulos) "
                                         "values (?, ?, ?, ?, ?, ?, ?) returning id"),
                          {id, i + 1, QStringLiteral("Fonte %1").arg(i + 1), f.sql, f.mestre > 0 ? ids[f.mestre - 1] : 0,
                           f.relacao, f.nulos})
                   .toLongLong();
    }
    return id;
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    // Any file that cannot be opened reads as "<ausente>", so a missing file can never pass for an
    // expected empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

int marcas() {
    return Sql::valor(QStringLiteral("select count(*) from marca")).toInt();
}

} // namespace

// Needed for QTest::addColumn<Fontes> and QFETCH of the source lists.
Q_DECLARE_METATYPE(Fonte)

class TesteMotorExportacao : public QObject {
    Q_OBJECT

private slots:
    // The bytes of TXT/CSV files: cleaning, value texts, complementary columns, masters and details.
    void arquivoTexto_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<Fontes>("fontes");
        QTest::addColumn<QByteArray>("esperado");
        // Appended to single-row queries so they return exactly one row.
        const QString um = QStringLiteral(" from rdb$database");
        // A separator inside a value is written as a blank, both the literal one and the one built
        // with ascii_char; every line ends with CR LF.
        QTest::newRow("separador no valor") << 1 << ";" << Fontes{{"select 'Ana;Silva', 'x' || ascii_char(59)" + um}}
                                            << QByteArray("Ana Silva;x \r\n");
        // With separator "a", both A and a in the value become blanks: bAnana gives "b n n ", then
        // the separator, then 1.
        QTest::newRow("separador com letra") << 2 << "a" << Fontes{{"select 'bAnana', 1" + um}} << QByteArray("b n n a1\r\n");
        // A CR LF pair becomes one blank, a lone LF one blank, and a lone CR is dropped: c CR d
        // gives cd.
        QTest::newRow("quebras de linha") << 1 << ";"
                                          << Fontes{{"select 'a' || ascii_char(13) || ascii_char(10) || 'b', ascii_char(10), "
                                                     "ascii_char(13) || ascii_char(10), 'c' || ascii_char(13) || 'd'" + um}}
                                          << QByteArray("a b; ; ;cd\r\n");
        // Null and empty text both come out as a single blank.
        QTest::newRow("nulo e vazio") << 1 << ";" << Fontes{{"select 1, null, ''" + um}} << QByteArray("1; ; \r\n");
        // Dates as dd/MM/yyyy; a midnight timestamp drops its time; decimals use a comma and lose
        // trailing zeros: 12.50 gives 12,5 and 1234567.00 gives 1234567.
        QTest::newRow("datas e números") << 1 << ";"
                                        << Fontes{{"select cast('2010-03-01' as date), cast('2010-03-01 00:00:00' as timestamp), "
                                                   "cast('2010-03-01 13:45:30' as timestamp), cast(12.50 as numeric(15,2)), "
                                                   "cast(2.5 as double precision), cast(-0.10 as numeric(15,2)), cast(7 as bigint), "
                                                   "cast(1234567.00 as numeric(18,2))" + um}}
                                        << QByteArray("01/03/2010;01/03/2010;01/03/2010 13:45:30;12,5;2,5;-0,1;7;1234567\r\n");
        // The year keeps four digits (0999), milliseconds are dropped, and one second past
        // midnight keeps the time.
        QTest::newRow("ano com zeros e horas") << 2 << ";"
                                              << Fontes{{"select cast('0999-01-05' as date), cast('08:05:09.123' as time), "
                                                         "cast('23:59:59' as time), cast('2010-12-31 00:00:01' as timestamp)" + um}}
                                              << QByteArray("05/01/0999;08:05:09;23:59:59;31/12/2010 00:00:01\r\n");
        // A COMP_ column at the end leaves only its separator, so the line ends in ";".
        QTest::newRow("COMP_ por último") << 1 << ";" << Fontes{{"select 1 as a, 2 as comp_x" + um}} << QByteArray("1;\r\n");
        // A COMP_ column in the middle, in any letter case, vanishes with its separator: a,
        // Comp_x, b give "1;3".
        QTest::newRow("COMP_ no meio") << 1 << ";" << Fontes{{"select 1 as a, 2 as Comp_x, 3 as b" + um}} << QByteArray("1;3\r\n");
        // A CHAR(4) value keeps its padding to four; the literal and the VARCHAR are not padded.
        QTest::newRow("CHAR mantém só a própria largura") << 1 << ";"
                                                         << Fontes{{"select cast('ab' as char(4)), 'x', cast('c' as varchar(4))" + um}}
                                                         << QByteArray("ab  ;x;c\r\n");
        // Text is written in Windows-1252, one byte per accented letter.
        QTest::newRow("texto Windows-1252") << 1 << ";" << Fontes{{"select 'ação'" + um}} << QByteArray("a\xe7\xe3o\r\n");
        // Each master line is followed by its matching lines from the first detail source, then
        // from the second.
        QTest::newRow("mestre com detalhes A e B")
            << 1 << ";"
            << Fontes{{"select id, nome from mestre order by id"},
                      {"select idm, item from linhas order by item", 1, "IDM=ID"},
                      {"select idm, x from outros order by x", 1, "IDM=ID"}}
            << QByteArray("1;M1\r\n1;a1\r\n1;a2\r\n1;b1\r\n2;M2\r\n2;a3\r\n2;b2\r\n");
        // With no relation, the detail query's a3 repeats under both masters.
        QTest::newRow("relação vazia repete o detalhe")
            << 1 << ";" << Fontes{{"select id from mestre order by id"}, {"select item from linhas where idm=2", 1, ""}}
            << QByteArray("1\r\na3\r\n2\r\na3\r\n");
        // A null numeric master value is written as a blank and filters the detail as -1, so only
        // the neg row follows.
        QTest::newRow("mestre numérico nulo busca -1")
            << 1 << ";"
            << Fontes{{"select cast(null as integer) as id" + um},
                      {"select -1 as idm, 'neg' as item" + um + " union all select 1, 'pos'" + um, 1, "IDM = ID"}}
            << QByteArray(" \r\n-1;neg\r\n");
        // A master value holding a quote still filters correctly, keeping the ok row and dropping
        // the x row.
        QTest::newRow("mestre com aspas")
            << 1 << ";"
            << Fontes{{"select 'D''Avila' as nome" + um},
                      {"select 'D''Avila' as nome, 'ok' as v" + um + " union all select 'x', 'no'" + um, 1, "NOME=NOME"}}
            << QByteArray("D'Avila\r\nD'Avila;ok\r\n");
        // A numeric 1.00 detail value matches an integer master 1 and is written as 1.
        QTest::newRow("decimal casa com inteiro")
            << 1 << ";"
            << Fontes{{"select cast(1 as integer) as id" + um},
                      {"select cast(1.00 as numeric(15,2)) as idm, 'sim' as v" + um, 1, "IDM=ID"}}
            << QByteArray("1\r\n1;sim\r\n");
        // The insert source runs before the detail query, so the detail sees 7; the statement
        // writes no line.
        QTest::newRow("instrução antes do detalhe")
            << 1 << ";"
            << Fontes{{"select id from mestre where id=1"}, {"insert into marca (n) values (7)"}, {"select n from marca", 1, ""}}
            << QByteArray("1\r\n7\r\n");
        // The update runs before the select, so the file shows Z.
        QTest::newRow("update antes das linhas")
            << 1 << ";" << Fontes{{"update mestre set nome='Z' where id=1"}, {"select nome from mestre where id=1"}}
            << QByteArray("Z\r\n");
    }

    void arquivoTexto() {
        QFETCH(int, tipo);
        QFETCH(QString, separador);
        QFETCH(Fontes, fontes);
        QFETCH(QByteArray, esperado);
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir pasta;
        const qint64 id = definicao(tipo, QStringLiteral("saida"), separador, fontes);
        MotorExportacao motor;
        // Turns off the access check; semDireito runs with it left on.
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 0);
        // Type 2 writes .csv, the others here .txt.
        QCOMPARE(le(pasta.filePath(tipo == 2 ? QStringLiteral("saida.csv") : QStringLiteral("saida.txt"))), esperado);
        QCOMPARE(motor.log(), QStringList());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The file name: extension rule, date placeholders, characters that name folders.
    void nomeDoArquivo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("txt") << 1 << "vendas" << "vendas.txt";
        // A name that already has an extension keeps it under TXT.
        QTest::newRow("txt com extensão") << 1 << "vendas.dat" << "vendas.dat";
        // CSV appends .csv even when the name has an extension.
        QTest::newRow("csv sempre") << 2 << "vendas.dat" << "vendas.dat.csv";
        // The placeholder becomes the period's start date in its pattern; the blank after the
        // keyword stays in the name, and lowercase mm gives the month here: 20100301.
        QTest::newRow("branco e yyyymmdd") << 1 << "vendas<DATA INICIAL yyyymmdd>" << "vendas 20100301.txt";
        // The dotted date then counts as the extension, so no .txt is added.
        QTest::newRow("ponto no padrão") << 1 << "v<DATA FINAL dd.mm.yyyy>" << "v 31.03.2010";
        // Slashes of the date become hyphens, and the kept blank leads the name.
        QTest::newRow("barras da data") << 1 << "<DATA INICIAL dd/MM/yyyy>" << " 01-03-2010.txt";
        QTest::newRow("sem branco") << 1 << "v<DATA INICIALyyyy>" << "v2010.txt";
        // Each of : * ? " | < > becomes a hyphen, so ?" gives two.
        QTest::newRow("caracteres de pasta") << 1 << "vv:a*b?\"c|d<e>f" << "vv-a-b--c-d-e-f.txt";
    }

    void nomeDoArquivo() {
        QFETCH(int, tipo);
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QTemporaryDir pasta;
        const qint64 id = definicao(tipo, nome, QStringLiteral(";"), Fontes{{QStringLiteral("select 1 from rdb$database")}});
        // Only names holding a placeholder ask for the period; the answer queued is March 2010.
        if (nome.contains(QLatin1String("<DATA")))
            banco.dialogos().esperaPeriodo(std::make_pair(QDate(2010, 3, 1), QDate(2010, 3, 31)));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 0);
        // Exactly one file, with the expected name, is written.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{esperado});
        QCOMPARE(le(pasta.filePath(esperado)), QByteArray("1\r\n"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A stored name that points outside the chosen folder is refused and nothing is written anywhere.
    void nomeForaDaPasta_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("..") << "../x";
        QTest::newRow("absoluto") << "/tmp/x";
        QTest::newRow("unidade") << "C:x";
        QTest::newRow("barra invertida") << "..\\x";
    }

    void nomeForaDaPasta() {
        QFETCH(QString, nome);
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir raiz;
        QDir(raiz.path()).mkdir(QStringLiteral("destino"));
        const qint64 id = definicao(1, nome, QStringLiteral(";"),
                                    Fontes{{QStringLiteral("insert into marca (n) values (1)")}, {QStringLiteral("select 1 from rdb$database")}});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("aponta para fora da pasta escolhida"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, raiz.filePath(QStringLiteral("destino"))), 1);
        // The root still holds only the destination folder.
        QCOMPARE(QDir(raiz.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("destino")});
        QCOMPARE(QDir(raiz.filePath(QStringLiteral("destino"))).entryList(QDir::Files), QStringList());
        // The insert was undone along with the refused file.
        QCOMPARE(marcas(), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The last source's null policy decides file, result and log; the statements stand or fall with the file.
    void politicaDeNulos_data() {
        QTest::addColumn<int>("nulos");
        QTest::addColumn<bool>("arquivo");
        QTest::addColumn<int>("falhas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("Permitir") << 0 << true << 0 << QString();
        QTest::newRow("Informar") << 1 << true << 1 << QStringLiteral("mas ainda assim o arquivo será gerado");
        QTest::newRow("Não permitir") << 2 << false << 1 << QStringLiteral("não poderá ser gerado");
    }

    void politicaDeNulos() {
        QFETCH(int, nulos);
        QFETCH(bool, arquivo);
        QFETCH(int, falhas);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir pasta;
        // The first source refuses nulls; only the last one counts.
        const qint64 id = definicao(1, QStringLiteral("n"), QStringLiteral(";"),
                                    Fontes{{QStringLiteral("insert into marca (n) values (1)"), 0, {}, 2},
                                           {QStringLiteral("select 1 as a, null as b from rdb$database"), 0, {}, nulos}});
        // Under Informar and Não permitir, the null warning is followed by an offer to view the
        // log, answered No.
        if (!mensagem.isEmpty()) {
            banco.dialogos().espera(Botao::Ok, mensagem);
            banco.dialogos().espera(Botao::Nao, QStringLiteral("Gostaria de visualizar o LOG de erros?"));
        }
        MotorExportacao motor;
        motor.verificaAcesso = false;
        // Informar counts as a failure even though the file is written.
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), falhas);
        QCOMPARE(QFile::exists(pasta.filePath(QStringLiteral("n.txt"))), arquivo);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), arquivo ? 1 : 0);
        QCOMPARE(marcas(), arquivo ? 1 : 0);
        if (arquivo)
            QCOMPARE(le(pasta.filePath(QStringLiteral("n.txt"))), QByteArray("1; \r\n"));
        QCOMPARE(motor.log().isEmpty(), nulos == 0);
        if (nulos > 0) {
            // Entry 0 names the file and, in brackets, the definition description; entry 2 names
            // the column; entry 3 lists every column with its value.
            QCOMPARE(motor.log().value(0), QStringLiteral("Arquivo: n [Vendas]"));
            QCOMPARE(motor.log().value(2), QStringLiteral("O campo \"B\" retornou valor nulo ou inválido!\r\n"));
            QCOMPARE(motor.log().value(3), QStringLiteral("Detalhes:\r\n\r\nA = 1\r\nB = \r\n"));
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // No rows: the warning and an empty file; the log keeps the entries unless nulls are allowed.
    void arquivoVazio_data() {
        QTest::addColumn<int>("nulos");
        QTest::newRow("Permitir") << 0;
        QTest::newRow("Informar") << 1;
    }

    void arquivoVazio() {
        QFETCH(int, nulos);
        BancoTeste banco;
        QTemporaryDir pasta;
        const qint64 id = definicao(1, QStringLiteral("v"), QStringLiteral(";"),
                                    Fontes{{QStringLiteral("select 1 from rdb$database where 1=0"), 0, {}, nulos}});
        // The warning names the file and, in brackets, the definition.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("ATENÇÃO: não foram encontrados dados para gerar o arquivo \"v [Vendas]\"!"));
        if (nulos > 0)
            banco.dialogos().espera(Botao::Nao, QStringLiteral("LOG de erros"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        // An empty result still counts as success.
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 0);
        // The empty file is still written; a missing one would read as "<ausente>".
        QCOMPARE(le(pasta.filePath(QStringLiteral("v.txt"))), QByteArray());
        // value(1) is empty when the log is empty, which is the Permitir case.
        QCOMPARE(motor.log().value(1), nulos > 0 ? QStringLiteral("Arquivo vazio! Verifique a possibilidade de erro!") : QString());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A cancelled period prompt stops the run: no file, statements rolled back, counted as failed.
    void periodoCancelado() {
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir pasta;
        const qint64 id = definicao(1, QStringLiteral("c"), QStringLiteral(";"),
                                    Fontes{{QStringLiteral("insert into marca (n) values (1)")},
                                           {QStringLiteral("select id from mestre where id < <DATA INICIAL>")}});
        // No period means the prompt was cancelled.
        banco.dialogos().esperaPeriodo(std::nullopt);
        MotorExportacao motor;
        motor.verificaAcesso = false;
        // The cancelled definition counts as one failure, and cancelado() reports why.
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 1);
        QVERIFY(motor.cancelado());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(marcas(), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A source the database refuses stops that definition: no file, its statements rolled back, the
    // error in the log; the next definition of the group still runs.
    void erroDeBanco() {
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir pasta;
        const qint64 a = definicao(1, QStringLiteral("a"), QStringLiteral(";"),
                                   Fontes{{QStringLiteral("insert into marca (n) values (1)")}, {QStringLiteral("select nada from mestre")}},
                                   QStringLiteral("A"));
        const qint64 b = definicao(1, QStringLiteral("b"), QStringLiteral(";"), Fontes{{QStringLiteral("select 2 from rdb$database")}},
                                   QStringLiteral("B"));
        const qint64 g = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values ('G', ?) returning id"),
                                    {sessao().modulo}).toLongLong();
        for (qint64 e : {a, b})
            Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {g, e});
        // The failure dialog and then the log question come once for the group run.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve uma falha no sistema! Um arquivo de log foi gerado."));
        banco.dialogos().espera(Botao::Nao, QStringLiteral("LOG de erros"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        // true makes g a group id, not a definition id.
        QCOMPARE(motor.ExecutaExportacao(true, g, pasta.path()), 1);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.txt")});
        QCOMPARE(marcas(), 0);
        // The log carries the database error, which names the column in capitals.
        QVERIFY2(motor.log().join(QLatin1Char('\n')).contains(QStringLiteral("NADA")), qPrintable(motor.log().join(QLatin1Char('\n'))));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Twenty-one sources cannot be written as TXT or CSV.
    void maisDeVinteFontes() {
        BancoTeste banco;
        QTemporaryDir pasta;
        Fontes fontes;
        for (int i = 0; i < 21; ++i)
            fontes.append({QStringLiteral("select %1 from rdb$database").arg(i)});
        const qint64 id = definicao(2, QStringLiteral("m"), QStringLiteral(";"), fontes);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("no máximo 20"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 1);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A relation naming a column the source lacks is the filter error, and the export fails.
    void relacaoInvalida() {
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir pasta;
        const qint64 id = definicao(1, QStringLiteral("r"), QStringLiteral(";"),
                                    Fontes{{QStringLiteral("select id from mestre")}, {QStringLiteral("select idm from linhas"), 1, "NADA=ID"}});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao filtrar as informações de \"Vendas\"!"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Without the right nothing runs.
    void semDireito() {
        BancoTeste banco;
        QTemporaryDir pasta;
        const qint64 id = definicao(1, QStringLiteral("s"), QStringLiteral(";"), Fontes{{QStringLiteral("select 1 from rdb$database")}});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a esta função!"));
        // With verificaAcesso left at its default, the run is refused with kRecusada and no file
        // is written.
        MotorExportacao motor;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), MotorExportacao::kRecusada);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The data packet: the bytes the packet writer gives for the same table, read back equal.
    void pacoteXml() {
        BancoTeste banco;
        preparaTabelas();
        Sql::executa(QStringLiteral("insert into mestre values (3, null)"));
        QTemporaryDir pasta;
        // An XML definition without a file name writes one file per source, named after the
        // source's description; the slash in the definition's description plays no part.
        const qint64 id = definicao(0, QString(), QString(),
                                    Fontes{{QStringLiteral("select id, nome, cast(12.50 as numeric(15,2)) as valor, "
                                                           "cast('2010-03-01' as date) as dia from mestre order by id")}},
                                    QStringLiteral("Vendas/2010"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 0);
        const QString caminho = pasta.filePath(QStringLiteral("Fonte 1.xml"));
        const QByteArray bytes = le(caminho);
        const PacoteDados p = PacoteDados::le(bytes);
        // Rewriting the parsed packet gives the same bytes, so writer and reader agree.
        QCOMPARE(PacoteXml::grava(p), bytes);
        QCOMPARE(p.linhas.size(), 3);
        QCOMPARE(p.valor(p.linhas[0], QStringLiteral("NOME")).toString(), QStringLiteral("M1"));
        // A null NOME reads back as an invalid variant.
        QVERIFY(!p.valor(p.linhas[2], QStringLiteral("NOME")).isValid());
        QCOMPARE(p.valor(p.linhas[0], QStringLiteral("DIA")).toDate(), QDate(2010, 3, 1));
        // The null attribute is left out; the numeric keeps two decimals with a dot, and the date
        // is written as yyyymmdd.
        QVERIFY(bytes.contains("<ROW ID=\"3\" VALOR=\"12.50\" DIA=\"20100301\"/>"));
    }

    // The plain XML parses whatever the names and values hold.
    void xmlSimples() {
        BancoTeste banco;
        QTemporaryDir pasta;
        // Type 3 is the plain XML writer; the column named "1 x" must become a valid element name.
        const qint64 id = definicao(3, QString(), QString(),
                                    Fontes{{QStringLiteral("select 'a&b<c>' || ascii_char(1) || ascii_char(13) || ascii_char(10) || 'ç' as \"1 x\", "
                                                           "null as n from rdb$database")}},
                                    QStringLiteral("Simples"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 0);
        const QByteArray bytes = le(pasta.filePath(QStringLiteral("Fonte 1.xml")));
        // Special characters are escaped, the control characters and line break leave a single
        // blank, the text is UTF-8, the null column is an empty N element, and lines end with CR
        // LF under two-space indents.
        QCOMPARE(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rows>\r\n  <row>\r\n"
                                   "    <_1_x>a&amp;b&lt;c&gt; \xc3\xa7</_1_x>\r\n    <N></N>\r\n  </row>\r\n</rows>\r\n"));
        QXmlStreamReader x(bytes);
        while (!x.atEnd())
            x.readNext();
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
    }

    // Two columns of one name (a join): both XML files parse, and each column keeps its own values.
    void nomesRepetidosXml_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("pacote") << 0;
        QTest::newRow("simples") << 3;
    }
    void nomesRepetidosXml() {
        QFETCH(int, tipo);
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir pasta;
        const qint64 id = definicao(tipo, QString(), QString(),
                                    Fontes{{QStringLiteral("select m.id, l.idm as id from mestre m join linhas l on l.idm = m.id + 1")}});
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 0);
        const QByteArray bytes = le(pasta.filePath(QStringLiteral("Fonte 1.xml")));
        QStringList nomes, textos;
        if (tipo == 0) {
            const PacoteDados p = PacoteDados::le(bytes);
            QCOMPARE(PacoteXml::grava(p), bytes);
            QCOMPARE(p.linhas.size(), 1);
            for (qsizetype c = 0; c < p.campos.size(); ++c) {
                nomes << p.campos[c].nome;
                textos << p.linhas[0].valores[c].toString();
            }
        } else {
            QXmlStreamReader x(bytes);
            while (!x.atEnd())
                if (x.readNext() == QXmlStreamReader::StartElement && x.name() != QLatin1String("rows") && x.name() != QLatin1String("row")) {
                    nomes << x.name().toString();
                    textos << x.readElementText();
                }
            QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        }
        QCOMPARE(nomes, (QStringList{"ID", "ID"}));
        QCOMPARE(textos, (QStringList{"1", "2"}));
    }

    // An XML definition's UPDATE source fails the export and leaves no file, its other sources included.
    void updateEmXml() {
        BancoTeste banco;
        preparaTabelas();
        QTemporaryDir pasta;
        const qint64 id = definicao(0, QString(), QString(),
                                    Fontes{{QStringLiteral("select id from mestre")}, {QStringLiteral("update mestre set nome='Z'")}});
        // The only dialog is the log question; no failure dialog appears here.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("LOG de erros"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(false, id, pasta.path()), 1);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
        // The update was undone, so M1 is still stored.
        QCOMPARE(Sql::valor(QStringLiteral("select nome from mestre where id=1")).toString(), QStringLiteral("M1"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A group runs its members in description order and counts each failure.
    void grupo() {
        BancoTeste banco;
        QTemporaryDir pasta;
        const qint64 a = definicao(1, QStringLiteral("a"), QStringLiteral(";"), Fontes{{QStringLiteral("select 1 from rdb$database")}},
                                   QStringLiteral("A"));
        const qint64 b = definicao(1, QStringLiteral("../b"), QStringLiteral(";"), Fontes{{QStringLiteral("select 2 from rdb$database")}},
                                   QStringLiteral("B"));
        const qint64 g = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values ('G', ?) returning id"),
                                    {sessao().modulo}).toLongLong();
        // b is added to the group first, yet the members run by description, A before B.
        Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {g, b});
        Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {g, a});
        // B's name leaves the folder and is refused; A still runs.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("aponta para fora da pasta escolhida"));
        MotorExportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaExportacao(true, g, pasta.path()), 1);
        // arquivos() lists the full path of each file written, here only A's.
        QCOMPARE(motor.arquivos(), QStringList{pasta.filePath(QStringLiteral("a.txt"))});
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteMotorExportacao)
#include "TesteMotorExportacao.moc"
