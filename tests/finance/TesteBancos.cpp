/*
 * Tests bank-account rules that the database itself keeps, driving them with raw SQL as any
 * workstation could. Private helpers insert banks, accounts, movements and Pix cash entries. saldo
 * reads the balance from contas_banco, from ccontas_banco and from the sum of cmovimento_contas
 * rows with empty cstatus, and reports all three when they differ. The slots check the balance
 * arithmetic, the movement mirrored from a payment line, refused writes, a bank renumbering
 * cascade and two threads writing to one account. Each slot opens its own BancoTeste.
 */
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Dinheiro.h"
#include "EstornoCaixa.h"
#include "Fixtura.h"
#include "MovimentoCaixa.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

#include <barrier>
#include <thread>

// Bank accounts in the database: the balance is the sum of the active movements, payment lines carry
// their movements along, and the rules hold for any writer.
class TesteBancos : public QObject {
    Q_OBJECT

    static qint64 banco(int codigo, const QString& nome) {
        // This is a plain insert, so a repeated code fails; the "código de banco repetido" row
        // relies on that.
        return Sql::valor(QStringLiteral("insert into bancos (codigo, descricao) values (?, ?) returning id"), {codigo, nome})
            .toLongLong();
    }
    static qint64 contaBanco(qint64 idbanco, const QString& descricao = QStringLiteral("Movimento")) {
        // Every account gets the same agency and number; only the description differs.
        return Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                         "values (?, 1, ?, '1234-5', '30371983-2') returning id"),
                          {idbanco, descricao})
            .toLongLong();
    }
    static qint64 movimento(qint64 idconta, int idtipo, const QString& valor, int status = 1,
                            const QSqlDatabase& db = Sql::banco()) {
        // The date is fixed at 2030-03-10. Status 1 is the default, and 0 writes a movement that
        // the balance ignores. db lets a thread write through its own connection.
        return Sql::valor(QStringLiteral("insert into movimento_contas (idconta, idtipo, data, descricao, valor, status) "
                                         "values (?, ?, '2030-03-10', 'mov', cast(cast(? as varchar(20)) as numeric(15,2)), ?) "
                                         "returning id"),
                          {idconta, idtipo, valor, status}, db)
            .toLongLong();
    }
    static QString saldo(qint64 idconta) {
        // Equal readings return the one amount; otherwise a message names all three, so a failed
        // QCOMPARE shows which source disagrees.
        const QString a = Dinheiro::deValor(Sql::valor(QStringLiteral("select saldo from contas_banco where id=?"), {idconta})).sql();
        const QString b = Dinheiro::deValor(Sql::valor(QStringLiteral("select saldo from ccontas_banco where id=?"), {idconta})).sql();
        // coalesce gives 0 for an account without movements, so a new account reads "0.00" from
        // all three sources.
        const QString c = Dinheiro::deValor(Sql::valor(
            QStringLiteral("select coalesce(sum(cvalor), 0) from cmovimento_contas where idconta=? and cstatus=''"), {idconta})).sql();
        if (a != b || a != c)
            return QStringLiteral("contas_banco %1, ccontas_banco %2, movimentos %3").arg(a, b, c);
        return a;
    }
    // A cash entry of the kind (1 receipt, 2 payment) with one line of Pix into the bank account.
    static qint64 entrada(int idtipo, qint64 idconta, const QString& valor, qint64* linha = nullptr) {
        // Origin kind 1 and the date 2030-03-15, which the line's movement then takes as its date.
        const qint64 id = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) "
                                                    "values ('2030-03-15', ?, 1, 'Recebimento', 0) returning id"),
                                     {idtipo})
                              .toLongLong();
        // Payment kind 5 with document number E123 and the bank account. The database makes the
        // movement from this line, and movimentoDaLinha finds it by idvalorcaixa.
        const qint64 l = Sql::valor(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor, numero, idconta) "
                                                   "values (?, 5, cast(cast(? as varchar(20)) as numeric(15,2)), 'E123', ?) "
                                                   "returning id"),
                                    {id, valor, idconta})
                             .toLongLong();
        if (linha)
            *linha = l;
        return id;
    }
    static QString movimentoDaLinha(qint64 linha) {
        // Each movement tied to the line becomes "account kind date code value status", joined by
        // " | ". An empty string means none, and a duplicate would show as two parts.
        QSqlQuery q = Sql::executa(QStringLiteral("select idconta, idtipo, data, codigo, valor, status from movimento_contas "
                                                  "where idvalorcaixa=?"),
                                   {linha});
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate),
                          q.value(3).toString(), Dinheiro::deValor(q.value(4)).sql(), q.value(5).toString());
        return r.join(QLatin1String(" | "));
    }

