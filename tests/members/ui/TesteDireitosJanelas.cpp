/*
 * Table-driven tests of the guarded actions on the people list and the fee screen. Each row names
 * the window, the action AcionaNaLista fires (a toolbar button, a function key, a menu path or a
 * menu item's object name) and either the right withheld or the question expected. A run opens the
 * window on Ana or on the inactive Beto, takes a snapshot with estado and fires the action inside
 * JanelaAbertaDurante. It then requires that no window opened and that the snapshot, the row count
 * and the current row are unchanged. Ganchos swap the members' credits and default value hooks for
 * counters and put the old hooks back when destroyed.
 */
#include "AjudaJanelas.h"
#include "BancoTeste.h"
#include "Cenario.h"
#include "GanchosMembros.h"
#include "GanchosTelas.h"
#include "ModeloLista.h"
#include "Sql.h"
#include "TFrmMensalidades.h"
#include "TFrmPessoas.h"
#include "TesteMain.h"

#include <QAction>
#include <QTest>

using namespace AjudaJanelas;

// The guarded actions of the people list and of the fee screen, driven by a user who lacks the right or
// who cancels the password confirmation: nothing opens, nothing changes, the row stays.
class TesteDireitosJanelas : public QObject {
    Q_OBJECT

    // Ana, an active associate with an unpaid fee, and Beto, inactive.
    struct Cena {
        // The ids of the two people and of Ana's fee, kept so a row can pick whom to open the
        // window on.
        qint64 ana, beto, mensalidade;
    };
    static Cena cena() {
        Cena c;
        c.ana = Cenario::associado(QStringLiteral("Ana"), QStringLiteral("35"));
        Cenario::Pessoa beto;
        beto.nome = QStringLiteral("Beto");
        // Status 9 makes Beto inactive, which the Restaurar rows need.
        beto.status = 9;
        c.beto = Cenario::pessoa(beto);
        c.mensalidade = Cenario::mensalidade(c.ana, QDate(2030, 2, 1), QDate(2030, 2, 10));
        return c;
    }

    // What a refused or cancelled action must leave as it was.
    static QString estado() {
        // A change to any person's status, to any fee's due date, a row added or removed in either
        // table, or a new audit row changes this string. Firebird's list() joins the id:value
        // pairs in id order, and the three parts are separated by "|".
        return Sql::valor("select list(id || ':' || status, ',') from (select id, status from pessoas order by id)")
                   .toString()
               + QLatin1Char('|')
               + Sql::valor("select list(id || ':' || vencimento, ',') from (select id, vencimento from mensalidades "
                            "order by id)")
                     .toString()
               + QLatin1Char('|') + Sql::valor("select count(*) from acessos").toString();
    }

    // The list window of the row, open on the person `id` (the people list shows the inactive too).
    static std::unique_ptr<JanelaLista> abre(const QString& janela, const Cena& c, qint64 id) {
        if (janela == QLatin1String("pessoas")) {
            auto f = std::make_unique<TFrmPessoas>();
            f->show();
            // Triggering a checkable action toggles it, so it is triggered only while unchecked;
            // the inactive Beto then has a row to be positioned on.
            if (!f->exibeExcluidos()->isChecked())
                f->exibeExcluidos()->trigger();
            f->posiciona(f->modelo()->localizaId(id));
            return f;
        }
        // The fee screen always opens on Ana's fees, so the id argument is used only for the
        // people list.
        auto f = std::make_unique<TFrmMensalidades>();
        f->IdAssociado = c.ana;
        f->show();
        return f;
    }

