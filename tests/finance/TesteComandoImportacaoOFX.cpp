/*
 * Runs the built program's ofx-import command as a child process against a fresh test database.
 * Each run is checked for its exit code, a fragment of its output and how many movements the
 * account holds afterwards. Each data row gives arguments with placeholders. execucoes seeds a
 * bank plus an active and an inactive bank account, writes the OFX fixtures into the test folder
 * and swaps the placeholders for real paths and ids. It then runs the command, first running an
 * extra import for the repeat row.
 */
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QFile>
#include <QTest>

// `colmeia ofx-import ARQUIVO --conta ID [--simular]`, run as the program itself.
class TesteComandoImportacaoOFX : public QObject {
    Q_OBJECT

    static QByteArray extrato(const QByteArray& conta) {
        // Minimal statement with one debit and one credit carrying FITIDs A1 and A2, so a first
        // import reports 2 and a repeat finds both existing; the account number comes from the
        // argument, so the same text serves as both the matching and the foreign statement.
        return "OFXHEADER:100\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>1<ACCTID>" + conta
               + "</BANKACCTFROM><BANKTRANLIST>"
                 "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-10.50<FITID>A1<MEMO>Tarifa</STMTTRN>"
                 "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240106<TRNAMT>100<FITID>A2<MEMO>Depósito</STMTTRN>"
                 "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    }

private slots:
    void initTestCase() {
        // The command runs as a separate executable, so without this variable every row is skipped
        // rather than failed.
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void execucoes_data() {
        // "<de novo>" is a marker, not an argument: execucoes removes it and imports the same file
        // once before the measured run.
        QTest::addColumn<QStringList>("args");     // "<arquivo>", "<outra>", "<ruim>" and "<conta>" stand for the fixtures
        // Expected exit code: 0 on success, 1 when the file is refused, 2 for usage errors such as
        // a missing file or an unknown or inactive account.
        QTest::addColumn<int>("codigo");
        // Only needs to appear somewhere in the output, not match it whole.
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("gravados");         // movements of the account after the run

        QTest::newRow("importa") << QStringList{"<arquivo>", "--conta", "<conta>"} << 0
                                 << "Conta 3037198326: 2 importados, 0 já existentes" << 2;
        // The preceding import stored A1 and A2, so this run skips both and the count stays at 2.
        QTest::newRow("de novo") << QStringList{"<arquivo>", "--conta", "<conta>", "<de novo>"} << 0
                                 << "Conta 3037198326: 0 importados, 2 já existentes" << 2;
        // Prints the same tally as a real import but leaves the account with no movements.
        QTest::newRow("simular") << QStringList{"<arquivo>", "--simular", "--conta", "<conta>"} << 0
                                 << "Conta 3037198326: 2 importados, 0 já existentes\nSimulação: nada foi gravado." << 0;
        // A statement for account 999-1 given against the chosen account is refused with nothing
        // stored.
        QTest::newRow("outra conta") << QStringList{"<outra>", "--conta", "<conta>"} << 1
                                     << "Conta do movimento a ser importado: 999-1" << 0;
        QTest::newRow("arquivo ruim") << QStringList{"<ruim>", "--conta", "<conta>"} << 1
                                      << "Houve um erro ao processar o arquivo!\n\nLinha 1: o arquivo não é um arquivo OFX." << 0;
        // Without --conta the command lists active accounts as bank / agency / number and
        // description, here the single "Movimento" account.
        QTest::newRow("sem conta") << QStringList{"<arquivo>"} << 2 << "\tItaú / 0001-9 / 30371983-26\tMovimento" << 0;
        QTest::newRow("conta desconhecida") << QStringList{"<arquivo>", "--conta", "777"} << 2
                                            << "Conta bancária não encontrada: 777" << 0;
        // The status 0 account exists but is answered like an unknown one, with the list of active
        // accounts.
        QTest::newRow("conta removida") << QStringList{"<arquivo>", "--conta", "<removida>"} << 2
                                        << "Contas bancárias ativas (--conta ID):" << 0;
        QTest::newRow("sem arquivo") << QStringList{"--conta", "<conta>"} << 2 << "uso: colmeia ofx-import" << 0;
    }

    void execucoes() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(int, gravados);
        BancoTeste banco;
        const QString casa = banco.pasta();
        const qint64 idbanco = Sql::valor(QStringLiteral("insert into bancos (codigo, descricao) values (341, 'Itaú') returning id"))
                                   .toLongLong();
        // Both accounts share bank, agency and number and differ only by description and status.
        const auto conta = [&](const QString& descricao, int status) {
            return Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta, status) "
                                             "values (?, 1, ?, '0001-9', '30371983-26', ?) returning id"),
                              {idbanco, descricao, status})
                .toLongLong();
        };
        const qint64 id = conta(QStringLiteral("Movimento"), 1);
        const qint64 removida = conta(QStringLiteral("Antiga"), 0);
        const auto grava = [&](const QString& nome, const QByteArray& dados) {
            QFile f(casa + nome);
            // A partial write would leave a fixture the command misreads, so any failure aborts
            // the whole test run.
            if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
                qFatal("não foi possível gravar %s", qPrintable(f.fileName()));
            return casa + nome;
        };
        const QString arquivo = grava(QStringLiteral("extrato.ofx"), extrato("3037198326"));
        // removeAll returns how many markers were dropped, so deNovo is true only for the repeat
        // row and the marker never reaches the command line.
        const bool deNovo = args.removeAll(QStringLiteral("<de novo>")) > 0;
        // Every fixture file is written on every row, whether or not its placeholder occurs in
        // args.
        args.replaceInStrings(QStringLiteral("<arquivo>"), arquivo)
            .replaceInStrings(QStringLiteral("<outra>"), grava(QStringLiteral("outra.ofx"), extrato("999-1")))
            .replaceInStrings(QStringLiteral("<ruim>"), grava(QStringLiteral("ruim.ofx"), "texto"))
            .replaceInStrings(QStringLiteral("<conta>"), QString::number(id))
            .replaceInStrings(QStringLiteral("<removida>"), QString::number(removida));
        // Called after every fixture row is inserted and before the program starts.
        TDM::reinicia();

        if (deNovo) {
            const SaidaPrograma primeira = RodaPrograma({QStringLiteral("ofx-import"), arquivo, QStringLiteral("--conta"),
                                                         QString::number(id)},
                                                        casa);
            // The extra run must itself succeed, otherwise the repeat row would be measuring a
            // first import.
            QVERIFY2(primeira.codigo == 0, qPrintable(primeira.texto));
        }
        const SaidaPrograma s = RodaPrograma(QStringList{QStringLiteral("ofx-import")} + args, casa);
        QVERIFY2(s.codigo == codigo, qPrintable(s.texto));
        QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));

        dm().conecta();
        // Counts only the "Movimento" account's rows; refused and simulated runs must leave it at
        // 0.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from movimento_contas where idconta=?"), {id}).toInt(), gravados);
    }
};

COLMEIA_TESTE(TesteComandoImportacaoOFX)
#include "TesteComandoImportacaoOFX.moc"
