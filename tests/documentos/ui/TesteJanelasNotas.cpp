/*
 * Drives the fiscal note list and its editor through a test database, acting as a user would, then
 * checks what the windows showed and what was stored. Each test builds its fixtures with the
 * CenarioDocumentos helpers and queues, in order, the lookup answers and message replies on the
 * database's dialog script. It then registers a QuandoAbrir callback for each window it expects,
 * and only after that triggers the list's action that opens it. Values read inside the callbacks
 * go into locals, which are compared after the action returns. The cleanup slot clears the
 * password hook that the status test installs.
 */
#include "AjudaTelas.h"
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "CaixaData.h"
#include "CampoPesquisa.h"
#include "Captura.h"
#include "Cenario.h"
#include "Dinheiro.h"
#include "GanchosTelas.h"
#include "GradeFilhos.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadItemNota.h"
#include "TFrmCadNota.h"
#include "TFrmCadPessoa.h"
#include "TFrmCadPropriedade.h"
#include "TFrmNotas.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace C = CenarioDocumentos;

// The fiscal note windows driven as the user drives them.
class TesteJanelasNotas : public QObject {
    Q_OBJECT

    static int conta(const QString& sql, const QVariantList& binds = {}) { return C::conta(sql, binds); }

    // Looks the field up by object name, so a renamed field fails the test with that name in the
    // message instead of crashing on a null pointer.
    static void escreve(QWidget* janela, const QString& nome, const QString& texto) {
        auto* e = janela->findChild<QLineEdit*>(nome);
        QVERIFY2(e, qPrintable(nome));
        e->setText(texto);
    }

    // Returns the object name of the focused widget, or an empty string when nothing has focus, so
    // it can be compared with a field name such as campo_numero.
    static QString focado() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // The list shown with every note of the fixtures in sight.
    static void mostra(TFrmNotas& f) {
        f.show();
        f.dataFiltro()->setDate(QDate(2000, 1, 1));
    }

    // Reads the numero column of the rows in the model's order, so a comparison such as {3, 2, 1}
    // checks the sort as well as the filter.
    static QList<int> numeros(const TFrmNotas& f) {
        QList<int> n;
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            n << f.modelo()->valor(i, QStringLiteral("numero")).toInt();
        return n;
    }

    // Queues one answer for the next lookup: id is the selection and id2 the paired one, such as a
    // property with its owner or a vehicle with its driver. Returning true accepts the lookup.
    // Answers are taken in queue order, so each test queues them in the order its steps open
    // lookups, and pendentes() at the end proves all were used.
    static void escolhe(DialogosRoteiro& d, qint64 id, qint64 id2 = 0) {
        d.esperaLocaliza([id, id2](Localizacao& loc) {
            loc.IdSelecionado = id;
            loc.Id2Selecionado = id2;
            return true;
        });
    }

    // Registers the item window's callback first, then presses F1 on the editor to open it.
    // Inside, M in the item box opens the item lookup, which takes the next queued answer, and the
    // quantity and value are typed with a decimal comma before confirming.
    static void adicionaItem(TFrmCadNota* c, const QString& quantidade, const QString& valor) {
        QuandoAbrir<TFrmCadItemNota>([=](TFrmCadItemNota* item) {
            QTest::keyClick(item->campoItem()->caixa(), Qt::Key_M);
            escreve(item, QStringLiteral("campo_quantidade"), quantidade);
            escreve(item, QStringLiteral("campo_valor"), valor);
            Captura(item, QStringLiteral("TFrmCadItemNota"));
            item->botaoConfirma()->click();
        });
        // The editor is the active window again once the item's window has closed, as on a desktop.
        QApplication::setActiveWindow(c);
        QTest::keyClick(c, Qt::Key_F1);
    }

private slots:
    // Runs after every test function and data row, so a hook that captured a local of
    // comandosDeStatus is not kept once that test has returned.
    void cleanup() { ganchosTelas().confirmaSenha = {}; }