    // Members are initialized before the constructor body runs, so antes holds the program's hooks
    // before they are replaced. The destructor restores them, so later tests see the original
    // hooks again.
    struct Ganchos {
        int creditos = 0, valorPadrao = 0;
        GanchosMembros antes = ganchosMembros();
        Ganchos() {
            ganchosMembros().abreCreditos = [this](qint64) { ++creditos; };
            // Each call is counted, and the hook returns true every time.
            ganchosMembros().alteraValorPadrao = [this](Dinheiro) { return ++valorPadrao > 0; };
        }
        ~Ganchos() { ganchosMembros() = antes; }
    };

private slots:
    void semDireito_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("controle");   // the right withheld
        QTest::addColumn<bool>("inativo");      // on Beto, inactive, rather than on Ana
        // acao is the action fired and controle is the right withheld. Keys and menu entries are
        // checked against the toolbar button they stand for: F2, Cadastro/Alterar and
        // Alterarvencimentos1 all depend on ToolButton2.
        QTest::newRow("pessoas Novo") << "pessoas" << "ToolButton1" << "ToolButton1" << false;
        QTest::newRow("pessoas F1") << "pessoas" << "F1" << "ToolButton1" << false;
        QTest::newRow("pessoas Alterar") << "pessoas" << "ToolButton2" << "ToolButton2" << false;
        QTest::newRow("pessoas F2") << "pessoas" << "F2" << "ToolButton2" << false;
        QTest::newRow("pessoas Excluir") << "pessoas" << "ToolButton3" << "ToolButton3" << false;
        QTest::newRow("pessoas F3") << "pessoas" << "F3" << "ToolButton3" << false;
        QTest::newRow("pessoas menu Excluir") << "pessoas" << "Cadastro/Excluir" << "ToolButton3" << false;
        QTest::newRow("pessoas Propriedades") << "pessoas" << "ToolButton4" << "ToolButton4" << false;
        QTest::newRow("pessoas Dependentes") << "pessoas" << "ToolButton7" << "ToolButton7" << false;
        QTest::newRow("pessoas Inativar") << "pessoas" << "Inativar1" << "Inativar1" << false;
        QTest::newRow("pessoas Restaurar") << "pessoas" << "Restaurar1" << "Restaurar1" << true;
        QTest::newRow("pessoas Créditos") << "pessoas" << "Crditos1" << "Crditos1" << false;
        QTest::newRow("pessoas valor padrão") << "pessoas" << "Alterarvalorpadrodemensalidades1"
                                              << "Alterarvalorpadrodemensalidades1" << false;
        QTest::newRow("mensalidades Novo") << "mensalidades" << "ToolButton1" << "ToolButton1" << false;
        QTest::newRow("mensalidades Alterar") << "mensalidades" << "ToolButton2" << "ToolButton2" << false;
        QTest::newRow("mensalidades F2") << "mensalidades" << "F2" << "ToolButton2" << false;
        QTest::newRow("mensalidades Excluir") << "mensalidades" << "ToolButton3" << "ToolButton3" << false;
        QTest::newRow("mensalidades F3") << "mensalidades" << "F3" << "ToolButton3" << false;
        QTest::newRow("mensalidades menu Alterar") << "mensalidades" << "Cadastro/Alterar" << "ToolButton2" << false;
        QTest::newRow("mensalidades vencimentos") << "mensalidades" << "Alterarvencimentos1" << "ToolButton2" << false;
        QTest::newRow("mensalidades excluir por vencimento")
            << "mensalidades" << "Excluirporvencimento1" << "ToolButton3" << false;
    }
    void semDireito() {
        QFETCH(QString, janela);
        QFETCH(QString, acao);
        QFETCH(QString, controle);
        QFETCH(bool, inativo);
        BancoTeste banco;
        Ganchos ganchos;
        const Cena c = cena();
        // The user lacks only the one right of that window, so any refusal comes from that check.
        UsuarioSemDireito(janela == QLatin1String("pessoas") ? QStringLiteral("FrmPessoas")
                                                             : QStringLiteral("FrmMensalidades"),
                          controle);
        auto f = abre(janela, c, inativo ? c.beto : c.ana);
        const qint64 atual = f->idAtual();
        const int linhas = f->modelo()->rowCount();
        // At least one row is needed so the action has a current row to work on.
        QVERIFY(linhas > 0);
        const QString antes = estado();
        banco.dialogos().espera(Botao::Ok, "Você não tem acesso a esta função!");
        // An empty name means no window opened while the action ran.
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(*f, acao); }), QString());
        // Exactly one dialog appeared, and it was the refusal.
        QCOMPARE(banco.dialogos().textos(), QStringList{"Você não tem acesso a esta função!"});
        QCOMPARE(estado(), antes);
        QCOMPARE(f->modelo()->rowCount(), linhas);
        QCOMPARE(f->idAtual(), atual);
        // The credits and default value hooks were never called.
        QCOMPARE(ganchos.creditos + ganchos.valorPadrao, 0);
        f->close();
    }

    // With the right, the question answered "Sim" and the password confirmation cancelled.
    void senhaCancelada_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<bool>("inativo");
        QTest::newRow("pessoas Excluir") << "pessoas" << "ToolButton3" << "Confirma a exclusão" << false;
        QTest::newRow("pessoas F3") << "pessoas" << "F3" << "Confirma a exclusão" << false;
        QTest::newRow("pessoas Inativar") << "pessoas" << "Inativar1" << "Confirma a inativação" << false;
        QTest::newRow("pessoas Restaurar") << "pessoas" << "Restaurar1" << "Confirma a reativação" << true;
        QTest::newRow("mensalidades Excluir") << "mensalidades" << "ToolButton3" << "Confirma a exclusão" << false;
        QTest::newRow("mensalidades menu Excluir")
            << "mensalidades" << "Cadastro/Excluir" << "Confirma a exclusão" << false;
    }
    void senhaCancelada() {
        QFETCH(QString, janela);
        QFETCH(QString, acao);
        QFETCH(QString, pergunta);
        QFETCH(bool, inativo);
        BancoTeste banco;
        const Cena c = cena();
        // With every right, the only thing left to stop the action is the cancelled password.
        UsuarioComDireitos({{"*", "*"}});
        int pedidas = 0;
        // Returning false cancels the password confirmation; the counter records how many times it
        // was asked for.
        ganchosTelas().confirmaSenha = [&pedidas] {
            ++pedidas;
            return false;
        };
        auto f = abre(janela, c, inativo ? c.beto : c.ana);
        const qint64 atual = f->idAtual();
        const int linhas = f->modelo()->rowCount();
        const QString antes = estado();
        // Whether the question comes before or after the password, a cancelled password stops.
        banco.dialogos().espera(Botao::Sim, pergunta);
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(*f, acao); }), QString());
        // The hook is cleared before the comparisons, because a failing QCOMPARE leaves the slot
        // and would otherwise leave it set for the next row.
        ganchosTelas().confirmaSenha = nullptr;
        // The password was asked for exactly once.
        QCOMPARE(pedidas, 1);
        QCOMPARE(estado(), antes);
        QCOMPARE(f->modelo()->rowCount(), linhas);
        QCOMPARE(f->idAtual(), atual);
        f->close();
    }
};

COLMEIA_TESTE(TesteDireitosJanelas)
#include "TesteDireitosJanelas.moc"
