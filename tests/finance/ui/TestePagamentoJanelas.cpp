/*
 * Drives the payment window TFrmCadPagamento, its line editor TFrmCadValPg, the discount prompt
 * TFrmCadDesconto and the credit list through widgets, with the session clock fixed on kDia so
 * that default dates and the cash day are known. cenario() builds the same person with two
 * accounts for each test, and entrada() turns that person into the window's input. Totals are read
 * from labels by object name and compared as text with a decimal comma and two places. Dialogs are
 * queued on banco.dialogos() before the click that raises them, and each QuandoAbrir handler is
 * set up before the window it handles opens.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "CenarioCaixa.h"
#include "CenarioPagamento.h"
#include "Fixtura.h"
#include "GanchosMembros.h"
#include "GanchosMensalidades.h"
#include "JanelasPagamento.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "TFrmCadCredito.h"
#include "TFrmCadDesconto.h"
#include "TFrmCadPagamento.h"
#include "TFrmCadValPg.h"
#include "TFrmCreditos.h"
#include "TesteMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The payment screen, its line editor and discount prompt, and the credits, as the cashier uses them.
class TestePagamentoJanelas : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2030, 3, 15};

    // Reads a label's text by object name; amounts come back as text such as "100,00".
    static QString rotulo(QWidget* w, const char* nome) { return w->findChild<QLabel*>(QLatin1String(nome))->text(); }

    // Clicks the centre of the row's first cell inside the viewport, as the mouse would, so the
    // grid's own click handling marks or unmarks the account.
    static void clica(QTableWidget* g, int linha) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, 0)).center());
    }

    // A person with two accounts (100 and 50) and today's cash open; the screen for the person.
    static qint64 cenario() {
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        // Fixing the clock at 09:00 on kDia is why the credit editor below defaults to 15/03/2030.
        sessao().relogio.fixa(QDateTime(kDia, QTime(9, 0)));
        CenarioCaixa::lanca(kDia, 1, 0, {});
        const qint64 pessoa = Fixtura::pessoa(QStringLiteral("Ana Souza"));
        // These two sums drive every total below: 100 alone, or 150 when both are marked.
        for (const char* valor : {"100", "50"}) {
            Fixtura::Conta k;
            k.idPessoa = pessoa;
            k.valor = QLatin1String(valor);
            k.descricao = QStringLiteral("Conta de ") + QLatin1String(valor);
            Fixtura::conta(k);
        }
        return pessoa;
    }

    // Only the person and the date are set; the rest of Pagamento::Entrada keeps its defaults.
    static Pagamento::Entrada entrada(qint64 pessoa) {
        Pagamento::Entrada e;
        e.idPessoa = pessoa;
        e.data = kDia;
        return e;
    }

private slots:
    // Marking adds to the totals; "Novo [F1]" proposes what is missing and is refused once it is paid;
    // the line editor shows the bank's fields for a bank kind; 100 paid with 120 books the change.
    void marcaTotaisELinhas() {
        BancoTeste banco;
        const qint64 pessoa = cenario();
        const qint64 contaBanco = CenarioPagamento::contaBanco();
        TFrmCadPagamento f(entrada(pessoa));
        f.show();
        QCOMPARE(rotulo(&f, "nome"), QStringLiteral("Ana Souza"));
        auto* contas = f.findChild<QTableWidget*>(QStringLiteral("contas"));
        QCOMPARE(contas->rowCount(), 2);
        // Nothing is marked when the window opens, so aPagar starts at 0,00.
        QCOMPARE(rotulo(&f, "aPagar"), QStringLiteral("0,00"));
        clica(contas, 0);
        QCOMPARE(rotulo(&f, "total"), QStringLiteral("100,00"));
        QCOMPARE(rotulo(&f, "aPagar"), QStringLiteral("100,00"));
        // Marking row 1 adds its 50 (100 + 50 = 150); clicking it again unmarks it, and aPagar
        // falls back to 100.
        clica(contas, 1);
        QCOMPARE(rotulo(&f, "aPagar"), QStringLiteral("150,00"));
        clica(contas, 1);
        QCOMPARE(rotulo(&f, "aPagar"), QStringLiteral("100,00"));

        // A bank line: its account chosen in the lookup; the value above what is due is refused.
        bool abriu = false;
        QuandoAbrir<TFrmCadValPg>([&](TFrmCadValPg* v) {
            abriu = true;
            // The line editor proposes the whole amount still due, 100,00.
            QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("valor"))->text(), QStringLiteral("100,00"));
            // The account box is hidden for the kind the editor starts with, and it appears
            // together with the number box once Pix is chosen.
            QVERIFY(!v->findChild<QLineEdit*>(QStringLiteral("conta"))->isVisibleTo(v));
            auto* tipo = v->findChild<QComboBox*>(QStringLiteral("tipopagamento"));
            tipo->setCurrentIndex(tipo->findText(QStringLiteral("Pix")));
            QVERIFY(v->findChild<QLineEdit*>(QStringLiteral("conta"))->isVisibleTo(v));
            QVERIFY(v->findChild<QLineEdit*>(QStringLiteral("numero"))->isVisibleTo(v));
            // Confirming a bank kind without an account is refused with this message, and the
            // editor stays open.
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Selecione a conta bancária relacionado ao pagamento!"));
            v->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
            QVERIFY(v->isVisible());
            // The answer is queued before localizaConta is clicked, so the lookup returns
            // contaBanco and the box shows that account's name, "Movimento".
            banco.dialogos().esperaLocaliza([&](Localizacao& l) {
                l.IdSelecionado = contaBanco;
                return true;
            });
            v->findChild<QPushButton*>(QStringLiteral("localizaConta"))->click();
            QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("conta"))->text(), QStringLiteral("Movimento"));
            // 60 of the 100 due; this time the confirm closes the editor.
            v->findChild<QLineEdit*>(QStringLiteral("valor"))->setText(QStringLiteral("60,00"));
            Captura(v, QStringLiteral("pagamento_linha_banco"));
            v->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
            QVERIFY(!v->isVisible());
        });
        f.findChild<QPushButton*>(QStringLiteral("ToolButton1"))->click();
        QVERIFY(abriu);
        QCOMPARE(rotulo(&f, "pago"), QStringLiteral("60,00"));
        // Then cash for the rest, typed as 60: 20 of change.
        QuandoAbrir<TFrmCadValPg>([&](TFrmCadValPg* v) {
            // The second line proposes what is left: 100 - 60 = 40,00.
            QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("valor"))->text(), QStringLiteral("40,00"));
            // Typing 60 over the 40 due brings pago to 120,00 and troco to 20,00.
            v->findChild<QLineEdit*>(QStringLiteral("valor"))->setText(QStringLiteral("60,00"));
            v->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
        });
        f.findChild<QPushButton*>(QStringLiteral("ToolButton1"))->click();
        QCOMPARE(rotulo(&f, "pago"), QStringLiteral("120,00"));
        QCOMPARE(rotulo(&f, "troco"), QStringLiteral("20,00"));
        // With the amount covered, "Novo" is refused with this message instead of opening the
        // editor.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O valor inserido anteriormente já é suficiente"));
        f.findChild<QPushButton*>(QStringLiteral("ToolButton1"))->click();
        Captura(&f, QStringLiteral("pagamento_troco"));

        // Confirming first reports the change and then asks about a receipt; both are queued in
        // that order, and the receipt question is answered Nao.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O troco é de 20,00")).espera(Botao::Nao, QStringLiteral("Emitir recibo?"));
        f.findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // The recorded lines are compared as the one string CenarioPagamento builds, and no cash
        // findings are expected.
        QCOMPARE(CenarioPagamento::linhasGravadas(), QStringLiteral("0:20.00 1:60.00 5:60.00"));
        QCOMPARE(CenarioPagamento::achadosCaixa(), QStringList());
    }

    // F4: the discount prompt recomputes what is left and its percentage; confirmed, the shares show.
    void descontoPeloPrompt() {
        BancoTeste banco;
        const qint64 pessoa = cenario();
        TFrmCadPagamento f(entrada(pessoa));
        f.show();
        // All accounts are marked through the model instead of by clicks, giving the 150,00 total
        // the prompt shows.
        f.pagamento().marcaTodas(true);
        f.activateWindow();
        // The window has to be active before F4 is sent; qWaitForWindowActive fails the test if it
        // never becomes active.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        bool abriu = false;
        QuandoAbrir<TFrmCadDesconto>([&](TFrmCadDesconto* d) {
            abriu = true;
            QCOMPARE(rotulo(d, "valorTotal"), QStringLiteral("150,00"));
            // Typing 15 recomputes the labels at once: 150 - 15 = 135,00 left, and 15 / 150 =
            // 10,00%.
            d->findChild<QLineEdit*>(QStringLiteral("desconto"))->setText(QStringLiteral("15"));
            QCOMPARE(rotulo(d, "aPagar"), QStringLiteral("135,00"));
            QCOMPARE(rotulo(d, "percentual"), QStringLiteral("10,00%"));
            Captura(d, QStringLiteral("pagamento_desconto"));
            // Confirming asks about the discount, with its amount and percentage in the text; Sim
            // accepts it.
            banco.dialogos().espera(Botao::Sim, QStringLiteral("será oferecido um desconto de \"15,00\" (10,00%)"));
            d->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
            QVERIFY(!d->isVisible());
        });
        QTest::keyClick(&f, Qt::Key_F4);
        QVERIFY(abriu);
        QCOMPARE(rotulo(&f, "descontos"), QStringLiteral("15,00"));
        QCOMPARE(rotulo(&f, "aPagar"), QStringLiteral("135,00"));
        // Column 8 of the first account, the one worth 100, shows 10,00, which is 100 × 15 / 150.
        QCOMPARE(f.findChild<QTableWidget*>(QStringLiteral("contas"))->item(0, 8)->text(), QStringLiteral("10,00"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A payment dated on a closed day cannot be confirmed.
    void diaFechadoDesabilitaConfirma() {
        BancoTeste banco;
        const qint64 pessoa = cenario();
        // This second lanca call on kDia leaves that day closed, so the warning is queued before
        // the window is built, since it appears while the window opens.
        CenarioCaixa::lanca(kDia, 2, 99, {});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("ATENÇÃO: o caixa já foi fechado para a data do pagamento!"));
        TFrmCadPagamento f(entrada(pessoa));
        f.show();
        QVERIFY(!f.findChild<QPushButton*>(QStringLiteral("Confirma"))->isEnabled());
        auto* data = f.findChild<QLineEdit*>(QStringLiteral("data"));
        // Moving the date to 16/03/2030, a day that was not closed, and firing editingFinished by
        // name enables Confirma again.
        data->setText(QStringLiteral("16/03/2030"));
        QMetaObject::invokeMethod(data, "editingFinished");
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("Confirma"))->isEnabled());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The fee screen's "[F4] Pagamento" opens on the fee's receivable, marked; booked, the receipt is
    // offered; opened again on the paid fee, the entry's line is there and its day cannot change. The
    // people screen's "Contas [F6]" opens on the person with nothing marked. A fee without receivable is
    // said so.
    void pelosGanchos() {
        BancoTeste banco;
        const qint64 pessoa = cenario();
        // Called before any hook; the hooks below then open TFrmCadPagamento windows, which the
        // handlers catch.
        RegistraJanelasPagamento();
        // The fee's amount is given in hundredths: 3000 shows as 30,00 due.
        const qint64 conta = CenarioPagamento::mensalidade(pessoa, QDate(2030, 2, 1), 3000);
        const qint64 fee = CenarioPagamento::feeDaConta(conta);
        bool abriu = false;
        QuandoAbrir<TFrmCadPagamento>([&](TFrmCadPagamento* f) {
            abriu = true;
            auto* contas = f->findChild<QTableWidget*>(QStringLiteral("contas"));
            // Three rows, the two accounts from cenario() plus the fee's receivable; aPagar of
            // 30,00 shows that only the fee's receivable is marked.
            QCOMPARE(contas->rowCount(), 3);
            QCOMPARE(rotulo(f, "aPagar"), QStringLiteral("30,00"));
            // A line of 3000 (30,00) covers the fee exactly, so confirming asks only about the
            // receipt.
            f->pagamento().defineLinha(CenarioPagamento::linha(1, 3000), -1);
            banco.dialogos().espera(Botao::Nao, QStringLiteral("Emitir recibo?"));
            f->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
        });
        QVERIFY(ganchosMensalidades().abrePagamento(fee));
        QVERIFY(abriu);
        // A positive idcaixa on the account shows that the payment was booked to cash.
        QVERIFY(Sql::valor("select idcaixa from contas where id=?", {conta}).toLongLong() > 0);

        abriu = false;
        QuandoAbrir<TFrmCadPagamento>([&](TFrmCadPagamento* f) {
            abriu = true;
            // Reopened on the paid fee, the window shows the booked line and locks the date.
            QVERIFY(!f->findChild<QLineEdit*>(QStringLiteral("data"))->isEnabled());
            QCOMPARE(f->findChild<QTableWidget*>(QStringLiteral("linhas"))->rowCount(), 1);
            QCOMPARE(rotulo(f, "pago"), QStringLiteral("30,00"));
            f->reject();
        });
        // The hook returned true above, when the window was confirmed; here the window is rejected
        // and the hook returns false.
        QVERIFY(!ganchosMensalidades().abrePagamento(fee));
        QVERIFY(abriu);

        abriu = false;
        QuandoAbrir<TFrmCadPagamento>([&](TFrmCadPagamento* f) {
            abriu = true;
            // Opened for the person, the window lists only the two cenario() accounts, because the
            // fee is paid, and nothing is marked.
            QCOMPARE(f->findChild<QTableWidget*>(QStringLiteral("contas"))->rowCount(), 2);
            QCOMPARE(rotulo(f, "aPagar"), QStringLiteral("0,00"));
            f->reject();
        });
        QVERIFY(!ganchosMembros().abreContas(pessoa));
        QVERIFY(abriu);

        // An id with no fee behind it: the message is queued, and no window is expected to open.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("A conta a receber relacionada a mensalidade atual não foi localizada!"));
        QVERIFY(!ganchosMensalidades().abrePagamento(999999));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A new credit from the list: its cash entry is written and the list shows it with its saldo.
    void novoCredito() {
        BancoTeste banco;
        const qint64 pessoa = cenario();
        TFrmCreditos f(pessoa);
        f.show();
        // The title names the person the list was built for.
        QCOMPARE(f.windowTitle(), QStringLiteral("Créditos de Ana Souza"));
        QuandoAbrir<TFrmCadCredito>([&](TFrmCadCredito* c) {
            // The date defaults to the fixed clock's day.
            QCOMPARE(c->findChild<QLineEdit*>(QStringLiteral("data"))->text(), QStringLiteral("15/03/2030"));
            c->findChild<QLineEdit*>(QStringLiteral("descricao"))->setText(QStringLiteral("Adiantamento"));
            c->findChild<QLineEdit*>(QStringLiteral("valor"))->setText(QStringLiteral("250,00"));
            Captura(c, QStringLiteral("credito_edicao"));
            c->findChild<QPushButton*>(QStringLiteral("Confirma"))->click();
            QVERIFY(!c->isVisible());
        });
        // The list's ToolButton1 action opens the credit editor, which the handler above confirms.
        f.acao(QStringLiteral("ToolButton1"))->trigger();
        QCOMPARE(f.modelo()->rowCount(), 1);
        // Exactly one cash row is expected with idtipoorigem 3 and the credit's value of 250.
        QCOMPARE(Sql::valor("select count(*) from caixa where idtipoorigem=3 and valor=250").toInt(), 1);
        Captura(&f, QStringLiteral("creditos_lista"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TestePagamentoJanelas)
#include "TestePagamentoJanelas.moc"
