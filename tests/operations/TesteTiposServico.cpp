/*
 * Exercises the service type operations against a test database. It covers the refusals of
 * TiposServico::grava in order, each with its dialog and the field it points to. It also covers
 * the question about a cost above a price, how the supplier governs the cost and the debit
 * account, the chart-of-accounts lookups, and deletion. Each slot opens its own BancoTeste, seeds
 * rows through SQL and drives TiposServico with a Registro prepared by preparaNovo. Expected
 * dialogs are queued with espera before the call that shows them, and pendentes() of 0 afterwards
 * proves each one was shown.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"
#include "TiposServico.h"

#include <QTest>

// Service types: the save's checks and the cost question in their order, the supplier's cost rules,
// uniqueness among the active types, soft deletion.
class TesteTiposServico : public QObject {
    Q_OBJECT

    struct Fixtura {
        // Each member inserts a row when a Fixtura is built, so the tests construct it after their
        // BancoTeste; the quotes in the supplier's name check that they survive saving and the
        // joined view.
        qint64 credito = Cenario::plano(QStringLiteral("01.01"), QStringLiteral("Serviços"));
        qint64 debito = Cenario::plano(QStringLiteral("02.01"), QStringLiteral("Repasses"));
        qint64 fornecedor = Cenario::fornecedor(QStringLiteral("Despachante \"Rápido\""));
    };

    // Inserts straight into the table, skipping grava's checks; status 1 is an active type and 0 a
    // deleted one.
    static qint64 tipo(int codigo, const QString& descricao, qint64 credito, int status = 1) {
        return Cenario::insere(QStringLiteral("insert into tipo_servico (codigo, descricao, idplanocontascredito, status) "
                                              "values (?, ?, ?, ?)"),
                               {codigo, descricao, credito, status});
    }

private slots:
    void verificacoes_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("credito");
        QTest::addColumn<bool>("fornecedor");
        QTest::addColumn<bool>("debito");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<bool>("integral");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        // Code 0 with everything else missing as well: the code is the first check.
        QTest::newRow("código 0, antes de tudo")
            << 0 << "" << false << true << false << "0" << false << "Informe o código do tipo de serviço!" << "CODIGO";
        // A description of only a space counts as missing.
        QTest::newRow("sem descrição") << 9 << " " << false << false << false << "0" << false
                                       << "Informe a descrição do tipo de serviço!" << "DESCRICAO";
        // A supplier is set but there is no credit account: the credit account is checked before
        // anything about the supplier.
        QTest::newRow("sem conta de crédito") << 9 << "Guia" << false << true << false << "0" << false
                                              << "Informe o plano de contas para créditos para o tipo de serviço!"
                                              << "IDPLANOCONTASCREDITO";
        // With a supplier and a cost of 5, the debit account is asked for before the cost.
        QTest::newRow("fornecedor sem conta de débito") << 9 << "Guia" << true << true << false << "5" << false
                                                        << "Informe o plano de contas para débitos para o tipo de serviço!"
                                                        << "IDPLANOCONTASDEBITO";
        QTest::newRow("fornecedor sem custo") << 9 << "Guia" << true << true << true << "0" << false
                                              << "Informe o custo para o tipo de serviço!" << "VALORCUSTO";
        // A cost of 0 is accepted when the cost is marked integral.
        QTest::newRow("fornecedor com custo integral") << 9 << "Guia" << true << true << true << "0" << true << "" << "";
        // Both code 1 and the description belong to the active type, and the code's message wins.
        QTest::newRow("código tomado, antes da descrição")
            << 1 << "Frete \"Sul\"" << true << false << false << "0" << false
            << "Já existe um tipo de serviço (Frete \"Sul\" cadastrado com este código!" << "CODIGO";
        // The description message shows the holder's code padded to six digits.
        QTest::newRow("descrição tomada") << 9 << "Frete \"Sul\"" << true << false << false << "0" << false
                                          << "Já existe um tipo de serviço (código 000001) cadastrado com esta descrição!"
                                          << "DESCRICAO";
        // Code 2 and "Vistoria" belong only to a type with status 0, so they are free again.
        QTest::newRow("código e descrição de um excluído") << 2 << "Vistoria" << true << false << false << "0" << false
                                                           << "" << "";
    }
    void verificacoes() {
        QFETCH(int, codigo);
        QFETCH(QString, descricao);
        QFETCH(bool, credito);
        QFETCH(bool, fornecedor);
        QFETCH(bool, debito);
        QFETCH(QString, custo);
        QFETCH(bool, integral);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        BancoTeste banco;
        const Fixtura f;
        // Two types, one active and one deleted, give the uniqueness rows something to clash with.
        tipo(1, QStringLiteral("Frete \"Sul\""), f.credito);
        tipo(2, QStringLiteral("Vistoria"), f.credito, 0);
        Registro r(QStringLiteral("tipo_servico"));
        TiposServico::preparaNovo(r);
        // The proposed code is 3, one above the highest code, 2, which belongs to the deleted
        // type.
        QCOMPARE(r.valor(QStringLiteral("CODIGO")).toInt(), 3);
        r.define(QStringLiteral("CODIGO"), codigo);
        r.define(QStringLiteral("DESCRICAO"), descricao);
        // Prices of 10.00 and 15.00 keep every row's cost at or below both, so the cost question
        // never comes up here.
        r.define(QStringLiteral("VALORASSOCIADO"), QStringLiteral("10.00"));
        r.define(QStringLiteral("VALORNAOASSOCIADO"), QStringLiteral("15.00"));
        r.define(QStringLiteral("IDPLANOCONTASCREDITO"), credito ? f.credito : 0);
        r.define(QStringLiteral("IDFORNECEDOR"), fornecedor ? f.fornecedor : 0);
        r.define(QStringLiteral("IDPLANOCONTASDEBITO"), debito ? f.debito : 0);
        r.define(QStringLiteral("VALORCUSTO"), custo);
        r.define(QStringLiteral("CUSTOINTEGRAL"), integral ? QStringLiteral("True") : QStringLiteral("False"));
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = TiposServico::grava(r);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // A refused save writes nothing: the table keeps its two seeded rows.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from tipo_servico")).toInt(), mensagem.isEmpty() ? 3 : 2);
    }

    // A cost above either price asks (No by default) after the supplier's checks and before the
    // uniqueness ones.
    void custoAcimaDoPreco_data() {
        QTest::addColumn<QString>("custo");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<bool>("grava");
        // 12.00 is below the non-member price of 15.00 but above the member price of 10.00, and
        // exceeding one price is enough to ask.
        QTest::newRow("acima do preço de associado, não") << "12.00" << true << false << false;
        QTest::newRow("acima do preço de associado, sim") << "12.00" << true << true << true;
        // A cost equal to the lower price does not ask.
        QTest::newRow("igual ao menor preço") << "10.00" << false << false << true;
    }
    void custoAcimaDoPreco() {
        QFETCH(QString, custo);
        QFETCH(bool, pergunta);
        QFETCH(bool, resposta);
        QFETCH(bool, grava);
        BancoTeste banco;
        const Fixtura f;
        tipo(1, QStringLiteral("Guia"), f.credito);
        Registro r(QStringLiteral("tipo_servico"));
        // No code is set, so the proposed one, 2, is free and the save goes on to the description,
        // which clashes.
        TiposServico::preparaNovo(r);
        r.define(QStringLiteral("DESCRICAO"), QStringLiteral("Guia"));
        r.define(QStringLiteral("VALORASSOCIADO"), QStringLiteral("10.00"));
        r.define(QStringLiteral("VALORNAOASSOCIADO"), QStringLiteral("15.00"));
        r.define(QStringLiteral("IDPLANOCONTASCREDITO"), f.credito);
        r.define(QStringLiteral("IDFORNECEDOR"), f.fornecedor);
        r.define(QStringLiteral("IDPLANOCONTASDEBITO"), f.debito);
        r.define(QStringLiteral("VALORCUSTO"), custo);
        if (pergunta)
            banco.dialogos().espera(resposta ? Botao::Sim : Botao::Nao,
                                    "ATENÇÃO: o valor de custo informado para o serviço é superior ao valor para associados "
                                    "ou para o valor de não associados!\r\n\r\nContinuar?");
        // The description is taken: a save that gets past the question stops at it.
        if (grava)
            banco.dialogos().espera(Botao::Ok, "Já existe um tipo de serviço (código 000001) cadastrado com esta descrição!");
        const Resultado res = TiposServico::grava(r);
        QVERIFY(!res.ok());
        // The refused field shows where the save stopped: VALORCUSTO when the answer was No,
        // DESCRICAO when it went on.
        QCOMPARE(res.campo, grava ? QStringLiteral("DESCRICAO") : QStringLiteral("VALORCUSTO"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (pergunta)
            QCOMPARE(banco.dialogos().registros.first().padrao, Botao::Nao);
    }

    // Without a supplier neither cost nor debit account is kept; "Custo integral" clears the cost.
    void custoSemFornecedor_data() {
        QTest::addColumn<bool>("fornecedor");
        QTest::addColumn<bool>("integral");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<bool>("temDebito");
        QTest::newRow("sem fornecedor") << false << false << "0.00" << false;
        QTest::newRow("com fornecedor") << true << false << "4.00" << true;
        // An integral cost keeps the supplier and the debit account but stores a cost of 0.00.
        QTest::newRow("custo integral") << true << true << "0.00" << true;
    }
    void custoSemFornecedor() {
        QFETCH(bool, fornecedor);
        QFETCH(bool, integral);
        QFETCH(QString, custo);
        QFETCH(bool, temDebito);
        BancoTeste banco;
        const Fixtura f;
        Registro r(QStringLiteral("tipo_servico"));
        TiposServico::preparaNovo(r);
        r.define(QStringLiteral("DESCRICAO"), QStringLiteral("Guia"));
        r.define(QStringLiteral("VALORASSOCIADO"), QStringLiteral("10.00"));
        r.define(QStringLiteral("VALORNAOASSOCIADO"), QStringLiteral("15.00"));
        r.define(QStringLiteral("IDPLANOCONTASCREDITO"), f.credito);
        r.define(QStringLiteral("IDFORNECEDOR"), fornecedor ? f.fornecedor : 0);
        r.define(QStringLiteral("IDPLANOCONTASDEBITO"), f.debito);
        // Cost 4.00 and a debit account are set in every row, so what is stored shows what grava
        // keeps.
        r.define(QStringLiteral("VALORCUSTO"), QStringLiteral("4.00"));
        // Called with false in the first two rows, so only the third marks the cost integral.
        TiposServico::marcaCustoIntegral(r, integral);
        const Resultado res = TiposServico::grava(r);
        QVERIFY(res.ok());
        // The cast keeps the stored text of the cost, two decimals included, and ctipo_servico
        // adds the supplier and credit account names.
        QSqlQuery q = Sql::executa(QStringLiteral("select cast(valorcusto as varchar(20)), idplanocontasdebito, fornecedor, planocontascredito "
                                                  "from ctipo_servico where id=?"),
                                   {res.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), custo);
        QCOMPARE(q.value(1).toLongLong(), temDebito ? f.debito : 0);
        // Without a supplier the joined name comes back null.
        QCOMPARE(q.value(2).toString(), fornecedor ? QStringLiteral("Despachante \"Rápido\"") : QString());
        QCOMPARE(q.value(3).toString(), QStringLiteral("Serviços"));
    }

    // The chart lookups offer credit or debit accounts; a chosen one reads "code - name".
    void planosDeContas() {
        BancoTeste banco;
        const Fixtura f;
        Localizacao loc;
        // Argument 2 asks for the debit side: of the fixture's two accounts, only 02.01 is listed.
        QVERIFY(TiposServico::planosConta(loc, 2));
        QSqlQuery q = Sql::executa(loc.ConsultaLista);
        QList<qint64> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        QCOMPARE(ids, QList<qint64>{f.debito});
        QCOMPARE(TiposServico::textoPlano(f.credito), QStringLiteral("01.01 - Serviços"));
        // Id 0 gives empty text rather than a dash.
        QCOMPARE(TiposServico::textoPlano(0), QString());
    }

    // "Excluir" keeps the type, with status 0, in its own list.
    void exclusao() {
        BancoTeste banco;
        const Fixtura f;
        const qint64 id = tipo(1, QStringLiteral("Frete \"Sul\""), f.credito);
        // The confirmation wraps the name, quotes and all, in a further pair of quotes.
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do tipo de serviço \"Frete \"Sul\"\"?");
        // Confirmed, but the password callback refuses: nothing is deleted and the status stays 1.
        QVERIFY(!TiposServico::exclui(id, [] { return false; }));
        QCOMPARE(Sql::valor(QStringLiteral("select status from tipo_servico where id=?"), {id}).toInt(), 1);
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do tipo de serviço \"Frete \"Sul\"\"?");
        QVERIFY(TiposServico::exclui(id, [] { return true; }));
        // ctipo_servico shows status 0 as "Excluído".
        QCOMPARE(Sql::valor(QStringLiteral("select dstatus from ctipo_servico where id=?"), {id}).toString(),
                 QStringLiteral("Excluído"));
        QCOMPARE(Sql::valor(QStringLiteral("select descricao from acessos order by id desc")).toString(),
                 QStringLiteral("Excluiu tipo de serviço \"Frete \"Sul\"\""));
        // The list query still returns rows although the only type is now deleted, so deleted
        // types stay listed.
        QVERIFY(Sql::existe(TiposServico::consultaLista()));
    }
};

COLMEIA_TESTE(TesteTiposServico)
#include "TesteTiposServico.moc"
