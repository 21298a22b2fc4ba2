/*
 * Tests the dependents window (TFrmDependentes), its editor (TFrmCadDependente), the lookup that
 * picks the dependent and the table of dependent kinds. Each test builds a fresh BancoTeste and
 * seeds people through the pessoa helper. Before the trigger that opens a window, it queues the
 * expected dialogs and lookup answers on banco.dialogos() and registers QuandoAbrir handlers that
 * drive each window as it opens. A handler for a window opened from another window is registered
 * inside the outer handler, before the click that opens it. Most tests end by checking that no
 * queued dialog is still pending.
 */
#include "AjudaJanelas.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Cenario.h"
#include "Esquema.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadCoringa.h"
#include "TFrmCadDependente.h"
#include "TFrmCadPessoa.h"
#include "TFrmDependentes.h"
#include "TFrmPessoas.h"
#include "TesteMain.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace AjudaJanelas;

// An associate's dependents, from the people list.
class TesteDependentesJanelas : public QObject {
    Q_OBJECT

    // The names the dependent lookup offers, read from its own query.
    static QStringList oferecidos(const Localizacao& loc) {
        QStringList r;
        // Running the lookup's own list query shows exactly the rows the lookup would list; the
        // Nome column is read by its index in the record.
        QSqlQuery q = Sql::executa(loc.ConsultaLista);
        while (q.next())
            r << q.value(q.record().indexOf("Nome")).toString();
        return r;
    }

    // The kind of dependent as the editor shows it.
    static QString tipoMostrado(const TFrmCadDependente* c) {
        // The shown text sits in a child line edit of the kind field, found by its object name.
        return c->campoTipo()->findChild<QLineEdit*>("campo_idtipodependente_exibido")->text();
    }

    // Seeds one person through Cenario and returns the new id; status defaults to 1, and the tests
    // pass 9 for an inactive person.
    static qint64 pessoa(const QString& nome, bool associado, int status = 1) {
        Cenario::Pessoa p;
        p.nome = nome;
        p.associado = associado;
        p.status = status;
        return Cenario::pessoa(p);
    }

