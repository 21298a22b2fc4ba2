/*
 * Runs ImportacaoOFX and ImportaArquivoOFX end to end against a fresh test database per test.
 * Static helpers build OFX SGML text in memory, create bank accounts through SQL, run an import
 * and read the account's movements and balance back as plain strings for QCOMPARE. Each test first
 * constructs a BancoTeste, and the helpers then go through Sql's default connection; duasEstacoes
 * instead opens two extra connections on two threads. The expectations cover which statement of a
 * file matches the selected account, recognising transactions booked before, that refusals leave
 * the account as it was, simulation, text conversion, concurrent imports and the menu flow with
 * its dialogs and access right.
 */
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Dinheiro.h"
#include "ImportaArquivoOFX.h"
#include "ImportacaoOFX.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <barrier>
#include <thread>

// Booking a bank's statement into an account: what is taken, what is recognised as booked before,
// and that a refused or failed import leaves the account as it was.
class TesteImportacaoOFX : public QObject {
    Q_OBJECT

    struct T {
        // One transaction of a generated statement, kept as the raw OFX text: data is YYYYMMDD and
        // valor may use a comma or a dot. memo has a default, so three-field initialisers still
        // get a description.
        QByteArray fitid, data, valor, memo = "Movimento";
    };

    // Builds one STMTRS block for bank 341 with the given ACCTID, with its leaves left unclosed as
    // in SGML. Several blocks can be concatenated and passed to arquivo to make a file with more
    // than one statement.
    static QByteArray extrato(const QByteArray& conta, const QList<T>& ts) {
        QByteArray s = "<STMTRS><CURDEF>BRL<BANKACCTFROM><BANKID>341<ACCTID>" + conta
                       + "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n";
        // Each tag gets its own line, so every transaction takes seven lines. The refusal messages
        // below quote line numbers that depend on this layout. Each date gets a fixed noon time
        // with a zone, and the date read back is still that calendar day.
        for (const T& t : ts)
            s += "<STMTTRN>\n<TRNTYPE>OTHER\n<DTPOSTED>" + t.data + "120000[-3:BRT]\n<TRNAMT>" + t.valor + "\n<FITID>"
                 + t.fitid + "\n<MEMO>" + t.memo + "\n</STMTTRN>\n";
        // The ledger balance is fixed at zero. The account balances checked below come only from
        // the imported amounts.
        return s + "</BANKTRANLIST><LEDGERBAL><BALAMT>0</LEDGERBAL></STMTRS>\n";
    }
    static QByteArray arquivo(const QByteArray& extratos) {
        return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS>\n" + extratos
               + "</STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n";
    }
    // The bank is upserted by its code, so calls with the same code share one bank row. Each call
    // inserts a new account under that bank and returns its id. Two accounts may therefore carry
    // the same number under different banks.
    static qint64 conta(const QString& numero, int codigoBanco = 341) {
        const qint64 banco = Sql::valor(QStringLiteral("update or insert into bancos (codigo, descricao) values (?, ?) "
                                                       "matching (codigo) returning id"),
                                        {codigoBanco, QStringLiteral("Banco %1").arg(codigoBanco)})
                                 .toLongLong();
        return Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                         "values (?, 1, ?, '0001-9', ?) returning id"),
                          {banco, QStringLiteral("Conta %1 %2").arg(numero).arg(codigoBanco), numero})
            .toLongLong();
    }
    // Reads the stored saldo column through Dinheiro, so tests compare two-decimal text such as
    // "789.50".
    static QString saldo(qint64 idconta) {
        return Dinheiro::deValor(Sql::valor(QStringLiteral("select saldo from contas_banco where id=?"), {idconta})).sql();
    }
    // "date type value fitid [description] status" of the account's movements, by id.
    static QStringList movimentos(qint64 idconta) {
        // Ordering by id keeps insertion order, so expected lists follow the file's transaction
        // order.
        QSqlQuery q = Sql::executa(QStringLiteral("select data, idtipo, valor, codigo, descricao, status, importado "
                                                  "from movimento_contas where idconta=? order by id"),
                                   {idconta});
        QStringList r;
        // Example: the imported fee -10.50 with FITID A1 reads "2024-01-05 2 10.50 A1 [Tarifa] 1",
        // a debit of type 2 with a positive value and status 1. " manual" is appended only when
        // importado is not 1.
        while (q.next())
            r << QStringLiteral("%1 %2 %3 %4 [%5] %6%7")
                     .arg(q.value(0).toDate().toString(Qt::ISODate), q.value(1).toString(),
                          Dinheiro::deValor(q.value(2)).sql(), Sql::texto(q.value(3)), Sql::texto(q.value(4)),
                          q.value(5).toString(), q.value(6).toInt() == 1 ? QString() : QStringLiteral(" manual"));
        return r;
    }
    // Flattens the result to one string: the summary on success, the message on refusal. One
    // QCOMPARE then checks either outcome. simular is passed straight to importaDados.
    static QString importa(qint64 idconta, const QByteArray& dados, bool simular = false) {
        const ImportacaoOFX::Resultado r = ImportacaoOFX(Sql::banco()).importaDados(idconta, dados, simular);
        return r.ok ? r.resumo() : r.mensagem;
    }

    // Mixes a dot decimal, a comma decimal and a whole number. Their sum, -10.50 + 1000.00 -
    // 200.00 = 789.50, is the balance many tests expect.
    const QList<T> tres{{"A1", "20240105", "-10.50", "Tarifa"}, {"A2", "20240106", "1000,00", "Depósito"},
                        {"A3", "20240107", "-200", "Cheque"}};

