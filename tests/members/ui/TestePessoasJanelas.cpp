/*
 * Drives the people list (TFrmPessoas) and the person editor (TFrmCadPessoa) through their widgets
 * as a user would, on a test database that each test builds with BancoTeste, Prepara and Cenario.
 * Editors are driven inside QuandoAbrir callbacks registered before the action that opens them.
 * The checks after that action look at the database, the list model and the session. Expected
 * message boxes are queued on banco.dialogos() in the order they must appear, each with the button
 * that answers it. A final pendentes() of zero shows that every queued box was used.
 */
#include "AjudaJanelas.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Funcoes.h"
#include "Cenario.h"
#include "GanchosMembros.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadCoringa.h"
#include "TFrmCadPessoa.h"
#include "TFrmDePara.h"
#include "TFrmImportaReferencia.h"
#include "TFrmPessoas.h"
#include "TesteMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace AjudaJanelas;

// The people list and the person editor, driven as the user drives them.
class TestePessoasJanelas : public QObject {
    Q_OBJECT

    static QLineEdit* caixa(TFrmCadPessoa* c, const char* campo) {
        // qobject_cast gives null if the widget found is not a QLineEdit, so callers pass only
        // line-edit fields.
        return qobject_cast<QLineEdit*>(c->campo(QString::fromLatin1(campo)));
    }