private slots:
    // Opening -50, credit 200, debit 30,50, a cancelled credit of 1000: 119,50; reactivated: 1119,50.
    void saldoSomaOsMovimentosAtivos() {
        BancoTeste b;
        const qint64 conta = contaBanco(banco(1, QStringLiteral("Banco do Brasil")));
        QCOMPARE(saldo(conta), QStringLiteral("0.00"));
        // Kinds 0 and 1 add and kind 2 subtracts: -50 + 200 - 30.50 = 119.50.
        movimento(conta, 0, QStringLiteral("-50"));
        movimento(conta, 1, QStringLiteral("200"));
        movimento(conta, 2, QStringLiteral("30.50"));
        // Status 0 keeps this 1000 out of the balance until the later update sets it to 1.
        const qint64 cancelado = movimento(conta, 1, QStringLiteral("1000"), 0);
        QCOMPARE(saldo(conta), QStringLiteral("119.50"));
        Sql::executa(QStringLiteral("update movimento_contas set status=1 where id=?"), {cancelado});
        QCOMPARE(saldo(conta), QStringLiteral("1119.50"));
        // The view names kind 2 "Débito" and shows empty cimportado and cstatus for this movement.
        QCOMPARE(Sql::valor(QStringLiteral("select tipo || '/' || cimportado || '/' || cstatus from cmovimento_contas "
                                           "where idtipo=2 and idconta=?"), {conta}).toString(),
                 QStringLiteral("Débito//"));
    }

    // A line paid into a bank account has one movement that follows the line and its entry, and goes
    // with either; a reversal leaves the balance as it was.
    void linhaDePagamentoTemUmMovimento() {
        BancoTeste b;
        const qint64 bb = banco(1, QStringLiteral("Banco do Brasil"));
        const qint64 conta = contaBanco(bb), outra = contaBanco(bb, QStringLiteral("Poupança"));
        // An opening of 10, so the 60 receipt makes 70.
        movimento(conta, 0, QStringLiteral("10"));
        qint64 linha = 0;
        const qint64 caixa = entrada(1, conta, QStringLiteral("60"), &linha);
        const QString c = QString::number(conta), o = QString::number(outra);
        // The movement has the line's account, the entry's kind 1, the entry's date, the line's
        // number as code, the line's value and status 1.
        QCOMPARE(movimentoDaLinha(linha), c + QStringLiteral(" 1 2030-03-15 E123 60.00 1"));
        QCOMPARE(saldo(conta), QStringLiteral("70.00"));

        // A new value on the line and a new date on the entry both rewrite the same movement
        // rather than adding one.
        Sql::executa(QStringLiteral("update valor_caixa set valor=75 where id=?"), {linha});
        Sql::executa(QStringLiteral("update caixa set data='2030-03-16' where id=?"), {caixa});
        QCOMPARE(movimentoDaLinha(linha), c + QStringLiteral(" 1 2030-03-16 E123 75.00 1"));
        // Moving the line to another account moves its movement, so the first account falls back
        // to its opening 10.
        Sql::executa(QStringLiteral("update valor_caixa set idconta=? where id=?"), {outra, linha});
        QCOMPARE(movimentoDaLinha(linha), o + QStringLiteral(" 1 2030-03-16 E123 75.00 1"));
        QCOMPARE(saldo(conta), QStringLiteral("10.00"));
        // idconta 0 removes the movement. Setting the account again recreates it at 75, so 10 + 75
        // = 85.
        Sql::executa(QStringLiteral("update valor_caixa set idconta=0 where id=?"), {linha});
        QCOMPARE(movimentoDaLinha(linha), QString());
        Sql::executa(QStringLiteral("update valor_caixa set idconta=? where id=?"), {conta, linha});
        QCOMPARE(saldo(conta), QStringLiteral("85.00"));
        // Deleting the line deletes its movement with it.
        Sql::executa(QStringLiteral("delete from valor_caixa where id=?"), {linha});
        QCOMPARE(movimentoDaLinha(linha), QString());

        // A payment is a debit; deleting its entry takes the movement along.
        const qint64 pagamento = entrada(2, conta, QStringLiteral("4"), &linha);
        // An entry of kind 2 gives a kind 2 movement, a debit: 10 - 4 = 6.
        QCOMPARE(movimentoDaLinha(linha), c + QStringLiteral(" 2 2030-03-15 E123 4.00 1"));
        QCOMPARE(saldo(conta), QStringLiteral("6.00"));
        // Deleting the entry, not the line, also removes the movement, so the balance is 10 again.
        Sql::executa(QStringLiteral("delete from caixa where id=?"), {pagamento});
        QCOMPARE(saldo(conta), QStringLiteral("10.00"));

        // Reversal through the program's one routine.
        const qint64 recebimento = entrada(1, conta, QStringLiteral("25"), &linha);
        QCOMPARE(saldo(conta), QStringLiteral("35.00"));
        MovimentoCaixa m(Sql::banco(), false);
        // The receipt of 25 (35 in all) is reversed through EstornoCaixa. It must succeed, drop
        // the line's movement and bring the balance back to 10.
        const auto r = EstornoCaixa::estorna(recebimento, m);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(movimentoDaLinha(linha), QString());
        QCOMPARE(saldo(conta), QStringLiteral("10.00"));
        // After the deletions and the reversal, no movement tied to any payment line remains.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from movimento_contas where idvalorcaixa>0")).toInt(), 0);
    }

    // Plain SQL from any workstation meets the same rules.
    void recusas_data() {
        // Each row pairs a statement with text that the database error must contain, ignoring
        // case.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("texto");
        QTest::newRow("excluir movimento de pagamento")
            << "delete from movimento_contas where idvalorcaixa>0" << "O movimento não pode ser excluído";
        QTest::newRow("alterar valor de movimento de pagamento")
            << "update movimento_contas set valor=1 where idvalorcaixa>0" << "Algumas informações não podem ser alteradas";
        QTest::newRow("cancelar movimento de pagamento")
            << "update movimento_contas set status=0 where idvalorcaixa>0" << "Algumas informações não podem ser alteradas";
        QTest::newRow("movimento avulso fingindo pagamento")
            << "insert into movimento_contas (idconta, idtipo, data, descricao, valor, idvalorcaixa) "
               "select id, 1, current_date, 'x', 1, 999 from contas_banco" << "gerados pelo próprio pagamento";
        // recusas already made a kind 0 opening for the account, so a second one breaks the unique
        // index.
        QTest::newRow("segundo saldo anterior")
            << "insert into movimento_contas (idconta, idtipo, data, descricao, valor, status) "
               "select id, 0, current_date, 'x', 5, 0 from contas_banco" << "UX_MOVIMENTO_CONTAS_ABERTURA";
        // A credit of 0 breaks the value check, while the zero opening in recusas is accepted.
        QTest::newRow("crédito sem valor")
            << "insert into movimento_contas (idconta, idtipo, data, descricao, valor) "
               "select id, 1, current_date, 'x', 0 from contas_banco" << "CK_MOVIMENTO_CONTAS_VALOR";
        // In recusas' setup, code 1 has a bank account and code 104 a supplier account, so both
        // deletes hit a foreign key.
        QTest::newRow("banco com conta") << "delete from bancos where codigo=1" << "FOREIGN KEY";
        QTest::newRow("banco com conta de fornecedor") << "delete from bancos where codigo=104" << "FOREIGN KEY";
        // The supplier already has one account with pagamentos 'True', so a second one breaks the
        // unique index.
        QTest::newRow("segunda conta preferida do fornecedor")
            << "insert into contas_fornecedor (idfornecedor, codbanco, agencia, tipoconta, conta, pagamentos) "
               "select idfornecedor, 1, '1', 1, '2', 'True' from contas_fornecedor" << "UX_CONTAS_FORNECEDOR_PREFERIDA";
        QTest::newRow("código de banco repetido") << "insert into bancos (codigo, descricao) values (1, 'Outro')" << "UQ_BANCOS_CODIGO";
    }
    void recusas() {
        QFETCH(QString, sql);
        QFETCH(QString, texto);
        BancoTeste b;
        const qint64 conta = contaBanco(banco(1, QStringLiteral("Banco do Brasil")));
        banco(104, QStringLiteral("Caixa"));
        // A zero opening balance passes, and it gives the kind 0 row that the "segundo saldo
        // anterior" case collides with.
        movimento(conta, 0, QStringLiteral("0"));
        // The 60 receipt gives one movement with idvalorcaixa > 0 for the statements that target
        // those.
        entrada(1, conta, QStringLiteral("60"));
        const qint64 f = Fixtura::fornecedor(QStringLiteral("Agropecuária"));
        Sql::executa(QStringLiteral("insert into contas_fornecedor (idfornecedor, codbanco, agencia, tipoconta, conta, pagamentos) "
                                    "values (?, 104, '1', 1, '1', 'True')"),
                     {f});
        // Count, sum of values and sum of statuses together show any change the refused statement
        // could have made.
        const QString antes = Sql::valor(QStringLiteral("select count(*) || '/' || sum(valor) || '/' || sum(status) from movimento_contas")).toString();
        try {
            // The statement must throw ErroBanco; if it runs, QFAIL ends the test.
            Sql::executa(sql);
            QFAIL("aceito");
        } catch (const ErroBanco& e) {
            QVERIFY2(e.texto().contains(texto, Qt::CaseInsensitive), qPrintable(e.texto()));
        }
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) || '/' || sum(valor) || '/' || sum(status) from movimento_contas")).toString(),
                 antes);
        // The refusal left no permission behind in the transaction.
        try {
            // The same forbidden delete is tried again in every row's state and must still be
            // refused.
            Sql::executa(QStringLiteral("delete from movimento_contas where idvalorcaixa>0"));
            QFAIL("exclusão aceita depois de uma recusa");
        } catch (const ErroBanco&) {
        }
    }

    // A renumbered bank carries its suppliers' accounts along.
    void bancoRenumeradoLevaContasDeFornecedores() {
        BancoTeste b;
        const qint64 id = banco(104, QStringLiteral("Caixa"));
        const qint64 f = Fixtura::fornecedor(QStringLiteral("Agropecuária"));
        Sql::executa(QStringLiteral("insert into contas_fornecedor (idfornecedor, codbanco, agencia, tipoconta, conta) "
                                    "values (?, 104, '1', 1, '1')"),
                     {f});
        // Changing the bank's code carries codbanco along in contas_fornecedor. The view then
        // shows the bank's name, and "Não" because pagamentos was never set.
        Sql::executa(QStringLiteral("update bancos set codigo=105 where id=?"), {id});
        QCOMPARE(Sql::valor(QStringLiteral("select codbanco || ' ' || banco || ' ' || cpagamentos from ccontas_fornecedor")).toString(),
                 QStringLiteral("105 Caixa Não"));
    }

    // Two workstations booking into one account at the same moment both pass.
    void duasEstacoesNaMesmaConta() {
        BancoTeste b;
        const qint64 conta = contaBanco(banco(1, QStringLiteral("Banco do Brasil")));
        // Ten rounds make an overlap of the two transactions likely. Each round gets a new barrier
        // and new error slots.
        for (int rodada = 0; rodada < 10; ++rodada) {
            std::barrier<> barreira(2);
            QString erros[2];
            auto estacao = [&](int n) {
                // Each thread opens its own connection to the test database file, because a Qt
                // database connection must only be used from the thread that created it.
                ConexaoExtra c(b.arquivoBanco());
                if (!c.aberta()) {
                    erros[n] = c.erro();
                    // After a failed open, the thread leaves the barrier so the other thread does
                    // not wait forever.
                    barreira.arrive_and_drop();
                    return;
                }
                QSqlDatabase db = c.banco();
                try {
                    Transacao t(db);
                    // Both transactions are already open before either writes, so their writes to
                    // the same account overlap.
                    barreira.arrive_and_wait();
                    const qint64 caixa = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, "
                                                                   "idusuario) values ('2030-03-15', 1, 1, 'x', 0) returning id"),
                                                    {}, db)
                                             .toLongLong();
                    // Each station adds a 10 receipt line and a debit of 1 in the same account
                    // inside one transaction.
                    Sql::executa(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor, idconta) "
                                                "values (?, 5, 10, ?)"),
                                 {caixa, conta}, db);
                    movimento(conta, 2, QStringLiteral("1"), 1, db);
                    t.confirma();
                } catch (const ErroBanco& e) {
                    erros[n] = e.texto();
                }
            };
            std::thread x(estacao, 0), y(estacao, 1);
            x.join();
            y.join();
            // Any error text from either thread fails the round.
            QCOMPARE(erros[0] + erros[1], QString());
        }
        // Ten rounds of two stations, each giving +10 - 1 = 9: 10 × 2 × 9 = 180.
        QCOMPARE(saldo(conta), QStringLiteral("180.00"));
    }
};

COLMEIA_TESTE(TesteBancos)
#include "TesteBancos.moc"
