/*
 * Tests the fee screen (TFrmMensalidades) with its bulk tools, the fee editor, the bands and the
 * special fees. Each test builds a fresh BancoTeste, calls Prepara and seeds associates and fees
 * through Cenario. Expected dialogs are queued in the order they appear, and QuandoAbrir handlers
 * are registered before the trigger that opens a window. The checks read the database and the
 * screen's model, and most tests end by requiring that no queued dialog is left.
 */
#include "AjudaJanelas.h"
#include "BancoTeste.h"
#include "CaixaData.h"
#include "CampoPesquisa.h"
#include "Cenario.h"
#include "Dinheiro.h"
#include "GanchosMembros.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmAlteraVencimento.h"
#include "TFrmCadMensalidade.h"
#include "TFrmCadMensalidadesEspeciais.h"
#include "TFrmCadValorMensalidade.h"
#include "TFrmMensalidades.h"
#include "TFrmMensalidadesEspeciais.h"
#include "TFrmPessoas.h"
#include "TFrmValoresMensalidades.h"
#include "TesteMain.h"
#include "Vencimentos.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace AjudaJanelas;

// The fee screen with its tools, the fee editor, the bands and the special fees.
class TesteMensalidadesJanelas : public QObject {
    Q_OBJECT

    // The first Monday of March 2030: its Saturday and Tuesday fall in the same month.
    static QDate segunda() {
        // March 1 2030 is a Friday, so the loop stops on Monday March 4; d+1 is then Tuesday the
        // 5th and d+5 is Saturday the 9th.
        QDate d(2030, 3, 1);
        while (d.dayOfWeek() != Qt::Monday)
            d = d.addDays(1);
        return d;
    }

    // Ana's and Bia's unpaid fees of February 2030 and Ana's paid fee of January, all due on `vencimento`.
    struct Cena {
        qint64 ana, bia, feb, febBia, jan;
    };
    static Cena cena(const QDate& vencimento) {
        Cena c;
        c.ana = Cenario::associado(QStringLiteral("Ana"), QStringLiteral("35"));
        c.bia = Cenario::associado(QStringLiteral("Bia"), QStringLiteral("35"));
        c.feb = Cenario::mensalidade(c.ana, QDate(2030, 2, 1), vencimento);
        c.febBia = Cenario::mensalidade(c.bia, QDate(2030, 2, 1), vencimento);
        c.jan = Cenario::mensalidade(c.ana, QDate(2030, 1, 1), vencimento);
        // Setting data to referencia makes each fee's date equal to its reference month.
        Sql::executa("update mensalidades set data=referencia");
        // January is paid, so the bulk tools must leave it alone.
        Cenario::paga(c.jan);
        return c;
    }

    static QDate vencimento(qint64 id) {
        return Sql::valor("select vencimento from mensalidades where id=?", {id}).toDate();
    }