    // A note typed in the editor with two items: the recipient's address copied without asking, the
    // total shown the database's, the list placed on the note and publishing it for the reports.
    void notaComDoisItens() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 sitio = C::propriedade(ana, QStringLiteral("Sítio Alegre"));
        const qint64 bia = C::pessoa(QStringLiteral("Bia"));
        // Bia gets an address so that choosing her as recipient can be seen filling the note's
        // endereco, numeroendereco and bairro.
        Sql::executa(
            QStringLiteral("update pessoas set endereco='Rua B', numero='12', bairro='Centro' where id=?"),
            {bia});
        const qint64 venda = C::natureza(QStringLiteral("Venda"));
        const qint64 milho = C::item(QStringLiteral("Milho"), 1);
        const qint64 feijao = C::item(QStringLiteral("Feijão"), 2);
        // Counted before anything is saved, so the greater-than check at the end proves that
        // saving the note wrote an access row.
        const int acessos = conta(QStringLiteral("select count(*) from acessos"));
        DialogosRoteiro& d = banco.dialogos();
        // Queued in the order the editor asks: nature, sender with its property (sitio owned by
        // ana), recipient, then one lookup per item.
        escolhe(d, venda);
        escolhe(d, sitio, ana);
        escolhe(d, bia);
        escolhe(d, milho);
        escolhe(d, feijao);
        TFrmNotas f;
        mostra(f);
        QString total, remetente, endereco, inicial;
        int linhas = 0;
        // Runs when f.Novo() opens the editor; the locals it fills are checked only after Novo
        // returns.
        QuandoAbrir<TFrmCadNota>([&](TFrmCadNota* c) {
            // Read before any typing, so it records the field that has focus when the editor
            // opens.
            inicial = focado();
            escreve(c, QStringLiteral("campo_numero"), QStringLiteral("15"));
            escreve(c, QStringLiteral("campo_responsavel"), QStringLiteral("Rui"));
            // A letter typed in a lookup field's box opens its lookup, which takes the next queued
            // answer.
            QTest::keyClick(c->campoNatureza()->caixa(), Qt::Key_V);
            QTest::keyClick(c->campoRemetente()->caixa(), Qt::Key_A);
            QTest::keyClick(c->campoDestinatario()->caixa(), Qt::Key_B);
            // The box ends with "Ana / Sítio Alegre", person and property joined by " / ", after
            // whatever prefix the box adds, hence endsWith below.
            remetente = c->campoRemetente()->caixa()->text();
            // Read right after the recipient lookup: the address arrives with no question, since
            // only five dialogs run in the whole flow.
            endereco = c->findChild<QLineEdit*>(QStringLiteral("campo_endereco"))->text();
            // 2 × 10,50 + 3 × 1,25 = 21,00 + 3,75 = 24,75, the total checked below both on screen
            // and in the database.
            adicionaItem(c, QStringLiteral("2"), QStringLiteral("10,50"));
            adicionaItem(c, QStringLiteral("3"), QStringLiteral("1,25"));
            total = c->campoValor()->text();
            linhas = c->itens()->modelo()->rowCount();
            Captura(c, QStringLiteral("TFrmCadNota"));
            c->botaoConfirma()->click();
        });
        f.Novo();
        // Every queued answer was used and exactly five dialogs ran, all of them lookups, so no
        // message box appeared anywhere in the flow.
        QCOMPARE(d.pendentes(), 0);
        QCOMPARE(d.registros.size(), 5);
        QCOMPARE(inicial, QStringLiteral("campo_numero"));
        QVERIFY2(remetente.endsWith(QStringLiteral("Ana / Sítio Alegre")), qPrintable(remetente));
        QCOMPARE(endereco, QStringLiteral("Rua B"));
        QCOMPARE(linhas, 2);
        // valor is cast to text so the stored decimal is compared as the exact string 24.75 and
        // not through a floating value.
        QSqlQuery q = Sql::executa(
            QStringLiteral("select id, numero, idremetente, idpropriedade, iddestinatario, "
                           "cast(valor as varchar(20)), numeroendereco, bairro, status from notas"));
        QVERIFY(q.next());
        const qint64 id = q.value(0).toLongLong();
        QCOMPARE(q.value(1).toInt(), 15);
        QCOMPARE(q.value(2).toLongLong(), ana);
        QCOMPARE(q.value(3).toLongLong(), sitio);
        QCOMPARE(q.value(4).toLongLong(), bia);
        QCOMPARE(q.value(5).toString(), QStringLiteral("24.75"));
        // Formatted with the session's monetary decimals, so the check holds whatever that setting
        // is.
        QCOMPARE(total, Dinheiro::deValor(QStringLiteral("24.75")).formata(sessao().DecimaisMonetarios));
        QCOMPARE(q.value(6).toString(), QStringLiteral("12"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("Centro"));
        // Status 1 is the one the refusal messages in comandosDeStatus show as "Ativa".
        QCOMPARE(q.value(8).toInt(), 1);
        QVERIFY(!q.next());
        QCOMPARE(conta(QStringLiteral("select count(*) from itens_nota where idnota=?"), {id}), 2);
        // Saving wrote at least one access row.
        QVERIFY(conta(QStringLiteral("select count(*) from acessos")) > acessos);
        QCOMPARE(f.modelo()->rowCount(), 1);
        // The saved note becomes both the list's only row and the session's current note.
        QCOMPARE(sessao().contexto.IdNotaAtual, id);
        Captura(&f, QStringLiteral("TFrmNotas"));
    }