    static QStringList tiposGravados() {
        QStringList r;
        QSqlQuery q = Sql::executa("select descricao from tipo_dependente");
        while (q.next())
            r << q.value(0).toString();
        // Sorting makes the comparison independent of the order in which the table returns rows.
        r.sort();
        return r;
    }

private slots:
    // The usual kinds come with the database; laid over an office's own table, only the kinds it lacks
    // are added, whatever case, accents or spaces the office typed them with.
    void tiposUsuais_data() {
        // antes is what the office's table holds before the update, and depois is the set expected
        // afterwards. In the third row, " mae " stands for Mãe and stays spelled as the office
        // typed it, so no Mãe is added; only Enteado(a) and Outro, which have no match, are added.
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QStringList>("depois");
        const QStringList usuais{"Cônjuge", "Enteado(a)", "Filho(a)", "Mãe", "Outro", "Pai"};
        QTest::newRow("banco novo") << QStringList() << usuais;
        QTest::newRow("já todos") << usuais << usuais;
        QTest::newRow("sem acento, maiúsculas, espaços")
            << QStringList{"conjuge", "FILHO(A)", " mae ", "pai"}
            << QStringList{" mae ", "Enteado(a)", "FILHO(A)", "Outro", "conjuge", "pai"};
        QTest::newRow("tipo do próprio escritório")
            << QStringList{"Sobrinho(a)"} << QStringList{"Cônjuge", "Enteado(a)", "Filho(a)", "Mãe", "Outro", "Pai",
                                                         "Sobrinho(a)"};
    }
    void tiposUsuais() {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, depois);
        BancoTeste banco;
        QStringList usuais{"Cônjuge", "Enteado(a)", "Filho(a)", "Mãe", "Outro", "Pai"};
        // A new BancoTeste already holds the six usual kinds.
        QCOMPARE(tiposGravados(), usuais);
        Sql::executa("delete from tipo_dependente");
        for (const QString& t : antes)
            Sql::executa("insert into tipo_dependente (descricao) values (?)", {t});
        // Removing the record of schema version 64 makes Esquema::atualiza treat that version as
        // not applied and run it again over the row's own table.
        Sql::executa("delete from versao_esquema where numero=64");
        Esquema::atualiza(Sql::banco());
        // depois is sorted to match the order tiposGravados returns.
        depois.sort();
        QCOMPARE(tiposGravados(), depois);
    }

    // "+" beside the kind of dependent registers a new kind and puts it in the field, for a user with
    // the right to add kinds; without it the refusal shows and the kind stays.
    void adicionaTipo_data() {
        QTest::addColumn<bool>("direito");
        QTest::newRow("com o direito") << true;
        QTest::newRow("sem o direito") << false;
    }
    void adicionaTipo() {
        QFETCH(bool, direito);
        BancoTeste banco;
        // Every run gets the right to add a dependent (the window's ToolButton1); the right on
        // tipo_dependente's ToolButton1 is the one the "+" of the kind field needs.
        QList<std::pair<QString, QString>> direitos{{"FrmDependentes", "ToolButton1"}};
        if (direito)
            direitos.append(std::pair<QString, QString>("tipo_dependente", "ToolButton1"));
        UsuarioComDireitos(direitos);
        const qint64 ana = pessoa("Ana", true);
        const qint64 bia = pessoa("Bia", false);
        // The refusal comes from the "+" click, which happens before the B key opens the dependent
        // lookup.
        if (!direito)
            banco.dialogos().espera(Botao::Ok, "Você não tem acesso a esta função!");
        // Whatever the lookup offers, it is answered with Bia, so the editor gets a dependent.
        banco.dialogos().esperaLocaliza([&](Localizacao& loc) {
            loc.IdSelecionado = bia;
            return true;
        });
        TFrmDependentes d;
        d.IdAssociado = ana;
        d.NomeAssociado = QStringLiteral("Ana");
        d.show();
        bool cadastroAberto = false;
        // The kind editor opens during the "+" click, so its handler has to be registered before
        // that click.
        QuandoAbrir<TFrmCadDependente>([&](TFrmCadDependente* c) {
            QCOMPARE(tipoMostrado(c), QStringLiteral("Cônjuge"));
            QuandoAbrir<TFrmCadCoringa>([&](TFrmCadCoringa* t) {
                // The flag is set only if the kind editor opened; without the right it stays
                // false, and this is checked after the trigger.
                cadastroAberto = true;
                Digita(static_cast<QLineEdit*>(t->campo("descricao")), "Sobrinho(a)");
                t->botaoConfirma()->click();
            });
            // The kind shown in the field after the click tells whether the new kind was put in.
            c->campoTipo()->findChild<QToolButton*>("campo_idtipodependente_adicionar")->click();
            QCOMPARE(tipoMostrado(c), direito ? QStringLiteral("Sobrinho(a)") : QStringLiteral("Cônjuge"));
            // Typing B opens the dependent lookup, and that lookup's queued answer fills the
            // dependent.
            QTest::keyClick(c->campoDependente()->caixa(), Qt::Key_B);
            c->botaoConfirma()->click();
            QVERIFY(!c->isVisible());
        });
        d.acao("ToolButton1")->trigger();
        QCOMPARE(cadastroAberto, direito);
        // The saved link carries whichever kind the field showed: the new one with the right, the
        // default Cônjuge without it.
        QCOMPARE(Sql::valor("select t.descricao from associado_dependente ad join tipo_dependente t "
                            "on t.id=ad.idtipodependente where ad.idassociado=?",
                            {ana})
                     .toString(),
                 direito ? QStringLiteral("Sobrinho(a)") : QStringLiteral("Cônjuge"));
        // Six usual kinds, plus one when Sobrinho(a) was registered.
        QCOMPARE(Cenario::conta("select count(*) from tipo_dependente"), direito ? 7 : 6);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        d.close();
    }

    // The lookup never offers an associate, the associate himself, someone already depending on
    // somebody, or an inactive person; the one chosen is saved as the dependent.
    void escolheSoQuemPodeSerDependente() {
        BancoTeste banco;
        Prepara();
        // Ana and Beto are associates, Clara and Davi are not, and Eva has status 9; Davi is then
        // made Beto's dependent, which leaves Clara as the only person the lookup may offer.
        const qint64 ana = pessoa("Ana", true);
        const qint64 beto = pessoa("Beto", true);
        pessoa("Clara", false);
        const qint64 davi = pessoa("Davi", false);
        pessoa("Eva", false, 9);
        const qint64 filho = Sql::valor("select id from tipo_dependente where descricao='Filho(a)'").toLongLong();
        Sql::executa("insert into associado_dependente (idassociado, iddependente, idtipodependente) values (?, ?, ?)",
                     {beto, davi, filho});
        TFrmPessoas f;
        f.show();
        // The list opens on its first row, Ana, and that is the person the Dependentes action
        // works on.
        QCOMPARE(f.modelo()->valor(0, "nome").toString(), QStringLiteral("Ana"));
        QStringList lista;
        QString vazio;
        // The handler keeps the offered names and the empty-list message for the checks after the
        // trigger, then picks Clara.
        banco.dialogos().esperaLocaliza([&](Localizacao& loc) {
            lista = oferecidos(loc);
            vazio = loc.MensagemVazio;
            loc.IdSelecionado = Sql::valor("select id from pessoas where nome='Clara'").toLongLong();
            return true;
        });
        QuandoAbrir<TFrmDependentes>([&](TFrmDependentes* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Dependentes de Ana"));
            QCOMPARE(d->modelo()->rowCount(), 0);
            QuandoAbrir<TFrmCadDependente>([&](TFrmCadDependente* c) {
                QCOMPARE(c->findChild<QLineEdit*>("campo_associado")->text(), QStringLiteral("Ana"));
                QCOMPARE(tipoMostrado(c), QStringLiteral("Cônjuge"));
                // Typing C opens the lookup, and the box then shows the chosen person's name.
                QTest::keyClick(c->campoDependente()->caixa(), Qt::Key_C);
                QCOMPARE(c->campoDependente()->caixa()->text(), QStringLiteral("Clara"));
                Captura(c, "dependente_edicao");
                c->botaoConfirma()->click();
                QVERIFY(!c->isVisible());
            });
            d->acao("ToolButton1")->trigger();
            QCOMPARE(d->modelo()->rowCount(), 1);
            QCOMPARE(d->modelo()->valor(0, "dependente").toString(), QStringLiteral("Clara"));
            QCOMPARE(d->modelo()->valor(0, "tipo").toString(), QStringLiteral("Cônjuge"));
            // Closing the dependents window lets the trigger on the people list return.
            d->reject();
        });
        f.acao("ToolButton7")->trigger();
        // Ana herself, Beto as an associate, Davi as Beto's dependent and Eva as inactive are all
        // left out.
        QCOMPARE(lista, QStringList({"Clara"}));
        QCOMPARE(vazio, QStringLiteral("Não existem pessoas cadastradas!"));
        QCOMPARE(Cenario::conta("select count(*) from associado_dependente where idassociado=?", {ana}), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // "Confirma" without a dependent is refused; "Cadastrar pessoa" registers one on the spot, who then
    // is the dependent.
    void cadastraPessoaComoDependente() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = pessoa("Ana", true);
        TFrmPessoas f;
        f.show();
        qint64 nova = 0;
        // This refusal answers the first Confirma, which is clicked while the editor has no
        // dependent.
        banco.dialogos().espera(Botao::Ok, "Informe o dependente!");
        QuandoAbrir<TFrmDependentes>([&](TFrmDependentes* d) {
            QuandoAbrir<TFrmCadDependente>([&](TFrmCadDependente* c) {
                c->botaoConfirma()->click();
                // After the refusal the editor stays open, so the test can go on in the same
                // window.
                QVERIFY(c->isVisible());
                QuandoAbrir<TFrmCadPessoa>([&](TFrmCadPessoa* p) {
                    Digita(static_cast<QLineEdit*>(p->campo("NOME")), "Zeca");
                    // A CPF the person editor accepts, so the person is saved.
                    Digita(static_cast<QLineEdit*>(p->campo("CPF")), "52998224725");
                    p->botaoConfirma()->click();
                    // The new person's id, read after saving, is compared later with the dependent
                    // the link stores.
                    nova = p->registro().id();
                });
                // This button opens the person editor whose handler was registered just above, and
                // it fills the dependent with the person saved there.
                c->findChild<QToolButton*>("BtnCadastrarPessoa")->click();
                QCOMPARE(c->campoDependente()->caixa()->text(), QStringLiteral("Zeca"));
                c->botaoConfirma()->click();
            });
            d->acao("ToolButton1")->trigger();
            QCOMPARE(d->modelo()->rowCount(), 1);
            d->reject();
        });
        f.acao("ToolButton7")->trigger();
        QVERIFY(nova > 0);
        QCOMPARE(Sql::valor("select iddependente from associado_dependente where idassociado=?", {ana}).toLongLong(), nova);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // Removing a dependent: the password, then the row goes with its audit row.
    void excluiDependente() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = pessoa("Ana", true);
        const qint64 bia = pessoa("Bia", false);
        // The link is inserted without a kind, and the list still shows it as one row.
        Sql::executa("insert into associado_dependente (idassociado, iddependente) values (?, ?)", {ana, bia});
        TFrmDependentes d;
        d.IdAssociado = ana;
        d.NomeAssociado = QStringLiteral("Ana");
        d.show();
        QCOMPARE(d.modelo()->rowCount(), 1);
        // ToolButton3 removes the current row; no dialog is queued for it.
        d.acao("ToolButton3")->trigger();
        QCOMPARE(d.modelo()->rowCount(), 0);
        QCOMPARE(Cenario::conta("select count(*) from associado_dependente"), 0);
        // descricao is cast to varchar so it can be compared with "="; the text names both the
        // associate and the dependent.
        QCOMPARE(Cenario::conta("select count(*) from acessos where cast(descricao as varchar(200))="
                                "'Excluiu dependente - Associado: Ana - Dependente: Bia'"),
                 1);
        d.close();
    }
};

COLMEIA_TESTE(TesteDependentesJanelas)
#include "TesteDependentesJanelas.moc"