    // The fee screen on Ana's fees (she has them: no question on opening).
    static void abre(TFrmMensalidades& f, qint64 ana) {
        f.IdAssociado = ana;
        f.show();
    }

private slots:
    // "Alterar data de vencimento de várias mensalidades": the prompt refuses a weekend; the unpaid fees
    // due that day move, in one transaction; "No" leaves everything as it was; paid fees never move.
    void alteraVencimentos() {
        BancoTeste banco;
        Prepara();
        const QDate d = segunda();
        const Cena c = cena(d);
        TFrmMensalidades f;
        abre(f, c.ana);
        // Ana's screen lists her February and January fees.
        QCOMPARE(f.modelo()->rowCount(), 2);
        // The Saturday refusal answers the first Confirma; the count of 2 covers Ana's and Bia's
        // unpaid February fees and leaves out the paid January one.
        banco.dialogos()
            .espera(Botao::Ok, "A nova data informada para o vencimento das mensalidades irá cair em um \"sábado\"!")
            .espera(Botao::Sim, "2 mensalidades terão sua data de vencimento alteradas. Confirma a alteração")
            .espera(Botao::Ok, "2 mensalidades foram alteradas com sucesso.");
        QuandoAbrir<TFrmAlteraVencimento>([&](TFrmAlteraVencimento* p) {
            // The current-date box starts at the server's today.
            QCOMPARE(p->campoAtual()->date(), HojeNoServidor());
            p->campoAtual()->setDate(d);
            // d+5 is a Saturday, so this first Confirma is refused.
            p->campoNovo()->setDate(d.addDays(5));
            Captura(p, "altera_vencimento");
            p->findChild<QPushButton*>("Confirma")->click();
            QVERIFY(p->isVisible());
            // After the refusal the prompt stays open with the cursor on the new date.
            QCOMPARE(QApplication::focusWidget(), p->campoNovo());
            p->campoNovo()->setDate(d.addDays(1));
            p->findChild<QPushButton*>("Confirma")->click();
        });
        f.acao("Alterarvencimentos1")->trigger();
        QCOMPARE(vencimento(c.feb), d.addDays(1));
        QCOMPARE(vencimento(c.febBia), d.addDays(1));
        // The paid January fee keeps d.
        QCOMPARE(vencimento(c.jan), d);
        // The screen reloads, and its current row shows the new due date.
        QCOMPARE(f.modelo()->valor(f.linhaAtual(), "vencimento").toDate(), d.addDays(1));

        // This second round moves from d+1 to d+2 and is answered No, so both February fees stay
        // at d+1.
        banco.dialogos().espera(Botao::Nao, "2 mensalidades terão sua data de vencimento alteradas.");
        QuandoAbrir<TFrmAlteraVencimento>([&](TFrmAlteraVencimento* p) {
            p->campoAtual()->setDate(d.addDays(1));
            p->campoNovo()->setDate(d.addDays(2));
            p->findChild<QPushButton*>("Confirma")->click();
        });
        f.acao("Alterarvencimentos1")->trigger();
        QCOMPARE(vencimento(c.feb), d.addDays(1));
        QCOMPARE(vencimento(c.febBia), d.addDays(1));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // "Excluir mensalidades (não pagas) por data de vencimento": the warning, the date, the count; "No"
    // keeps them, "Yes" removes the unpaid ones only.
    void excluiPorVencimento() {
        BancoTeste banco;
        Prepara();
        const QDate d = segunda();
        const Cena c = cena(d);
        TFrmMensalidades f;
        abre(f, c.ana);
        // Each run goes through the warning and the date prompt (answered with d) before the count
        // question, which gets the given answer.
        const auto pede = [&](Botao resposta) {
            banco.dialogos()
                .espera(Botao::Ok, "Somente mensalidades ainda não quitadas serão excluídas!")
                .esperaData(d)
                .espera(resposta, "2 mensalidades serão excluídas. Confirma a exclusão");
        };
        pede(Botao::Nao);
        f.acao("Excluirporvencimento1")->trigger();
        // After No, all three fees remain.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 3);
        pede(Botao::Sim);
        banco.dialogos().espera(Botao::Ok, "2 mensalidades foram excluídas com sucesso.");
        f.acao("Excluirporvencimento1")->trigger();
        // After Yes, only the paid January fee remains.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 1);
        QCOMPARE(Cenario::conta("select count(*) from mensalidades where id=?", {c.jan}), 1);
        QCOMPARE(f.modelo()->rowCount(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // Without the rights of "Alterar" and "Excluir" the bulk changes are refused.
    void loteExigeDireitos() {
        BancoTeste banco;
        Prepara();
        const Cena c = cena(segunda());
        // With every access level removed, the user has no right, even after Prepara.
        Sql::executa("delete from niveis_acesso");
        TFrmMensalidades f;
        abre(f, c.ana);
        // Both bulk actions are refused, with one dialog each.
        banco.dialogos()
            .espera(Botao::Ok, "Você não tem acesso a esta função!")
            .espera(Botao::Ok, "Você não tem acesso a esta função!");
        f.acao("Alterarvencimentos1")->trigger();
        f.acao("Excluirporvencimento1")->trigger();
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 3);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // An impossible due date typed by hand is refused with the cursor on its box; nothing moves.
    void vencimentoImpossivelNaAlteracao() {
        BancoTeste banco;
        Prepara();
        const QDate d = segunda();
        const Cena c = cena(d);
        TFrmMensalidades f;
        abre(f, c.ana);
        banco.dialogos().espera(Botao::Ok, "Data inválida!");
        bool aberta = false;
        bool focada = false;
        QuandoAbrir<TFrmAlteraVencimento>([&](TFrmAlteraVencimento* p) {
            p->campoAtual()->setDate(d);
            p->campoNovo()->setFocus(Qt::TabFocusReason);
            // The digits make 31/02/2024, a date that does not exist.
            QTest::keyClicks(p->campoNovo(), "31022024");
            p->findChild<QPushButton*>("Confirma")->click();
            // Both flags are read inside the handler, while the prompt is still up; they are
            // checked after the trigger returns.
            aberta = p->isVisible();
            focada = QApplication::focusWidget() == p->campoNovo();
        });
        f.acao("Alterarvencimentos1")->trigger();
        QVERIFY(aberta);
        QVERIFY(focada);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(vencimento(c.feb), d);
        f.close();
    }

    // A fee whose due date was typed as an impossible date is not saved without one.
    void vencimentoImpossivelNaMensalidade() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"), QStringLiteral("35"));
        TFrmMensalidades f;
        // Opening on Ana, who has no fees, asks whether to make them; No leaves her with none.
        banco.dialogos().espera(Botao::Nao, "Ainda não foram geradas mensalidades para o associado selecionado!");
        abre(f, ana);
        banco.dialogos().espera(Botao::Ok, "\"31/02/2024\" não é uma data válida!");
        bool aberta = false;
        bool focada = false;
        QuandoAbrir<TFrmCadMensalidade>([&](TFrmCadMensalidade* c) {
            c->campoVencimento()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(c->campoVencimento(), "31022024");
            c->botaoConfirma()->click();
            aberta = c->isVisible();
            focada = QApplication::focusWidget() == c->campoVencimento();
        });
        f.acao("ToolButton1")->trigger();
        QVERIFY(aberta);
        QVERIFY(focada);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // No fee was saved for Ana.
        QCOMPARE(Sql::valor("select count(*) from mensalidades where idpessoa=?", {ana}).toInt(), 0);
        f.close();
    }

    // A fee entered by hand for the associate; a paid one opens with "Confirma" disabled and is not
    // deleted. Without an associate nothing is entered.
    void mensalidadeManual() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"), QStringLiteral("35"));
        TFrmMensalidades f;
        // Before IdAssociado is set, adding a fee is refused; the screen is closed and then
        // reopened on Ana.
        banco.dialogos().espera(Botao::Ok, "Selecione um associado antes de cadastrar mensalidades!");
        f.show();
        f.acao("ToolButton1")->trigger();
        f.close();

        banco.dialogos().espera(Botao::Nao, "Ainda não foram geradas mensalidades para o associado selecionado!");
        abre(f, ana);
        QCOMPARE(f.campoAssociado()->caixa()->text(), QStringLiteral("Ana"));
        QCOMPARE(f.modelo()->rowCount(), 0);
        QuandoAbrir<TFrmCadMensalidade>([&](TFrmCadMensalidade* c) {
            // New fee defaults: the cursor on the reference box, the current month, and the 35,00
            // default value set when Ana was made an associate.
            QCOMPARE(QApplication::focusWidget(), c->campoReferencia());
            QCOMPARE(c->campoReferencia()->date(), Cenario::mesAtual());
            QCOMPARE(c->findChild<QLineEdit*>("campo_valorpadrao")->text(), QStringLiteral("35,00"));
            QVERIFY(c->botaoConfirma()->isEnabled());
            Captura(c, "mensalidade_edicao");
            c->botaoConfirma()->click();
            QVERIFY(!c->isVisible());
        });
        f.acao("ToolButton1")->trigger();
        QCOMPARE(f.modelo()->rowCount(), 1);
        const qint64 id = f.idAtual();
        // Saving also records the new fee as the session's current one.
        QCOMPARE(sessao().contexto.IdMensalidadeAtual, id);
        QSqlQuery q = Sql::executa("select referencia, data, valor from mensalidades where id=?", {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), Cenario::mesAtual());
        QCOMPARE(q.value(1).toDate(), Cenario::mesAtual());
        QCOMPARE(q.value(2).toDouble(), 35.00);

        // Paying the fee today puts today's date, written as dd/MM/yyyy, into both refusals that
        // follow.
        Cenario::paga(id);
        const QString pago = Cenario::hoje().toString("dd/MM/yyyy");
        banco.dialogos().espera(Botao::Ok, "A mensalidade selecionada não pode ser alterada por já ter sido quitada em \""
                                               + pago + "\"!");
        bool desabilitado = false;
        // A paid fee still opens in the editor, but with Confirma disabled, and its refusal is
        // shown.
        QuandoAbrir<TFrmCadMensalidade>([&](TFrmCadMensalidade* c) { desabilitado = !c->botaoConfirma()->isEnabled(); });
        f.acao("ToolButton2")->trigger();
        QVERIFY(desabilitado);
        banco.dialogos().espera(Botao::Ok, "A mensalidade selecionada não pode ser excluída por já ter sido quitada em \""
                                               + pago + "\"!");
        f.acao("ToolButton3")->trigger();
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
        // Closing the screen clears its associate.
        QCOMPARE(f.IdAssociado, 0);
    }

    // Choosing the associate in the box: his fees, after the offer to make those missing.
    void escolheAssociado() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"), QStringLiteral("35"));
        TFrmMensalidades f;
        f.show();
        Localizacao pedida;
        // The lookup is answered with Ana; her missing fees are offered and accepted, then the
        // insertion is reported.
        banco.dialogos()
            .esperaLocaliza([&](Localizacao& loc) {
                pedida = loc;
                loc.IdSelecionado = ana;
                return true;
            })
            .espera(Botao::Sim, "Ainda não foram geradas mensalidades para o associado selecionado!")
            .espera(Botao::Ok, "nova(s) mensalidade(s) foi(ram) inserida(s).");
        QTest::keyClick(f.campoAssociado()->caixa(), Qt::Key_A);
        // The unshifted A key arrives as a lowercase "a", which becomes the lookup's starting
        // text.
        QCOMPARE(pedida.TextoInicial, QStringLiteral("a"));
        QCOMPARE(pedida.MensagemVazio, QStringLiteral("Não existem associados cadastrados!"));
        QCOMPARE(f.IdAssociado, ana);
        // Once chosen, the box shows the associate with a bracketed code before the name.
        QCOMPARE(f.campoAssociado()->caixa()->text(), QStringLiteral("[000001] Ana"));
        QVERIFY(f.modelo()->rowCount() > 0);
        // The screen lists every fee Ana has, including the ones just made.
        QCOMPARE(f.modelo()->rowCount(), Cenario::conta("select count(*) from mensalidades where idpessoa=?", {ana}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // "Mensalidades [F5]" of the people list opens the fee screen on the associate.
    void abreDaListaDePessoas() {
        BancoTeste banco;
        Prepara();
        const Cena c = cena(segunda());
        TFrmPessoas p;
        p.show();
        qint64 exibido = 0;
        QuandoAbrir<TFrmMensalidades>([&](TFrmMensalidades* f) {
            exibido = f->IdAssociado;
            // Ana's February and January fees.
            QCOMPARE(f->modelo()->rowCount(), 2);
            Captura(f, "mensalidades_lista");
            f->reject();
        });
        p.acao("ToolButton5")->trigger();
        QCOMPARE(exibido, c.ana);
        p.close();
    }

    // A band is saved with its decimals as typed; a description used by another band is refused.
    void faixa() {
        BancoTeste banco;
        Prepara();
        // An existing band called Pequeno, so the first save below reuses its description.
        Cenario::faixa(QStringLiteral("Pequeno"), "0", "10", 0, 5, "20");
        TFrmValoresMensalidades f;
        f.show();
        banco.dialogos().espera(Botao::Ok, "Já existe um outro tipo de valor de mensalidade cadastrado anteriormente");
        QuandoAbrir<TFrmCadValorMensalidade>([](TFrmCadValorMensalidade* c) {
            Digita(static_cast<QLineEdit*>(c->campo("DESCRICAO")), "Pequeno");
            // The boxes take Brazilian number format, with a comma for decimals and a dot for
            // thousands: "1.250,5" is 1250.5.
            Digita(c->findChild<QLineEdit*>("campo_areamin"), "10,0001");
            Digita(c->findChild<QLineEdit*>("campo_areamax"), "1.250,5");
            Digita(static_cast<QLineEdit*>(c->campo("VALOR")), "45,9");
            Captura(c, "faixa_edicao");
            Digita(c->findChild<QLineEdit*>("campo_juros"), "0,033");
            // The first Confirma is refused because of the duplicate description; renaming the
            // band to Médio lets the second one save.
            c->botaoConfirma()->click();
            QVERIFY(c->isVisible());
            Digita(static_cast<QLineEdit*>(c->campo("DESCRICAO")), "Médio");
            c->botaoConfirma()->click();
        });
        f.acao("ToolButton1")->trigger();
        QSqlQuery q = Sql::executa("select areamin, areamax, valor, juros from valor_mensalidade where descricao='Médio'");
        QVERIFY(q.next());
        // Up to four decimals are kept as typed: 10,0001 and 0,033.
        QCOMPARE(q.value(0).toDouble(), 10.0001);
        QCOMPARE(q.value(1).toDouble(), 1250.5000);
        QCOMPARE(q.value(2).toDouble(), 45.90);
        QCOMPARE(q.value(3).toDouble(), 0.0330);
        QCOMPARE(f.modelo()->valor(f.linhaAtual(), "descricao").toString(), QStringLiteral("Médio"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // The special fee's associate: a letter opens the lookup, digits do nothing, Backspace clears him
    // and "Confirma" then asks for him.
    void mensalidadeEspecial() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        TFrmMensalidadesEspeciais f;
        f.show();
        banco.dialogos()
            .esperaLocaliza([&](Localizacao& loc) {
                loc.IdSelecionado = ana;
                return true;
            })
            .espera(Botao::Ok, "Informe o associado relacionado à mensalidade especial!");
        QuandoAbrir<TFrmCadMensalidadesEspeciais>([&](TFrmCadMensalidadesEspeciais* c) {
            // The editor opens with the cursor on the start date.
            QCOMPARE(QApplication::focusWidget(), c->campo("INICIO"));
            Digita(static_cast<QLineEdit*>(c->campo("INICIO")), "01012027");
            Digita(static_cast<QLineEdit*>(c->campo("FIM")), "31122027");
            Captura(c, "mensalidade_especial_edicao");
            // The digit 1 leaves the associate box as it was; the letter A opens the lookup, which
            // is answered with Ana.
            QTest::keyClick(c->campoAssociado()->caixa(), Qt::Key_1);
            QTest::keyClick(c->campoAssociado()->caixa(), Qt::Key_A);
            QCOMPARE(c->campoAssociado()->caixa()->text(), QStringLiteral("Ana"));
            // Backspace clears the chosen associate, not just one character.
            QTest::keyClick(c->campoAssociado()->caixa(), Qt::Key_Backspace);
            QCOMPARE(c->campoAssociado()->caixa()->text(), QString());
            Digita(static_cast<QLineEdit*>(c->campo("DESCRICAO")), "Acordo");
            Digita(static_cast<QLineEdit*>(c->campo("VALOR")), "10");
            // With no associate, Confirma is refused, the editor stays open and the cursor goes to
            // the associate box.
            c->botaoConfirma()->click();
            QVERIFY(c->isVisible());
            QCOMPARE(QApplication::focusWidget(), c->campoAssociado()->caixa());
        });
        f.acao("ToolButton1")->trigger();
        // No special fee was saved.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades_especiais"), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }
};

COLMEIA_TESTE(TesteMensalidadesJanelas)
#include "TesteMensalidadesJanelas.moc"
