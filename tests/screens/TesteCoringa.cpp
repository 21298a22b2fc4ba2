/*
 * Tests the shared window for the simple type tables and its edit window: listing, adding, the
 * duplicate rule, changing, deleting with its log row, rights looked up by table name, the seven
 * tables, the main menu items and the quick add. Each test opens its own BancoTeste database and a
 * user holding only the rights it needs. Modal windows are answered by a QuandoAbrir set up before
 * the call that opens them. Expected message boxes are queued on banco.dialogos() before the
 * action that raises them, and pendentes() then shows that all of them came. TFrmCoringa is
 * pointed at a table by setting Titulo, Tabela and Rotulo before show().
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Janelas.h"
#include "JanelasTelas.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadCoringa.h"
#include "TFrmCoringa.h"
#include "TesteMain.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

// The simple type tables: one list and one edit window for seven tables, and the quick add.
class TesteCoringa : public QObject {
    Q_OBJECT

    static void digitaEConfirma(const QString& texto) {
        // Must be called before the action that opens the edit window. When Confirma is refused,
        // for example on a duplicate, the window is still visible and is cancelled, so the modal
        // loop ends and the test goes on.
        QuandoAbrir<TFrmCadCoringa>([texto](TFrmCadCoringa* c) {
            QTest::keyClicks(c->campo(QStringLiteral("descricao")), texto);
            c->Confirma();
            if (c->isVisible())
                c->Cancela();
        });
    }
    static int total(const QString& tabela) {
        // The table name is joined straight into the query, so it is only ever given the fixed
        // names of the tests.
        return Sql::valor(QStringLiteral("select count(*) from ") + tabela).toInt();
    }

private slots:
    void listaEditaExclui() {
        BancoTeste banco;
        // The rights are given on the table name, not on the window. ToolButton1 is the right that
        // Novo needs, as direitosPeloNomeDaTabela and adicaoRapida show.
        UsuarioComDireitos({{QStringLiteral("tipo_profissao"), QStringLiteral("ToolButton1")},
                            {QStringLiteral("tipo_profissao"), QStringLiteral("ToolButton2")},
                            {QStringLiteral("tipo_profissao"), QStringLiteral("ToolButton3")}});
        TFrmCoringa j;
        j.Titulo = QStringLiteral("Tipos de profissão");
        j.Tabela = QStringLiteral("tipo_profissao");
        j.Rotulo = QStringLiteral("Tipos de profissão");
        j.show();
        QCOMPARE(j.windowTitle(), QStringLiteral("Tipos de profissão"));
        QCOMPARE(j.modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descrição"));

        QString titulo;
        QuandoAbrir<TFrmCadCoringa>([&titulo](TFrmCadCoringa* c) {
            titulo = c->windowTitle();
            // The leading and trailing spaces are typed on purpose; the checks below expect the
            // stored and listed text to be "Agricultor", trimmed.
            QTest::keyClicks(c->campo(QStringLiteral("descricao")), QStringLiteral(" Agricultor "));
            c->Confirma();
        });
        // Novo stays inside the modal loop until the callback above has confirmed the edit window.
        j.Novo();
        QCOMPARE(titulo, QStringLiteral("Cadastro de Tipos de profissão"));
        QCOMPARE(Sql::valor(QStringLiteral("select descricao from tipo_profissao")).toString(), QStringLiteral("Agricultor"));
        // After the add, the list has been reloaded and its current row is the new entry.
        QCOMPARE(j.modelo()->valor(j.linhaAtual(), QStringLiteral("descricao")).toString(), QStringLiteral("Agricultor"));

        // The same text again is refused; differing only in case it is another entry.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Já existe um cadastro anterior com esta mesma descrição!"));
        // Queued before Novo, together with the Ok answer above. The repeated text is refused, the
        // window is cancelled, and the count stays at 1.
        digitaEConfirma(QStringLiteral("Agricultor"));
        j.Novo();
        QCOMPARE(total(QStringLiteral("tipo_profissao")), 1);
        digitaEConfirma(QStringLiteral("agricultor"));
        j.Novo();
        QCOMPARE(total(QStringLiteral("tipo_profissao")), 2);

        // Changing a row to its own description is no duplicate.
        j.posiciona(j.modelo()->localizaPrefixo(QStringLiteral("descricao"), QStringLiteral("Agricultor")));
        // Confirming without typing saves the row unchanged.
        QuandoAbrir<TFrmCadCoringa>([](TFrmCadCoringa* c) { c->Confirma(); });
        j.Alterar();
        QCOMPARE(banco.dialogos().pendentes(), 0);

        // Only the start of the question is given, up to the opening quote; the rest names the
        // row. Answering Sim goes ahead with the deletion.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão do(a) Tipos de profissão \""));
        j.Excluir();
        QCOMPARE(total(QStringLiteral("tipo_profissao")), 1);
        // The deletion leaves a row in acessos whose description starts with "Excluiu" and the
        // label; "starting with" is the Firebird prefix test.
        QVERIFY(Sql::existe(QStringLiteral("select id from acessos where descricao starting with 'Excluiu Tipos de profissão \"'")));

        j.reject();
        // reject empties Titulo, Tabela and Rotulo, which lets the same object be pointed at
        // another table and shown again, as the tests below do.
        QVERIFY(j.Tabela.isEmpty() && j.Titulo.isEmpty() && j.Rotulo.isEmpty());
    }

    void direitosPeloNomeDaTabela() {
        BancoTeste banco;
        // The only right is on tipo_documento. The first round, on tipo_profissao, is refused even
        // though its title and label look right, which shows the check follows Tabela.
        UsuarioComDireitos({{QStringLiteral("tipo_documento"), QStringLiteral("ToolButton1")}});
        TFrmCoringa j;
        j.Titulo = j.Rotulo = QStringLiteral("Tipos de profissão");
        j.Tabela = QStringLiteral("tipo_profissao");
        j.show();
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a esta função!"));
        j.Novo();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        j.reject();
        j.Titulo = j.Rotulo = QStringLiteral("Tipos de documento");
        j.Tabela = QStringLiteral("tipo_documento");
        j.show();
        digitaEConfirma(QStringLiteral("RG"));
        j.Novo();
        QCOMPARE(total(QStringLiteral("tipo_documento")), 1);
    }

    void seteTabelas() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        TFrmCoringa j;
        // Each pair is a table and its label. One window object is reused for all of them, relying
        // on reject to reset it and show to reload it.
        for (const auto& [tabela, rotulo] : TFrmCoringa::tabelas()) {
            j.Titulo = j.Rotulo = rotulo;
            j.Tabela = tabela;
            // Some tables come with rows of their own (the usual kinds of dependent).
            const int antes = total(tabela);
            j.show();
            // The table name is printed when the model did not open.
            QVERIFY2(j.modelo()->ativo(), qPrintable(tabela));
            QCOMPARE(j.modelo()->rowCount(), antes);
            digitaEConfirma(QStringLiteral("Primeiro"));
            j.Novo();
            QCOMPARE(j.modelo()->rowCount(), antes + 1);
            j.reject();
        }
    }

    // The main menu's "Tabelas operacionais" items open the type-table window on their table.
    void itensDoMenuPrincipal() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        // The openers must be registered before Janelas can find them by menu item name.
        RegistraJanelasTelas();
        for (const char* item : {"iposdefornecedor1", "iposdeprofisso1", "iposdenacionalidade1",
                                 "iposdeinformaoadicionalordensdeservio1", "iposdedocumento1", "iposdegruposdeitens1",
                                 "iposdedependente1"})
            QVERIFY2(Janelas::registrada(QString::fromLatin1(item)), item);
        QString titulo;
        QuandoAbrir<TFrmCoringa>([&titulo](TFrmCoringa* j) {
            titulo = j->windowTitle();
            // Rejecting here lets the opener's call return.
            j->reject();
        });
        Janelas::abridor(QStringLiteral("iposdeinformaoadicionalordensdeservio1"))();
        QCOMPARE(titulo, QStringLiteral("Tipos de informação adicional"));
    }

    void tabelaNaoDefinida() {
        BancoTeste banco;
        // With no table set, show raises these two messages in this order, and the model stays
        // closed.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("A tabela a ser utilizada não foi definida!"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve uma falha no sistema!"));
        TFrmCoringa j;
        j.show();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY(!j.modelo()->ativo());
        j.reject();
    }

    void adicaoRapida() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("tipo_nacionalidade"), QStringLiteral("ToolButton1")}});
        // Cancelling the edit window makes AdicionaRapido give no value and sets the session's
        // Cancelado flag.
        QuandoAbrir<TFrmCadCoringa>([](TFrmCadCoringa* c) { c->Cancela(); });
        QVERIFY(!TFrmCoringa::AdicionaRapido(QStringLiteral("tipo_nacionalidade"), QStringLiteral("Tipos de nacionalidade")));
        QVERIFY(sessao().Cancelado);

        digitaEConfirma(QStringLiteral("Brasileira"));
        // The result pairs the new row's id with its description.
        const auto r = TFrmCoringa::AdicionaRapido(QStringLiteral("tipo_nacionalidade"), QStringLiteral("Tipos de nacionalidade"));
        QVERIFY(r.has_value());
        QCOMPARE(r->second, QStringLiteral("Brasileira"));
        QCOMPARE(r->first, Sql::valor(QStringLiteral("select id from tipo_nacionalidade")).toLongLong());

        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a esta função!"));
        // The user holds a right on tipo_nacionalidade only, so the quick add on tipo_profissao is
        // refused with the access message and gives no value.
        QVERIFY(!TFrmCoringa::AdicionaRapido(QStringLiteral("tipo_profissao"), QStringLiteral("Tipos de profissão")));
    }
};

COLMEIA_TESTE(TesteCoringa)
#include "TesteCoringa.moc"