    // Reads the nome column of every row in model order, so the visible order can be compared with
    // a list such as {"Ana", "Bia"}; an empty model gives an empty list.
    static QStringList nomes(const ModeloLista* m) {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->valor(i, QStringLiteral("nome")).toString();
        return r;
    }

private slots:
    // Leaving the document and phone boxes: digits only are typed, the document takes its format or is
    // refused, the phone is grouped by its count of digits.
    void documentoETelefone_data() {
        // campo is the editor field and digitado is what is typed into it. mostrado is the text
        // expected in both the box and the record after leaving. mensagem is the box expected on
        // leaving, and is empty when no box should appear.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("CPF") << "CPF" << "529.982.247-25" << "529.982.247-25" << "";
        // Eleven bare digits take the CPF mask when the box is left.
        QTest::newRow("CPF só dígitos") << "CPF" << "52998224725" << "529.982.247-25" << "";
        // Fourteen digits typed into the same CPF box come out in CNPJ format, so one box holds
        // either document.
        QTest::newRow("CNPJ") << "CPF" << "11222333000181" << "11.222.333/0001-81" << "";
        // A refused document keeps the text as typed, with no mask, and its message box is queued
        // by the test.
        QTest::newRow("documento inválido") << "CPF" << "12345678900" << "12345678900" << "Documento inválido!";
        // The letter is dropped as it is typed, leaving the eleven digits of the row above and the
        // same formatted result.
        QTest::newRow("letras não entram") << "CPF" << "5299822a4725" << "529.982.247-25" << "";
        // Phones are grouped by their digit count. Eight digits become 4+4, eleven become the area
        // code in parentheses then 5+4, and fourteen add a three-digit prefix in front of that.
        // Twelve digits match none of these and stay as typed.
        QTest::newRow("telefone 8") << "TELEFONE" << "33334444" << "3333 4444" << "";
        QTest::newRow("celular 11") << "CELULAR" << "(31) 98888-7777" << "(31) 98888 7777" << "";
        QTest::newRow("contato 12 fica") << "TELCONTATO" << "031988887777" << "031988887777" << "";
        QTest::newRow("telefone 14") << "TELEFONE" << "05531988887777" << "055 (31) 98888 7777" << "";
    }
    void documentoETelefone() {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        Prepara();
        // Only the invalid-document row queues a box; the pendentes check at the end then shows
        // that the box appeared.
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        TFrmCadPessoa c;
        bool aberto = false;
        QuandoAbrir<TFrmCadPessoa>([&](TFrmCadPessoa* j) {
            aberto = true;
            j->paginas()->setCurrentIndex(1);
            auto* e = qobject_cast<QLineEdit*>(j->campo(campo));
            Digita(e, digitado);
            Sai(e);
            // Both the box and the record are checked, so the formatted text is also what would be
            // saved.
            QCOMPARE(e->text(), mostrado);
            QCOMPARE(j->registro().texto(campo), mostrado);
        });
        // novo() opens the editor on a new row, and the callback above runs during that call;
        // aberto shows that it did.
        c.novo();
        QVERIFY(aberto);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A document already registered, typed on a new row, switches the window to that person, and the
    // list goes to him; saving then changes him and makes nobody new.
    void trocaParaPessoaDoDocumento() {
        BancoTeste banco;
        Prepara();
        Cenario::associado(QStringLiteral("Ana"));
        Cenario::Pessoa bia;
        bia.nome = QStringLiteral("Bia");
        bia.associado = false;
        bia.documento = 529982247;
        const qint64 idBia = Cenario::pessoa(bia);
        // The stored CPF is read back, and its digits (SoNumeros) are what gets typed, so the test
        // does not depend on how Cenario formats documents.
        const QString cpfBia = Sql::valor("select cpf from pessoas where id=?", {idBia}).toString();
        // This is the person count before the save, used to show that the save adds nobody.
        const int antes = Cenario::conta("select count(*) from pessoas");
        TFrmPessoas f;
        f.show();
        f.exibeNaoAssociados()->trigger();
        QCOMPARE(nomes(f.modelo()), QStringList({"Ana", "Bia"}));
        // Starting on Ana (row 0) makes the later move of the list to Bia observable.
        f.posiciona(0);
        // This is queued before the editor opens, because leaving the CPF box on Bia's document
        // shows it.
        banco.dialogos().espera(Botao::Ok, "Pessoa já cadastrada!");
        QuandoAbrir<TFrmCadPessoa>([&](TFrmCadPessoa* c) {
            QCOMPARE(c->registro().estado(), Registro::Estado::Inserindo);
            Digita(caixa(c, "NOME"), "Outra");
            Digita(caixa(c, "CPF"), SoNumeros(cpfBia));
            Sai(caixa(c, "CPF"));
            QCOMPARE(c->registro().estado(), Registro::Estado::Editando);
            QCOMPARE(c->registro().id(), idBia);
            QCOMPARE(caixa(c, "NOME")->text(), QStringLiteral("Bia"));
            QCOMPARE(caixa(c, "CPF")->text(), cpfBia);
            // The list has already moved to Bia while the editor is still open.
            QCOMPARE(f.idAtual(), idBia);
            Digita(caixa(c, "RG"), "MG-1");
            c->botaoConfirma()->click();
        });
        // ToolButton1 opens the editor on a new row (state Inserindo), and that runs the callback
        // above.
        f.acao("ToolButton1")->trigger();
        // The unchanged count together with the new rg shows that Bia was updated in place.
        QCOMPARE(Cenario::conta("select count(*) from pessoas"), antes);
        QCOMPARE(Sql::valor("select rg from pessoas where id=?", {idBia}).toString(), QStringLiteral("MG-1"));
        QCOMPARE(f.idAtual(), idBia);
        f.close();
    }

    // "Confirma" stops at the first failing check with the cursor in its box; a good row is saved with
    // the code proposed, and the list stands on it.
    void gravaNovaPessoa() {
        BancoTeste banco;
        Prepara();
        Cenario::associado(QStringLiteral("Ana"));
        TFrmPessoas f;
        f.show();
        f.exibeNaoAssociados()->trigger();
        // Two boxes are queued in order: the first Confirma fails on the empty CPF, and the second
        // fails on the empty name.
        banco.dialogos().espera(Botao::Ok, "CPF/CNPJ inválido!").espera(Botao::Ok, "Informe o nome!");
        qint64 novo = 0;
        QuandoAbrir<TFrmCadPessoa>([&](TFrmCadPessoa* c) {
            // A new person opens with focus on the association date, and with Ana already present
            // the proposed code is 2.
            QCOMPARE(QApplication::focusWidget(), c->campo("DATAASSOCIACAO"));
            QCOMPARE(caixa(c, "CODIGO")->text(), QStringLiteral("2"));
            QCOMPARE(c->campoSexo()->currentIndex(), -1);
            c->botaoConfirma()->click();
            // Each failed check leaves focus in the failing field: CPF first, then NOME.
            QCOMPARE(QApplication::focusWidget(), c->campo("CPF"));
            Digita(caixa(c, "CPF"), "52998224725");
            c->botaoConfirma()->click();
            QCOMPARE(QApplication::focusWidget(), c->campo("NOME"));
            // The surrounding spaces are typed so the stored nome, "Caio", shows that they are
            // trimmed.
            Digita(caixa(c, "NOME"), "  Caio  ");
            // Combo indexes 1 and 4 come back below as idsexo 1 and idestadocivil 4.
            c->campoSexo()->setCurrentIndex(1);
            c->campoEstadoCivil()->setCurrentIndex(4);
            c->botaoConfirma()->click();
            // A successful save hides the editor, and the record keeps the new id for the checks
            // below.
            QVERIFY(!c->isVisible());
            novo = c->registro().id();
        });
        f.acao("ToolButton1")->trigger();
        QSqlQuery q = Sql::executa("select nome, cpf, codigo, idsexo, idestadocivil, associado from pessoas where id=?", {novo});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Caio"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("529.982.247-25"));
        QCOMPARE(q.value(2).toInt(), 2);
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4).toInt(), 4);
        // With no association date, associado is stored as the text False.
        QCOMPARE(q.value(5).toString(), QStringLiteral("False"));
        QVERIFY(!sessao().Cancelado);
        QCOMPARE(f.idAtual(), novo);
        // Caio is listed beside Ana only because non-associates were switched on before the editor
        // opened.
        QCOMPARE(nomes(f.modelo()), QStringList({"Ana", "Caio"}));
        f.close();
    }

    // An association date makes an associate, who may have fees made automatically; clearing the flag
    // clears the date and turns the fees off.
    void associadoEGeracao() {
        BancoTeste banco;
        Prepara();
        TFrmCadPessoa c;
        QuandoAbrir<TFrmCadPessoa>([&](TFrmCadPessoa* j) {
            auto* associado = static_cast<QCheckBox*>(j->campo("ASSOCIADO"));
            auto* gera = static_cast<QCheckBox*>(j->campo("GERAMENSALIDADE"));
            QVERIFY(!associado->isChecked());
            // Fee generation stays disabled while the person is not an associate.
            QVERIFY(!gera->isEnabled());
            // The date is typed as digits into the date mask; leaving the box checks ASSOCIADO and
            // enables GERAMENSALIDADE.
            Digita(caixa(j, "DATAASSOCIACAO"), "01032013");
            Sai(caixa(j, "DATAASSOCIACAO"));
            QVERIFY(associado->isChecked());
            QVERIFY(gera->isEnabled());
            gera->setChecked(true);
            // click() emits clicked as well as toggled, as a user's click does, whereas setChecked
            // would emit only toggled.
            associado->click();
            QVERIFY(!associado->isChecked());
            // The cleared date shows as the bare mask __/__/____, and the record holds null rather
            // than an empty date.
            QCOMPARE(caixa(j, "DATAASSOCIACAO")->displayText(), QStringLiteral("__/__/____"));
            QVERIFY(!gera->isChecked());
            QVERIFY(!gera->isEnabled());
            QCOMPARE(j->registro().texto("GERAMENSALIDADE"), QStringLiteral("False"));
            QVERIFY(j->registro().nulo("DATAASSOCIACAO"));
        });
        c.novo();
    }

    // Profession and nationality are added on the spot; the new entry fills the field.
    void cadastroRapidoDeProfissao() {
        BancoTeste banco;
        Prepara();
        TFrmCadPessoa c;
        QuandoAbrir<TFrmCadPessoa>([&](TFrmCadPessoa* j) {
            j->paginas()->setCurrentIndex(0);
            // This is registered before the add button is pressed, because that button opens
            // TFrmCadCoringa for profession types.
            QuandoAbrir<TFrmCadCoringa>([](TFrmCadCoringa* t) {
                QCOMPARE(t->windowTitle(), QStringLiteral("Cadastro de Tipos de profissão"));
                QTest::keyClicks(static_cast<QLineEdit*>(t->campo("descricao")), "Apicultor");
                t->botaoConfirma()->click();
            });
            // The add button of the profession search field is found by its object name.
            j->campoProfissao()->findChild<QToolButton*>("campo_idtipoprofissao_adicionar")->click();
            QCOMPARE(j->campoProfissao()->caixa()->text(), QStringLiteral("Apicultor"));
            // The record holds the id of the row just inserted, looked up by its description.
            QCOMPARE(j->registro().valor("IDTIPOPROFISSAO").toLongLong(),
                     Sql::valor("select id from tipo_profissao where descricao='Apicultor'").toLongLong());
        });
        c.novo();
    }

    // "Exibir" filters the list and is remembered; all three off shows the associates.
    void exibir() {
        BancoTeste banco;
        Prepara();
        Cenario::associado(QStringLiteral("Ana"));
        Cenario::Pessoa p;
        p.nome = QStringLiteral("Bia");
        p.associado = false;
        Cenario::pessoa(p);
        p.nome = QStringLiteral("Caio");
        // Status 9 is what inactivation sets (see statusDaPessoa), so Caio appears only once
        // exibeExcluidos is on.
        p.status = 9;
        Cenario::pessoa(p);
        {
            TFrmPessoas f;
            f.show();
            // With the defaults, only associates are listed.
            QCOMPARE(nomes(f.modelo()), QStringList({"Ana"}));
            f.exibeNaoAssociados()->trigger();
            f.exibeExcluidos()->trigger();
            QCOMPARE(nomes(f.modelo()), QStringList({"Ana", "Bia", "Caio"}));
            f.exibeAssociados()->trigger();
            QCOMPARE(nomes(f.modelo()), QStringList({"Bia", "Caio"}));
            f.close();
        }
        TFrmPessoas g;
        g.show();
        // The second window opens with the filters the first window left: associates off, and the
        // other two on.
        QVERIFY(!g.exibeAssociados()->isChecked());
        QCOMPARE(nomes(g.modelo()), QStringList({"Bia", "Caio"}));
        // Switching off the other two would leave all three off, so associates turns back on and
        // only Ana is listed.
        g.exibeNaoAssociados()->trigger();
        g.exibeExcluidos()->trigger();
        QVERIFY(g.exibeAssociados()->isChecked());
        QCOMPARE(nomes(g.modelo()), QStringList({"Ana"}));
        g.close();
    }

    // Deleting, inactivating and restoring: question, password, status; the tools follow the status.
    void statusDaPessoa() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        TFrmPessoas f;
        f.show();
        // Excluded rows are shown, so Ana stays in the list through each status change below.
        f.exibeExcluidos()->trigger();
        QVERIFY(f.itemInativar()->isEnabled());
        QVERIFY(!f.itemRestaurar()->isEnabled());
        banco.dialogos().espera(Botao::Nao, "Confirma a inativação do cadastro de \"Ana\"?");
        f.itemInativar()->trigger();
        // Answering Nao leaves the status at 1.
        QCOMPARE(Cenario::conta("select status from pessoas where id=?", {ana}), 1);
        banco.dialogos().espera(Botao::Sim, "Confirma a inativação do cadastro de \"Ana\"?");
        f.itemInativar()->trigger();
        // Inactivation sets status 9, and the tools swap: inactivate is disabled and restore is
        // enabled.
        QCOMPARE(Cenario::conta("select status from pessoas where id=?", {ana}), 9);
        QVERIFY(!f.itemInativar()->isEnabled());
        QVERIFY(f.itemRestaurar()->isEnabled());
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do cadastro de \"Ana\"?");
        // ToolButton3 deletes the person, which sets status 0 rather than removing the row.
        f.acao("ToolButton3")->trigger();
        QCOMPARE(Cenario::conta("select status from pessoas where id=?", {ana}), 0);
        // A second delete on an already deleted row is refused with this box.
        banco.dialogos().espera(Botao::Ok, "O cadastro selecionado já foi excluído!");
        f.acao("ToolButton3")->trigger();
        banco.dialogos().espera(Botao::Sim, "Confirma a reativação do cadastro de \"Ana\"?");
        f.itemRestaurar()->trigger();
        QCOMPARE(Cenario::conta("select status from pessoas where id=?", {ana}), 1);
        // Restoring brings the status back to 1 and keeps the list on Ana.
        QCOMPARE(f.idAtual(), ana);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // F5 on a non-associate opens nothing; on an associate the fee screen opens for him. F7 likewise
    // is for associates. The rows publish the person to the reports.
    void botoesDoAssociado() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        Cenario::Pessoa p;
        p.nome = QStringLiteral("Bia");
        p.associado = false;
        const qint64 bia = Cenario::pessoa(p);
        TFrmPessoas f;
        f.show();
        f.exibeNaoAssociados()->trigger();
        // The current row is published to the session as IdPessoaAtual, and the list opens on Ana.
        QCOMPARE(sessao().contexto.IdPessoaAtual, ana);
        f.posiciona(1);
        QCOMPARE(sessao().contexto.IdPessoaAtual, bia);
        qint64 aberta = 0;
        // The fee hook is replaced so that it records the id it receives instead of opening a
        // window.
        ganchosMembros().abreMensalidades = [&](qint64 id) { aberta = id; };
        banco.dialogos().espera(Botao::Ok, "A pessoa selecionada não é associado e não possui mensalidades!");
        // For Bia the button shows a box and never calls the hook, so aberta stays 0.
        f.acao("ToolButton5")->trigger();
        QCOMPARE(aberta, 0);
        banco.dialogos().espera(Botao::Ok, "Somente associados podem conter dependentes!!");
        f.acao("ToolButton7")->trigger();
        f.posiciona(0);
        f.acao("ToolButton5")->trigger();
        QCOMPARE(aberta, ana);
        QVERIFY(!f.acao("ToolButton6")->isEnabled());   // the payment window plugs in later
        // The credits item is disabled as well.
        QVERIFY(!f.itemCreditos()->isEnabled());
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // "Alterar valor padrão de mensalidades": from the current row's amount to the new one, for every
    // active associate, after the count is confirmed.
    void alteraValorPadrao() {
        BancoTeste banco;
        Prepara();
        // Ana and Caio pay 30 and Davi pays 45.
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"), QStringLiteral("30"));
        const qint64 caio = Cenario::associado(QStringLiteral("Caio"), QStringLiteral("30"));
        Cenario::associado(QStringLiteral("Davi"), QStringLiteral("45"));
        TFrmPessoas f;
        f.show();
        // The count is 2 because only associates with the current row's amount (Ana's 30) change,
        // and Davi at 45 is left out. Amounts are shown with a comma and two decimals.
        banco.dialogos().espera(Botao::Sim, "Confirma a alteração do valor de 2 mensalidades de 30,00 para 35,50?");
        QuandoAbrir<TFrmDePara>([](TFrmDePara* d) {
            QCOMPARE(d->campoAtual()->text(), QStringLiteral("30,00"));
            // 35,5 as typed shows as 35,50 in the question and is stored as 35.50.
            Digita(d->campoNovo(), "35,5");
            d->findChild<QPushButton*>("Confirma")->click();
        });
        f.itemValorPadrao()->trigger();
        QCOMPARE(Sql::valor("select mensalidade from pessoas where id=?", {ana}).toDouble(), 35.50);
        QCOMPARE(Sql::valor("select mensalidade from pessoas where id=?", {caio}).toDouble(), 35.50);
        // The list model is refreshed, so the current row already shows the new amount.
        QCOMPARE(f.modelo()->valor(f.linhaAtual(), "mensalidade").toDouble(), 35.50);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // The reference lists come in from the files chosen in the window.
    void importaListasDeReferencia() {
        BancoTeste banco;
        Prepara();
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("cnae.csv");
        QFile a(arquivo);
        QVERIFY(a.open(QIODevice::WriteOnly));
        // The file holds two quoted rows separated by semicolons, each a code and a description.
        a.write("\"0111301\";\"Cultivo de arroz\"\n\"0111302\";\"Cultivo de milho\"\n");
        a.close();
        // The window is one shared instance; exec() below shows it and runs the callback.
        TFrmImportaReferencia& j = TFrmImportaReferencia::instancia();
        QuandoAbrir<TFrmImportaReferencia>([&](TFrmImportaReferencia* w) {
            w->campoTipo()->setCurrentIndex(TFrmImportaReferencia::CNAE);
            // Importing before a file is chosen is refused.
            banco.dialogos().espera(Botao::Ok, "Informe o arquivo da lista de referência!");
            w->botaoImportar()->click();
            // This queues the answer to the file dialog named abreArquivo: the path written above.
            banco.dialogos().esperaArquivo("abreArquivo", arquivo);
            w->findChild<QToolButton*>("BtnArquivos")->click();
            QCOMPARE(w->campoArquivos()->text(), arquivo);
            // The states box is disabled for the CNAE list.
            QVERIFY(!w->campoEstados()->isEnabled());
            // The report is per file: two rows new, none updated, none unchanged.
            banco.dialogos().espera(Botao::Ok, "cnae.csv: 2 incluídos, 0 atualizados, 0 inalterados.");
            w->botaoImportar()->click();
            Captura(w, "importa_referencias");
        });
        j.exec();
        QCOMPARE(Cenario::conta("select count(*) from cnae"), 2);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The people list and the person editor's tabs, for a look.
    void capturas() {
        // The test only takes screenshots, so it runs only when COLMEIA_CAPTURAS is set.
        if (qEnvironmentVariableIsEmpty("COLMEIA_CAPTURAS"))
            QSKIP("COLMEIA_CAPTURAS não definida: nada a capturar");
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana Maria da Silva"), QStringLiteral("35"));
        Sql::executa("update pessoas set telefone='(31) 3333 4444', dataassociacao='2012-03-01' where id=?", {ana});
        Cenario::propriedade(ana, "12.5", 3);
        Cenario::Pessoa p;
        p.nome = QStringLiteral("Bento Ferreira");
        p.associado = false;
        Cenario::pessoa(p);
        p.nome = QStringLiteral("Carla Souza (inativa)");
        p.status = 9;
        Cenario::pessoa(p);
        p.nome = QStringLiteral("Dario Lima (excluído)");
        // Status 0 is the deleted status, so with exibeExcluidos on the list shows all four
        // people.
        p.status = 0;
        Cenario::pessoa(p);
        TFrmPessoas f;
        f.show();
        f.exibeNaoAssociados()->trigger();
        f.exibeExcluidos()->trigger();
        f.posiciona(0);
        Captura(&f, "pessoas_lista");
        QuandoAbrir<TFrmCadPessoa>([](TFrmCadPessoa* c) {
            // One screenshot is taken per tab, named pessoa_aba1 onwards.
            for (int i = 0; i < c->paginas()->count(); ++i) {
                c->paginas()->setCurrentIndex(i);
                Captura(c, QStringLiteral("pessoa_aba%1").arg(i + 1));
            }
        });
        // ToolButton2 opens the editor on the current row (Ana), and that runs the callback.
        f.acao("ToolButton2")->trigger();
        f.close();
    }
};

COLMEIA_TESTE(TestePessoasJanelas)
#include "TestePessoasJanelas.moc"
