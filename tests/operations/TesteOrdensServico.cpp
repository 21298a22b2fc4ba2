/*
 * Qt Test slots that check what the database keeps for service orders, through plain SQL, the
 * payment engine and the reversal. Each slot builds a BancoTeste and a Fixtura, which inserts a
 * nature, three people and three service types. Orders and lines come from CenarioOrdem, and later
 * changes are made directly in SQL. Refusals are read from the ErroBanco text through
 * ExtraiMensagem and compared exactly. Paying goes through pagaOrdens, which drives Pagamento;
 * reversing goes through EstornoOrdemServico. Every dialog either of them shows is queued on
 * banco.dialogos() beforehand.
 */
#include "Auditoria.h"
#include "BancoTeste.h"
#include "CenarioOrdem.h"
#include "EstornoOrdemServico.h"
#include "OrdensServico.h"
#include "Pagamento.h"
#include "Sql.h"
#include "TesteMain.h"
#include "VerificacaoCaixa.h"

#include <QTest>

// What the database keeps for service orders: the total from the service lines, one receivable per
// order for the person who pays, the refusals on paid and closed orders, deletion without orphans, the
// payment through the payment engine and its reversal, and unique numbers under two workstations.
class TesteOrdensServico : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2030, 3, 15};

    // Members are initialised in declaration order, so natureza exists before any ordem call. Ana
    // is an associate, Bruno and Carla are not, and the types have codes 1 to 3 with default
    // prices.
    struct Fixtura {
        qint64 natureza = CenarioOrdem::natureza();
        qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        qint64 bruno = CenarioOrdem::pessoa(QStringLiteral("Bruno"), false);
        qint64 carla = CenarioOrdem::pessoa(QStringLiteral("Carla"), false);
        qint64 a = CenarioOrdem::tipo({1, QStringLiteral("Guia de trânsito")});
        qint64 b = CenarioOrdem::tipo({2, QStringLiteral("Nota \"avulsa\"")});
        qint64 c = CenarioOrdem::tipo({3, QStringLiteral("Cópia")});
        // Ana is the sender (prestador), Bruno the recipient (tomador), and Carla the requester.
        qint64 ordem(int codigo = 1, int pagador = 1) const {
            return CenarioOrdem::ordem({codigo, ana, bruno, carla, pagador});
        }
    };

    // Pays the receivables of `ordens` (all the person's open ones of those orders) in cash.
    static qint64 pagaOrdens(DialogosRoteiro& d, qint64 idPessoa, const QList<qint64>& ordens) {
        Pagamento::Entrada e;
        e.tipo = 1;
        e.idPessoa = idPessoa;
        e.data = kDia;
        Pagamento p(e, Sql::banco(), false);
        // Carregar loads the person's open receivables. Only those whose origin is a service order
        // (idtipoorigem 2) listed in `ordens` are marked, so other receivables of the same person
        // stay open.
        p.Carregar();
        for (int i = 0; i < p.contas().size(); ++i)
            p.marca(i, p.contas()[i].idtipoorigem == 2 && ordens.contains(p.contas()[i].idorigem));
        LinhaPagamento l;
        l.idtipopagamento = 1;
        // One payment line of type 1 covers exactly the marked total, e.g. 100.00 for one order
        // with 2 × 50.00.
        l.valor = p.totais().aPagar;
        p.defineLinha(l, -1);
        // The receipt question is queued with No before confirma shows it; a failed confirmation
        // returns 0, otherwise the id of the cash row written.
        d.espera(Botao::Nao, QStringLiteral("Emitir recibo?"));
        if (!p.confirma())
            return 0;
        return p.idCaixaGravado();
    }

    // Runs the list query with the given paid filter and scans its first column for the order's
    // id.
    static bool listada(qint64 idOrdem, bool quitadas) {
        OrdensServico::Filtro f;
        f.quitadas = quitadas;
        const auto c = OrdensServico::consultaLista(f);
        QSqlQuery q = Sql::executa(c.sql, c.binds);
        while (q.next())
            if (q.value(0).toLongLong() == idOrdem)
                return true;
        return false;
    }