private slots:
    // Each row pairs the number stored on the account with the ACCTID in the file. The expected
    // summaries show the file's ACCTID echoed back trimmed, so " 1452687 x " becomes "1452687 x".
    // The rows accept hyphens, leading zeros, case and surrounding spaces as differences, but
    // refuse an extra trailing digit.
    void contaDoExtrato_data() {
        QTest::addColumn<QString>("numero");      // the account as the account screen stores it
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("resultado");

        const QList<T> uma{{"A1", "20240105", "5"}};
        QTest::newRow("sem pontuação no banco") << "30371983-26" << arquivo(extrato("3037198326", uma))
                                                << "Conta 3037198326: 1 importados, 0 já existentes";
        QTest::newRow("zeros à esquerda") << "3037198-3" << arquivo(extrato("0003037198-3", uma))
                                          << "Conta 0003037198-3: 1 importados, 0 já existentes";
        QTest::newRow("letras e espaços") << "1452687-X" << arquivo(extrato(" 1452687 x ", uma))
                                          << "Conta 1452687 x: 1 importados, 0 já existentes";
        // Only the matching statement is imported. uma + uma holds two transactions with the same
        // FITID, date and amount, and both are booked.
        QTest::newRow("só o extrato da conta")
            << "455000-5" << arquivo(extrato("655000-2", uma) + extrato("455000-5", uma + uma))
            << "Conta 455000-5: 2 importados, 0 já existentes";
        // When no statement matches, the message lists every ACCTID of the file, separated by
        // commas.
        QTest::newRow("outra conta")
            << "30371983-26" << arquivo(extrato("3037198327", uma) + extrato("12-3", uma))
            << "O número da conta selecionada está divergindo da conta relacionada ao movimento a ser importado!\n\n"
               "Conta selecionada: 30371983-26\nConta do movimento a ser importado: 3037198327, 12-3\n\nProcesso interrompido!";
        QTest::newRow("dígito a mais") << "3037198-3" << arquivo(extrato("3037198-30", uma))
            << "O número da conta selecionada está divergindo da conta relacionada ao movimento a ser importado!\n\n"
               "Conta selecionada: 3037198-3\nConta do movimento a ser importado: 3037198-30\n\nProcesso interrompido!";
    }

    // The movement count must equal the N of "N importados", or zero for a refusal, so a refused
    // file must write nothing.
    void contaDoExtrato() {
        QFETCH(QString, numero);
        QFETCH(QByteArray, dados);
        QFETCH(QString, resultado);
        BancoTeste b;
        const qint64 id = conta(numero);
        QCOMPARE(importa(id, dados), resultado);
        const auto importados = QRegularExpression(QStringLiteral("(\\d+) importados")).match(resultado);
        QCOMPARE(movimentos(id).size(), importados.hasMatch() ? importados.captured(1).toInt() : 0);
    }

    void movimentosImportados() {
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        QCOMPARE(importa(id, arquivo(extrato("1234", tres))), QStringLiteral("Conta 1234: 3 importados, 0 já existentes"));
        QCOMPARE(movimentos(id), (QStringList{"2024-01-05 2 10.50 A1 [Tarifa] 1", "2024-01-06 1 1000.00 A2 [Depósito] 1",
                                              "2024-01-07 2 200.00 A3 [Cheque] 1"}));
        // 789.50 is the sum of the three imported amounts.
        QCOMPARE(saldo(id), QStringLiteral("789.50"));
    }

    // Whatever the file or the database refuses, the account is left as it was.
    void nadaGravadoNaFalha_data() {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<int>("falhaNa");       // the insert the database refuses, 0 for none
        QTest::addColumn<QString>("mensagem");

        QByteArray danificado = arquivo(extrato("1234", tres));
        danificado.replace("<TRNAMT>-200", "<TRNAMT>-2.00.0");
        QTest::newRow("valor danificado") << danificado << 0
            << "Houve um erro ao processar o arquivo!\n\nLinha 25: transação sem valor válido (\"-2.00.0\").";
        QByteArray cortado = arquivo(extrato("1234", tres));
        cortado.chop(QByteArray("</OFX>\n").size());
        QTest::newRow("arquivo cortado") << cortado << 0
            << "Houve um erro ao processar o arquivo!\n\nLinha 30: o arquivo termina sem </OFX>.";
        // Two imported inserts succeed before the trigger refuses the third, so this row checks
        // that those two are undone as well.
        QTest::newRow("terceira inserção recusada") << arquivo(extrato("1234", tres)) << 3
            << "Houve um erro ao processar o arquivo!\n\nRecusado pelo teste";
    }

    void nadaGravadoNaFalha() {
        QFETCH(QByteArray, dados);
        QFETCH(int, falhaNa);
        QFETCH(QString, mensagem);
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        // A hand-typed opening movement of 50 gives a nonzero baseline, so any partial write or
        // balance change shows up. importado is left at its default, so it reads as " manual".
        Sql::executa(QStringLiteral("insert into movimento_contas (idconta, idtipo, data, descricao, valor) "
                                    "values (?, 0, '2024-01-01', 'Saldo', 50)"),
                     {id});
        if (falhaNa > 0) {
            // Before each insert the trigger advances the sequence only for rows with importado =
            // 1. It raises on the falhaNa-th such row, so the opening movement is not counted. The
            // expected message holds just the text between the "<|" and "|>" markers.
            Sql::executa(QStringLiteral("create exception e_teste_ofx 'Recusado pelo teste'"));
            Sql::executa(QStringLiteral("create sequence s_teste_ofx"));
            Sql::executa(QStringLiteral("create trigger t_teste_ofx for movimento_contas before insert as begin "
                                        "if (new.importado = 1 and gen_id(s_teste_ofx, 1) = %1) then "
                                        "exception e_teste_ofx '<|Recusado pelo teste|>'; end").arg(falhaNa));
        }
        QCOMPARE(importa(id, dados), mensagem);
        // After the refusal only the opening movement remains, and the balance is still 50.00.
        QCOMPARE(movimentos(id), QStringList{"2024-01-01 0 50.00  [Saldo] 1 manual"});
        QCOMPARE(saldo(id), QStringLiteral("50.00"));
    }

    void reimportarNaoDuplica() {
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        const QByteArray dados = arquivo(extrato("1234", tres));
        QCOMPARE(importa(id, dados), QStringLiteral("Conta 1234: 3 importados, 0 já existentes"));
        // The same file again counts all three as already existing and books nothing.
        QCOMPARE(importa(id, dados), QStringLiteral("Conta 1234: 0 importados, 3 já existentes"));
        QCOMPARE(movimentos(id).size(), 3);
        QCOMPARE(saldo(id), QStringLiteral("789.50"));
        // A later statement that repeats the last days adds only what is new.
        const QByteArray seguinte = arquivo(extrato("1234", {tres[2], {"A4", "20240108", "-0.50"}}));
        QCOMPARE(importa(id, seguinte), QStringLiteral("Conta 1234: 1 importados, 1 já existentes"));
        QCOMPARE(saldo(id), QStringLiteral("789.00"));
    }

    // The same FITID under another account is another transaction.
    void mesmoFitidEmOutraConta() {
        BancoTeste b;
        // Banks 1 and 237 both differ from the file's BANKID 341, yet both accounts accept the
        // statement, because the expectations compare only the account number.
        const qint64 a = conta(QStringLiteral("123-4"), 1);
        const qint64 c = conta(QStringLiteral("123-4"), 237);
        const QByteArray dados = arquivo(extrato("1234", tres));
        QCOMPARE(importa(a, dados), QStringLiteral("Conta 1234: 3 importados, 0 já existentes"));
        QCOMPARE(importa(c, dados), QStringLiteral("Conta 1234: 3 importados, 0 já existentes"));
        QCOMPARE(saldo(a), QStringLiteral("789.50"));
        QCOMPARE(saldo(c), QStringLiteral("789.50"));
    }

    // Banks that make the FITID from date and amount give two equal deposits of a day one FITID. Each file
    // also holds a debit under that FITID: another amount, so another transaction.
    void fitidCompartilhado_data() {
        QTest::addColumn<QList<int>>("vezes");        // times the deposit appears in each file, imported in turn
        QTest::addColumn<QStringList>("resultados");
        QTest::addColumn<QString>("saldo");

        // Worked rows, each file being one debit of -7 plus n deposits of 100. In "dois, depois
        // três", 2 deposits are booked first, then only the third is new, so the second file gives
        // 1 imported and 3 existing; balance -7 + 300 = 293.00. In "três, depois dois", 4 are
        // imported, then 3 exist. In "um, um, dois", the balance is -7 + 200 = 193.00.
        QTest::newRow("dois, depois três") << QList<int>{2, 3}
            << QStringList{"Conta 1234: 3 importados, 0 já existentes", "Conta 1234: 1 importados, 3 já existentes"}
            << "293.00";
        QTest::newRow("três, depois dois") << QList<int>{3, 2}
            << QStringList{"Conta 1234: 4 importados, 0 já existentes", "Conta 1234: 0 importados, 3 já existentes"}
            << "293.00";
        QTest::newRow("um, um, dois") << QList<int>{1, 1, 2}
            << QStringList{"Conta 1234: 2 importados, 0 já existentes", "Conta 1234: 0 importados, 2 já existentes",
                           "Conta 1234: 1 importados, 2 já existentes"}
            << "193.00";
    }

    void fitidCompartilhado() {
        QFETCH(QList<int>, vezes);
        QFETCH(QStringList, resultados);
        QFETCH(QString, saldo);
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        QStringList obtidos;
        for (int n : vezes) {
            // Every transaction shares the FITID "20240105100". The debit comes first, then n
            // equal deposits.
            QList<T> ts{{"20240105100", "20240105", "-7"}};
            for (int i = 0; i < n; ++i)
                ts << T{"20240105100", "20240105", "100.00"};
            obtidos << importa(id, arquivo(extrato("1234", ts)));
        }
        QCOMPARE(obtidos, resultados);
        // The class is named because the fetched local saldo hides the helper.
        QCOMPARE(TesteImportacaoOFX::saldo(id), saldo);
    }

    // A cancelled imported movement is still the bank's transaction: importing again does not bring it back.
    void canceladoFicaFora() {
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        const QByteArray dados = arquivo(extrato("1234", tres));
        importa(id, dados);
        // Cancelling the deposit A2 takes its 1000.00 out of the balance: 789.50 - 1000.00 =
        // -210.50.
        Sql::executa(QStringLiteral("update movimento_contas set status=0 where idconta=? and codigo='A2'"), {id});
        QCOMPARE(saldo(id), QStringLiteral("-210.50"));
        // The cancelled movement still counts as existing, so A2 is not booked again and the
        // balance is unchanged.
        QCOMPARE(importa(id, dados), QStringLiteral("Conta 1234: 0 importados, 3 já existentes"));
        QCOMPARE(saldo(id), QStringLiteral("-210.50"));
        // A movement typed by hand with the same code is not an imported one.
        Sql::executa(QStringLiteral("insert into movimento_contas (idconta, idtipo, data, codigo, descricao, valor) "
                                    "values (?, 2, '2024-01-05', 'A1', 'Tarifa', 10.50)"),
                     {id});
        // The result does not change, and the hand-typed row is simply a fourth movement beside
        // the three imported ones.
        QCOMPARE(importa(id, dados), QStringLiteral("Conta 1234: 0 importados, 3 já existentes"));
        QCOMPARE(movimentos(id).size(), 4);
    }

    void simular() {
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        // A simulation reports the same summary but writes no movement.
        QCOMPARE(importa(id, arquivo(extrato("1234", tres)), true), QStringLiteral("Conta 1234: 3 importados, 0 já existentes"));
        QVERIFY(movimentos(id).isEmpty());
        // A real import afterwards still finds all three transactions new.
        QCOMPARE(importa(id, arquivo(extrato("1234", tres))), QStringLiteral("Conta 1234: 3 importados, 0 já existentes"));
    }

    // Texts the database cannot hold become '?', amounts of zero move nothing.
    void textoForaDoWin1252EValorZero() {
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        // The first FITID and the memo hold UTF-8 characters; the expected row shows which become
        // '?'. The second transaction's amount is 0.00, so it is reported as "sem valor" and not
        // written.
        const QList<T> ts{{"Z\xE2\x9C\x93", "20240105", "5", "Caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC"},
                          {"Z2", "20240105", "0.00"}};
        QCOMPARE(importa(id, arquivo(extrato("1234", ts))), QStringLiteral("Conta 1234: 1 importados, 0 já existentes, 1 sem valor"));
        QCOMPARE(movimentos(id), QStringList{"2024-01-05 1 5.00 Z? [Café ? €] 1"});
        // The first transaction is recognised as existing even though its stored code is the
        // converted text.
        QCOMPARE(importa(id, arquivo(extrato("1234", ts))), QStringLiteral("Conta 1234: 0 importados, 1 já existentes, 1 sem valor"));
    }

    // Two workstations importing one statement into one account at once book it once.
    void duasEstacoes() {
        BancoTeste b;
        const QByteArray dados = arquivo(extrato("1234", tres));
        // Four rounds give the race several chances. Each round uses a fresh account under its own
        // bank code.
        for (int rodada = 0; rodada < 4; ++rodada) {
            const qint64 id = conta(QStringLiteral("123-4"), 100 + rodada);
            // The barrier releases both threads only once each has its own connection and
            // importer, so their importaDados calls start together.
            std::barrier<> barreira(2);
            QString resultados[2];
            auto estacao = [&](int n) {
                // Each thread opens its own connection to the test database file, like a separate
                // workstation.
                ConexaoExtra c(b.arquivoBanco());
                if (!c.aberta()) {
                    resultados[n] = c.erro();
                    // A thread that cannot connect leaves the barrier, so the other is not left
                    // waiting. Its error text then fails the comparison.
                    barreira.arrive_and_drop();
                    return;
                }
                ImportacaoOFX imp(c.banco());
                barreira.arrive_and_wait();
                const ImportacaoOFX::Resultado r = imp.importaDados(id, dados);
                resultados[n] = r.ok ? r.resumo() : r.mensagem;
            };
            std::thread a(estacao, 0), c(estacao, 1);
            a.join();
            c.join();
            QStringList obtidos{resultados[0], resultados[1]};
            // Which thread books the statement is not fixed, so the results are sorted before
            // comparing.
            obtidos.sort();
            // Exactly one import books the three transactions; the other finds them all existing.
            QCOMPARE(obtidos, (QStringList{"Conta 1234: 0 importados, 3 já existentes", "Conta 1234: 3 importados, 0 já existentes"}));
            QCOMPARE(movimentos(id).size(), 3);
            QCOMPARE(saldo(id), QStringLiteral("789.50"));
        }
    }

    // The menu's flow: the right, the file chooser, the refusal in a box, nothing on a cancel.
    void pelaJanela_data() {
        QTest::addColumn<bool>("direito");
        QTest::addColumn<QString>("escolhido");   // file chosen, empty for a cancel
        QTest::addColumn<QString>("mensagem");    // box shown, empty for none
        QTest::addColumn<int>("gravados");

        // The upper-case extension ".OFX" is accepted.
        QTest::newRow("importa") << true << "bom.OFX" << "" << 3;
        QTest::newRow("cancelado") << true << "" << "" << 0;
        QTest::newRow("arquivo danificado") << true << "ruim.ofx" << "Houve um erro ao processar o arquivo!\n\nLinha 1: o arquivo não é um arquivo OFX." << 0;
        QTest::newRow("outra conta") << true << "outra.ofx" << "Conta do movimento a ser importado: 999" << 0;
        // Without the right no file chooser is expected, only the access refusal box.
        QTest::newRow("sem direito") << false << "" << "Você não tem acesso a esta função!" << 0;
    }

    void pelaJanela() {
        QFETCH(bool, direito);
        QFETCH(QString, escolhido);
        QFETCH(QString, mensagem);
        QFETCH(int, gravados);
        BancoTeste b;
        const qint64 id = conta(QStringLiteral("123-4"));
        const QDir pasta(b.pasta());
        const auto grava = [&](const QString& nome, const QByteArray& dados) {
            QFile f(pasta.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dados);
        };
        grava(QStringLiteral("bom.OFX"), arquivo(extrato("1234", tres)));
        grava(QStringLiteral("ruim.ofx"), "<html></html>");
        grava(QStringLiteral("outra.ofx"), arquivo(extrato("999", tres)));
        // Creates a user of module COLMEIA with no access levels yet.
        const qint64 usuario = Sql::valor(QStringLiteral("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', "
                                                         "'caixa', 'caixa') returning id"))
                                   .toLongLong();
        // Grants the access level tied to form FrmMovimentoConta and control
        // ImportardearquivoOFX1.
        if (direito)
            Sql::executa(QStringLiteral("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' "
                                        "from tipo_nivel_acesso where formulario='FrmMovimentoConta' and "
                                        "controle='ImportardearquivoOFX1'"),
                         {usuario});
        sessao().IdUsuarioLogado = usuario;
        // Queues the chooser's answer; a null QString stands for the user cancelling.
        if (direito)
            b.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), escolhido.isEmpty() ? QString() : pasta.filePath(escolhido));
        if (!mensagem.isEmpty())
            b.dialogos().espera(Botao::Ok, mensagem);
        // ImportaArquivoOFX returns true only in the row where movements were written.
        QCOMPARE(ImportaArquivoOFX(id), gravados > 0);
        // Every queued dialog must have been shown.
        QCOMPARE(b.dialogos().pendentes(), 0);
        QCOMPARE(movimentos(id).size(), gravados);
        if (direito) {
            // The first recorded dialog is the file chooser, with its title and a filter
            // containing *.OFX.
            QCOMPARE(b.dialogos().registros.first().titulo, QStringLiteral("Importar movimento"));
            QVERIFY(b.dialogos().registros.first().texto.contains(QLatin1String("*.OFX")));
        }
    }
};

COLMEIA_TESTE(TesteImportacaoOFX)
#include "TesteImportacaoOFX.moc"
