/*
 * Drives the item, vehicle, carrier and service type windows through real widgets, using key
 * clicks in their boxes, button clicks and triggered toolbar actions. Each slot opens a list
 * window and registers, with QuandoAbrir, a handler for the editor it expects. It then triggers
 * the action that opens that editor, so the handler's checks run while the editor is up. Database
 * queries afterwards check what was saved. caixa, digita and sai give the handlers field lookup,
 * typing and leaving a box.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Captura.h"
#include "Cenario.h"
#include "GanchosMembros.h"
#include "Janelas.h"
#include "JanelasOperacoes.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "Sql.h"
#include "TForm1.h"
#include "TFrmCadCoringa.h"
#include "TFrmCadItem.h"
#include "TFrmCadTipoServico.h"
#include "TFrmCadTransportadora.h"
#include "TFrmCadVeiculo.h"
#include "TFrmItens.h"
#include "TFrmTiposServico.h"
#include "TFrmTransportadoras.h"
#include "TFrmVeiculos.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The items, vehicles, carriers and service types windows, driven as the user drives them.
class TesteOperacoesJanelas : public QObject {
    Q_OBJECT

    static QLineEdit* caixa(QWidget* janela, const QString& campo) {
        // The cast assumes the window is a JanelaCadastro; qobject_cast yields null when the field
        // is not a QLineEdit.
        auto* j = static_cast<JanelaCadastro*>(janela);
        return qobject_cast<QLineEdit*>(j->campo(campo));
    }

    static void digita(QLineEdit* c, const QString& texto) {
        // Keys only reach the focused widget of the active window, so the window is activated
        // before focusing.
        QApplication::setActiveWindow(c->window());
        c->setFocus();
        // Select all followed by Delete empties the box first, so digita replaces rather than
        // appends; an empty text just clears it.
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        for (const QChar ch : texto) {
            // keyClick takes a char, which cannot carry accented letters such as the "í" in
            // "Apícolas"; those are sent as a key event holding the text itself.
            if (ch.unicode() < 128) {
                QTest::keyClick(c, ch.toLatin1());
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(c, &press);
            }
        }
    }

    // Leaves a box as the user does: Enter moves on, and the box's own reaction runs.
    static void sai(QLineEdit* c) {
        QApplication::setActiveWindow(c->window());
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
    }

private slots:
    // A new item: the code proposed and focused, the group registered on the spot, the unit completed
    // from the units in use; saved, the list stands on it.
    void novoItem() {
        BancoTeste banco;
        // All rights are granted, so no access message gets in the way.
        UsuarioComDireitos({{"*", "*"}});
        // Two items give codes 1 and 2, so the editor must propose 3; their units feed the unit
        // completion.
        Cenario::item(1, QStringLiteral("Mel"), QStringLiteral("Litro"));
        Cenario::item(2, QStringLiteral("Cera"), QStringLiteral("kg"));
        TFrmItens f;
        f.show();
        qint64 grupo = 0;
        // Registered before the trigger at the end of the slot: the handler runs once the item
        // editor opens.
        QuandoAbrir<TFrmCadItem>([&](TFrmCadItem* c) {
            QCOMPARE(caixa(c, "codigo")->text(), QStringLiteral("3"));
            QCOMPARE(QApplication::focusWidget(), c->campo("CODIGO"));
            // A nested handler for the group register opened by the editor's button; it types a
            // group and confirms it.
            QuandoAbrir<TFrmCadCoringa>([](TFrmCadCoringa* g) {
                QCOMPARE(g->windowTitle(), QStringLiteral("Cadastro de Grupos de itens"));
                digita(qobject_cast<QLineEdit*>(g->campo("descricao")), QStringLiteral("Apícolas"));
                g->botaoConfirma()->click();
            });
            c->campoGrupo()->findChild<QToolButton*>(QStringLiteral("BtnCadastrarGrupo"))->click();
            // The group is saved at once and selected in the editor's group field.
            grupo = Sql::valor(QStringLiteral("select id from tipo_grupo_itens where descricao='Apícolas'")).toLongLong();
            QVERIFY(grupo > 0);
            QCOMPARE(c->campoGrupo()->caixa()->text(), QStringLiteral("Apícolas"));
            // The description keeps its accent and double quotes through typing and saving.
            digita(caixa(c, "descricao"), QStringLiteral("Própolis \"verde\""));
            // A lower-case letter completes to the unit as stored, the rest selected; typing on replaces it.
            digita(c->campoUnidade(), QStringLiteral("l"));
            QCOMPARE(c->campoUnidade()->text(), QStringLiteral("Litro"));
            QCOMPARE(c->campoUnidade()->selectedText(), QStringLiteral("itro"));
            // Typing the next letter of the completion keeps the text and shrinks the selection.
            QTest::keyClick(c->campoUnidade(), Qt::Key_I);
            QCOMPARE(c->campoUnidade()->text(), QStringLiteral("Litro"));
            QCOMPARE(c->campoUnidade()->selectedText(), QStringLiteral("tro"));
            // Backspace removes the selected tail, leaving "Li", which is what gets saved.
            QTest::keyClick(c->campoUnidade(), Qt::Key_Backspace);
            QCOMPARE(c->campoUnidade()->text(), QStringLiteral("Li"));
            Captura(c, QStringLiteral("operacoes_item"));
            c->botaoConfirma()->click();
        });
        // Triggering the action opens the editor; the registered handler does the rest before the
        // checks below.
        f.acao("ToolButton1")->trigger();
        QSqlQuery q = Sql::executa(QStringLiteral("select id, codigo, descricao, unidade, idtipogrupoitens from itens "
                                                  "where codigo=3"));
        QVERIFY(q.next());
        QCOMPARE(q.value(2).toString(), QStringLiteral("Própolis \"verde\""));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Li"));
        QCOMPARE(q.value(4).toLongLong(), grupo);
        // After saving, the list's current row is the new item.
        QCOMPARE(f.idAtual(), q.value(0).toLongLong());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Each refusal of the item editor shows its message and leaves the cursor in its box; a code of 0
    // comes back as the next code.
    void recusasDoItem_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("codigoDepois");
        // Code 0 is refused, and the box then shows 6, the next code after the existing 5.
        QTest::newRow("código 0") << "0" << "Mel" << "kg" << "Informe o código do item!" << "CODIGO" << "6";
        QTest::newRow("sem descrição") << "9" << "" << "kg" << "Informe a descrição do item!" << "DESCRICAO" << "9";
        QTest::newRow("sem unidade") << "9" << "Mel" << "" << "Informe a unidade/medida do item!" << "UNIDADE" << "9";
        // Code 5 belongs to "Cera", which the message names.
        QTest::newRow("código de outro")
            << "5" << "Mel" << "kg" << "ATENÇÃO: já existe um item (Cera) cadastrado anteriormente com este mesmo código!"
            << "CODIGO" << "5";
    }
    void recusasDoItem() {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, unidade);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, codigoDepois);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        Cenario::item(5, QStringLiteral("Cera"));
        TFrmItens f;
        f.show();
        bool viu = false;
        QuandoAbrir<TFrmCadItem>([&](TFrmCadItem* c) {
            // Each field is typed even when its value is empty, which leaves that box blank.
            digita(caixa(c, "codigo"), codigo);
            digita(caixa(c, "descricao"), descricao);
            digita(c->campoUnidade(), unidade);
            banco.dialogos().espera(Botao::Ok, mensagem);
            c->botaoConfirma()->click();
            // A refusal keeps the editor open with the cursor in the offending box.
            QVERIFY(c->isVisible());
            QCOMPARE(QApplication::focusWidget(), c->campo(foco));
            QCOMPARE(caixa(c, "codigo")->text(), codigoDepois);
            viu = true;
            // Cancela closes the editor without saving; viu proves the handler ran at all.
            c->Cancela();
        });
        f.acao("ToolButton1")->trigger();
        QVERIFY(viu);
        // Only the seeded item remains: no refused attempt was saved.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Cadastrar item / produto" of the property products is the item register's "Novo", behind its right.
    void cadastroDeItemDeOutraJanela() {
        BancoTeste banco;
        // Only the right behind the item register's "Novo" is granted.
        UsuarioComDireitos({{"FrmItens", "ToolButton1"}});
        RegistraJanelasOperacoes();
        // RegistraJanelasOperacoes installs the hook that other windows call to register an item.
        QVERIFY(ganchosMembros().cadastraItem);
        QuandoAbrir<TFrmCadItem>([](TFrmCadItem* c) {
            digita(caixa(c, "descricao"), QStringLiteral("Mel"));
            digita(c->campoUnidade(), QStringLiteral("kg"));
            c->botaoConfirma()->click();
        });
        // The hook opens the item editor; a confirmed save returns the new id.
        const auto id = ganchosMembros().cadastraItem();
        QVERIFY(id.has_value());
        QCOMPARE(Sql::valor(QStringLiteral("select descricao from itens where id=?"), {*id}).toString(), QStringLiteral("Mel"));
        QuandoAbrir<TFrmCadItem>([](TFrmCadItem* c) { c->Cancela(); });
        // When the editor is cancelled, the hook returns no id.
        QVERIFY(!ganchosMembros().cadastraItem().has_value());
        // Without the ToolButton1 right, the hook shows the access message and returns no id.
        UsuarioComDireitos({{"FrmItens", "ToolButton2"}});
        banco.dialogos().espera(Botao::Ok, "Você não tem acesso a esta função!");
        QVERIFY(!ganchosMembros().cadastraItem().has_value());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The plate is kept in capitals as it is typed and stored in the "LLL AAAA" form; a plate of no
    // known form is refused in its box.
    void placa_data() {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("antiga") << "abc 1234" << "ABC 1234" << "ABC 1234";
        // While typing, letters are upper-cased but no space is added; the space appears only in
        // the stored plate.
        QTest::newRow("sem espaço") << "abc1234" << "ABC1234" << "ABC 1234";
        QTest::newRow("Mercosul") << "bra2e19" << "BRA2E19" << "BRA 2E19";
        // A plate of no known form is refused on save, and nothing is stored.
        QTest::newRow("inválida") << "ab 12" << "AB 12" << "";
    }
    void placa() {
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        QFETCH(QString, guardada);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        TFrmVeiculos f;
        f.show();
        QuandoAbrir<TFrmCadVeiculo>([&](TFrmCadVeiculo* c) {
            // A new vehicle opens with the cursor in the plate box.
            QCOMPARE(QApplication::focusWidget(), c->campoPlaca());
            digita(c->campoPlaca(), digitada);
            QCOMPARE(c->campoPlaca()->text(), mostrada);
            digita(caixa(c, "uf"), QStringLiteral("mg"));
            digita(c->campoRenavam(), QStringLiteral("12a345"));
            // The RENAVAM box drops the letter and keeps digits only.
            QCOMPARE(c->campoRenavam()->text(), QStringLiteral("12345"));
            Captura(c, QStringLiteral("operacoes_veiculo"));
            if (guardada.isEmpty())
                banco.dialogos().espera(Botao::Ok, "O campo \"placa\" deve conter um valor no formato \"ABC 1234\"!");
            c->botaoConfirma()->click();
            // After the refusal the cursor is back in the plate box, and the editor is cancelled.
            if (guardada.isEmpty()) {
                QCOMPARE(QApplication::focusWidget(), c->campoPlaca());
                c->Cancela();
            }
        });
        // Opens a new vehicle editor, which the handler above answers.
        f.acao("ToolButton1")->trigger();
        // With no row, the query gives a null value whose text is a null string, matching
        // QString().
        QCOMPARE(Sql::valor(QStringLiteral("select placa || '/' || uf || '/' || renavam from veiculos")).toString(),
                 guardada.isEmpty() ? QString() : guardada + QStringLiteral("/MG/12345"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Typing the document of a registered carrier into a new one switches the editor to it; the
    // alphanumeric CNPJ is typed in any case and kept in capitals; phones are formatted on leaving.
    void transportadora() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        // The carrier is stored with its alphanumeric CNPJ already formatted.
        const qint64 sul = Cenario::insere(QStringLiteral("insert into transportadoras (codigo, cpfcnpj, nome) "
                                                          "values (1, '12.ABC.345/01DE-35', 'Rápido Sul')"));
        TFrmTransportadoras f;
        f.show();
        QuandoAbrir<TFrmCadTransportadora>([&](TFrmCadTransportadora* c) {
            QCOMPARE(QApplication::focusWidget(), c->campoDocumento());
            // Code 2 is proposed, one above the stored 1.
            QCOMPARE(caixa(c, "codigo")->text(), QStringLiteral("2"));
            digita(c->campoDocumento(), QStringLiteral("12abc-34501de35"));
            // The hyphen is dropped and letters are upper-cased as they are typed.
            QCOMPARE(c->campoDocumento()->text(), QStringLiteral("12ABC34501DE35"));
            banco.dialogos().espera(Botao::Ok, "Transportadora já cadastrado!");
            // Leaving the document box shows the message and loads the registered carrier, code 1,
            // into the editor.
            sai(c->campoDocumento());
            QCOMPARE(caixa(c, "nome")->text(), QStringLiteral("Rápido Sul"));
            QCOMPARE(caixa(c, "codigo")->text(), QStringLiteral("1"));
            digita(caixa(c, "telefone"), QStringLiteral("3132145566"));
            sai(caixa(c, "telefone"));
            QCOMPARE(caixa(c, "telefone")->text(), QStringLiteral("(31) 3214 5566"));
            Captura(c, QStringLiteral("operacoes_transportadora"));
            c->botaoConfirma()->click();
        });
        f.acao("ToolButton1")->trigger();
        // Still one carrier: the save updated the found one instead of inserting a new one.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from transportadoras")).toInt(), 1);
        QCOMPARE(Sql::valor(QStringLiteral("select telefone from transportadoras where id=?"), {sul}).toString(),
                 QStringLiteral("(31) 3214 5566"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Custo integral" clears the cost and locks its box; Backspace in the supplier box takes away
    // supplier, cost and debit account.
    void tipoDeServico() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 credito = Cenario::plano(QStringLiteral("01.01"), QStringLiteral("Serviços"));
        const qint64 debito = Cenario::plano(QStringLiteral("02.01"), QStringLiteral("Repasses"));
        const qint64 agro = Cenario::fornecedor(QStringLiteral("Agro"));
        const qint64 id = Cenario::insere(QStringLiteral("insert into tipo_servico (codigo, descricao, valorassociado, "
                                                         "valornaoassociado, idplanocontascredito, idfornecedor, valorcusto, "
                                                         "idplanocontasdebito) values (1, 'Guia', 10, 15, ?, ?, 4, ?)"),
                                          {credito, agro, debito});
        TFrmTiposServico f;
        f.show();
        // The list shows the one seeded type, which ToolButton2 then opens for editing.
        QCOMPARE(f.modelo()->rowCount(), 1);
        QuandoAbrir<TFrmCadTipoServico>([&](TFrmCadTipoServico* c) {
            QCOMPARE(c->campoFornecedor()->caixa()->text(), QStringLiteral("Agro"));
            QCOMPARE(c->findChild<CampoPesquisa*>(QStringLiteral("campo_idplanocontascredito"))->caixa()->text(),
                     QStringLiteral("01.01 - Serviços"));
            // With a supplier set, the cost box starts enabled.
            QVERIFY(c->campoCusto()->isEnabled());
            Captura(c, QStringLiteral("operacoes_tipo_servico"));
            c->campoCustoIntegral()->click();
            QVERIFY(!c->campoCusto()->isEnabled());
            // The cleared cost shows with a decimal comma, the box's display form.
            QCOMPARE(c->campoCusto()->text(), QStringLiteral("0,00"));
            QApplication::setActiveWindow(c);
            c->campoFornecedor()->caixa()->setFocus();
            // Backspace in the supplier lookup clears it, and with it the debit account lookup.
            QTest::keyClick(c->campoFornecedor()->caixa(), Qt::Key_Backspace);
            QCOMPARE(c->campoFornecedor()->caixa()->text(), QString());
            QCOMPARE(c->findChild<CampoPesquisa*>(QStringLiteral("campo_idplanocontasdebito"))->caixa()->text(), QString());
            c->botaoConfirma()->click();
        });
        f.acao("ToolButton2")->trigger();
        // Stored result: no supplier, cost 0.00, no debit account, and the integral mark kept as
        // True.
        QCOMPARE(Sql::valor(QStringLiteral("select idfornecedor || '/' || valorcusto || '/' || idplanocontasdebito || '/' || "
                                           "custointegral from tipo_servico where id=?"),
                            {id})
                     .toString(),
                 QStringLiteral("0/0.00/0/True"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The main menu opens the four registers; "Transportadoras" is registered but stays hidden.
    void menuPrincipal() {
        BancoTeste banco;
        RegistraJanelasOperacoes();
        TForm1 f;
        f.show();
        // Action names are used as they stand.
        for (const char* item : {"Itens1", "Veculos1", "iposdeservio1", "ransportadoras1"})
            QVERIFY2(Janelas::registrada(QString::fromLatin1(item)), item);
        for (const char* item : {"Itens1", "Veculos1", "iposdeservio1"})
            QVERIFY2(f.acao(QString::fromLatin1(item))->isVisible(), item);
        // The carriers entry is registered, but its action stays hidden.
        QVERIFY(!f.acao(QStringLiteral("ransportadoras1"))->isVisible());
    }
};

COLMEIA_TESTE(TesteOperacoesJanelas)
#include "TesteOperacoesJanelas.moc"