private slots:
    // Each step: "+x q v" adds a line of type x, "=x q" changes its quantity, "$x v" its price, "-x"
    // deletes it.
    void totalEConta_data() {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("total");
        // Line prices are given per line: 2 × 50.00 + 1 × 30.50 + 4 × 12.25 = 100.00 + 30.50 +
        // 49.00 = 179.50.
        const QStringList tres{"+a 2 50.00", "+b 1 30.50", "+c 4 12.25"};
        QTest::newRow("três linhas") << tres << "179.50";
        // Line b goes to quantity 3, adding 2 × 30.50: 179.50 + 61.00 = 240.50.
        QTest::newRow("quantidade alterada") << (tres + QStringList{"=b 3"}) << "240.50";
        // Line c goes from 4 × 12.25 = 49.00 to 4 × 10.00 = 40.00: 179.50 − 9.00 = 170.50.
        QTest::newRow("preço alterado") << (tres + QStringList{"$c 10.00"}) << "170.50";
        QTest::newRow("linha excluída") << (tres + QStringList{"-a"}) << "79.50";
        QTest::newRow("todas excluídas") << (tres + QStringList{"-a", "-b", "-c"}) << "0.00";
        // 0.5 × 50.00 + 1.5 × 30.50 = 25.00 + 45.75 = 70.75.
        QTest::newRow("quantidade fracionada") << QStringList{"+a 0.5 50.00", "+b 1.5 30.50"} << "70.75";
        QTest::newRow("sem linhas") << QStringList{} << "0.00";
    }
    void totalEConta() {
        QFETCH(QStringList, passos);
        QFETCH(QString, total);
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = f.ordem();
        // tipos maps a letter to its service type; linhas maps it to the line last added with that
        // letter, which later steps change or delete.
        QHash<QChar, qint64> tipos{{u'a', f.a}, {u'b', f.b}, {u'c', f.c}}, linhas;
        for (const QString& passo : passos) {
            // For "=b 3", mid(1) leaves "b 3", giving t = 'b' and p[1] = "3".
            const QStringList p = passo.mid(1).split(QLatin1Char(' '));
            const QChar t = p[0][0];
            if (passo[0] == u'+')
                linhas[t] = CenarioOrdem::servico(os, tipos[t], p[1], p[2]);
            else if (passo[0] == u'=')
                Sql::executa(QStringLiteral("update servicos_ordem set quantidade=? where id=?"), {p[1], linhas[t]});
            else if (passo[0] == u'$')
                Sql::executa(QStringLiteral("update servicos_ordem set valor=? where id=?"), {p[1], linhas[t]});
            else
                Sql::executa(QStringLiteral("delete from servicos_ordem where id=?"), {linhas[t]});
        }
        QCOMPARE(CenarioOrdem::total(os), total);
        // A single receivable for Ana, the sender paying by default, carrying the total with type
        // 1; it exists even when there are no lines.
        QCOMPARE(CenarioOrdem::contas(os), QStringList{QString::number(f.ana) + ':' + total + "/1"});
        // A total written by hand does not stick: it is the lines'.
        Sql::executa(QStringLiteral("update ordens_servico set valor=999 where id=?"), {os});
        QCOMPARE(CenarioOrdem::total(os), total);
        QCOMPARE(CenarioOrdem::contas(os), QStringList{QString::number(f.ana) + ':' + total + "/1"});
    }

    // Payer 0 requester (Carla), 1 sender (Ana), 2 recipient (Bruno); the receivable follows a change.
    void pagadorMoveConta_data() {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("depois");
        QTest::addColumn<QString>("pessoa");
        // Payer and sender stay the same, but the sender changes to Bruno, so the receivable must
        // follow him.
        QTest::newRow("remetente para requerente") << 1 << 0 << "carla";
        QTest::newRow("requerente para destinatário") << 0 << 2 << "bruno";
        QTest::newRow("destinatário para remetente") << 2 << 1 << "ana";
        QTest::newRow("troca do remetente que paga") << 1 << 1 << "bruno";
    }
    void pagadorMoveConta() {
        QFETCH(int, antes);
        QFETCH(int, depois);
        QFETCH(QString, pessoa);
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = f.ordem(1, antes);
        CenarioOrdem::servico(os, f.a, "1", "50.00");
        if (antes == depois)
            Sql::executa(QStringLiteral("update ordens_servico set idprestador=? where id=?"), {f.bruno, os});
        else
            Sql::executa(QStringLiteral("update ordens_servico set idtipopagador=? where id=?"), {depois, os});
        const qint64 id = pessoa == "ana" ? f.ana : pessoa == "bruno" ? f.bruno : f.carla;
        // One receivable of 1 × 50.00 for whoever pays after the change.
        QCOMPARE(CenarioOrdem::contas(os), QStringList{QString::number(id) + ":50.00/1"});
    }

    // A paid or closed order refuses line changes with the database's text; a closed one may still be
    // deleted, a paid one not.
    void recusas_data() {
        QTest::addColumn<bool>("paga");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("mensagem");
        const QString quitada = "A ordem de serviço selecionada já foi quitada! Esta ordem de serviços não pode ser alterada!";
        const QString fechada = "ATENÇÃO: a ordem de serviço foi fechada e não pode ser alterada!";
        // The five line changes are refused in both states, with the paid or the closed message.
        for (const bool paga : {true, false}) {
            const QString m = paga ? quitada : fechada;
            const char* nome = paga ? "paga" : "fechada";
            QTest::addRow("%s: inclui serviço", nome) << paga << "inclui serviço" << m;
            QTest::addRow("%s: altera serviço", nome) << paga << "altera serviço" << m;
            QTest::addRow("%s: exclui serviço", nome) << paga << "exclui serviço" << m;
            QTest::addRow("%s: inclui produto", nome) << paga << "inclui produto" << m;
            QTest::addRow("%s: inclui informação", nome) << paga << "inclui informação" << m;
        }
        QTest::newRow("paga: troca de quem paga") << true << "troca pagador" << quitada;
        QTest::newRow("paga: exclui ordem") << true << "exclui ordem"
                                            << "A ordem de serviço selecionada não pode ser excluída por já ter sido quitada!";
        // Deleting a closed order is allowed (no error), while paying a paid order's way to closed
        // is also allowed.
        QTest::newRow("fechada: exclui ordem") << false << "exclui ordem" << "";
        QTest::newRow("paga: fechar") << true << "fecha" << "";
    }
    void recusas() {
        QFETCH(bool, paga);
        QFETCH(QString, operacao);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = f.ordem();
        // 2 × 50.00 makes the order's total 100.00, which every refused change must leave as it
        // is.
        const qint64 linha = CenarioOrdem::servico(os, f.a, "2", "50.00");
        const qint64 item = Cenario::item(7, QStringLiteral("Milho"));
        const qint64 informacao = Cenario::insere(QStringLiteral("insert into tipo_informacao (descricao) values ('Placa')"));
        if (paga)
            QVERIFY(pagaOrdens(banco.dialogos(), f.ana, {os}) > 0);
        else
            Sql::executa(QStringLiteral("update ordens_servico set status=5 where id=?"), {os});
        // Maps each operation name to its statement and binds.
        const QMap<QString, std::pair<QString, QVariantList>> sql{
            {"inclui serviço", {"insert into servicos_ordem (idordemservico, idtiposervico, quantidade, valor) values (?, ?, 1, 1)", {os, f.b}}},
            {"altera serviço", {"update servicos_ordem set quantidade=3 where id=?", {linha}}},
            {"exclui serviço", {"delete from servicos_ordem where id=?", {linha}}},
            {"inclui produto", {"insert into itens_ordem_servico (idordemservico, iditem, quantidade) values (?, ?, 1)", {os, item}}},
            {"inclui informação", {"insert into informacoes_ordem_servico (idordemservico, idtipoinformacao, valor) values (?, ?, 'X')",
                                   {os, informacao}}},
            {"troca pagador", {"update ordens_servico set idtipopagador=2 where id=?", {os}}},
            {"exclui ordem", {"delete from ordens_servico where id=?", {os}}},
            {"fecha", {"update ordens_servico set status=5 where id=?", {os}}},
        };
        QString erro;
        try {
            // confirma is reached only when the statement did not throw.
            Transacao t;
            Sql::executa(sql[operacao].first, sql[operacao].second);
            t.confirma();
        } catch (const ErroBanco& e) {
            erro = ExtraiMensagem(e.texto());
        }
        QCOMPARE(erro, mensagem);
        const bool existe = Sql::existe(QStringLiteral("select 1 from ordens_servico where id=?"), {os});
        // The order disappears only after a successful delete.
        QCOMPARE(existe, operacao != "exclui ordem" || !mensagem.isEmpty());
        // The receivable goes with the order and stays while it does.
        QCOMPARE(CenarioOrdem::contas(os).size(), existe ? 1 : 0);
        // Every refused change leaves the receivable and the 100.00 total; a deleted order has
        // neither.
        QCOMPARE(CenarioOrdem::total(os), existe ? QStringLiteral("100.00") : QStringLiteral("0.00"));
    }

    // The list's "Excluir": question, password, audit, status 9 and delete; lines and receivable go too.
    void exclusaoSemOrfaos_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("excluida");
        QTest::newRow("aberta") << "aberta" << true;
        QTest::newRow("fechada") << "fechada" << true;
        QTest::newRow("paga") << "paga" << false;
    }
    void exclusaoSemOrfaos() {
        QFETCH(QString, estado);
        QFETCH(bool, excluida);
        BancoTeste banco;
        const Fixtura f;
        // Code 42 shows as "000042" in both the question and the audit text.
        const qint64 os = f.ordem(42);
        CenarioOrdem::servico(os, f.a, "2", "50.00");
        Sql::executa(QStringLiteral("insert into itens_ordem_servico (idordemservico, iditem) values (?, ?)"),
                     {os, Cenario::item(7, QStringLiteral("Milho"))});
        if (estado == "paga")
            QVERIFY(pagaOrdens(banco.dialogos(), f.ana, {os}) > 0);
        if (estado == "fechada")
            Sql::executa(QStringLiteral("update ordens_servico set status=5 where id=?"), {os});
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da ordem de seviço \"000042?"));
        // A paid order gets past the question and the password, and is then refused with an Ok
        // dialog.
        if (!excluida)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("não pode ser excluída por já ter sido quitada!"));
        QCOMPARE(OrdensServico::exclui(os, [] { return true; }), excluida);
        QCOMPARE(Sql::existe(QStringLiteral("select 1 from ordens_servico where id=?"), {os}), !excluida);
        // No orphans: the receivable, the service lines and the product lines all go with the
        // order, or all stay.
        QCOMPARE(CenarioOrdem::contas(os).size(), excluida ? 0 : 1);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from servicos_ordem where idordemservico=?"), {os}).toInt(),
                 excluida ? 0 : 1);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_ordem_servico where idordemservico=?"), {os}).toInt(),
                 excluida ? 0 : 1);
        // The audit row is written only when the order is really deleted.
        QCOMPARE(Sql::existe(QStringLiteral("select 1 from acessos where descricao=?"), {QStringLiteral("Excluiu ordem de serviço \"000042\"")}),
                 excluida);
    }

    // The receivable can be neither deleted, doubled nor moved away while its order exists.
    void contaPresaAOrdem_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("excluir") << "delete from contas where idtipoorigem=2 and idorigem=?"
                                 << "Esta conta não foi gerada de forma direta e não pode ser excluída!";
        QTest::newRow("segunda conta") << "insert into contas (idtipo, idtipoorigem, idorigem, valor) values (1, 2, ?, 5)"
                                       << "Já existe uma conta para esta ordem de serviço!";
        QTest::newRow("desvincular") << "update contas set idtipoorigem=0 where idtipoorigem=2 and idorigem=?"
                                     << "Esta conta não foi gerada de forma direta e não pode ser desvinculada de sua origem!";
        // The order id plus 1000 names an order that does not exist, because the fixture has only
        // one order.
        QTest::newRow("ordem inexistente") << "insert into contas (idtipo, idtipoorigem, idorigem, valor) values (1, 2, ? + 1000, 5)"
                                           << "A ordem de serviço de origem da conta não existe!";
    }
    void contaPresaAOrdem() {
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = f.ordem();
        QString erro;
        try {
            Sql::executa(sql, {os});
        } catch (const ErroBanco& e) {
            erro = ExtraiMensagem(e.texto());
        }
        QCOMPARE(erro, mensagem);
        // After each refusal the order still has exactly one receivable.
        QCOMPARE(CenarioOrdem::contas(os).size(), 1);
    }

    // Paid through the payment engine the order leaves the default list; the reversal's texts; reversed,
    // it is unpaid (null `idcaixa`) and listed again, with the cash book consistent.
    void pagamentoEEstorno_data() {
        QTest::addColumn<bool>("pagaOutra");   // another order of the same payer paid by the same entry
        QTest::addColumn<QString>("pergunta");
        QTest::newRow("sozinha") << false << "Confirma o estorno do pagamento da ordem de serviços 000001?";
        QTest::newRow("junto com outra")
            << true
            << "ATENÇÃO: a conta relacionada a ordem de serviços atual foi paga juntamente a outras 1 contas! O estorno será feito "
               "para o pagamento de todas elas!\r\n\r\nConfirma o estorno do pagamento da conta relacionada a ordem de serviços 000001?";
    }
    void pagamentoEEstorno() {
        QFETCH(bool, pagaOutra);
        QFETCH(QString, pergunta);
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = f.ordem(1);
        const qint64 outra = f.ordem(2);
        CenarioOrdem::servico(os, f.a, "2", "50.00");
        CenarioOrdem::servico(outra, f.b, "1", "30.50");
        // Before any payment the reversal is refused with an Ok message and returns false.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("A conta relacionada a ordem de seviços selecionada ainda não foi paga!"));
        QVERIFY(!EstornoOrdemServico::estorna(os, [] { return true; }, Sql::banco(), false));

        // Ana is the payer of both orders, so one payment may cover both: 100.00 + 30.50 = 130.50
        // in a single cash row.
        const qint64 caixa = pagaOrdens(banco.dialogos(), f.ana, pagaOutra ? QList<qint64>{os, outra} : QList<qint64>{os});
        QVERIFY(caixa > 0);
        QCOMPARE(Dinheiro::deValor(Sql::valor(QStringLiteral("select valor from caixa where id=?"), {caixa})).sql(),
                 pagaOutra ? QStringLiteral("130.50") : QStringLiteral("100.00"));
        QVERIFY(OrdensServico::quitada(os));
        // A paid order leaves the default list and appears only when paid orders are asked for.
        QVERIFY(!listada(os, false));
        QVERIFY(listada(os, true));
        QCOMPARE(OrdensServico::mensagemQuitada(os),
                 QStringLiteral("A ordem de serviço selecionada já foi quitada em \"15/03/2030\"! Esta ordem de serviços não pode "
                                "ser alterada!"));

        // The question is answered Sim, and then the success message is acknowledged.
        banco.dialogos().espera(Botao::Sim, pergunta).espera(Botao::Ok, QStringLiteral("Pagamento estornado com sucesso."));
        QVERIFY(EstornoOrdemServico::estorna(os, [] { return true; }, Sql::banco(), false));
        QVERIFY(Sql::valor(QStringLiteral("select idcaixa from cordens_servico where id=?"), {os}).isNull());
        QVERIFY(!OrdensServico::quitada(os));
        // The other order was paid by the same cash entry, so it becomes unpaid too.
        QVERIFY(!OrdensServico::quitada(outra));
        QVERIFY(listada(os, false));
        // The cash row is removed. The audit records the order's own 100,00, written with a
        // decimal comma, even when the entry also paid the other order.
        QVERIFY(!Sql::existe(QStringLiteral("select 1 from caixa where id=?"), {caixa}));
        QVERIFY(Sql::existe(QStringLiteral("select 1 from acessos where descricao=?"),
                            {QStringLiteral("Estornou pagamento da ordem de serviços \"000001\" - Valor: 100,00")}));
        // Null dates check the whole cash book, and no finding is expected.
        QCOMPARE(VerificacaoCaixa::verifica(QDate(), QDate(), false).achados, QStringList());
        // Unpaid again, the order takes line changes.
        CenarioOrdem::servico(os, f.c, "4", "12.25");
        QCOMPARE(CenarioOrdem::contas(os), QStringList{QString::number(f.ana) + ":149.00/1"});
    }

    // Two workstations numbering at the same moment: never the same number twice, one receivable each.
    void numeracaoConcorrente() {
        BancoTeste banco;
        const Fixtura f;
        // Each station computes the number as max + 1 inside its insert, so simultaneous inserts
        // compute the same number and only the database's rules keep the numbers apart.
        const auto rodadas = Cenario::duasEstacoes(
            banco.arquivoBanco(),
            QStringLiteral("insert into ordens_servico (codigo, data, idtiponatureza, idprestador, idtomador) "
                           "values ((select coalesce(max(codigo), 0) + 1 from ordens_servico), current_date, ?, ?, ?)"),
            [&](int, int) { return QVariantList{f.natureza, f.ana, f.bruno}; }, 8);
        for (const QStringList& erros : rodadas) {
            // At least one station succeeds each round. A failure may only be the unique
            // constraint on the code or an update conflict.
            QVERIFY2(erros[0].isEmpty() || erros[1].isEmpty(), qPrintable(erros.join(" | ")));
            for (const QString& e : erros)
                QVERIFY2(e.isEmpty() || e.contains("UQ_ORDENS_SERVICO_CODIGO", Qt::CaseInsensitive) || e.contains("conflict"),
                         qPrintable(e));
        }
        // No duplicate numbers, and exactly one receivable per order that was created.
        QCOMPARE(Sql::valor(QStringLiteral("select count(distinct codigo) from ordens_servico")).toInt(),
                 Sql::valor(QStringLiteral("select count(*) from ordens_servico")).toInt());
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from contas where idtipoorigem=2")).toInt(),
                 Sql::valor(QStringLiteral("select count(*) from ordens_servico")).toInt());
    }
};

COLMEIA_TESTE(TesteOrdensServico)
#include "TesteOrdensServico.moc"
