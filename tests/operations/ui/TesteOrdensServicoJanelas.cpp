/*
 * Qt Test cases that drive the service order windows through their widgets and then check what
 * reached the database. Each case opens a fresh BancoTeste, grants every right, and seeds people,
 * natures, service types and orders through the Cenario helpers. It then passes a handler for the
 * window to QuandoAbrir before making the call that opens that window (novo(), a list action or
 * exibe), because the handler does its work while the window is open. Answers to the expected
 * dialogs are queued on banco.dialogos() before the action that raises them. At the end,
 * pendentes() must be 0, so every queued answer was used.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Captura.h"
#include "CenarioOrdem.h"
#include "GanchosOrdensServico.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Pagamento.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadInformacaoOS.h"
#include "TFrmCadPessoa.h"
#include "TFrmCadOrdemServico.h"
#include "TFrmCadServicoOS.h"
#include "TFrmOrdensServico.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// The service order windows driven as the user drives them: a new order with a service priced for the
// associate sender, the read-only order, the list's filters, the completion of information values.
class TesteOrdensServicoJanelas : public QObject {
    Q_OBJECT

    // Chooses `id` in the lookup of the box `campo` of the window.
    static void escolhe(DialogosRoteiro& d, QWidget* janela, const QString& campo, qint64 id) {
        // The lookup answer is queued before the click because the click opens the lookup that
        // uses it; the callback stores the id as the selection and returns true.
        d.esperaLocaliza([id](Localizacao& loc) {
            loc.IdSelecionado = id;
            return true;
        });
        janela->findChild<CampoPesquisa*>(campo)->botaoLocalizar()->click();
    }

    // Settles all of the person's open accounts through Pagamento directly, with no payment
    // screen, on the session's date.
    static void paga(DialogosRoteiro& d, qint64 idPessoa) {
        Pagamento::Entrada e;
        e.idPessoa = idPessoa;
        e.data = sessao().relogio.hoje();
        Pagamento p(e, Sql::banco(), false);
        p.Carregar();
        p.marcaTodas(true);
        LinhaPagamento l;
        l.idtipopagamento = 1;
        // A single line of payment type 1 carries the whole amount to pay of the marked accounts,
        // so nothing stays open.
        l.valor = p.totais().aPagar;
        p.defineLinha(l, -1);
        // confirma() asks about the receipt, so the "Não" answer has to be queued before it.
        d.espera(Botao::Nao, QStringLiteral("Emitir recibo?"));
        QVERIFY(p.confirma());
    }

    // Note 321 from `remetente` to `destinatario`, carried by `fornecedor`: 2 × 10,00 + 3 × 5,50.
    static qint64 nota(qint64 natureza, qint64 remetente, qint64 destinatario, qint64 fornecedor) {
        // Number 321 and the issue date are fixed; the returned id is what the note lookups and
        // the saved order are compared with.
        const qint64 id = Cenario::insere(QStringLiteral("insert into notas (numero, idnatureza, emissao, idremetente, "
                                                         "iddestinatario, idfornecedor) values (321, ?, ?, ?, ?, ?)"),
                                          {natureza, QDate(2030, 3, 1), remetente, destinatario, fornecedor});
        // The two items give 2 × 10,00 = 20,00 plus 3 × 5,50 = 16,50, that is 36,50, the total
        // notaVinculada expects in the note label.
        Cenario::insere(QStringLiteral("insert into itens_nota (idnota, iditem, quantidade, valor) values (?, ?, 2, 10.00)"),
                        {id, Cenario::item(1, QStringLiteral("Milho"))});
        Cenario::insere(QStringLiteral("insert into itens_nota (idnota, iditem, quantidade, valor) values (?, ?, 3, 5.50)"),
                        {id, Cenario::item(2, QStringLiteral("Feijão"))});
        return id;
    }

    // Finds a lookup by object name; a name that matches no lookup returns null.
    static CampoPesquisa* campo(QWidget* janela, const char* nome) {
        return janela->findChild<CampoPesquisa*>(QLatin1String(nome));
    }

private slots:
    // A note chosen in its lookup or registered on the spot gives the order its nature, sender, recipient
    // and carrier, shows its items and total, and locks those four fields; Backspace in the note field
    // removes the link and unlocks them. The saved order keeps the link.
    void notaVinculada_data() {
        // Each row picks how the note is linked: chosen in the lookup, or through the registration
        // button.
        QTest::addColumn<bool>("cadastrando");
        QTest::newRow("localizada") << false;
        QTest::newRow("cadastrada") << true;
    }
    void notaVinculada() {
        QFETCH(bool, cadastrando);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 natureza = CenarioOrdem::natureza();
        const qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        const qint64 bruno = CenarioOrdem::pessoa(QStringLiteral("Bruno"), false);
        const qint64 transporte = Cenario::fornecedor(QStringLiteral("Transportes Sul"));
        const qint64 n = nota(natureza, ana, bruno, transporte);
        // The hook makes the registration button return the seeded note without a registration
        // screen; it is cleared after novo() returns so the hook does not stay set after this
        // case.
        ganchosOrdensServico().cadastraNota = [n] { return std::optional<qint64>(n); };
        // The four fields the note fills and must lock while it stays linked.
        const char* travados[] = {"campo_idtiponatureza", "campo_idprestador", "campo_idtomador", "campo_idterceiro"};
        TFrmCadOrdemServico c;
        QuandoAbrir<TFrmCadOrdemServico>([&](TFrmCadOrdemServico* j) {
            if (cadastrando)
                j->findChild<QToolButton*>(QStringLiteral("BtnCadastrarNota"))->click();
            else
                escolhe(banco.dialogos(), j, "campo_idnota", n);
            // The note box shows number / sender / recipient.
            QCOMPARE(campo(j, "campo_idnota")->caixa()->text(), QStringLiteral("321 / Ana / Bruno"));
            QCOMPARE(campo(j, "campo_idtiponatureza")->caixa()->text(), QStringLiteral("Remessa"));
            QCOMPARE(campo(j, "campo_idprestador")->caixa()->text(), QStringLiteral("Ana [Associado]"));
            QCOMPARE(campo(j, "campo_idtomador")->caixa()->text(), QStringLiteral("Bruno"));
            QVERIFY(campo(j, "campo_idterceiro")->caixa()->text().contains(QStringLiteral("Transportes Sul")));
            QCOMPARE(j->itensNota()->rowCount(), 2);
            QCOMPARE(j->rotuloTotalNota()->text(), QStringLiteral("Total da nota: 36,50"));
            for (const char* nome : travados)
                QVERIFY2(!campo(j, nome)->isEnabled(), nome);
            Captura(j, QStringLiteral("os_cadastro_nota"));
            // Backspace in the note box drops the link. The checks that follow expect an empty
            // box, no item rows, an empty total label and the four fields enabled again.
            QTest::keyClick(campo(j, "campo_idnota")->caixa(), Qt::Key_Backspace);
            QCOMPARE(campo(j, "campo_idnota")->caixa()->text(), QString());
            QCOMPARE(j->itensNota()->rowCount(), 0);
            QCOMPARE(j->rotuloTotalNota()->text(), QString());
            for (const char* nome : travados)
                QVERIFY2(campo(j, nome)->isEnabled(), nome);
            // The note is chosen again so that the saved order carries the link the query below
            // reads.
            escolhe(banco.dialogos(), j, "campo_idnota", n);
            j->botaoConfirma()->click();
        });
        // novo() returns only after the handler confirms, so the order row exists when the query
        // runs.
        c.novo();
        ganchosOrdensServico().cadastraNota = {};
        // The database is fresh and holds one order, so the first row is the one just saved.
        QSqlQuery q = Sql::executa(QStringLiteral("select idnota, idtiponatureza, idprestador, idtomador, idterceiro from ordens_servico"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), n);
        QCOMPARE(q.value(1).toLongLong(), natureza);
        QCOMPARE(q.value(2).toLongLong(), ana);
        QCOMPARE(q.value(3).toLongLong(), bruno);
        QCOMPARE(q.value(4).toLongLong(), transporte);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A person registered with the button next to a party lookup fills that lookup, and only it.
    void cadastraPessoa_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("coluna");
        // Each row names the registration button and the record column it must fill.
        QTest::newRow("remetente") << "BtnCadastrarPrestador" << "IDPRESTADOR";
        QTest::newRow("destinatario") << "BtnCadastrarTomador" << "IDTOMADOR";
        QTest::newRow("requerente") << "BtnCadastrarRequerente" << "IDREQUERENTE";
    }
    void cadastraPessoa() {
        QFETCH(QString, botao);
        QFETCH(QString, coluna);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        QMap<QString, qint64> ids;
        QMap<QString, QString> textos;
        TFrmCadOrdemServico c;
        QuandoAbrir<TFrmCadOrdemServico>([&](TFrmCadOrdemServico* j) {
            // The sender is set to Ana first, so the rows for the other parties can check that
            // registering someone there leaves the sender alone.
            escolhe(banco.dialogos(), j, "campo_idprestador", ana);
            // This nested handler fills the new person's window when the registration button opens
            // it, then confirms it.
            QuandoAbrir<TFrmCadPessoa>([](TFrmCadPessoa* p) {
                p->findChild<QLineEdit*>(QStringLiteral("campo_cpf"))->setText(QStringLiteral("52998224725"));
                p->findChild<QLineEdit*>(QStringLiteral("campo_nome"))->setText(QStringLiteral("Caio"));
                p->campoSexo()->setCurrentIndex(1);
                p->campoEstadoCivil()->setCurrentIndex(1);
                p->botaoConfirma()->click();
            });
            j->findChild<QToolButton*>(botao)->click();
            // The values are read while the order window is still open. The box name is built from
            // the column, e.g. IDTOMADOR gives campo_idtomador.
            for (const QString& k : {QStringLiteral("IDPRESTADOR"), QStringLiteral("IDTOMADOR"), QStringLiteral("IDREQUERENTE")}) {
                ids[k] = j->registro().valor(k).toLongLong();
                textos[k] = campo(j, qPrintable(QStringLiteral("campo_") + k.toLower()))->caixa()->text();
            }
            // Cancelling leaves no order; only the person row is checked afterwards.
            j->botaoCancela()->click();
        });
        c.novo();
        const qint64 caio = Sql::valor(QStringLiteral("select id from pessoas where nome='Caio'")).toLongLong();
        QVERIFY(caio > 0);
        QCOMPARE(ids[coluna], caio);
        QCOMPARE(textos[coluna], QStringLiteral("Caio"));
        // When Caio went to the recipient or requester, the sender must still be Ana with the
        // associate mark.
        if (coluna != QLatin1String("IDPRESTADOR")) {
            QCOMPARE(ids[QStringLiteral("IDPRESTADOR")], ana);
            QCOMPARE(textos[QStringLiteral("IDPRESTADOR")], QStringLiteral("Ana [Associado]"));
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // From the list's "Novo": the parties chosen, a service added (the order saved first, priced for the
    // associate sender), the total shown, "Confirma"; the list stands on the new order.
    void novaOrdemComServico() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 natureza = CenarioOrdem::natureza();
        const qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        const qint64 bruno = CenarioOrdem::pessoa(QStringLiteral("Bruno"), false);
        const qint64 tipo = CenarioOrdem::tipo({1, QStringLiteral("Guia de trânsito")});
        // The list must be shown for its "Novo" action (ToolButton1) to open the order window.
        TFrmOrdensServico f;
        f.show();
        QuandoAbrir<TFrmCadOrdemServico>([&](TFrmCadOrdemServico* c) {
            // In an empty database the first code is 000001, and the payer starts as the sender.
            QCOMPARE(c->campoNumero()->text(), QStringLiteral("000001"));
            QCOMPARE(c->campoPagador()->currentText(), QStringLiteral("Remetente"));
            escolhe(banco.dialogos(), c, "campo_idtiponatureza", natureza);
            escolhe(banco.dialogos(), c, "campo_idprestador", ana);
            QCOMPARE(c->findChild<CampoPesquisa*>("campo_idprestador")->caixa()->text(), QStringLiteral("Ana [Associado]"));
            escolhe(banco.dialogos(), c, "campo_idtomador", bruno);
            // The service window opens from button 0 of the Servicos page. Choosing the type
            // prices it at 50,00 because the sender is an associate.
            QuandoAbrir<TFrmCadServicoOS>([&](TFrmCadServicoOS* s) {
                escolhe(banco.dialogos(), s, "campo_idtiposervico", tipo);
                QCOMPARE(s->campoValor()->text(), QStringLiteral("50,00"));
                Captura(s, QStringLiteral("os_servico"));
                s->botaoConfirma()->click();
            });
            c->botao(TFrmCadOrdemServico::Servicos, 0)->click();
            QCOMPARE(c->lista(TFrmCadOrdemServico::Servicos)->rowCount(), 1);
            QCOMPARE(c->rotuloTotal()->text(), QStringLiteral("Valor total: 50,00"));
            // Captures each of the three tab pages.
            for (int p = 0; p < 3; ++p) {
                c->paginas()->setCurrentIndex(p);
                Captura(c, QStringLiteral("os_cadastro_pagina%1").arg(p + 1));
            }
            c->botaoConfirma()->click();
        });
        f.acao("ToolButton1")->trigger();
        const qint64 os = Sql::valor(QStringLiteral("select id from ordens_servico where codigo=1")).toLongLong();
        QVERIFY(os > 0);
        // Saving must leave a single account, 50.00 for Ana.
        QCOMPARE(CenarioOrdem::contas(os), QStringList{QString::number(ana) + ":50.00/1"});
        // After saving, both the list and the session context point at the new order.
        QCOMPARE(f.idAtual(), os);
        QCOMPARE(sessao().contexto.IdOSAtual, os);
        Captura(&f, QStringLiteral("os_lista"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A closed order, a paid one and one shown for another window open read-only: "Confirma" and the
    // nine line buttons disabled, F1 to F3 open nothing.
    void somenteLeitura_data() {
        // Each row gives the order's state and the warning it should raise; an empty message means
        // no warning is expected.
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("fechada") << "fechada" << "ATENÇÃO: a ordem de serviço foi fechada e não pode ser alterada!";
        QTest::newRow("paga") << "paga" << "já foi quitada em";
        QTest::newRow("exibida") << "exibida" << "";
    }
    void somenteLeitura() {
        QFETCH(QString, estado);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        CenarioOrdem::natureza();
        const qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        const qint64 os = CenarioOrdem::ordem({1, ana, ana, 0, 1, sessao().relogio.hoje()});
        // The single service of 50.00 is the total that must be unchanged at the end.
        CenarioOrdem::servico(os, CenarioOrdem::tipo({1, QStringLiteral("Guia")}), "1", "50.00");
        if (estado == "fechada")
            Sql::executa(QStringLiteral("update ordens_servico set status=5 where id=?"), {os});
        // Paying Ana's accounts settles this order's service.
        if (estado == "paga")
            paga(banco.dialogos(), ana);
        // Set by the handler; if the window never opened, the checks inside it would not run and
        // the case would pass unnoticed.
        bool viu = false;
        QuandoAbrir<TFrmCadOrdemServico>([&](TFrmCadOrdemServico* c) {
            viu = true;
            QVERIFY(!c->botaoConfirma()->isEnabled());
            // 3 pages × 3 buttons gives the nine line buttons.
            for (int p = 0; p < 3; ++p)
                for (int n = 0; n < 3; ++n)
                    QVERIFY(!c->botao(TFrmCadOrdemServico::Pagina(p), n)->isEnabled());
            for (QToolButton* b : c->findChildren<QToolButton*>())
                if (b->objectName().startsWith(QLatin1String("BtnCadastrar")))
                    QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            // JanelaAbertaDurante reports the window opened during the keystroke; an empty string
            // means none opened.
            for (const int tecla : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3})
                QCOMPARE(JanelaAbertaDurante([&] { QTest::keyClick(c, Qt::Key(tecla)); }), QString());
            c->botaoCancela()->click();
        });
        // The warning is queued before the window opens because opening it raises the warning.
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        if (estado == "exibida") {
            TFrmCadOrdemServico::exibe(os);
        } else {
            TFrmOrdensServico f;
            f.show();
            // Paid orders are shown and the filter bar hidden, so Carregar lists the seeded order;
            // ToolButton2 then opens the current row.
            f.acaoQuitadas()->setChecked(true);
            f.barraFiltro()->hide();
            f.Carregar();
            f.acao("ToolButton2")->trigger();
        }
        QVERIFY(viu);
        // The read-only window changed nothing, so the total is still 50.00.
        QCOMPARE(CenarioOrdem::total(os), QStringLiteral("50.00"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The filter by date lists the day's orders, by sender the chosen sender's (none before one is
    // chosen); "Filtrar [F7]" hides the bar and lists them all, and the choice is kept in the settings.
    void filtros() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        CenarioOrdem::natureza();
        const qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        const qint64 bruno = CenarioOrdem::pessoa(QStringLiteral("Bruno"), false);
        const QDate hoje = sessao().relogio.hoje();
        // Order 1 is dated today and order 2 yesterday, so the default date filter lists one row.
        CenarioOrdem::ordem({1, ana, bruno, 0, 1, hoje});
        CenarioOrdem::ordem({2, bruno, ana, 0, 1, hoje.addDays(-1)});
        TFrmOrdensServico f;
        f.show();
        QVERIFY(f.barraFiltro()->isVisible());
        QCOMPARE(f.modelo()->rowCount(), 1);
        // Moving the date to yesterday lists only order 000002.
        f.campoData()->setDate(hoje.addDays(-1));
        QCOMPARE(f.modelo()->rowCount(), 1);
        QCOMPARE(f.modelo()->valor(0, "ccodigo").toString(), QStringLiteral("000002"));
        // Page 1 of the bar filters by sender; until one is chosen it lists nothing.
        f.barraFiltro()->setCurrentIndex(1);
        QCOMPARE(f.modelo()->rowCount(), 0);
        escolhe(banco.dialogos(), &f, "campo_prestador", ana);
        QCOMPARE(f.modelo()->rowCount(), 1);
        QCOMPARE(f.modelo()->valor(0, "ccodigo").toString(), QStringLiteral("000001"));
        Captura(&f, QStringLiteral("os_lista_filtro"));
        // F7 hides the bar, and with the bar hidden both orders are listed.
        f.acao("ToolButton7")->trigger();
        QVERIFY(!f.barraFiltro()->isVisible());
        QCOMPARE(f.modelo()->rowCount(), 2);
        // The settings are written when the window closes, so the file is read only after close().
        f.close();
        QFile ini(sessao().arquivoConfig());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(ini.readAll());
        QVERIFY2(texto.contains("FiltrarOS=0"), qPrintable(texto));
        QVERIFY2(texto.contains("ExibeOSQuitada=0"), qPrintable(texto));
    }

    // Typing the first letters of a value used before for the same kind fills in the rest, selected;
    // Backspace does not complete.
    void completaInformacao() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        CenarioOrdem::natureza();
        const qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        const qint64 os = CenarioOrdem::ordem({1, ana, ana});
        // "Placa" already has the value ABC-1234 on this order, which is what the typing completes
        // from.
        const qint64 placa = Cenario::insere(QStringLiteral("insert into tipo_informacao (descricao) values ('Placa')"));
        Sql::executa(QStringLiteral("insert into informacoes_ordem_servico (idordemservico, idtipoinformacao, valor) "
                                    "values (?, ?, 'ABC-1234')"),
                     {os, placa});
        TFrmCadInformacaoOS c;
        c.IdOrdem = os;
        QuandoAbrir<TFrmCadInformacaoOS>([&](TFrmCadInformacaoOS* j) {
            escolhe(banco.dialogos(), j, "campo_idtipoinformacao", placa);
            QLineEdit* v = j->campoValor();
            v->setFocus();
            // The short waits let the completion, which is driven by events, run before the text
            // is checked.
            QTest::qWait(20);
            QTest::keyClicks(v, QStringLiteral("A"));
            QTest::qWait(20);
            QCOMPARE(v->text(), QStringLiteral("ABC-1234"));
            // Only the completed part is selected, so the next keystroke replaces it.
            QCOMPARE(v->selectedText(), QStringLiteral("BC-1234"));
            // Backspace removes the selection and leaves "A"; it must not trigger a new
            // completion.
            QTest::keyClick(v, Qt::Key_Backspace);
            QTest::qWait(20);
            QCOMPARE(v->text(), QStringLiteral("A"));
            Captura(j, QStringLiteral("os_informacao"));
            // Saving warns that this type already has an entry; answering Sim saves the value "A".
            banco.dialogos().espera(Botao::Sim, QStringLiteral("Já houve um lançamento anterior para este tipo de informação"));
            j->botaoConfirma()->click();
        });
        c.novo();
        // Exactly one row holds "A", so the window saved the typed value and not the completed
        // one.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from informacoes_ordem_servico where valor='A'")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteOrdensServicoJanelas)
#include "TesteOrdensServicoJanelas.moc"
