/*
 * Drives the accounts screen, the account and fee editors, the chart-of-accounts tree, the payment
 * reversal and the nature-type screen the way a user would. Each test seeds data through Fixtura
 * or plain SQL and opens the window. It queues any expected dialog, lookup answer or QuandoAbrir
 * handler before the action that raises it. It then reads the list model, the widgets' enabled
 * state, the database, and whether any queued dialog is still pending. Several checks look up a
 * recorded value with a default opposite to the expected one, so a widget or row that never
 * appeared makes the test fail.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CaixaData.h"
#include "Captura.h"
#include "CampoPesquisa.h"
#include "Fixtura.h"
#include "GanchosTelas.h"
#include "JanelasContas.h"
#include "ModeloLista.h"
#include "PintaAtraso.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadConta.h"
#include "TFrmCadMensalidade.h"
#include "TFrmCadPlanoContas.h"
#include "TFrmCadTipoNatureza.h"
#include "TFrmContas.h"
#include "TFrmPlanoContas.h"
#include "TFrmTipoNatureza.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// The accounts screen and the chart tree, driven as the user drives them.
class TesteContasJanelas : public QObject {
    Q_OBJECT

    static QStringList descricoes(const TFrmContas& f) {
        // Collects the description of every row in the current list, in display order, so a whole
        // listing can be compared at once.
        QStringList d;
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            d << f.modelo()->valor(i, "descricao").toString();
        return d;
    }

private slots:
    // The "Contas quitadas" tick, the page and the filter bar come back as they were left.
    void filtroEMarcaNoReinicio() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 agro = Fixtura::fornecedor("Agro");
        const qint64 ana = Fixtura::pessoa("Ana");
        Fixtura::Conta c;
        // Two accounts payable to the same supplier, one of them settled. The receivable for Ana
        // leaves idTipo at its default and shows on page 1.
        c.idTipo = 2;
        c.idFornecedor = agro;
        c.descricao = "Adubo";
        Fixtura::conta(c);
        c.descricao = "Sementes";
        Fixtura::quita(Fixtura::conta(c));
        Fixtura::Conta r;
        r.idPessoa = ana;
        r.descricao = "Aluguel";
        const qint64 aluguel = Fixtura::conta(r);
        {
            TFrmContas f;
            f.show();
            QCOMPARE(f.paginas()->currentIndex(), 0);
            QVERIFY(!f.barraFiltro()->isVisible());
            // With the tick off, page 0 lists only the open "Adubo". Turning the tick on adds the
            // settled "Sementes".
            QCOMPARE(descricoes(f), QStringList{"Adubo"});
            f.acao("Contasquitadas1")->trigger();
            QCOMPARE(descricoes(f).size(), 2);
            f.paginas()->setCurrentIndex(1);
            QCOMPARE(descricoes(f), QStringList{"Aluguel"});
            // The session's current receivable follows the selected row on page 1. It drops to 0
            // once the filter leaves the list empty.
            QCOMPARE(sessao().contexto.IdContaReceberAtual, aluguel);
            f.acao("ToolButton6")->trigger();
            QVERIFY(f.barraFiltro()->isVisible());
            f.barraFiltro()->setCurrentIndex(1);
            // Nobody chosen yet: nothing listed.
            QCOMPARE(f.modelo()->rowCount(), 0);
            QCOMPARE(sessao().contexto.IdContaReceberAtual, 0);
            // The lookup stub answers with Ana, as if the user had chosen her in the debtor
            // search.
            banco.dialogos().esperaLocaliza([ana](Localizacao& loc) {
                loc.IdSelecionado = ana;
                return true;
            });
            f.credorDevedor()->localiza();
            QCOMPARE(f.credorDevedor()->caixa()->text(), QStringLiteral("Ana"));
            QCOMPARE(descricoes(f), QStringList{"Aluguel"});
            f.close();
        }
        TFrmContas f;
        f.show();
        // The tick, the page, the filter bar's visibility and its index all return. The chosen
        // debtor does not, so the list stays empty until one is picked.
        QVERIFY(f.acao("Contasquitadas1")->isChecked());
        QCOMPARE(f.paginas()->currentIndex(), 1);
        QVERIFY(f.barraFiltro()->isVisible());
        QCOMPARE(f.barraFiltro()->currentIndex(), 1);
        // The chosen debtor is not kept: the list waits for one.
        QCOMPARE(f.credorDevedor()->caixa()->text(), QString());
        QCOMPARE(f.modelo()->rowCount(), 0);
        // Hiding the filter bar drops the filter, so the receivable list comes back.
        f.acao("ToolButton6")->trigger();
        QVERIFY(!f.barraFiltro()->isVisible());
        QCOMPARE(descricoes(f), QStringList{"Aluguel"});
        f.close();
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // An open account due before today is painted as overdue; a paid one or one not yet due is not.
    void atraso() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 agro = Fixtura::fornecedor("Agropecuária Boa Safra Ltda");
        const QDate hoje = QDate::currentDate();
        // Each account is dated 30 days before its due date and carries the same value. Only the
        // ones flagged as paid are settled.
        const auto conta = [&](const QString& descricao, int dias, bool paga) {
            Fixtura::Conta c;
            c.idTipo = 2;
            c.idFornecedor = agro;
            c.data = hoje.addDays(dias - 30);
            c.vencimento = hoje.addDays(dias);
            c.descricao = descricao;
            c.valor = "150.75";
            const qint64 id = Fixtura::conta(c);
            if (paga)
                Fixtura::quita(id);
        };
        conta("Adubo", -3, false);
        conta("Sementes", -5, true);
        conta("Ração", 10, false);
        TFrmContas f;
        f.show();
        // The tick shows settled accounts too. Opening the bar, choosing filter 0 and closing the
        // bar again leaves the list unfiltered.
        f.acao("Contasquitadas1")->trigger();
        f.acao("ToolButton6")->trigger();
        f.barraFiltro()->setCurrentIndex(0);
        f.acao("ToolButton6")->trigger();
        QHash<QString, bool> atrasada;
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            atrasada.insert(f.modelo()->valor(i, "descricao").toString(), PintaAtraso::emAtraso(f.modelo(), i));
        // The defaults are the opposite of the expected values, so an account missing from the
        // list fails instead of passing.
        QCOMPARE(atrasada.value("Adubo", false), true);
        QCOMPARE(atrasada.value("Sementes", true), false);
        QCOMPARE(atrasada.value("Ração", true), false);
        // The filter by date lists that day's accounts: a change of the date reloads.
        f.acao("ToolButton6")->trigger();
        // "Adubo" falls due 3 days ago, so its date is today minus 33. "Sementes" is dated today
        // minus 35 and "Ração" today minus 20, so only "Adubo" matches.
        f.dataFiltro()->setDate(hoje.addDays(-33));
        QCOMPARE(descricoes(f), QStringList{"Adubo"});
        f.barraFiltro()->setCurrentIndex(1);
        banco.dialogos().esperaLocaliza([agro](Localizacao& loc) {
            loc.IdSelecionado = agro;
            return true;
        });
        f.credorDevedor()->localiza();
        // The supplier filter lists all three accounts, here from the latest due date (+10) to the
        // earliest (-5).
        QCOMPARE(descricoes(f), (QStringList{"Ração", "Adubo", "Sementes"}));
        Captura(&f, "contas_lista");
        f.close();
    }

    // An account of a fee opens with its date, debtor, chart item and value locked; a hand-entered one
    // afterwards has them all back.
    void camposBloqueados() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = Fixtura::pessoa("Ana");
        // One account generated from a fee and one entered by hand, both for Ana, which gives the
        // two open rows on page 1.
        Fixtura::contaDeMensalidade(ana);
        Fixtura::Conta c;
        c.idPessoa = ana;
        c.data = QDate(2030, 1, 2);
        c.descricao = "Aluguel do salão";
        Fixtura::conta(c);
        TFrmContas f;
        f.show();
        f.paginas()->setCurrentIndex(1);
        f.acao("Contasquitadas1")->setChecked(false);
        QCOMPARE(f.modelo()->rowCount(), 2);
        // Selects the row whose idtipoorigem is 1, the fee account, whatever order the list uses.
        f.posiciona(f.modelo()->valor(0, "idtipoorigem").toInt() == 1 ? 0 : 1);
        // Opening a generated account shows this notice before the editor appears.
        banco.dialogos().espera(Botao::Ok, "Esta conta não foi gerada de forma direta e alguns de seus dados não podem ser "
                                           "alterados!");
        QHash<QString, bool> ligados;
        QuandoAbrir<TFrmCadConta>([&](TFrmCadConta* e) {
            // Records the enabled state of each field that exists. The lookups below use opposite
            // defaults, so a missing field fails its check.
            for (const char* nome : {"campo_data", "campo_valor", "campo_vencimento", "campo_desconto", "campo_multa",
                                     "campo_juros", "campo_descricao"})
                if (QWidget* w = e->findChild<QWidget*>(nome))
                    ligados.insert(nome, w->isEnabled());
            ligados.insert("parte", e->campoParte()->isEnabled());
            ligados.insert("plano", e->campoPlano()->isEnabled());
            // Checks only that the editor holds at least one label.
            QCOMPARE(e->findChild<QLabel*>() != nullptr, true);
            e->botaoCancela()->click();
        });
        f.acao("ToolButton2")->trigger();
        QCOMPARE(ligados.value("campo_data", true), false);
        QCOMPARE(ligados.value("campo_valor", true), false);
        QCOMPARE(ligados.value("parte", true), false);
        QCOMPARE(ligados.value("plano", true), false);
        QCOMPARE(ligados.value("campo_vencimento", false), true);
        QCOMPARE(ligados.value("campo_desconto", false), true);
        QCOMPARE(ligados.value("campo_multa", false), true);
        QCOMPARE(ligados.value("campo_juros", false), true);
        QCOMPARE(ligados.value("campo_descricao", false), true);

        // Selects the hand-entered account (idtipoorigem 0). Its editor must have every field
        // enabled.
        f.posiciona(f.modelo()->valor(0, "idtipoorigem").toInt() == 0 ? 0 : 1);
        bool livre = false;
        QuandoAbrir<TFrmCadConta>([&](TFrmCadConta* e) {
            livre = e->findChild<QWidget*>("campo_data")->isEnabled() && e->findChild<QWidget*>("campo_valor")->isEnabled()
                    && e->campoParte()->isEnabled() && e->campoPlano()->isEnabled();
            Captura(e, "contas_edicao");
            e->botaoCancela()->click();
        });
        f.acao("ToolButton2")->trigger();
        QVERIFY(livre);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // The origin of an account is only shown: the fee in its editor, a hand-entered account in the account
    // editor, both without "Confirma"; the next change has "Confirma" back.
    void origemSomenteLeitura() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = Fixtura::pessoa("Ana");
        const qint64 daMensalidade = Fixtura::contaDeMensalidade(ana);
        Fixtura::Conta c;
        c.idPessoa = ana;
        const qint64 manual = Fixtura::conta(c);
        TFrmContas f;
        // The flag starts true and must turn false. If a handler never ran, the check after it
        // fails.
        bool confirma = true;
        QuandoAbrir<TFrmCadMensalidade>([&](TFrmCadMensalidade* m) {
            confirma = m->botaoConfirma()->isEnabled();
            m->botaoCancela()->click();
        });
        // Showing the origin of a fee account opens the fee editor, with Confirma disabled.
        f.exibeOrigem(daMensalidade);
        QVERIFY(!confirma);
        // Queues the account-editor handler. It is queued again before each opening.
        const auto observa = [&] {
            QuandoAbrir<TFrmCadConta>([&](TFrmCadConta* e) {
                confirma = e->botaoConfirma()->isEnabled();
                e->botaoCancela()->click();
            });
        };
        confirma = true;
        observa();
        f.exibeOrigem(manual);
        QVERIFY(!confirma);
        observa();
        // Opening the same account normally, rather than as an origin, brings Confirma back.
        f.abreConta(manual, false);
        QVERIFY(confirma);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Novo [F1]" on the selected item proposes its next child; the saved item is selected in the tree.
    void arvorePlano() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        Fixtura::itemPlano("01", "Receitas");
        Fixtura::itemPlano("01.01", "Mensalidades");
        Fixtura::itemPlano("01.02", "Serviços");
        Fixtura::itemPlano("01.02.01", "Análises de solo");
        Fixtura::itemPlano("02", "Despesas");
        Fixtura::itemPlano("02.01", "Energia elétrica");
        TFrmPlanoContas p;
        p.show();
        QTreeWidgetItem* raiz = p.arvore()->topLevelItem(0);
        QCOMPARE(raiz->text(0), QStringLiteral("Plano de contas"));
        QCOMPARE(raiz->childCount(), 2);
        // The tree root holds "01" and "02". "01.02" is the second child of "01".
        QTreeWidgetItem* servicos = raiz->child(0)->child(1);
        QCOMPARE(servicos->text(0), QStringLiteral("01.02 - Serviços"));
        p.arvore()->setCurrentItem(servicos);
        QString prefixo, tipo;
        QuandoAbrir<TFrmCadPlanoContas>([&](TFrmCadPlanoContas* c) {
            prefixo = c->findChild<QLabel*>("rotulo_prefixo")->text();
            tipo = c->rotuloTipo()->text();
            // "01.02.01" already exists, so the proposed next level under "01.02" is "02" and the
            // prefix is "01.02.".
            QCOMPARE(c->campoNivel()->text(), QStringLiteral("02"));
            c->campoDescricao()->setText("Assistência técnica");
            c->Confirma();
        });
        p.Novo();
        QCOMPARE(prefixo, QStringLiteral("01.02."));
        QCOMPARE(tipo, QStringLiteral("Crédito"));
        // After saving, the tree is read again and the new item is selected under its parent.
        QCOMPARE(p.arvore()->currentItem()->text(0), QStringLiteral("01.02.02 - Assistência técnica"));
        // The tree was read again: its nodes are new.
        QCOMPARE(p.arvore()->currentItem()->parent()->text(0), QStringLiteral("01.02 - Serviços"));
        // The new child was stored with type 1, which the editor showed as "Crédito".
        QCOMPARE(Sql::valor("select idtipo from plano_contas where codigo='01.02.02'").toInt(), 1);
        Captura(&p, "plano_contas");
        p.close();
    }

    // Nature types: a repeated description is refused and the editor stays open; the deletion asks and
    // leaves its own audit text.
    // "Estornar pagamento": an unpaid account is refused by its page's text; a No or a refused password
    // leaves the payment; a Yes reverses the whole entry, so the other account it settled opens too.
    void estornaPagamento_data() {
        QTest::addColumn<int>("idTipo");
        QTest::addColumn<bool>("paga");
        QTest::addColumn<int>("resposta");   // Botao
        QTest::addColumn<bool>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("estornada");
        // Each row gives the account's direction, whether it was paid, the answer to the dialog,
        // the password result, the expected message, and whether a reversal must happen.
        QTest::newRow("receber em aberto") << 1 << false << int(Botao::Ok) << true
                                           << "A conta selecionada ainda não foi recebida!" << false;
        QTest::newRow("pagar em aberto") << 2 << false << int(Botao::Ok) << true
                                         << "A conta selecionada ainda não foi paga!" << false;
        QTest::newRow("receber, não") << 1 << true << int(Botao::Nao) << true
                                      << "Confirma o estorno de recebimento da conta selecionada?" << false;
        QTest::newRow("pagar, senha recusada") << 2 << true << int(Botao::Sim) << false
                                               << "Confirma o estorno de pagamento da conta selecionada?" << false;
        QTest::newRow("receber, sim") << 1 << true << int(Botao::Sim) << true
                                      << "Confirma o estorno de recebimento da conta selecionada?" << true;
    }
    void estornaPagamento() {
        QFETCH(int, idTipo);
        QFETCH(bool, paga);
        QFETCH(int, resposta);
        QFETCH(bool, senha);
        QFETCH(QString, mensagem);
        QFETCH(bool, estornada);
        BancoTeste banco;
        Fixtura::Conta c;
        c.idTipo = idTipo;
        if (idTipo == 1)
            c.idPessoa = Fixtura::pessoa("Ana");
        else
            c.idFornecedor = Fixtura::fornecedor("Agro");
        // Two accounts with the same data. When paid, the second one is tied to the first one's
        // cash entry, so reversing that entry must release both.
        const qint64 conta = Fixtura::conta(c);
        const qint64 outra = Fixtura::conta(c);
        qint64 entrada = 0;
        if (paga) {
            entrada = Fixtura::quita(conta);
            // The update that links the second account runs between setting ALTINTERNO to 1 and
            // back to 0.
            Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
            Sql::executa(QStringLiteral("update contas set idcaixa=? where id=?"), {entrada, outra});
            Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
        }
        int pedidas = 0;
        // The password hook counts how often it is called and answers with this row's result. It
        // captures locals by reference, so it is cleared right after the call.
        ganchosTelas().confirmaSenha = [&] {
            ++pedidas;
            return senha;
        };
        banco.dialogos().espera(Botao(resposta), mensagem);
        QCOMPARE(EstornaPagamentoConta(conta, idTipo), estornada);
        ganchosTelas().confirmaSenha = nullptr;
        // The password is asked only when the account was paid and the answer was Yes. A No or an
        // unpaid account never reaches it.
        QCOMPARE(pedidas, paga && Botao(resposta) == Botao::Sim ? 1 : 0);
        // Accounts keep the cash entry unless the reversal happened. An unpaid account never had
        // one, so it is compared to 0.
        const qint64 esperado = paga && !estornada ? entrada : 0;
        for (const qint64 id : {conta, outra}) {
            // The second account was linked only in the paid rows, so unpaid rows check just the
            // first account.
            if (!paga && id == outra)
                continue;
            QCOMPARE(Sql::valor(QStringLiteral("select idcaixa from contas where id=?"), {id}).toLongLong(), esperado);
        }
        if (paga)
            QCOMPARE(Sql::existe(QStringLiteral("select id from caixa where id=?"), {entrada}), !estornada);
    }

    void tiposNatureza() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        // One existing "Venda" type, so saving the same description again must be refused.
        Sql::executa("insert into tipo_natureza (descricao, cfop, digito) values ('Venda', '5102', '1')");
        TFrmTipoNatureza t;
        t.show();
        QCOMPARE(t.modelo()->rowCount(), 1);
        banco.dialogos().espera(Botao::Ok, "Já existe um tipo de natureza com esta mesma descrição!");
        bool ficouAberta = false;
        QuandoAbrir<TFrmCadTipoNatureza>([&](TFrmCadTipoNatureza* c) {
            auto* descricao = static_cast<QLineEdit*>(c->campo("descricao"));
            descricao->setText("Venda");
            // The duplicate is refused with the queued message and the editor stays open. The
            // renamed type with its own cfop is then saved on the second Confirma.
            c->Confirma();
            ficouAberta = c->isVisible();
            descricao->setText("Prestação de serviço");
            static_cast<QLineEdit*>(c->campo("cfop"))->setText("5933");
            c->Confirma();
        });
        t.acao("ToolButton1")->trigger();
        QVERIFY(ficouAberta);
        QCOMPARE(t.modelo()->rowCount(), 2);
        QCOMPARE(Sql::valor("select cfop from tipo_natureza where descricao='Prestação de serviço'").toString(),
                 QStringLiteral("5933"));
        // Selects the "Venda" row, whichever position it has in the list.
        t.posiciona(t.modelo()->valor(0, "descricao").toString() == "Venda" ? 0 : 1);
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do tipo de natureza selecionado?");
        t.acao("ToolButton3")->trigger();
        QCOMPARE(t.modelo()->rowCount(), 1);
        // The most recent audit row must hold the deletion text with the deleted description in
        // quotes.
        QCOMPARE(Sql::texto(Sql::valor("select descricao from acessos order by id desc")),
                 QStringLiteral("Excluiu tipo de natureza para ordem de serviços \"Venda\""));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        t.close();
    }
};

COLMEIA_TESTE(TesteContasJanelas)
#include "TesteContasJanelas.moc"
