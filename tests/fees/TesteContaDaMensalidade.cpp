/*
 * Checks that the database keeps one receivable (a row of contas with origin type 1 and type 1)
 * for each fee in mensalidades, and that its triggers refuse writes that would break this. Each
 * slot opens a fresh BancoTeste, builds people and fees through Cenario, then runs SQL directly.
 * It inspects the receivable with contaDe and the user-facing refusal text with recusa. The last
 * slot runs two threads on separate connections, kept in step by a barrier, to check that account
 * codes stay unique under concurrent transactions.
 */
#include "Auditoria.h"
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Cenario.h"
#include "ConfigArquivo.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>
#include <barrier>
#include <thread>

// The database keeps exactly one receivable for every fee, through insertion, change and deletion, and
// guards fees that were paid.
class TesteContaDaMensalidade : public QObject {
    Q_OBJECT

    struct Conta {
        // Count of receivables found for the fee, or -1 when the row read is not of type 1; the
        // other fields keep their defaults (null date, zeros, empty text) when no row exists.
        int quantas = 0;
        QDate vencimento;
        qint64 valor = 0;
        qint64 saldo = 0;
        qint64 idpessoa = 0;
        QString descricao;
    };

    // Counts the rows first, then reads only the first one, so a duplicate shows up in quantas
    // even though the fields come from a single row; amounts are turned into cents so 45.50
    // compares as 4550.
    static Conta contaDe(qint64 idMensalidade) {
        Conta c;
        c.quantas = Cenario::conta("select count(*) from contas where idtipoorigem=1 and idorigem=?", {idMensalidade});
        QSqlQuery q = Sql::executa("select vencimento, valor, saldo, idpessoa, descricao, idtipo from contas "
                                   "where idtipoorigem=1 and idorigem=?",
                                   {idMensalidade});
        if (q.next()) {
            c.vencimento = q.value(0).toDate();
            c.valor = Dinheiro::deValor(q.value(1)).centavos();
            c.saldo = Dinheiro::deValor(q.value(2)).centavos();
            c.idpessoa = q.value(3).toLongLong();
            c.descricao = q.value(4).toString();
            // Forcing -1 makes any QCOMPARE(quantas, 1) fail when the row found has the wrong
            // type.
            if (q.value(5).toInt() != 1)
                c.quantas = -1;   // not a receivable
        }
        return c;
    }

    // The part of a refusal meant for the user.
    static QString recusa(const QString& sql, const QVariantList& binds) {
        // Returns an empty string when the statement succeeds, so a comparison with the expected
        // message fails if the database accepts the write; only ErroBanco is caught, other
        // exceptions reach the test runner.
        try {
            Sql::executa(sql, binds);
        } catch (const ErroBanco& e) {
            return ExtraiMensagem(e.texto());
        }
        return {};
    }

private slots:
    void insereAlteraExclui() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana");
        const qint64 bia = Cenario::associado("Bia");
        // The amount "45.5" must reach the receivable as 4550 cents for both value and balance,
        // with the fee's due date and person.
        const qint64 id = Cenario::mensalidade(ana, QDate(2023, 3, 1), QDate(2023, 4, 10), "45.5");
        Conta c = contaDe(id);
        QCOMPARE(c.quantas, 1);
        QCOMPARE(c.vencimento, QDate(2023, 4, 10));
        QCOMPARE(c.valor, 4550);
        QCOMPARE(c.saldo, 4550);
        QCOMPARE(c.idpessoa, ana);

        // Date, amount, person and description change in one statement, and each must be mirrored
        // on the same single receivable (40 becomes 4000 cents).
        Sql::executa("update mensalidades set vencimento='2023-04-12', valor=40, idpessoa=?, descricao='Março' where id=?",
                     {bia, id});
        c = contaDe(id);
        QCOMPARE(c.quantas, 1);
        QCOMPARE(c.vencimento, QDate(2023, 4, 12));
        QCOMPARE(c.valor, 4000);
        QCOMPARE(c.saldo, 4000);
        QCOMPARE(c.idpessoa, bia);
        QCOMPARE(c.descricao, QStringLiteral("Março"));

        // A fee that lost its receivable gets it back at its next change.
        Sql::executa("alter trigger contas_exclui inactive");
        Sql::executa("delete from contas where idorigem=?", {id});
        Sql::executa("alter trigger contas_exclui active");
        Sql::executa("update mensalidades set valor=41 where id=?", {id});
        QCOMPARE(contaDe(id).quantas, 1);

