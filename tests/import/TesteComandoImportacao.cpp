/*
 * Runs the built program's import command as a child process against a fresh test database, then
 * checks the exit code, the output, the log folder and the rows left in a target table. Every data
 * row shares one setup, written before the program starts: the table, two CSV files, four stored
 * definitions and a group that runs three of them. The binary's path comes from COLMEIA_BIN, and
 * without it the whole case is skipped.
 */
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Stores a definition whose connection text is "8|||||" followed by the file path, the Csv form
// that DadosConexao writes, with idtipoinsersao fixed at 1, and returns the new id.
qint64 definicao(const QString& descricao, const QString& arquivo, const QString& insersao) {
    return Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, sqlinsersao, idtipoinsersao, modulo) "
                                     "values (?, ?, ?, 1, ?) returning id"),
                      {descricao, QStringLiteral("8|||||") + arquivo, insersao, sessao().modulo})
        .toLongLong();
}

// Truncate makes a rewritten file hold only the new bytes.
void escreve(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(dados);
}

} // namespace

// `colmeia import ID|NOME [--group] [--log PASTA]`: no login; exit 0 only when every row went in.
class TesteComandoImportacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void execucoes_data() {
        // "<log>" is replaced by the real log folder path just before the run.
        QTest::addColumn<QStringList>("args");     // "<log>" stands for the log folder
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("ids");      // rows of the target afterwards
        QTest::addColumn<bool>("log");             // a log file was written
        QTest::newRow("id") << QStringList{"1"} << 0 << QStringList{"2 registros foram importados, alterados ou excluídos."}
                            << QStringList{"1", "2"} << false;
        QTest::newRow("descrição com aspas") << QStringList{"D'Avila"} << 0 << QStringList{"2 registros foram importados"}
                                             << QStringList{"1", "2"} << false;
        // ruim.csv holds 5 and then "x": 5 goes in, the second record fails, the exit code is 1,
        // and one log file is written to the folder given with --log.
        QTest::newRow("linha com erro") << QStringList{"Ruim", "--log", "<log>"} << 1
                                        << QStringList{"Registro: 2", "Nem todos os registros foram importados.", "Log de erros: "}
                                        << QStringList{"5"} << true;
        QTest::newRow("arquivo faltando") << QStringList{"Faltando"} << 1
                                          << QStringList{"Arquivo de origem não encontrado: ", "sumiu.csv"} << QStringList{}
                                          << false;
        // The group runs Ruim, Faltando and Um in that order: 5 from Ruim, nothing from the
        // missing file, 1 and 2 from Um, so "3 registros" are imported yet the exit code is 1;
        // without --log no log file is written.
        QTest::newRow("grupo") << QStringList{"G", "--group"} << 1
                               << QStringList{"Registro: 2", "3 registros foram importados", "Arquivo de origem não encontrado"}
                               << QStringList{"1", "2", "5"} << false;
        QTest::newRow("desconhecida") << QStringList{"Nenhuma"} << 1 << QStringList{"Importação não encontrada: Nenhuma"}
                                      << QStringList{} << false;
        // With no argument the program exits with 2 and prints the usage line.
        QTest::newRow("sem argumento") << QStringList{} << 2 << QStringList{"uso: colmeia import"} << QStringList{} << false;
    }
    void execucoes() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, ids);
        QFETCH(bool, log);
        BancoTeste banco;
        const QString casa = banco.pasta();
        Sql::executa(QStringLiteral("create table alvo (id integer primary key)"));
        escreve(casa + QStringLiteral("bom.csv"), "ID\n1\n2\n");
        escreve(casa + QStringLiteral("ruim.csv"), "ID\n5\nx\n");
        const qint64 um = definicao(QStringLiteral("Um"), casa + QStringLiteral("bom.csv"), QStringLiteral("insert into alvo values (<ID>)"));
        // The first definition must get id 1, so that the "id" row's argument "1" names it.
        QCOMPARE(um, 1);
        definicao(QStringLiteral("D'Avila"), casa + QStringLiteral("bom.csv"), QStringLiteral("insert into alvo values (<ID>)"));
        const qint64 ruim = definicao(QStringLiteral("Ruim"), casa + QStringLiteral("ruim.csv"), QStringLiteral("insert into alvo values (<ID>)"));
        const qint64 faltando = definicao(QStringLiteral("Faltando"), casa + QStringLiteral("sumiu.csv"), QStringLiteral("insert into alvo values (<ID>)"));
        const qint64 g = Sql::valor(QStringLiteral("insert into grupo_importacao (descricao, modulo) values ('G', ?) returning id"),
                                    {sessao().modulo}).toLongLong();
        int ordem = 0;
        // ++ordem numbers the group's members 1, 2 and 3 in this order.
        for (qint64 e : {ruim, faltando, um})
            Sql::executa(QStringLiteral("insert into itens_grupo_importacao (idgrupo, idimportacao, ordem) values (?, ?, ?)"),
                         {g, e, ++ordem});
        // The application's connection is reset after the setup is written and before the program
        // runs; dm().conecta() reopens it afterwards to read alvo.
        TDM::reinicia();

        const QString pastaLog = casa + QStringLiteral("logs");
        // replaceInStrings changes args in place; "import" is put before the row's arguments, and
        // casa is passed to RodaPrograma as well.
        const SaidaPrograma s = RodaPrograma(QStringList{QStringLiteral("import")} + args.replaceInStrings(QStringLiteral("<log>"), pastaLog), casa);
        // The program's full output is printed if the exit code differs.
        QVERIFY2(s.codigo == codigo, qPrintable(s.texto));
        for (const QString& m : mensagens)
            QVERIFY2(s.texto.contains(m), qPrintable(s.texto));
        // Only files named Erros_importacao_*.txt count, and exactly one is expected when log is
        // true.
        const QStringList logs = QDir(pastaLog).entryList({QStringLiteral("Erros_importacao_*.txt")}, QDir::Files);
        QCOMPARE(logs.size(), log ? 1 : 0);

        dm().conecta();
        QStringList lidos;
        QSqlQuery q = Sql::executa(QStringLiteral("select id from alvo order by id"));
        while (q.next())
            lidos << q.value(0).toString();
        QCOMPARE(lidos, ids);
    }
};

COLMEIA_TESTE(TesteComandoImportacao)
#include "TesteComandoImportacao.moc"