    // Each refusal of "Confirma": its message, the cursor on its field, the editor still open, nothing
    // written.
    void recusas_data() {
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // falta names the one input left out of an otherwise complete note; foco is the object
        // name expected to hold the cursor after the refusal.
        QTest::newRow("numero") << "numero"
                                << "Informe o número da nota!"
                                << "campo_numero";
        QTest::newRow("emissao") << "emissao"
                                 << "Informe a data de emissão da nota!"
                                 << "campo_emissao";
        // Lookup fields take the cursor on their displayed box, whose object name carries the
        // _exibido suffix.
        QTest::newRow("natureza") << "natureza"
                                  << "Informe a natureza da nota!"
                                  << "campo_idnatureza_exibido";
        QTest::newRow("responsavel") << "responsavel"
                                     << "Informe o responsável pela nota!"
                                     << "campo_responsavel";
        QTest::newRow("remetente") << "remetente"
                                   << "Informe o remetente da nota!"
                                   << "campo_idremetente_exibido";
        QTest::newRow("destinatario") << "destinatario"
                                      << "Informe o destinatario da nota!"
                                      << "campo_iddestinatario_exibido";
        // falta is empty, so every input is filled, and the refusal comes from number 15 matching
        // the fixture note stored with status 0, which the message calls Cancelada.
        QTest::newRow("numero de nota cancelada")
            << ""
            << "Já existe uma outra nota fiscal (Cancelada) cadastrada com este mesmo número!"
            << "campo_numero";
    }
    void recusas() {
        QFETCH(QString, falta);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 sitio = C::propriedade(ana, QStringLiteral("Sítio Alegre"));
        const qint64 venda = C::natureza(QStringLiteral("Venda"));
        // Every row except "numero" types number 15 as well, so the other rows only pass if the
        // missing-field checks run before the duplicate-number check.
        C::nota(15, venda, ana, ana, 0);
        const int acessos = conta(QStringLiteral("select count(*) from acessos"));
        DialogosRoteiro& d = banco.dialogos();
        // Answers are queued only for lookups the row will open, since an unused answer would
        // leave pendentes() above 0.
        if (falta != QLatin1String("natureza"))
            escolhe(d, venda);
        if (falta != QLatin1String("remetente"))
            escolhe(d, sitio, ana);
        if (falta != QLatin1String("destinatario"))
            escolhe(d, ana);
        // The single expected message, answered with Ok; it must be the row's text to match.
        d.espera(Botao::Ok, mensagem);
        TFrmNotas f;
        mostra(f);
        bool aberta = false;
        QString focoObtido;
        QuandoAbrir<TFrmCadNota>([&](TFrmCadNota* c) {
            escreve(c, QStringLiteral("campo_numero"),
                    falta == QLatin1String("numero") ? QString() : QStringLiteral("15"));
            if (falta == QLatin1String("emissao"))
                escreve(c, QStringLiteral("campo_emissao"), QString());
            if (falta != QLatin1String("responsavel"))
                escreve(c, QStringLiteral("campo_responsavel"), QStringLiteral("Rui"));
            if (falta != QLatin1String("natureza"))
                QTest::keyClick(c->campoNatureza()->caixa(), Qt::Key_V);
            if (falta != QLatin1String("remetente"))
                QTest::keyClick(c->campoRemetente()->caixa(), Qt::Key_A);
            if (falta != QLatin1String("destinatario"))
                QTest::keyClick(c->campoDestinatario()->caixa(), Qt::Key_A);
            // The third page is shown before confirming, so the focus check also covers a field
            // that sits on another page.
            c->paginas()->setCurrentIndex(2);
            c->botaoConfirma()->click();
            // Read straight after the click: a refusal must leave the editor visible with the
            // cursor on the offending field.
            aberta = c->isVisible();
            focoObtido = focado();
            // Cancel closes the editor so that Novo returns.
            c->botaoCancela()->click();
        });
        f.Novo();
        QCOMPARE(d.pendentes(), 0);
        QVERIFY(aberta);
        QCOMPARE(focoObtido, foco);
        // Only the fixture note exists and no access row was added, so a refused Confirma writes
        // nothing.
        QCOMPARE(conta(QStringLiteral("select count(*) from notas")), 1);
        QCOMPARE(conta(QStringLiteral("select count(*) from acessos")), acessos);
    }

