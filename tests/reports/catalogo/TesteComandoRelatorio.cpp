/*
 * Runs the built program as a child process against a test database and checks its report
 * commands. "report" writes one stored report to a PDF, text, xlsx or HTML file, and "reports"
 * lists the catalogue. Each test prepares rows and reports in this process, calls TDM::reinicia,
 * then reads the exit code, console text and output file. Exit code 0 means the file was written
 * and 1 means the run failed, for example on an unanswered prompt, a missing report or a full
 * disk. Exit code 2 means the arguments themselves were rejected.
 */
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "DiscoCheio.h"
#include "RelatorioBanco.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

using Saida = SaidaPrograma;

// The program itself, without a display, on the test's folder and database.
Saida roda(const QString& casa, const QStringList& args, const QString& comando = QStringLiteral("report")) {
    // The command word comes first, then its arguments; casa is the folder the program works in.
    return RodaPrograma(QStringList{comando} + args, casa);
}

} // namespace

// `colmeia report ID --pdf FILE`: stored reports printed to files, prompts answered by options.
class TesteComandoRelatorio : public QObject {
    Q_OBJECT
private slots:
    // Every test here runs the built program named by COLMEIA_BIN; without it the whole class is
    // skipped.
    void initTestCase() {
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void relatorios() {
        BancoTeste banco;
        const QString casa = banco.pasta();
        // The name and CNPJ are checked later on the first page of the printed report.
        DefineInstituicao(QStringLiteral("Sindicato Rural"), QStringLiteral("11.222.333/0001-81"));
        Sql::executa(
            QStringLiteral("create table teste_socios (id integer, nome varchar(40), entrada date)"));
        const QList<QVariantList> socios{{1, QStringLiteral("Ana Lima"), QDate(2024, 1, 10)},
                                         {2, QStringLiteral("Bruno Lima"), QDate(2024, 2, 10)},
                                         {3, QStringLiteral("Carla Lima"), QDate(2024, 3, 10)},
                                         {4, QStringLiteral("Davi Souza"), QDate(2024, 3, 20)},
                                         {5, QStringLiteral("Elisa Lima"), QDate(2024, 6, 1)}};
        for (const QVariantList& s : socios)
            Sql::executa(QStringLiteral("insert into teste_socios values (?, ?, ?)"), s);
        // The SQL holds four prompts: the period bounds, a free "Sobrenome" answer and the current
        // person. The layout prints only NOME in a detail band, and the last argument stores the
        // header flag as true.
        const auto d = RelatorioBanco::cria(
            "Entradas",
            "select id, nome from teste_socios where entrada between <DATA INICIAL> and <DATA FINAL> "
            "and nome like '%<[Sobrenome]>%' and id <> <IDPESSOA> order by id",
            "RLReport1 0\nDet 1\n  7 = btDetail\nNome 7 Det\n  10 = NOME\n", "MenuPessoas", "", true);
        // A report already present in a new database, with no prompts. The count of access kinds
        // is the total its last page must show.
        const qint64 acessos =
            Sql::valor(QStringLiteral("select id from relatorios where titulo='Tipos de acesso do sistema'"))
                .toLongLong();
        const int tipos = Sql::valor(QStringLiteral("select count(*) from tipo_nivel_acesso")).toInt();
        // The program opens the database itself.
        TDM::reinicia();

        // The report of a new installation, with no prompt.
        const QString pdf = casa + QStringLiteral("acessos.pdf");
        Saida s = roda(casa, {QString::number(acessos), QStringLiteral("--pdf"), pdf});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QStringLiteral("gravado em ") + pdf), qPrintable(s.texto));
        QStringList paginas = TextoPdfArquivo(pdf);
        QVERIFY(!paginas.isEmpty());
        QVERIFY(paginas.first().contains(QStringLiteral("Tipos de acesso do sistema")));
        QVERIFY(paginas.first().contains(QStringLiteral("11.222.333/0001-81")));
        // The footer counts pages, so with two pages it reads "Página 2 de 2".
        QVERIFY(paginas.last().contains(QStringLiteral("Total de tipos de acesso: %1").arg(tipos)));
        QVERIFY(paginas.last().contains(QStringLiteral("Página %1 de %1").arg(paginas.size())));

