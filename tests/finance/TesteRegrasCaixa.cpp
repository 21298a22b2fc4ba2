/*
 * Checks the rules the database enforces on the cash book by writing plain SQL beside the
 * application code. Each slot starts a fresh BancoTeste, books entries with lanca and accounts
 * with contaAberta. Accounts are linked to entries only inside a MovimentoCaixa booking that calls
 * permiteVinculoContas, as quita does. recusa turns a refused statement into its message so rows
 * can match text. The other slots read back totals, dates and saldos after changes, and
 * verificacao turns two triggers off to plant damage for VerificacaoCaixa to find.
 */
#include "Auditoria.h"
#include "BancoTeste.h"
#include "CenarioCaixa.h"
#include "Erro.h"
#include "EstornoCaixa.h"
#include "MovimentoCaixa.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"
#include "VerificacaoCaixa.h"

#include <QTest>

using namespace CenarioCaixa;

// What the database keeps whoever writes: movement totals, closed days, one opening and one closing a
// day, and the link between accounts and the cash entry that paid them.
class TesteRegrasCaixa : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2024, 5, 20};

    // Returns the extracted message of the ErroBanco the statement raised, or an empty string if
    // the database accepted it; any other exception propagates.
    static QString recusa(const QString& sql, const QVariantList& binds = {}) {
        try {
            Sql::executa(sql, binds);
        } catch (const ErroBanco& e) {
            return ExtraiMensagem(e.texto());
        }
        return {};
    }

    // Attaches the account to the entry as a payment does.
    static void quita(qint64 conta, qint64 caixa) {
        // Passing true and calling permiteVinculoContas inside executa is how this code gets
        // idcaixa accepted; the rows below show a plain update being refused.
        MovimentoCaixa m(Sql::banco(), true);
        const auto r = m.executa([&](MovimentoCaixa& mc) {
            mc.permiteVinculoContas();
            Sql::executa(QStringLiteral("update contas set idcaixa=? where id=?"), {caixa, conta});
        });
        // r.ok is false when the callback threw or the database refused, and r.mensagem says why.
        QVERIFY2(r.ok, qPrintable(r.mensagem));
    }