    // "Duplicar" from the list: Yes opens the copy (number 0, the source's items and total), which
    // "Confirma" refuses until it has a number; No copies nothing.
    void duplicar_data() {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void duplicar() {
        QFETCH(bool, sim);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        // Two items: 2 × 10.50 + 1 × 4.00 = 21.00 + 4.00 = 25.00, the total the copy must show.
        const qint64 nota = C::nota(7, C::natureza(QStringLiteral("Venda")), ana, ana);
        C::itemNota(nota, C::item(QStringLiteral("Milho"), 1), QStringLiteral("2"), QStringLiteral("10.50"));
        C::itemNota(nota, C::item(QStringLiteral("Feijão"), 2), QStringLiteral("1"), QStringLiteral("4.00"));
        DialogosRoteiro& d = banco.dialogos();
        // The question quotes the source note's number, 7.
        d.espera(sim ? Botao::Sim : Botao::Nao,
                 QStringLiteral("Confirma a duplicação da nota fiscal \"7\"?"));
        if (sim)
            d.espera(Botao::Ok, QStringLiteral("Informe o número da nota!"));
        TFrmNotas f;
        mostra(f);
        QString numero, total;
        int linhas = -1;
        bool abriu = false;
        // The editor callback is registered only for Yes; for No, the check below expects no
        // window at all.
        if (sim)
            QuandoAbrir<TFrmCadNota>([&](TFrmCadNota* c) {
                abriu = true;
                numero = c->findChild<QLineEdit*>(QStringLiteral("campo_numero"))->text();
                total = c->campoValor()->text();
                linhas = c->itens()->modelo()->rowCount();
                // Confirma first, to draw the number refusal queued above, then Cancel to close
                // the copy.
                c->botaoConfirma()->click();
                c->botaoCancela()->click();
            });
        const auto duplica = [&f] { f.acao(QStringLiteral("ToolButton5"))->trigger(); };
        if (sim)
            duplica();
        else
            QCOMPARE(JanelaAbertaDurante(duplica), QString());
        QCOMPARE(d.pendentes(), 0);
        QCOMPARE(abriu, sim);
        // With Yes the copy is already stored even though its editor was cancelled, so there are 2
        // notes; with No there is still 1.
        QCOMPARE(conta(QStringLiteral("select count(*) from notas")), sim ? 2 : 1);
        if (!sim)
            return;
        QCOMPARE(numero, QStringLiteral("0"));
        QCOMPARE(linhas, 2);
        QCOMPARE(total, Dinheiro::deValor(QStringLiteral("25.00")).formata(sessao().DecimaisMonetarios));
        // The copy is the only note whose id differs from the source's.
        QSqlQuery q =
            Sql::executa(QStringLiteral("select id, numero, status, emissao, cast(valor as varchar(20)) "
                                        "from notas where id<>?"),
                         {nota});
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toInt(), 1);
        // The copy's emission is today by the session clock, not the source's date.
        QCOMPARE(q.value(3).toDate(), sessao().relogio.hoje());
        QCOMPARE(q.value(4).toString(), QStringLiteral("25.00"));
        QCOMPARE(conta(QStringLiteral("select count(*) from itens_nota where idnota=?"), {q.value(0)}), 2);
        // The source still has its two items, so the items were copied, not moved.
        QCOMPARE(conta(QStringLiteral("select count(*) from itens_nota where idnota=?"), {nota}), 2);
        QCOMPARE(sessao().contexto.IdNotaAtual, q.value(0).toLongLong());
    }