        // Prompts left unanswered fail the run and are named; nothing is written.
        const QString saida = casa + QStringLiteral("entradas.pdf");
        const QStringList base{QString::number(d.id), QStringLiteral("--pdf"), saida};
        // Prompts are reported one at a time. With no options the period is named, and once the
        // period is given the free answer is named.
        s = roda(casa, base);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(
                     QStringLiteral("Pergunta sem resposta: Período (use --periodo dd/mm/aaaa dd/mm/aaaa)")),
                 qPrintable(s.texto));
        s = roda(casa, base + QStringList{"--periodo", "01/02/2024", "31/03/2024"});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(QStringLiteral(
                     "Pergunta sem resposta: \"Sobrenome\" (use --resposta \"Sobrenome=valor\")")),
                 qPrintable(s.texto));
        // Neither failed run leaves the output file behind.
        QVERIFY(!QFile::exists(saida));

        // All answered: the period, the free answer (by its text, any case) and the current person.
        s = roda(casa, base + QStringList{"--periodo", "01/02/2024", "31/03/2024", "--resposta",
                                          "sobrenome=Lima", "--IDPESSOA", "3"});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        const QString texto = TextoPdfArquivo(saida).join(QLatin1Char('\n'));
        QVERIFY2(texto.contains(QStringLiteral("Bruno Lima")), qPrintable(texto));
        for (const char* fora : {"Ana Lima", "Carla Lima", "Davi Souza", "Elisa Lima"})
            QVERIFY2(!texto.contains(QString::fromLatin1(fora)), fora);

        // The other outputs.
        const QString txt = casa + QStringLiteral("entradas.txt");
        // The whole year with surname Lima and person 0, which excludes no id, leaves Ana, Bruno,
        // Carla and Elisa.
        s = roda(casa, {QString::number(d.id), "--txt", txt, "--periodo", "01/01/2024", "31/12/2024",
                        "--resposta", "Sobrenome=Lima", "--IDPESSOA", "0"});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QFile f(txt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The text output is read as Latin-1.
        const QString linhas = QString::fromLatin1(f.readAll());
        for (const char* nome : {"Ana Lima", "Bruno Lima", "Carla Lima", "Elisa Lima"})
            QVERIFY2(linhas.contains(QString::fromLatin1(nome)), nome);
        QVERIFY(!linhas.contains(QLatin1String("Davi")));
        // For xlsx and HTML only a size above 1000 bytes is checked. The file extension is the
        // option without its dashes.
        for (const QString& opcao : {QStringLiteral("--xlsx"), QStringLiteral("--html")}) {
            const QString arquivo = casa + QStringLiteral("acessos.") + opcao.mid(2);
            s = roda(casa, {QString::number(acessos), opcao, arquivo});
            QVERIFY2(s.codigo == 0, qPrintable(s.texto));
            QVERIFY(QFileInfo(arquivo).size() > 1000);
        }
    }

    // Values that reach the report's SQL from the options: one that cannot stand where the SQL puts it
    // stops the run, naming its prompt; one inside quotes stays a value.
    void valoresNaConsulta_data() {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("nomes");   // rows printed; the run fails when empty
        // Numero=2 selects id 2, so only Bruno prints.
        QTest::newRow("resposta honesta") << QStringList{"--resposta", "Numero=2"} << "gravado em"
                                          << QStringList{"Bruno"};
        // An unquoted answer that is more than a single value stops the run with code 1, names
        // "Numero" and writes no file.
        QTest::newRow("resposta hostil") << QStringList{"--resposta", "Numero=1 or 1=1"} << "\"Numero\""
                                         << QStringList{};
        // Inside the quotes the whole text is compared as one name. It matches nobody and id 9
        // matches nothing, so the file is written with neither name in it.
        QTest::newRow("valref hostil entre aspas")
            << QStringList{"--resposta", "Numero=9", "--VALREF", "x' OR '1'='1"} << "gravado em" << QStringList{};
        // "Ana" matches by name while id 9 matches nothing.
        QTest::newRow("valref honesto") << QStringList{"--resposta", "Numero=9", "--VALREF", "Ana"} << "gravado em"
                                        << QStringList{"Ana"};
    }
    void valoresNaConsulta() {
        QFETCH(QStringList, opcoes);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, nomes);
        BancoTeste banco;
        const QString casa = banco.pasta();
        Sql::executa(QStringLiteral("create table teste_nomes (id integer, nome varchar(40))"));
        for (const QVariantList& n : QList<QVariantList>{{1, QStringLiteral("Ana")}, {2, QStringLiteral("Bruno")}})
            Sql::executa(QStringLiteral("insert into teste_nomes values (?, ?)"), n);
        // The SQL has one unquoted answer and one quoted context value, the two places the rows
        // above test.
        const auto d = RelatorioBanco::cria(
            "Nomes", "select nome from teste_nomes where id = <[Numero]> or nome = '<VALREF>' order by id",
            "RLReport1 0\nDet 1\n  7 = btDetail\nNome 7 Det\n  10 = NOME\n");
        TDM::reinicia();
        const QString txt = casa + QStringLiteral("nomes.txt");
        const Saida s = roda(casa, QStringList{QString::number(d.id), "--txt", txt} + opcoes);
        QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));
        // Only rows expecting "gravado em" succeed: they must exit 0 and leave the file, while the
        // rest exit 1 and leave none.
        const bool escrito = mensagem == QLatin1String("gravado em");
        QCOMPARE(s.codigo, escrito ? 0 : 1);
        QCOMPARE(QFile::exists(txt), escrito);
        if (!escrito)
            return;
        QFile f(txt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString linhas = QString::fromLatin1(f.readAll());
        // Each name must appear exactly when the row lists it.
        for (const char* nome : {"Ana", "Bruno"})
            QCOMPARE(linhas.contains(QLatin1String(nome)), nomes.contains(QLatin1String(nome)));
    }

    // `colmeia reports`: id, title and menu of each stored report, in columns.
    void lista() {
        BancoTeste banco;
        const QString casa = banco.pasta();
        const QString sql = QStringLiteral("select 1 from rdb$database");
        const QString layout = QStringLiteral("RLReport1 0\n");
        // One report with menu and submenu, expected as "MenuPessoas > Cadastros", and one with
        // neither, expected with an empty menu column.
        const qint64 socios = RelatorioBanco::cria("Sócios por cidade", sql, layout, "MenuPessoas", "Cadastros").id;
        const qint64 avulso = RelatorioBanco::cria("Avulso", sql, layout).id;
        QList<QStringList> esperados{{QString::number(socios), QStringLiteral("Sócios por cidade"),
                                      QStringLiteral("MenuPessoas > Cadastros")},
                                     {QString::number(avulso), QStringLiteral("Avulso"), QString()}};
        {
            // Every other stored report is expected too, with its menu joined to the submenu by "
            // > " when the submenu is not empty.
            QSqlQuery q = Sql::executa(
                QStringLiteral("select id, titulo, menu || iif(submenu = '', '', ' > ' || submenu) from relatorios "
                               "where id not in (?, ?)"),
                {socios, avulso});
            while (q.next())
                esperados.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        }
        // The database must already hold reports besides the two created here.
        QVERIFY(esperados.size() > 2);
        TDM::reinicia();

        const Saida s = roda(casa, {}, QStringLiteral("reports"));
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One header line plus one line per report; blank lines are ignored.
        QCOMPARE(linhas.size(), esperados.size() + 1);
        // Column starts are taken from the header. The id sits left of the title, and the menu
        // runs to the end of the line.
        const qsizetype titulo = linhas[0].indexOf(QStringLiteral("Título"));
        const qsizetype menu = linhas[0].indexOf(QStringLiteral("Menu"));
        QVERIFY(titulo > 0 && menu > titulo);
        for (const QStringList& e : esperados) {
            // Rows are found by their title at the title column, so their order is not checked.
            const auto it = std::find_if(linhas.cbegin(), linhas.cend(),
                                         [&](const QString& l) { return l.mid(titulo).startsWith(e[1]); });
            QVERIFY2(it != linhas.cend(), qPrintable(e[1]));
            QCOMPARE(it->left(titulo).trimmed(), e[0]);
            QCOMPARE(it->mid(menu), e[2]);
        }
        // An extra argument to "reports" is a usage error, code 2.
        QCOMPARE(roda(casa, {QStringLiteral("sobra")}, QStringLiteral("reports")).codigo, 2);
    }

    void semEspaco_data() {
        QTest::addColumn<QString>("saida");
        for (const char* s : {"pdf", "xlsx", "html", "txt"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    // A full disk fails the run with a non-zero code and says so; no partial file is left.
    void semEspaco() {
        QFETCH(QString, saida);
        // Needs a mounted scratch filesystem (a tmpfs, per the skip message), which is filled
        // before the program runs.
        DiscoCheio disco;
        if (!disco.montado())
            QSKIP("montar um tmpfs exige permissão de administrador");
        disco.enche();
        BancoTeste banco;
        const QString casa = banco.pasta();
        const qint64 acessos =
            Sql::valor(QStringLiteral("select id from relatorios where titulo='Tipos de acesso do sistema'")).toLongLong();
        TDM::reinicia();
        // Each output kind is written onto the full filesystem. The run must exit 1 with its
        // message, and arquivos() must list nothing left behind.
        const Saida s = roda(casa, {QString::number(acessos), QStringLiteral("--") + saida,
                                    disco.caminho(QStringLiteral("acessos.") + saida)});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(QStringLiteral("Não foi possível gravar o arquivo")), qPrintable(s.texto));
        QCOMPARE(disco.arquivos(), QStringList());
    }

    void erros_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        // Code 2 rows are argument errors: missing id or output, two outputs, a bad date, an
        // inverted period and an unknown context option.
        QTest::newRow("sem id") << QStringList{"--pdf", "x.pdf"} << 2 << "Informe o número do relatório.";
        QTest::newRow("sem saida") << QStringList{"2"} << 2 << "Informe a saída";
        QTest::newRow("duas saidas") << QStringList{"2", "--pdf", "a.pdf", "--txt", "a.txt"} << 2
                                     << "uma única saída";
        QTest::newRow("data invalida")
            << QStringList{"2", "--pdf", "a.pdf", "--data", "31/02/2024"} << 2 << "Data inválida";
        QTest::newRow("periodo invertido")
            << QStringList{"2", "--pdf", "a.pdf", "--periodo", "02/01/2024", "01/01/2024"} << 2
            << "Período inválido";
        QTest::newRow("contexto desconhecido")
            << QStringList{"2", "--pdf", "a.pdf", "--IDNADA", "1"} << 2 << "--IDNADA";
        // Code 1 rows pass the argument checks but find no report. 2147483647, the largest signed
        // 32-bit value, is still accepted as an id.
        QTest::newRow("inexistente") << QStringList{"999999", "--pdf", "a.pdf"} << 1
                                     << "Relatório 999999 não encontrado.";
        QTest::newRow("maior id aceito") << QStringList{"2147483647", "--pdf", "a.pdf"} << 1
                                         << "Relatório 2147483647 não encontrado.";
    }
    void erros() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const QString casa = banco.pasta();
        TDM::reinicia();
        const Saida s = roda(casa, args);
        QCOMPARE(s.codigo, codigo);
        // Messages are matched as substrings of the program's console text.
        QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));
    }
};

COLMEIA_TESTE(TesteComandoRelatorio)
#include "TesteComandoRelatorio.moc"
