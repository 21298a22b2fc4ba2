/*
 * Runs the built program's cnab-return command on a return file generated from a billing scenario.
 * Each run is checked for its exit code, an output fragment and the resulting states of boletos
 * 101 and 102. Each row picks a fixture variant: "pago" settles both boletos and adds an
 * occurrence for nosso número 999, which has no boleto; "recusado" refuses 102; "cortado" drops
 * the file's last line. Rows that fail or only simulate expect "101:2 102:2", the state both
 * boletos have before the run.
 */
#include "BancoTeste.h"
#include "CenarioCobranca.h"
#include "ProgramaTeste.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QFile>
#include <QTest>

using namespace CenarioCobranca;

// `colmeia cnab-return ARQUIVO [--simular]`, run as the program itself, as cron runs it.
class TesteComandoRetornoCobranca : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void execucoes_data() {
        QTest::addColumn<QStringList>("args");     // "<arquivo>" stands for the fixture
        // Selects which occurrences execucoes writes into the return file.
        QTest::addColumn<QString>("arquivo");      // "pago", "recusado" or "cortado"
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("estados");

        QTest::newRow("paga") << QStringList{"<arquivo>"} << "pago" << 0
                              << "Linha 7\t12345670000000999\tSem boleto\t\tNenhum boleto com este nosso número\n"
                                 "Pagos: 2 - 125,00\nSem boleto correspondente: 1 - 30,00"
                              << "101:3 102:3";
        QTest::newRow("simular") << QStringList{"<arquivo>", "--simular"} << "pago" << 0
                                 << "Pagos: 2 - 125,00\nSem boleto correspondente: 1 - 30,00\nSimulação: nada foi gravado."
                                 << "101:2 102:2";
        // Exit code 1, yet 101 still changes state: its paid occurrence is kept while 102 is
        // refused, giving 50,00 paid and 75,00 refused.
        QTest::newRow("registro recusado pelo banco") << QStringList{"<arquivo>"} << "recusado" << 1
                                                      << "Pagos: 1 - 50,00\nRecusados pelo banco: 1 - 75,00" << "101:3 102:5";
        // The truncated file is refused as a whole, so neither boleto changes.
        QTest::newRow("arquivo truncado") << QStringList{"<arquivo>"} << "cortado" << 1
                                          << "Linha 10: o arquivo termina sem o trailer de arquivo: está incompleto."
                                          << "101:2 102:2";
        QTest::newRow("sem arquivo") << QStringList{"--simular"} << "pago" << 2 << "uso: colmeia cnab-return" << "101:2 102:2";
        QTest::newRow("arquivo inexistente") << QStringList{"/nao/existe.ret"} << "pago" << 1
                                             << "Não foi possível abrir o arquivo /nao/existe.ret." << "101:2 102:2";
    }

    void execucoes() {
        QFETCH(QStringList, args);
        QFETCH(QString, arquivo);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, estados);
        BancoTeste banco;
        const QString casa = banco.pasta();
        cedente();
        boleto(101, 5000);
        boleto(102, 7500);
        // The occurrence for 101 pays its full 5000 in every variant.
        QList<ArquivoCnab::Ocorrencia> o{{nosso(101), 6, 5000, 0, 0, 5000}};
        if (arquivo == QLatin1String("recusado"))
            o << ArquivoCnab::Ocorrencia{nosso(102), 3, 7500, 0, 0, 0, "00000000", "A1"};
        else
            o << ArquivoCnab::Ocorrencia{nosso(102), 6, 7500, 0, 0, 7500} << ArquivoCnab::Ocorrencia{nosso(999), 6, 3000, 0, 0, 3000};
        QList<QByteArray> linhas = ArquivoCnab::retorno(o);
        // Dropping the last generated line removes the file trailer, which the "arquivo truncado"
        // row expects to be reported.
        if (arquivo == QLatin1String("cortado"))
            linhas.removeLast();
        QFile f(casa + QStringLiteral("retorno.ret"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ArquivoCnab::junta(linhas));
        f.close();
        // Rows without the placeholder keep their own arguments, such as the nonexistent path.
        args.replaceInStrings(QStringLiteral("<arquivo>"), f.fileName());
        TDM::reinicia();

        const SaidaPrograma s = RodaPrograma(QStringList{QStringLiteral("cnab-return")} + args, casa);
        QVERIFY2(s.codigo == codigo, qPrintable(s.texto));
        QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));

        dm().conecta();
        QCOMPARE(CenarioCobranca::estados(), estados);
        // Whatever the outcome, CenarioPagamento::achadosCaixa must return an empty list.
        QCOMPARE(CenarioPagamento::achadosCaixa(), QStringList());
    }
};

COLMEIA_TESTE(TesteComandoRetornoCobranca)
#include "TesteComandoRetornoCobranca.moc"
