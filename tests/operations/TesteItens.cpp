/*
 * Qt Test slots that drive the item register's save, code proposal, soft deletion and unit
 * completion against a BancoTeste database. Fixture items come from Cenario::item, where status 0
 * marks a deleted item. Dialogs the code is expected to show are queued with their answers on
 * banco.dialogos() before the call. Checking that none are still pending afterwards shows that
 * each one appeared. Two slots use a second connection on a thread, to see the database's unique
 * index on active codes and a code taken between the save's check and its post.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "Itens.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>
#include <QThread>
#include <barrier>
#include <thread>

// The item register: the save's checks in their order, codes among the active items, soft deletion,
// the units offered for completion.
class TesteItens : public QObject {
    Q_OBJECT

    static QString ultimaAuditoria() {
        // Rows are ordered by id descending, so the first one read is the newest audit entry.
        return Sql::valor(QStringLiteral("select descricao from acessos order by id desc")).toString();
    }

private slots:
    void verificacoes_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        // The code the register holds after the save, which is not always the code typed.
        QTest::addColumn<int>("codigoDepois");
        const QString codigo = QStringLiteral("Informe o código do item!");
        // Description and unit are empty too, yet the code message is the one shown, so the code
        // is checked before the other fields.
        QTest::newRow("código 0, antes de tudo") << 0 << "" << "" << codigo << "CODIGO" << 8;
        // With a code of 0 or below the register's code is expected to become 8 after the refusal;
        // in the other rows it keeps the typed value.
        QTest::newRow("código negativo") << -3 << "Mel" << "kg" << codigo << "CODIGO" << 8;
        QTest::newRow("sem descrição") << 20 << "" << "" << "Informe a descrição do item!" << "DESCRICAO" << 20;
        QTest::newRow("descrição em branco") << 20 << "   " << "kg" << "Informe a descrição do item!" << "DESCRICAO" << 20;
        QTest::newRow("sem unidade") << 20 << "Cera" << " " << "Informe a unidade/medida do item!" << "UNIDADE" << 20;
        QTest::newRow("código de um item ativo")
            << 1 << "Cera" << "kg" << "ATENÇÃO: já existe um item (Mel \"puro\") cadastrado anteriormente com este mesmo código!"
            << "CODIGO" << 1;
        // Code 7 belongs only to the deleted fixture item, so the save goes through with no dialog
        // and an empty campo.
        QTest::newRow("código de um item excluído") << 7 << "Cera" << "kg" << "" << "" << 7;
    }
    void verificacoes() {
        QFETCH(int, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, unidade);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        QFETCH(int, codigoDepois);
        BancoTeste banco;
        // Each row starts with two items: code 1 active, and code 7 with status 0 (deleted).
        Cenario::item(1, QStringLiteral("Mel \"puro\""));
        Cenario::item(7, QStringLiteral("Própolis"), QStringLiteral("g"), 0);
        Registro r(QStringLiteral("itens"));
        Itens::preparaNovo(r);
        r.define(QStringLiteral("CODIGO"), codigo);
        r.define(QStringLiteral("DESCRICAO"), descricao);
        r.define(QStringLiteral("UNIDADE"), unidade);
        // Only a refusal queues its Ok dialog; the exact text, including the other item's quoted
        // description, must match.
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = Itens::grava(r);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(res.campo, campo);
        QCOMPARE(r.valor(QStringLiteral("CODIGO")).toInt(), codigoDepois);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // The two fixture rows, plus one when the save worked.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens")).toInt(), mensagem.isEmpty() ? 3 : 2);
    }

    // The code proposed is the highest among the active items + 1; a new item is an active product
    // without stock limits.
    void novoItem() {
        BancoTeste banco;
        // An empty table proposes code 1.
        QCOMPARE(Itens::proximoCodigo(), 1);
        Cenario::item(4, QStringLiteral("Mel"));
        Cenario::item(9, QStringLiteral("Cera"), QStringLiteral("kg"), 0);
        Registro r(QStringLiteral("itens"));
        Itens::preparaNovo(r);
        // Active 4 and deleted 9 give 5: the deleted item's higher code is ignored.
        QCOMPARE(r.valor(QStringLiteral("CODIGO")).toInt(), 5);
        QCOMPARE(r.valor(QStringLiteral("STATUS")).toInt(), 1);
        QCOMPARE(r.valor(QStringLiteral("IDTIPO")).toInt(), 0);
        // Double and single quotes in the values must reach the table and come back unchanged.
        r.define(QStringLiteral("DESCRICAO"), QStringLiteral("Adubo 10\" d'água"));
        r.define(QStringLiteral("UNIDADE"), QStringLiteral("sc'50\""));
        const Resultado res = Itens::grava(r);
        QVERIFY(res.ok());
        // citens presents derived columns: IDTIPO 0 reads as "Produto" and the code is zero-padded
        // to six digits, so 5 becomes "000005".
        QSqlQuery q = Sql::executa(QStringLiteral("select descricao, unidade, tipo, ccodigo from citens where id=?"), {res.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Adubo 10\" d'água"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("sc'50\""));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Produto"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("000005"));
    }

    // The same description and unit as an active item asks first; No returns to the description.
    void mesmaDescricaoEUnidade_data() {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<int>("statusOutro");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("resposta");
        // The question appears only when an active item has the same description and unit, so a
        // different unit or a deleted twin saves without asking.
        QTest::newRow("não") << "kg" << 1 << true << false;
        QTest::newRow("sim") << "kg" << 1 << true << true;
        QTest::newRow("outra unidade") << "g" << 1 << false << false;
        QTest::newRow("o outro foi excluído") << "kg" << 0 << false << false;
    }
    void mesmaDescricaoEUnidade() {
        QFETCH(QString, unidade);
        QFETCH(int, statusOutro);
        QFETCH(bool, pergunta);
        QFETCH(bool, resposta);
        BancoTeste banco;
        Cenario::item(1, QStringLiteral("Mel"), QStringLiteral("kg"), statusOutro);
        Registro r(QStringLiteral("itens"));
        Itens::preparaNovo(r);
        r.define(QStringLiteral("CODIGO"), 2);
        r.define(QStringLiteral("DESCRICAO"), QStringLiteral("Mel"));
        r.define(QStringLiteral("UNIDADE"), unidade);
        if (pergunta)
            banco.dialogos().espera(resposta ? Botao::Sim : Botao::Nao,
                                    "ATENÇÃO: já existe um item cadastrado anteriormente com esta mesma descrição e "
                                    "unidade/medida!\r\n\r\nCadastrar um novo item com as mesmas informações?");
        const Resultado res = Itens::grava(r);
        // The save goes through unless the question was asked and answered No; in that case
        // res.campo sends focus back to DESCRICAO.
        const bool gravou = !pergunta || resposta;
        QCOMPARE(res.ok(), gravou);
        QCOMPARE(res.campo, gravou ? QString() : QStringLiteral("DESCRICAO"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Deleting asks the password first, then the question; the item stays with status 0, its code free.
    void exclusao_data() {
        QTest::addColumn<bool>("senha");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("senha recusada") << false << false;
        QTest::newRow("não") << true << false;
        QTest::newRow("sim") << true << true;
    }
    void exclusao() {
        QFETCH(bool, senha);
        QFETCH(bool, confirma);
        BancoTeste banco;
        const qint64 mel = Cenario::item(3, QStringLiteral("Mel \"puro\""));
        // When the password is refused no question is queued, because the password is checked
        // first and the question is never shown.
        if (senha)
            banco.dialogos().espera(confirma ? Botao::Sim : Botao::Nao, "Confirma a exclusão do item \"Mel \"puro\"\"?");
        const int auditorias = Sql::valor(QStringLiteral("select count(*) from acessos")).toInt();
        // The lambda answers the password check; exclui returns true only when the item was
        // actually deleted.
        QCOMPARE(Itens::exclui(mel, [senha] { return senha; }), confirma);
        QCOMPARE(Sql::valor(QStringLiteral("select status from itens where id=?"), {mel}).toInt(), confirma ? 0 : 1);
        // A confirmed deletion writes exactly one audit row; a refused or cancelled one writes
        // none.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from acessos")).toInt(), auditorias + (confirma ? 1 : 0));
        if (!confirma)
            return;
        QCOMPARE(ultimaAuditoria(), QStringLiteral("Excluiu item \"Mel \"puro\"\""));
        // Still listed in its own register; its code may be taken by a new item.
        QVERIFY(Sql::existe(Itens::consultaLista().replace(QStringLiteral("order by"), QStringLiteral("where id=? order by")),
                            {mel}));
        Registro r(QStringLiteral("itens"));
        Itens::preparaNovo(r);
        // With its only item deleted, the proposal falls back to 1, and the deleted item's code 3
        // can then be saved again.
        QCOMPARE(r.valor(QStringLiteral("CODIGO")).toInt(), 1);
        r.define(QStringLiteral("CODIGO"), 3);
        r.define(QStringLiteral("DESCRICAO"), QStringLiteral("Mel"));
        r.define(QStringLiteral("UNIDADE"), QStringLiteral("kg"));
        QVERIFY(Itens::grava(r).ok());
    }

    // The units of the active items, and the first one a typed text (of any case) begins.
    void unidades_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("completa");
        // Matching is a case-insensitive prefix test over the list in order: "l" hits "Litro"
        // before "lata", while "la" skips "Litro".
        QTest::newRow("uma letra minúscula") << "l" << "Litro";
        QTest::newRow("duas letras") << "la" << "lata";
        QTest::newRow("maiúscula de uma minúscula") << "K" << "kg";
        // "Lote" belongs only to the deleted item, so it is not in the list and nothing completes.
        QTest::newRow("unidade só de item excluído") << "lo" << "";
        QTest::newRow("nada digitado") << "" << "";
    }
    void unidades() {
        QFETCH(QString, digitado);
        QFETCH(QString, completa);
        BancoTeste banco;
        Cenario::item(1, QStringLiteral("Leite"), QStringLiteral("Litro"));
        Cenario::item(2, QStringLiteral("Mel"), QStringLiteral("kg"));
        Cenario::item(3, QStringLiteral("Óleo"), QStringLiteral("lata"));
        Cenario::item(4, QStringLiteral("Ração"), QStringLiteral("kg"));
        Cenario::item(5, QStringLiteral("Milho"), QStringLiteral("Lote"), 0);
        const QStringList u = Itens::unidades();
        // "kg" appears once even though two items use it, and the deleted item's "Lote" is left
        // out.
        QCOMPARE(u, (QStringList{QStringLiteral("Litro"), QStringLiteral("kg"), QStringLiteral("lata")}));
        QCOMPARE(Itens::completaUnidade(u, digitado), completa);
    }

    // Two workstations keeping the same code at once: one of them is refused by the database, round
    // after round; a deleted item never stands in the way.
    void duasEstacoesMesmoCodigo() {
        BancoTeste banco;
        // A deleted item with code 1 must not block round 0, which inserts code 1.
        Cenario::item(1, QStringLiteral("Antigo"), QStringLiteral("kg"), 0);
        const auto rodadas = Cenario::duasEstacoes(
            banco.arquivoBanco(), QStringLiteral("insert into itens (codigo, descricao, unidade) values (?, ?, 'kg')"),
            [](int rodada, int estacao) { return QVariantList{rodada + 1, QStringLiteral("Item %1").arg(estacao)}; }, 8);
        for (const QStringList& erros : rodadas) {
            // Exactly one station per round succeeds; the other's error text must name the unique
            // index on active codes.
            QCOMPARE(erros.count(QString()), 1);
            QVERIFY2(erros.join(QString()).contains(QLatin1String("UX_ITENS_CODIGO_ATIVO"), Qt::CaseInsensitive),
                     qPrintable(erros.join(QStringLiteral(" | "))));
        }
        // One active item per round; the deleted fixture item has status 0 and is not counted.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens where status=1")).toInt(), 8);
    }

    // A code that another workstation takes between the check and the post is refused with the check's
    // own message, and nothing is written.
    void codigoTomadoDuranteAGravacao() {
        BancoTeste banco;
        // The barrier makes the main thread wait until the other connection has inserted code 5
        // without committing yet.
        std::barrier<> inseriu(2);
        std::thread outra([&] {
            ConexaoExtra c(banco.arquivoBanco());
            Transacao t(c.banco());
            Sql::executa(QStringLiteral("insert into itens (codigo, descricao, unidade) values (5, 'Da outra', 'kg')"), {},
                         c.banco());
            inseriu.arrive_and_wait();
            // The commit is held back 300 ms, so the main thread's save meets code 5 while that
            // transaction is still open.
            QThread::msleep(300);
            t.confirma();
        });
        inseriu.arrive_and_wait();
        Registro r(QStringLiteral("itens"));
        Itens::preparaNovo(r);
        r.define(QStringLiteral("CODIGO"), 5);
        r.define(QStringLiteral("DESCRICAO"), QStringLiteral("Minha"));
        r.define(QStringLiteral("UNIDADE"), QStringLiteral("kg"));
        // The message names "Da outra", the other station's row, so the conflict is reported with
        // the check's own wording.
        banco.dialogos().espera(Botao::Ok, "ATENÇÃO: já existe um item (Da outra) cadastrado anteriormente com este mesmo código!");
        const Resultado res = Itens::grava(r);
        // The join comes before the assertions, so the other transaction has committed and its
        // single row is the only one counted.
        outra.join();
        QVERIFY(!res.ok());
        QCOMPARE(res.campo, QStringLiteral("CODIGO"));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteItens)
#include "TesteItens.moc"