    // The status commands from the list: the question (or the refusal of the current status) and, only
    // with Yes and the password, the new status and its audit row.
    void comandosDeStatus_data() {
        QTest::addColumn<int>("inicial");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<Botao>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("senha");
        QTest::addColumn<int>("final");
        const QString pergunta = QStringLiteral("Confirma o cancelamento da nota fiscal \"7\"?");
        // In these rows status 1 is shown as "Ativa" and 9 as "Fechada", and cancelling sets 0.
        QTest::newRow("cancelar sim") << 1 << "ToolButton3" << Botao::Sim << pergunta << true << 0;
        QTest::newRow("cancelar nao") << 1 << "ToolButton3" << Botao::Nao << pergunta << true << 1;
        // Yes, but the password hook answers false: it is still asked once and the status stays 1.
        QTest::newRow("cancelar sem senha") << 1 << "ToolButton3" << Botao::Sim << pergunta << false << 1;
        // A closed note is not cancelled: a single Ok message, no question, no password, status
        // still 9.
        QTest::newRow("cancelar fechada") << 9 << "ToolButton3" << Botao::Ok
                                          << "A nota fiscal selecionada deve ter o status definido como "
                                             "\"ativa\" antes de seu cancelamento! O "
                                             "status atual da nota é \"Fechada\"."
                                          << true << 9;
        QTest::newRow("fechar") << 1 << "Fechar1" << Botao::Sim << "Confirma o fechamento da nota \"7\"?"
                                << true << 9;
        QTest::newRow("reabrir") << 9 << "Reabrir1" << Botao::Sim
                                 << "Confirma a reabertura da nota fiscal \"7\"?" << true << 1;
        QTest::newRow("reativar") << 0 << "Reativarcenceladas1" << Botao::Sim
                                  << "Confirma a reativação da nota fiscal \"7\"?" << true << 1;
        // Reactivating a note that is not cancelled is refused with a message; status stays 1.
        QTest::newRow("reativar ativa") << 1 << "Reativarcenceladas1" << Botao::Ok
                                        << "A nota fiscal selecionada deve ter o status definido como "
                                           "\"cancelada\" antes de ser reaberta! O "
                                           "status atual da nota é \"Ativa\"."
                                        << true << 1;
    }
    void comandosDeStatus() {
        QFETCH(int, inicial);
        QFETCH(QString, acao);
        QFETCH(Botao, botao);
        QFETCH(QString, mensagem);
        QFETCH(bool, senha);
        QFETCH(int, final);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 nota = C::nota(7, C::natureza(QStringLiteral("Venda")), ana, ana, inicial);
        int senhas = 0;
        // Counts each call and, through the comma operator, returns the row's senha, so the test
        // sees both whether the password was asked and what it allowed.
        ganchosTelas().confirmaSenha = [&senhas, senha] { return ++senhas, senha; };
        const int acessos = conta(QStringLiteral("select count(*) from acessos"));
        // Exactly one dialog per row: either the question or the refusal.
        banco.dialogos().espera(botao, mensagem);
        TFrmNotas f;
        mostra(f);
        // Triggered before acting so that the note is a row of the list in every row, status 0
        // included, as the next line checks.
        f.itemCanceladas()->trigger();
        QCOMPARE(f.modelo()->rowCount(), 1);
        // Ties the object name ToolButton3 to the "Cancelar [F3]" command.
        QCOMPARE(f.acao(QStringLiteral("ToolButton3"))->text(), QStringLiteral("Cancelar [F3]"));
        f.acao(acao)->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(banco.dialogos().registros.size(), 1);
        // The password is asked only after Yes, never after No or after an Ok refusal.
        QCOMPARE(senhas, botao == Botao::Sim ? 1 : 0);
        QCOMPARE(Sql::valor(QStringLiteral("select status from notas where id=?"), {nota}).toInt(), final);
        // One access row only when the status actually changed, none otherwise.
        QCOMPARE(conta(QStringLiteral("select count(*) from acessos")) - acessos, final != inicial ? 1 : 0);
        QCOMPARE(f.idAtual(), nota);
    }