private slots:
    void recusas_data() {
        // Each row's statement must fail with a message containing this text, compared
        // case-insensitively, and must change nothing.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("segunda abertura") << "insert into caixa (data, idtipo, idtipoorigem) values ('2024-05-20', 1, 0)"
                                          << "UX_CAIXA_ABERTURA";
        QTest::newRow("segundo fechamento") << "insert into caixa (data, idtipo, idtipoorigem) values ('2024-05-21', 2, 99)"
                                            << "UX_CAIXA_FECHAMENTO";
        // The setup closes the day after kDia, so rows that write on 2024-05-21 hit a closed day.
        QTest::newRow("movimento em dia fechado")
            << "insert into caixa (data, idtipo, idtipoorigem) values ('2024-05-21', 1, 1)"
            << "O caixa já foi fechado para a data informada! Não é possível fazer novos lançamentos!";
        QTest::newRow("valor em dia fechado")
            << "insert into valor_caixa (idcaixa, idtipopagamento, valor) select id, 1, 5 from caixa where data='2024-05-21' "
               "and idtipoorigem=1"
            << "Não é possível alterar os valores do lançamento!";
        QTest::newRow("exclusão em dia fechado") << "delete from caixa where data='2024-05-21' and idtipoorigem=1"
                                                 << "Não é possível fazer alterações nos lançamentos!";
        QTest::newRow("mudança para dia fechado") << "update caixa set data='2024-05-21' where data='2024-05-20' and idtipoorigem=1"
                                                  << "Não é possível fazer alterações nos lançamentos!";
        QTest::newRow("valor zero") << "insert into valor_caixa (idcaixa, idtipopagamento, valor) select id, 1, 0 from caixa "
                                       "where data='2024-05-20' and idtipoorigem=1"
                                    << "CK_VALOR_CAIXA_VALOR";
        QTest::newRow("valor sem lançamento") << "insert into valor_caixa (idcaixa, idtipopagamento, valor) values (999999, 1, 5)"
                                              << "FK_VALOR_CAIXA_CAIXA";
        // Accounts are chosen by the descricao labels the setup writes: 'aberta' is left open,
        // 'paga' is linked through quita.
        QTest::newRow("quitação sem pagamento") << "update contas set idcaixa=(select id from caixa where data='2024-05-20' "
                                                   "and idtipoorigem=1) where descricao='aberta'"
                                                << "só pode ser feita ou desfeita pelo pagamento ou pelo estorno";
        QTest::newRow("quitação desfeita sem estorno") << "update contas set idcaixa=0 where descricao='paga'"
                                                       << "só pode ser feita ou desfeita pelo pagamento ou pelo estorno";
        QTest::newRow("valor de conta paga") << "update contas set valor=1 where descricao='paga'"
                                             << "Não é possível alterar os seus valores!";
        QTest::newRow("desconto de conta paga") << "update contas set desconto=1 where descricao='paga'"
                                                << "Não é possível alterar os seus valores!";
        // Also refused on insert: a new account cannot arrive already linked to an entry.
        QTest::newRow("conta nova já paga") << "insert into contas (valor, idtipo, idcaixa) values (5, 1, 1)"
                                            << "só pode ser feita ou desfeita pelo pagamento ou pelo estorno";
    }
    void recusas() {
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        // Setup: an opening and a 2000 entry on kDia; the next day is opened, given a 500 entry
        // and then closed.
        lanca(kDia, 1, 0, {{1, 1000}});
        const qint64 entrada = lanca(kDia, 1, 1, {{1, 2000}});
        lanca(kDia.addDays(1), 1, 0, {});
        lanca(kDia.addDays(1), 1, 1, {{1, 500}});
        lanca(kDia.addDays(1), 2, 99, {{1, 500}});
        Sql::executa(QStringLiteral("update contas set descricao='aberta' where id=?"), {contaAberta(2000)});
        const qint64 paga = contaAberta(2000);
        Sql::executa(QStringLiteral("update contas set descricao='paga' where id=?"), {paga});
        quita(paga, entrada);
        // Snapshot of row counts and of every account's id, idcaixa, valor and desconto; the
        // refusal must leave both as they were, so nothing half-applies.
        const int antes = conta("select count(*) from caixa") + conta("select count(*) from valor_caixa");
        const QString contasAntes = Sql::valor(QStringLiteral("select list(id || ':' || idcaixa || ':' || valor || ':' || desconto, ',') "
                                                             "from contas")).toString();
        const QString r = recusa(sql);
        // An empty r means the statement went through, and the check fails, showing it.
        QVERIFY2(r.contains(mensagem, Qt::CaseInsensitive), qPrintable(r));
        QCOMPARE(conta("select count(*) from caixa") + conta("select count(*) from valor_caixa"), antes);
        QCOMPARE(Sql::valor(QStringLiteral("select list(id || ':' || idcaixa || ':' || valor || ':' || desconto, ',') from contas"))
                     .toString(),
                 contasAntes);
    }

    // Totals follow the values through insertion, change and deletion; what a writer puts there is replaced.
    void totaisDoLancamento() {
        BancoTeste banco;
        // Values here are in cents while the SQL below writes currency units: valor=30 there is
        // 3000 cents.
        const qint64 id = lanca(kDia, 1, 1, {{1, 12000}, {0, 2000}, {4, 5000}});
        QCOMPARE(centavos("select valor from caixa where id=?", {id}), 15000);
        // The figures fit valor as 12000 + 5000 - 2000 and contabilizado as 12000 - 2000, with the
        // type 4 line left out of the second.
        QCOMPARE(centavos("select contabilizado from caixa where id=?", {id}), 10000);
        Sql::executa(QStringLiteral("update valor_caixa set valor=30 where idcaixa=? and idtipopagamento=0"), {id});
        QCOMPARE(centavos("select contabilizado from caixa where id=?", {id}), 9000);
        // With the type 4 line gone, valor drops to 12000 - 3000 = 9000, the same as
        // contabilizado.
        Sql::executa(QStringLiteral("delete from valor_caixa where idcaixa=? and idtipopagamento=4"), {id});
        QCOMPARE(centavos("select valor from caixa where id=?", {id}), 9000);
        // Totals written directly are replaced by the recomputed 9000.
        Sql::executa(QStringLiteral("update caixa set valor=1, contabilizado=1 where id=?"), {id});
        QCOMPARE(centavos("select valor from caixa where id=?", {id}), 9000);
        QCOMPARE(centavos("select contabilizado from caixa where id=?", {id}), 9000);
    }

    // The payment date is the entry's day, not the day the link was written; deleting the entry takes its
    // values with it and reopens its accounts.
    void contasSeguemOLancamento() {
        BancoTeste banco;
        const qint64 entrada = lanca(kDia, 1, 2, {{1, 3000}});
        const qint64 c = contaAberta(3000);
        quita(c, entrada);
        // The payment date is taken from the entry's date, kDia.
        QCOMPARE(Sql::valor(QStringLiteral("select datapagamento from contas where id=?"), {c}).toDate(), kDia);
        QCOMPARE(centavos("select saldo from contas where id=?", {c}), 0);
        // Deleting the entry must remove its value lines and reopen the account: idcaixa 0, no
        // date, saldo back to 3000.
        Sql::executa(QStringLiteral("delete from caixa where id=?"), {entrada});
        QCOMPARE(conta("select count(*) from valor_caixa where idcaixa=?", {entrada}), 0);
        QCOMPARE(conta("select idcaixa from contas where id=?", {c}), 0);
        QVERIFY(Sql::valor(QStringLiteral("select datapagamento from contas where id=?"), {c}).isNull());
        QCOMPARE(centavos("select saldo from contas where id=?", {c}), 3000);
        // The link cannot go onto a missing entry, even in a booking.
        MovimentoCaixa m(Sql::banco(), true);
        const auto r = m.executa([&](MovimentoCaixa& mc) {
            mc.permiteVinculoContas();
            // entrada was deleted above, so the link is refused even with the permission, with the
            // message checked below.
            Sql::executa(QStringLiteral("update contas set idcaixa=? where id=?"), {entrada, c});
        });
        QVERIFY(!r.ok);
        QVERIFY2(r.mensagem.contains(QStringLiteral("O lançamento de caixa da quitação não existe!")), qPrintable(r.mensagem));
    }

    // Reversing yesterday's entry that paid three accounts reopens all three; the booking's permission
    // ends with it, also when the reversal is refused.
    void estornoReabreContas() {
        BancoTeste banco;
        // Dates come from the session clock, one day back.
        const QDate ontem = sessao().relogio.hoje().addDays(-1);
        lanca(ontem, 1, 0, {});
        // One 6000 entry pays three 2000 accounts, and each link must take yesterday as its
        // payment date.
        const qint64 entrada = lanca(ontem, 1, 2, {{1, 6000}});
        QList<qint64> contas;
        for (int i = 0; i < 3; ++i) {
            contas << contaAberta(2000);
            quita(contas.last(), entrada);
            QCOMPARE(Sql::valor(QStringLiteral("select datapagamento from contas where id=?"), {contas.last()}).toDate(), ontem);
        }
        // A second entry and account that the reversal must leave linked.
        const qint64 outra = lanca(ontem, 1, 2, {{1, 1000}});
        const qint64 alheia = contaAberta(1000);
        quita(alheia, outra);
        // Reverses the whole entry: all three accounts reopen with saldo 2000, the entry is gone,
        // and exactly one audit row is written.
        QVERIFY(EstornaLancamento(entrada));
        for (const qint64 c : contas) {
            QCOMPARE(conta("select idcaixa from contas where id=?", {c}), 0);
            QVERIFY(Sql::valor(QStringLiteral("select datapagamento from contas where id=?"), {c}).isNull());
            QCOMPARE(centavos("select saldo from contas where id=?", {c}), 2000);
        }
        QCOMPARE(conta("select count(*) from caixa where id=?", {entrada}), 0);
        QCOMPARE(conta("select idcaixa from contas where id=?", {alheia}), outra);
        QCOMPARE(conta("select count(*) from acessos where descricao like 'Estornou lançamento do caixa%'"), 1);

        // Refused on a closed day: nothing moves, and plain SQL may not detach afterwards.
        lanca(ontem, 2, 99, {{1, 1000}});
        // After yesterday is closed, registers the OK dialog with the text the refused reversal
        // must show.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O caixa já foi fechado para a data informada! Não é possível estornar o lançamento!"));
        QVERIFY(!EstornaLancamento(outra));
        QCOMPARE(conta("select idcaixa from contas where id=?", {alheia}), outra);
        // The refused reversal must not leave the link permission on for a plain update on the
        // same connection.
        QVERIFY(!recusa(QStringLiteral("update contas set idcaixa=0 where id=?"), {alheia}).isEmpty());
    }

    // A booking that fails half-way leaves the permission off for the next statement of the connection.
    void permissaoTerminaComFalha() {
        BancoTeste banco;
        const qint64 entrada = lanca(kDia, 1, 2, {{1, 3000}});
        const qint64 c = contaAberta(3000);
        MovimentoCaixa m(Sql::banco(), true);
        const auto r = m.executa([&](MovimentoCaixa& mc) {
            mc.permiteVinculoContas();
            Sql::executa(QStringLiteral("update contas set idcaixa=? where id=?"), {entrada, c});
            // The throw comes after the update, so executa must undo the link and drop the
            // permission, as the next two checks show.
            throw ErroBanco(QStringLiteral("falha simulada"));
        });
        QVERIFY(!r.ok);
        QCOMPARE(conta("select idcaixa from contas where id=?", {c}), 0);
        QVERIFY(!recusa(QStringLiteral("update contas set idcaixa=? where id=?"), {entrada, c}).isEmpty());
    }

    // The scheduled check names what an older program or a hand-made change left behind, and nothing on a
    // sound cash book.
    void verificacao_data() {
        QTest::addColumn<QString>("estrago");
        QTest::addColumn<QString>("achado");
        // 'nada' plants nothing and expects no finding.
        QTest::newRow("nada") << "" << "";
        // Adds a 50 line to entries with idtipo 2; the check must report the day negative by
        // 10,00.
        QTest::newRow("dia negativo") << "insert into valor_caixa (idcaixa, idtipopagamento, valor) select id, 1, 50 from caixa "
                                         "where idtipo=2"
                                      << "20/05/2024: Esta movimentação não é permitida pois o caixa ficaria negativo (-10,00)";
        QTest::newRow("conta de lançamento inexistente")
            << "update contas set idcaixa=999 where descricao='paga'" << "quitada pelo lançamento de caixa 999, que não existe.";
        QTest::newRow("lançamento difere das contas")
            << "update contas set valor=25 where descricao='paga'" << "valores 30,00, contas 25,00.";
    }
    void verificacao() {
        QFETCH(QString, estrago);
        QFETCH(QString, achado);
        BancoTeste banco;
        // Setup: two entries with idtipoorigem 1 and a 3000 entry with idtipoorigem 2 that pays
        // the account labelled 'paga'.
        lanca(kDia, 1, 1, {{1, 3000}});
        lanca(kDia, 2, 1, {{1, 2000}});
        const qint64 entrada = lanca(kDia, 1, 2, {{1, 3000}});
        const qint64 paga = contaAberta(3000);
        Sql::executa(QStringLiteral("update contas set descricao='paga' where id=?"), {paga});
        quita(paga, entrada);
        if (!estrago.isEmpty()) {
            // As a program without these rules would have written it.
            Sql::executa(QStringLiteral("alter trigger contas_caixa inactive"));
            Sql::executa(QStringLiteral("alter trigger valor_caixa_dia_fechado inactive"));
            Sql::executa(estrago);
        }
        // Only kDia is checked, so exactly one day is examined, and at most the one planted
        // finding may appear.
        const VerificacaoCaixa::Resultado r = VerificacaoCaixa::verifica(kDia, kDia, true);
        QCOMPARE(r.dias.size(), 1);
        QCOMPARE(r.achados.size(), achado.isEmpty() ? 0 : 1);
        if (!achado.isEmpty())
            QVERIFY2(r.achados.first().contains(achado), qPrintable(r.achados.first()));
    }
};

COLMEIA_TESTE(TesteRegrasCaixa)
#include "TesteRegrasCaixa.moc"