        // Deleting the fee takes its receivable with it; counting the whole table also proves no
        // other row was left behind.
        Sql::executa("delete from mensalidades where id=?", {id});
        QCOMPARE(contaDe(id).quantas, 0);
        QCOMPARE(Cenario::conta("select count(*) from contas"), 0);
    }

    // The receivable cannot be duplicated, moved away from its fee, or deleted while the fee exists.
    void guardaDaConta() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana");
        const qint64 id = Cenario::mensalidade(ana, QDate(2023, 3, 1), QDate(2023, 4, 10));
        QCOMPARE(recusa("insert into contas (idtipo, idtipoorigem, idorigem, valor) values (1, 1, ?, 10)", {id}),
                 QStringLiteral("Já existe uma conta para esta mensalidade!"));
        // id + 100 stands for a fee id expected not to exist in this fresh database.
        QCOMPARE(recusa("insert into contas (idtipo, idtipoorigem, idorigem, valor) values (1, 1, ?, 10)", {id + 100}),
                 QStringLiteral("A mensalidade de origem da conta não existe!"));
        QCOMPARE(recusa("update contas set idtipoorigem=0 where idorigem=?", {id}),
                 QStringLiteral("Esta conta não foi gerada de forma direta e não pode ser desvinculada de sua origem!"));
        QCOMPARE(recusa("delete from contas where idorigem=?", {id}),
                 QStringLiteral("Esta conta não foi gerada de forma direta e não pode ser excluída!"));
        // After four refused writes the fee still has exactly one receivable of the right type.
        QCOMPARE(contaDe(id).quantas, 1);
        QCOMPARE(recusa("insert into mensalidades (idpessoa, referencia, vencimento, valor) values (?, '2023-05-01', "
                        "'2023-06-12', 10)",
                        {ana + 100}),
                 QStringLiteral("A pessoa informada para a mensalidade não existe!"));
        QCOMPARE(recusa("delete from pessoas where id=?", {ana}),
                 QStringLiteral("A pessoa possui mensalidades ou contas e não pode ser excluída!"));
        // Hand-entered accounts are numbered after the others (a refused write may leave a gap) and free.
        const int codigoDaMensalidade =
            Sql::valor("select codigo from contas where idtipoorigem=1 and idorigem=?", {id}).toInt();
        QVERIFY(codigoDaMensalidade > 0);
        // A hand-entered account with origin 0: total = 100 + 5 fine - 10 discount = 95, i.e. 9500
        // cents, and its balance starts equal to the total.
        Sql::executa("insert into contas (idtipo, idtipoorigem, valor, multa, desconto) values (2, 0, 100, 5, 10)");
        QSqlQuery q = Sql::executa("select codigo, total, saldo from contas where idtipoorigem=0");
        QVERIFY(q.next());
        // QVERIFY2 prints the code actually given when it is not above the fee's code.
        QVERIFY2(q.value(0).toInt() > codigoDaMensalidade, qPrintable(q.value(0).toString()));
        QCOMPARE(Dinheiro::deValor(q.value(1)).centavos(), 9500);
        QCOMPARE(Dinheiro::deValor(q.value(2)).centavos(), 9500);
        // Removing an account with origin 0 is accepted, unlike the fee's receivable.
        Sql::executa("delete from contas where idtipoorigem=0");
    }

    // A paid fee keeps its amount, dates and associate, and cannot be deleted; its receivable shows it paid.
    void mensalidadePaga() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana");
        const qint64 id = Cenario::mensalidade(ana, QDate(2023, 3, 1), QDate(2023, 4, 10));
        // The value returned identifies the cash entry later passed to Cenario::estorna; the
        // payment clears the balance and records today as the payment date.
        const qint64 caixa = Cenario::paga(id);
        QSqlQuery q = Sql::executa("select saldo, valorpago, datapagamento from contas where idorigem=?", {id});
        QVERIFY(q.next());
        QCOMPARE(Dinheiro::deValor(q.value(0)).centavos(), 0);
        QCOMPARE(Dinheiro::deValor(q.value(1)).centavos(), 5000);
        QCOMPARE(q.value(2).toDate(), Cenario::hoje());
        QCOMPARE(Sql::valor("select dstatus from cmensalidades where id=?", {id}).toString(), QStringLiteral("Quitada"));
        QCOMPARE(recusa("update mensalidades set valor=10 where id=?", {id}),
                 QStringLiteral("A mensalidade selecionada não pode ser alterada por ja ter sido quitada!"));
        QCOMPARE(recusa("delete from mensalidades where id=?", {id}),
                 QStringLiteral("A mensalidade selecionada não pode ser excluída por ja ter sido quitada!"));
        // Only the description may still change on a paid fee, and it reaches the receivable.
        Sql::executa("update mensalidades set descricao='Nova descrição' where id=?", {id});
        QCOMPARE(contaDe(id).descricao, QStringLiteral("Nova descrição"));
        // Reversing the payment opens it again.
        Cenario::estorna(caixa);
        // After the reversal the balance is the full 5000 cents again and the payment date is
        // cleared, so the fee can be deleted below.
        QCOMPARE(contaDe(id).saldo, 5000);
        QVERIFY(Sql::valor("select datapagamento from cmensalidades where id=?", {id}).isNull());
        Sql::executa("delete from mensalidades where id=?", {id});
        QCOMPARE(contaDe(id).quantas, 0);
    }

    // One fee per associate and month, whoever writes it; the reference is always the month's first day.
    void umaPorMes() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana");
        // A reference on the 17th is stored as the 1st of March.
        const qint64 id = Cenario::mensalidade(ana, QDate(2023, 3, 17), QDate(2023, 4, 10));
        QCOMPARE(Sql::valor("select referencia from mensalidades where id=?", {id}).toDate(), QDate(2023, 3, 1));
        // 2023-03-31 falls in the same month as the existing fee, so it counts as the same
        // reference.
        QCOMPARE(recusa("insert into mensalidades (idpessoa, referencia, vencimento, valor) values (?, '2023-03-31', "
                        "'2023-04-10', 10)",
                        {ana}),
                 QStringLiteral("Já existe uma mensalidade para este associado com esta mesma referência!"));
        QCOMPARE(recusa("insert into mensalidades (idpessoa, referencia, vencimento, valor) values (?, '2023-05-01', "
                        "'2023-04-30', 10)",
                        {ana}),
                 QStringLiteral("ATENÇÃO: o vencimento da mensalidade não pode ser anterior a data de referência!"));
        // March of the next year is a different reference and is accepted, giving two receivables.
        Cenario::mensalidade(ana, QDate(2024, 3, 1), QDate(2024, 4, 10));
        QCOMPARE(Cenario::conta("select count(*) from contas where idtipoorigem=1"), 2);
    }

    // Two workstations making fees at the same moment, round after round: both transactions are open
    // with their receivable written before either commits, and still no account code repeats.
    void codigosEmDuasEstacoes() {
        BancoTeste banco;
        const QList<qint64> associados = {Cenario::associado("Ana", "20"), Cenario::associado("Bia", "20")};
        constexpr int kRodadas = 20;
        // Each round uses the barrier twice: the first aligns the start of both transactions, the
        // second holds both open with their receivable written before either commits.
        std::barrier<> barreira(2);
        // Failures are collected per thread and compared on the main thread after join, since each
        // thread writes only its own list.
        QStringList erros[2];
        auto estacao = [&](int n) {
            // Each thread opens its own connection to the same database file; the inner block ends
            // the db handle before the connection object goes away.
            ConexaoExtra conexao(banco.arquivoBanco());
            {
                const QSqlDatabase db = conexao.banco();
                try {
                    if (!conexao.aberta())
                        throw ErroBanco(conexao.erro());
                    for (int r = 0; r < kRodadas; ++r) {
                        // Round r makes the month r months after January 2020: r = 0 gives
                        // 2020-01-01, r = 19 gives 2021-08-01.
                        const QDate mes = QDate(2020, 1, 1).addMonths(r);
                        barreira.arrive_and_wait();
                        Transacao t(db);
                        // Same start and end month, so a success inserts exactly one fee for the
                        // thread's associate.
                        const int feitas = Sql::valor(QStringLiteral("select inseridos from geramensalidade(?, ?, ?, "
                                                                     "null, null, null, null)"),
                                                      {associados[n], mes, mes}, db)
                                               .toInt();
                        if (feitas != 1)
                            erros[n] << QStringLiteral("%1 mensalidade(s) em %2").arg(feitas).arg(mes.toString());
                        barreira.arrive_and_wait();
                        t.confirma();
                    }
                } catch (const Erro& e) {
                    erros[n] << e.texto();
                    // Dropping from the barrier lowers the count it waits for, so the other thread
                    // is not left blocked forever after this one fails.
                    barreira.arrive_and_drop();
                }
            }
        };
        std::thread a(estacao, 0);
        std::thread b(estacao, 1);
        a.join();
        b.join();
        QCOMPARE(erros[0], QStringList());
        QCOMPARE(erros[1], QStringList());
        // 2 threads × 20 rounds = 40 accounts with a code, and 40 distinct codes means none
        // repeated.
        QCOMPARE(Cenario::conta("select count(*) from contas where codigo > 0"), 2 * kRodadas);
        QCOMPARE(Cenario::conta("select count(distinct codigo) from contas"), 2 * kRodadas);
    }
};

COLMEIA_TESTE(TesteContaDaMensalidade)
#include "TesteContaDaMensalidade.moc"