    // A closed note opens read-only: the message once, "Confirma" and the item buttons off, F1 to F3 silent.
    void notaFechada() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        // Status 9 is the one shown as "Fechada"; one item is added so there is something the item
        // buttons could change.
        const qint64 nota = C::nota(7, C::natureza(QStringLiteral("Venda")), ana, ana, 9);
        C::itemNota(nota, C::item(QStringLiteral("Milho"), 1), QStringLiteral("2"), QStringLiteral("10.50"));
        // Expected only once: the count of one dialog below shows that F1 to F3 raise no further
        // message.
        banco.dialogos().espera(Botao::Ok,
                                QStringLiteral("A nota atual foi fechada e não poderá sofrer alterações!"));
        TFrmNotas f;
        mostra(f);
        bool confirma = true, botoes = true;
        QString aberta;
        QuandoAbrir<TFrmCadNota>([&](TFrmCadNota* c) {
            confirma = c->botaoConfirma()->isEnabled();
            botoes = c->itens()->botao(0)->isEnabled() || c->itens()->botao(2)->isEnabled();
            // F1, which opens the item window in an editable note, must open no window here, and
            // neither may F2 nor F3.
            aberta = JanelaAbertaDurante([c] {
                for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3})
                    QTest::keyClick(c, k);
            });
            c->botaoCancela()->click();
        });
        // Alterar opens the selected note, here the only one, in the editor.
        f.Alterar();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(banco.dialogos().registros.size(), 1);
        QVERIFY(!confirma);
        QVERIFY(!botoes);
        QCOMPARE(aberta, QString());
        // Nothing changed: still one item and status 9.
        QCOMPARE(conta(QStringLiteral("select count(*) from itens_nota")), 1);
        QCOMPARE(Sql::valor(QStringLiteral("select status from notas where id=?"), {nota}).toInt(), 9);
    }

    // A sender without an active property: the offer to register one. No leaves the note as it was; Yes
    // opens the property editor for that person and the new property becomes the note's.
    void novaPropriedade_data() {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Não") << false;
        QTest::newRow("Sim") << true;
    }
    void novaPropriedade() {
        QFETCH(bool, sim);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 bia = C::pessoa(QStringLiteral("Bia"));
        DialogosRoteiro& d = banco.dialogos();
        // The sender lookup answers with property 0 and Bia as owner: a person without a property,
        // which leads to the question queued next.
        escolhe(d, 0, bia);
        d.espera(sim ? Botao::Sim : Botao::Nao,
                 QStringLiteral("Não existem propriedades cadastradas para a pessoa selecionada!"));
        TFrmNotas f;
        mostra(f);
        QString texto = QStringLiteral("?");
        QVariant remetente, propriedade;
        QuandoAbrir<TFrmCadNota>([&](TFrmCadNota* c) {
            if (sim)
                QuandoAbrir<TFrmCadPropriedade>([](TFrmCadPropriedade* p) {
                    escreve(p, QStringLiteral("campo_nome"), QStringLiteral("Sítio Novo"));
                    escreve(p, QStringLiteral("campo_razao"), QStringLiteral("Sítio Novo"));
                    escreve(p, QStringLiteral("campo_area"), QStringLiteral("3"));
                    p->botaoConfirma()->click();
                });
            // This key press runs the lookup, the question and, with Yes, the property editor
            // before it returns.
            QTest::keyClick(c->campoRemetente()->caixa(), Qt::Key_B);
            texto = c->campoRemetente()->caixa()->text();
            remetente = c->registro().valor(QStringLiteral("IDREMETENTE"));
            propriedade = c->registro().valor(QStringLiteral("IDPROPRIEDADE"));
            c->botaoCancela()->click();
        });
        f.Novo();
        QCOMPARE(d.pendentes(), 0);
        QCOMPARE(conta(QStringLiteral("select count(*) from propriedades where idpessoa=?"), {bia}),
                 sim ? 1 : 0);
        QCOMPARE(conta(QStringLiteral("select count(*) from notas")), 0);
        if (!sim) {
            // With No the sender stays unset: an empty box and a null IDREMETENTE.
            QCOMPARE(texto, QString());
            QVERIFY(remetente.isNull());
            return;
        }
        QVERIFY2(texto.endsWith(QStringLiteral("Bia / Sítio Novo")), qPrintable(texto));
        QCOMPARE(remetente.toLongLong(), bia);
        // The note's property is the one just registered, Bia's only property.
        QCOMPARE(
            propriedade.toLongLong(),
            Sql::valor(QStringLiteral("select id from propriedades where idpessoa=?"), {bia}).toLongLong());
    }

    // The vehicle lookup sets the vehicle and the driver of the pair chosen; Backspace in either field
    // empties that one only, and the note is saved so.
    void veiculoECondutor_data() {
        QTest::addColumn<bool>("noVeiculo");
        QTest::newRow("Backspace no veículo") << true;
        QTest::newRow("Backspace no condutor") << false;
    }
    void veiculoECondutor() {
        QFETCH(bool, noVeiculo);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 natureza = C::natureza(QStringLiteral("Venda"));
        // The vehicle is inserted directly and its id returned, for use as a lookup answer.
        const qint64 caminhao =
            Sql::valor(
                QStringLiteral("insert into veiculos (codigo, placa) values (3, 'ABC1D23') returning id"))
                .toLongLong();
        // Note 7 already used this vehicle with Ana as driver; note 8 is the note edited and read
        // back below.
        const qint64 usada = C::nota(7, natureza, ana, ana);
        Sql::executa(QStringLiteral("update notas set idveiculo=?, idcondutor=? where id=?"),
                     {caminhao, ana, usada});
        const qint64 nota = C::nota(8, natureza, ana, ana);
        // One answer gives the vehicle and Ana as its pair, filling both fields from a single
        // lookup.
        escolhe(banco.dialogos(), caminhao, ana);
        TFrmNotas f;
        mostra(f);
        QString veiculo, condutor;
        QuandoAbrir<TFrmCadNota>([&](TFrmCadNota* c) {
            QTest::keyClick(c->campoVeiculo()->caixa(), Qt::Key_A);
            QVERIFY(c->campoVeiculo()->caixa()->text().endsWith(QStringLiteral("ABC1D23")));
            QVERIFY(c->campoCondutor()->caixa()->text().endsWith(QStringLiteral("Ana")));
            // Backspace goes to the chosen field only; the other must keep its value.
            QTest::keyClick((noVeiculo ? c->campoVeiculo() : c->campoCondutor())->caixa(), Qt::Key_Backspace);
            veiculo = c->campoVeiculo()->caixa()->text();
            condutor = c->campoCondutor()->caixa()->text();
            c->botaoConfirma()->click();
        });
        f.Alterar();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(veiculo.isEmpty(), noVeiculo);
        QCOMPARE(condutor.isEmpty(), !noVeiculo);
        QSqlQuery q =
            Sql::executa(QStringLiteral("select idveiculo, idcondutor from notas where id=?"), {nota});
        QVERIFY(q.next());
        // The cleared field is stored as 0 and the other keeps its id.
        QCOMPARE(q.value(0).toLongLong(), noVeiculo ? 0 : caminhao);
        QCOMPARE(q.value(1).toLongLong(), noVeiculo ? ana : 0);
    }

    // A sender registered on the spot replaces the one chosen with its property: the property, which is
    // the previous sender's, is cleared.
    void remetenteCadastradoNaHora() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 sitio = C::propriedade(ana, QStringLiteral("Sítio Alegre"));
        // The sender starts as Ana with Sítio Alegre, so there is a property for the new sender to
        // clear.
        escolhe(banco.dialogos(), sitio, ana);
        TFrmNotas f;
        mostra(f);
        QString antes, depois;
        QVariant remetente, propriedade;
        QuandoAbrir<TFrmCadNota>([&](TFrmCadNota* c) {
            QTest::keyClick(c->campoRemetente()->caixa(), Qt::Key_A);
            antes = c->campoRemetente()->caixa()->text();
            // Registered before the button is clicked, since the person editor opens from
            // BtnCadastrarRemetente while the note editor is open.
            QuandoAbrir<TFrmCadPessoa>([](TFrmCadPessoa* p) {
                // Filled so that the person is saved, as the id lookup for Caio below proves.
                escreve(p, QStringLiteral("campo_cpf"), QStringLiteral("52998224725"));
                escreve(p, QStringLiteral("campo_nome"), QStringLiteral("Caio"));
                p->campoSexo()->setCurrentIndex(1);
                p->campoEstadoCivil()->setCurrentIndex(1);
                p->botaoConfirma()->click();
            });
            c->findChild<QToolButton*>(QStringLiteral("BtnCadastrarRemetente"))->click();
            depois = c->campoRemetente()->caixa()->text();
            remetente = c->registro().valor(QStringLiteral("IDREMETENTE"));
            propriedade = c->registro().valor(QStringLiteral("IDPROPRIEDADE"));
            c->botaoCancela()->click();
        });
        f.Novo();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY2(antes.endsWith(QStringLiteral("Ana / Sítio Alegre")), qPrintable(antes));
        const qint64 caio = Sql::valor(QStringLiteral("select id from pessoas where nome='Caio'")).toLongLong();
        QVERIFY(caio > 0);
        QCOMPARE(remetente.toLongLong(), caio);
        // The property was Ana's, so it is cleared to 0 once Caio is the sender.
        QCOMPARE(propriedade.toLongLong(), 0);
        QVERIFY2(depois.endsWith(QStringLiteral("Caio")), qPrintable(depois));
    }

    // The filter bar: shown at first on the last year; "Filtrar [F7]" hides it (every note listed) and
    // remembers it; the sender page lists the chosen sender's notes; hiding the bar forgets the sender;
    // closing the list keeps the page.
    void barraDeFiltro() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 bia = C::pessoa(QStringLiteral("Bia"));
        const qint64 n = C::natureza(QStringLiteral("Venda"));
        C::nota(1, n, ana, bia);
        C::nota(2, n, bia, ana);
        // Only note 3 is dated today; notes 1 and 2 keep the fixture's date, outside the bar's
        // initial period.
        const qint64 recente = C::nota(3, n, ana, ana);
        Sql::executa(QStringLiteral("update notas set emissao=? where id=?"), {sessao().relogio.hoje(), recente});
        escolhe(banco.dialogos(), ana);
        TFrmNotas f;
        // Shown without mostra, so the bar keeps its own initial date instead of 2000-01-01.
        f.show();
        QVERIFY(f.barraFiltro()->isVisible());
        QCOMPARE(numeros(f), QList<int>({3}));
        // ToolButton7 is "Filtrar [F7]"; hiding the bar lists all three notes.
        f.acao(QStringLiteral("ToolButton7"))->trigger();
        QVERIFY(!f.barraFiltro()->isVisible());
        QCOMPARE(numeros(f), QList<int>({3, 2, 1}));
        // The hidden state is already written to the configuration file; true is only the value
        // for a missing key.
        QVERIFY(!ArquivoIni(sessao().arquivoConfig()).logico(QStringLiteral("Config"), QStringLiteral("FiltrarNotas"), true));
        f.acao(QStringLiteral("ToolButton7"))->trigger();
        // Page 1 is the sender page; with no sender picked yet it still lists all three notes.
        f.barraFiltro()->setCurrentIndex(1);
        QCOMPARE(numeros(f), QList<int>({3, 2, 1}));
        // A picks Ana, the queued answer: notes 3 and 1 have her as sender, note 2 has Bia.
        QTest::keyClick(f.remetenteFiltro()->caixa(), Qt::Key_A);
        QCOMPARE(numeros(f), QList<int>({3, 1}));
        // The box shows Ana after a prefix closed by "] ".
        QVERIFY2(f.remetenteFiltro()->caixa()->text().endsWith(QStringLiteral("] Ana")),
                 qPrintable(f.remetenteFiltro()->caixa()->text()));
        // Hiding and showing the bar again forgets the sender, so all three notes are listed.
        f.acao(QStringLiteral("ToolButton7"))->trigger();
        f.acao(QStringLiteral("ToolButton7"))->trigger();
        QCOMPARE(f.remetenteFiltro()->caixa()->text(), QString());
        QCOMPARE(numeros(f), QList<int>({3, 2, 1}));
        // Closing the list stores the current page, 1, under FiltraNotas, a key separate from
        // FiltrarNotas.
        f.reject();
        QCOMPARE(ArquivoIni(sessao().arquivoConfig()).inteiro(QStringLiteral("Config"), QStringLiteral("FiltraNotas"), 0), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteJanelasNotas)
#include "TesteJanelasNotas.moc"
