/*
 * Drives the supplier list, the supplier editor and the other screens that open that editor
 * through real widgets, then checks both the widgets and the rows written to the test database.
 * Each test builds its own BancoTeste and user rights. Expected message boxes and lookup answers
 * are queued on b.dialogos() before the action that raises them, and a QuandoAbrir handler is set
 * up before the click that opens the window it handles. Values read inside those handlers are
 * copied into locals and compared only after the opening action returns.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Captura.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "Sql.h"
#include "LancamentoCaixa.h"
#include "TFrmCadCaixa.h"
#include "TFrmCadConta.h"
#include "TFrmCadContaFornecedor.h"
#include "TFrmCadFornecedor.h"
#include "TFrmContas.h"
#include "TFrmFornecedores.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The supplier screens, driven as the user drives them.
class TesteFornecedoresJanelas : public QObject {
    Q_OBJECT

    static QLineEdit* caixa(JanelaCadastro* c, const char* campo) { return static_cast<QLineEdit*>(c->campo(campo)); }
    // Types into a box and leaves it, as the user does.
    static void digita(JanelaCadastro* c, const char* campo, const QString& texto) {
        // Clearing first makes the keystrokes replace whatever the form put in the box;
        // editingFinished is emitted by hand because keyClicks alone does not move focus out of
        // the box.
        QLineEdit* e = caixa(c, campo);
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }

private slots:
    // A supplier typed in the four tabs, with a bank account added from the last one (which saves the
    // supplier first); names lose their apostrophes, documents and phones are formatted.
    void cadastro() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        // This bank is the only row in bancos, so the unfiltered select returns its id, and that
        // id is what the lookup below hands back.
        Sql::executa("insert into bancos (codigo, descricao) values (1, 'Banco do Brasil')");
        const qint64 bb = Sql::valor("select id from bancos").toLongLong();
        TFrmFornecedores f;
        f.show();
        QString razao, documento, telefone, focoInicial, bancoMostrado;
        // The -1 and false starting values make the comparisons fail if the handler never ran,
        // instead of passing by default.
        int paginaInicial = -1;
        int paginaDoResponsavel = -1;
        bool focoNoResponsavel = false;
        int contasNaGrade = -1;
        QuandoAbrir<TFrmCadFornecedor>([&](TFrmCadFornecedor* c) {
            paginaInicial = c->paginas()->currentIndex();
            // Read before any typing, so it records which box the editor focuses on opening; it is
            // later compared with "campo_datacadastro".
            focoInicial = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // The apostrophe typed here is expected back as an acute accent, "Casa D´Ávila Ltda",
            // both in the box and in the saved row.
            digita(c, "razao", "Casa D'Ávila Ltda");
            razao = caixa(c, "razao")->text();
            // Fourteen digits are expected back as 11.222.333/0001-81, and the ten phone digits
            // below as (65) 3322 1100.
            digita(c, "cnpj", "11222333000181");
            documento = caixa(c, "cnpj")->text();
            digita(c, "telefone", "6533221100");
            telefone = caixa(c, "telefone")->text();
            Captura(c, "fornecedor_dados_gerais");
            // Enter in the last box of the first tab goes on to the responsible's name.
            caixa(c, "site")->setFocus();
            QTest::keyClick(caixa(c, "site"), Qt::Key_Return);
            paginaDoResponsavel = c->paginas()->currentIndex();
            focoNoResponsavel = caixa(c, "nomeresponsavel")->hasFocus();
            digita(c, "nomeresponsavel", "Maria Ávila");
            Captura(c, "fornecedor_responsavel");
            // Index 3 is the last of the four tabs, the one holding the account grid and
            // BtnAdicionarConta.
            c->paginas()->setCurrentIndex(2);
            Captura(c, "fornecedor_observacoes");
            c->paginas()->setCurrentIndex(3);
            QuandoAbrir<TFrmCadContaFornecedor>([&](TFrmCadContaFornecedor* cc) {
                // The answer is queued before localiza() runs, so the bank search returns bb
                // without a real dialog, and the box then shows that bank's description.
                b.dialogos().esperaLocaliza([bb](Localizacao& loc) {
                    loc.IdSelecionado = bb;
                    return true;
                });
                cc->campoBanco()->localiza();
                bancoMostrado = cc->campoBanco()->caixa()->text();
                digita(cc, "agencia", "0001");
                digita(cc, "tipoconta", "51");
                digita(cc, "conta", "12345-6");
                // The checkbox is set directly; the joined query later reads this column back as
                // the text "True".
                static_cast<QAbstractButton*>(cc->campo("pagamentos"))->setChecked(true);
                cc->botaoConfirma()->click();
            });
            c->findChild<QPushButton*>("BtnAdicionarConta")->click();
            // qWait processes pending events for 20 ms before the grid's rows are counted.
            QTest::qWait(20);
            contasNaGrade = c->contas()->rowCount();
            Captura(c, "fornecedor_dados_bancarios");
            c->botaoConfirma()->click();
        });
        // ToolButton1 on the list opens the editor, which runs the handler above; everything from
        // the first keystroke to the final confirm happens inside this call.
        AcionaNaLista(f, "ToolButton1");
        QCOMPARE(paginaInicial, 0);
        QCOMPARE(paginaDoResponsavel, 1);
        QVERIFY(focoNoResponsavel);
        QCOMPARE(focoInicial, QStringLiteral("campo_datacadastro"));
        QCOMPARE(razao, QStringLiteral("Casa D´Ávila Ltda"));
        QCOMPARE(documento, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(telefone, QStringLiteral("(65) 3322 1100"));
        QCOMPARE(bancoMostrado, QStringLiteral("Banco do Brasil"));
        QCOMPARE(contasNaGrade, 1);
        // Exactly one supplier row shows that the save before the account and the final confirm
        // did not insert it twice.
        QCOMPARE(Sql::valor("select count(*) from fornecedores").toInt(), 1);
        // The join pairs the supplier with its account, so q.next() returning false would mean no
        // account row points to the supplier through idfornecedor.
        QSqlQuery q = Sql::executa("select f.razao, f.nomeresponsavel, f.datacadastro, c.codbanco, c.pagamentos "
                                   "from fornecedores f join contas_fornecedor c on c.idfornecedor=f.id");
        QVERIFY(q.next());
        QCOMPARE(Sql::texto(q.value(0)), QStringLiteral("Casa D´Ávila Ltda"));
        QCOMPARE(Sql::texto(q.value(1)), QStringLiteral("Maria Ávila"));
        // datacadastro was never typed, so it is expected to default to today's date.
        QCOMPARE(q.value(2).toDate(), QDate::currentDate());
        // codbanco is compared with 1, the codigo inserted for the bank above.
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(Sql::texto(q.value(4)), QStringLiteral("True"));
        QCOMPARE(f.modelo()->rowCount(), 1);
        // Confirming also makes the new supplier the session's current one, the same id the list
        // reports as current.
        QCOMPARE(sessao().contexto.IdFornecedorAtual, f.idAtual());
        // Zero pending shows that every queued answer, here the single bank lookup, was consumed.
        QCOMPARE(b.dialogos().pendentes(), 0);
        f.close();
    }

    // Without the right the list's buttons refuse with the supplier list's own text.
    void semDireito() {
        BancoTeste b;
        // Only this form and button pair is denied, so the refusal must come from the list's
        // ToolButton1.
        UsuarioSemDireito("FrmFornecedores", "ToolButton1");
        TFrmFornecedores f;
        f.show();
        // The refusal text is queued with Ok as its answer before the click that should show it.
        b.dialogos().espera(Botao::Ok, "Você não tem acesso a este nível!");
        // An empty window name means nothing opened while the button ran.
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(f, "ToolButton1"); }), QString());
        QCOMPARE(b.dialogos().pendentes(), 0);
        f.close();
    }

    // The account editor registers a creditor on the spot: the new supplier becomes the account's.
    void novoDoEditorDeConta() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        TFrmContas contas;
        contas.show();
        contas.paginas()->setCurrentIndex(0);
        QString credor;
        QuandoAbrir<TFrmCadConta>([&](TFrmCadConta* c) {
            // Set up inside the account editor's handler, so it only catches the supplier editor
            // opened from campo_parte_cadastrar.
            QuandoAbrir<TFrmCadFornecedor>([&](TFrmCadFornecedor* f) {
                digita(f, "razao", "Agro Sementes Ltda");
                digita(f, "cnpj", "52998224725");
                f->botaoConfirma()->click();
            });
            // The click returns after the supplier editor is confirmed; the field's box then holds
            // the new razão.
            c->campoParte()->findChild<QToolButton*>("campo_parte_cadastrar")->click();
            credor = c->campoParte()->caixa()->text();
            // The account itself is cancelled, leaving only the supplier row to check.
            c->botaoCancela()->click();
        });
        AcionaNaLista(contas, "ToolButton1");
        QCOMPARE(credor, QStringLiteral("Agro Sementes Ltda"));
        // The eleven digits typed into cnpj are saved with the 000.000.000-00 mask.
        QCOMPARE(Sql::texto(Sql::valor("select cnpj from fornecedores")), QStringLiteral("529.982.247-25"));
        QCOMPARE(b.dialogos().pendentes(), 0);
        contas.close();
    }

    // So does the cash movement editor, for a debit.
    void novoDoLancamentoDeCaixa() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        LancamentoCaixa l = LancamentoCaixa::novo(QDate(2030, 3, 10));
        l.idtipo = 2;
        // The movement editor is built directly on the movement rather than opened from a list.
        TFrmCadCaixa c(l, QString(), nullptr);
        c.show();
        QuandoAbrir<TFrmCadFornecedor>([&](TFrmCadFornecedor* f) {
            digita(f, "razao", "Transportes Rio Ltda");
            digita(f, "cnpj", "11222333000181");
            f->botaoConfirma()->click();
        });
        // CadastrarOrigem opens the supplier editor; once that is confirmed, the origem box shows
        // the new supplier's name.
        c.findChild<QToolButton*>("CadastrarOrigem")->click();
        QCOMPARE(c.findChild<QLineEdit*>("origem")->text(), QStringLiteral("Transportes Rio Ltda"));
        QCOMPARE(b.dialogos().pendentes(), 0);
        // reject() closes the movement editor without saving the movement.
        c.reject();
    }
};

COLMEIA_TESTE(TesteFornecedoresJanelas)
#include "TesteFornecedoresJanelas.moc"
