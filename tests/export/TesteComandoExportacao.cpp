/*
 * Runs the built program's export command as a separate process against a test database that holds
 * three export definitions and one group. It then checks the exit code, the output text and the
 * files left in the destination folder. Each data row gives the arguments, with <pasta> standing
 * for the destination, the expected code, the sorted file names and a text the output must
 * contain.
 */
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

using Saida = SaidaPrograma;

// The program itself, without a display, on the test's folder and database.
Saida roda(const QString& casa, const QStringList& args) {
    // The export subcommand goes before the row's arguments, and the process runs with casa as its
    // folder.
    return RodaPrograma(QStringList{QStringLiteral("export")} + args, casa);
}

// Inserts a definition with a single field item named F and returns its id; the file name may hold
// a date placeholder, and nulos is stored on that item.
qint64 definicao(const QString& descricao, const QString& nome, const QString& sql, int nulos = 0) {
    const qint64 id = Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                                "values (?, 1, ?, ';', ?) returning id"), {descricao, nome, sessao().modulo}).toLongLong();
    Sql::executa(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, idmestre, nulos) values (?, 1, 'F', ?, 0, ?)"),
                 {id, sql, nulos});
    return id;
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    // A missing file reads as "<ausente>", so a failed comparison shows that instead of an empty
    // array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

} // namespace

// `colmeia export ID|NOME PASTA [--group]`: definitions and groups run into a folder, prompts answered by options.
class TesteComandoExportacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Without the program's path there is nothing to run, so the whole case is skipped.
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void execucoes_data() {
        QTest::addColumn<QStringList>("args");     // "<pasta>" stands for the destination
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("id") << QStringList{"1", "<pasta>"} << 0 << QStringList{"um.txt"} << "Gravado: ";
        QTest::newRow("descrição") << QStringList{"Período D'Avila", "<pasta>", "--periodo", "01/03/2010", "31/03/2010"} << 0
                                   << QStringList{"dois 20100301.txt"} << "Gravado: ";
        QTest::newRow("grupo pela descrição") << QStringList{"G", "<pasta>", "--group", "--periodo", "01/03/2010", "31/03/2010"} << 0
                                              << QStringList{"dois 20100301.txt", "um.txt"} << "Gravado: ";
        QTest::newRow("período sem resposta") << QStringList{"Período D'Avila", "<pasta>"} << 1 << QStringList{}
                                              << "Pergunta sem resposta: Período (use --periodo dd/mm/aaaa dd/mm/aaaa)";
        QTest::newRow("nome desconhecido") << QStringList{"Nenhuma", "<pasta>"} << 1 << QStringList{}
                                           << "Exportação não encontrada: Nenhuma";
        // Even this refused run leaves an error log in the folder.
        QTest::newRow("nulos recusados") << QStringList{"Nulos", "<pasta>"} << 1 << QStringList{"log_erros_exportacao.txt"}
                                         << "O campo \"B\" retornou valor nulo ou inválido!";
        // In these rows, usage errors exit with 2 and failures of the export itself with 1.
        QTest::newRow("sem pasta") << QStringList{"1"} << 2 << QStringList{} << "uso: colmeia export";
        QTest::newRow("opção desconhecida") << QStringList{"1", "<pasta>", "--xyz"} << 2 << QStringList{} << "Opção desconhecida: --xyz";
    }

    void execucoes() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QStringList, arquivos);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const QString casa = banco.pasta();
        const qint64 um = definicao(QStringLiteral("Um"), QStringLiteral("um"), QStringLiteral("select 1 from rdb$database"));
        // The "id" row exports by the number 1, so the first definition must get that id.
        QCOMPARE(um, 1);
        const qint64 dois = definicao(QStringLiteral("Período D'Avila"), QStringLiteral("dois<DATA INICIAL yyyymmdd>"),
                                      QStringLiteral("select 2 from rdb$database where current_date >= <DATA INICIAL>"));
        definicao(QStringLiteral("Nulos"), QStringLiteral("nulos"), QStringLiteral("select 1 as a, null as b from rdb$database"), 2);
        const qint64 g = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values ('G', ?) returning id"),
                                    {sessao().modulo}).toLongLong();
        // Group G holds both definitions, so its run writes both of their files.
        for (qint64 e : {dois, um})
            Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {g, e});
        TDM::reinicia();

        const QString pasta = casa + QStringLiteral("saida");
        // replaceInStrings changes args in place, putting the real folder wherever <pasta>
        // appears.
        const Saida s = roda(casa, args.replaceInStrings(QStringLiteral("<pasta>"), pasta));
        QVERIFY2(s.codigo == codigo, qPrintable(s.texto));
        QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));
        QStringList gravados = QDir(pasta).entryList(QDir::Files);
        // entryList is called without a sort flag, so the names are sorted here to compare them in
        // a fixed order.
        gravados.sort();
        QCOMPARE(gravados, arquivos);
        if (arquivos.contains(QStringLiteral("um.txt")))
            QCOMPARE(le(pasta + QStringLiteral("/um.txt")), QByteArray("1\r\n"));
    }
};

COLMEIA_TESTE(TesteComandoExportacao)
#include "TesteComandoExportacao.moc"
