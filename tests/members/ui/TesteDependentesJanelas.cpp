#include "AjudaJanelas.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Cenario.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadDependente.h"
#include "TFrmCadPessoa.h"
#include "TFrmDependentes.h"
#include "TFrmPessoas.h"
#include "TesteMain.h"

#include <QAction>
#include <QComboBox>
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
        QSqlQuery q = Sql::executa(loc.ConsultaLista);
        while (q.next())
            r << q.value(q.record().indexOf("Nome")).toString();
        return r;
    }

    static qint64 pessoa(const QString& nome, bool associado, int status = 1) {
        Cenario::Pessoa p;
        p.nome = nome;
        p.associado = associado;
        p.status = status;
        return Cenario::pessoa(p);
    }

private slots:
    // The lookup never offers an associate, the associate himself, someone already depending on
    // somebody, or an inactive person; the one chosen is saved as the dependent.
    void escolheSoQuemPodeSerDependente() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = pessoa("Ana", true);
        const qint64 beto = pessoa("Beto", true);
        pessoa("Clara", false);
        const qint64 davi = pessoa("Davi", false);
        pessoa("Eva", false, 9);
        const qint64 filho = Sql::valor("insert into tipo_dependente (descricao) values ('Filho(a)') returning id").toLongLong();
        Sql::executa("insert into associado_dependente (idassociado, iddependente, idtipodependente) values (?, ?, ?)",
                     {beto, davi, filho});
        TFrmPessoas f;
        f.show();
        QCOMPARE(f.modelo()->valor(0, "nome").toString(), QStringLiteral("Ana"));
        QStringList lista;
        QString vazio;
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
                QCOMPARE(c->campoTipo()->currentText(), QStringLiteral("Filho(a)"));
                QTest::keyClick(c->campoDependente()->caixa(), Qt::Key_C);
                QCOMPARE(c->campoDependente()->caixa()->text(), QStringLiteral("Clara"));
                Captura(c, "dependente_edicao");
                c->botaoConfirma()->click();
                QVERIFY(!c->isVisible());
            });
            d->acao("ToolButton1")->trigger();
            QCOMPARE(d->modelo()->rowCount(), 1);
            QCOMPARE(d->modelo()->valor(0, "dependente").toString(), QStringLiteral("Clara"));
            QCOMPARE(d->modelo()->valor(0, "tipo").toString(), QStringLiteral("Filho(a)"));
            d->reject();
        });
        f.acao("ToolButton7")->trigger();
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
        banco.dialogos().espera(Botao::Ok, "Informe o dependente!");
        QuandoAbrir<TFrmDependentes>([&](TFrmDependentes* d) {
            QuandoAbrir<TFrmCadDependente>([&](TFrmCadDependente* c) {
                c->botaoConfirma()->click();
                QVERIFY(c->isVisible());
                QuandoAbrir<TFrmCadPessoa>([&](TFrmCadPessoa* p) {
                    Digita(static_cast<QLineEdit*>(p->campo("NOME")), "Zeca");
                    Digita(static_cast<QLineEdit*>(p->campo("CPF")), "52998224725");
                    p->botaoConfirma()->click();
                    nova = p->registro().id();
                });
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
        Sql::executa("insert into associado_dependente (idassociado, iddependente) values (?, ?)", {ana, bia});
        TFrmDependentes d;
        d.IdAssociado = ana;
        d.NomeAssociado = QStringLiteral("Ana");
        d.show();
        QCOMPARE(d.modelo()->rowCount(), 1);
        d.acao("ToolButton3")->trigger();
        QCOMPARE(d.modelo()->rowCount(), 0);
        QCOMPARE(Cenario::conta("select count(*) from associado_dependente"), 0);
        QCOMPARE(Cenario::conta("select count(*) from acessos where cast(descricao as varchar(200))="
                                "'Excluiu dependente - Associado: Ana - Dependente: Bia'"),
                 1);
        d.close();
    }
};

COLMEIA_TESTE(TesteDependentesJanelas)
#include "TesteDependentesJanelas.moc"
