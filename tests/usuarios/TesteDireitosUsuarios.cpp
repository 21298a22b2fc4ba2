#include "AjudaUsuarios.h"
#include "BancoTeste.h"
#include "GanchosTelas.h"
#include "ModeloLista.h"
#include "Sql.h"
#include "TFrmUsuarios.h"
#include "TesteMain.h"

#include <QAction>
#include <QTest>

// The guarded actions of the users list, driven by a user who lacks the right or who cancels the
// password confirmation: nothing opens, no user is added, changed or removed.
class TesteDireitosUsuarios : public QObject {
    Q_OBJECT

    static QString estado() {
        return Sql::valor("select list(id || ':' || nome || ':' || usuario, ',') from "
                          "(select id, nome, usuario from usuarios order by id)")
                   .toString()
               + QLatin1Char('|') + Sql::valor("select count(*) from niveis_acesso").toString() + QLatin1Char('|')
               + Sql::valor("select count(*) from acessos").toString();
    }


    // The list open on Bia, another user.
    static void abreEmBia(TFrmUsuarios& f) {
        f.show();
        f.posiciona(f.modelo()->localizaId(Sql::valor("select id from usuarios where usuario='bia'").toLongLong()));
        QCOMPARE(f.modelo()->valor(f.linhaAtual(), "usuario").toString(), QStringLiteral("bia"));
    }

private slots:
    void semDireito_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("controle");   // the right withheld
        QTest::newRow("Novo") << "ToolButton1" << "ToolButton1";
        QTest::newRow("F1") << "F1" << "ToolButton1";
        QTest::newRow("menu Novo") << "Cadastro/Novo" << "ToolButton1";
        QTest::newRow("Alterar") << "ToolButton2" << "ToolButton2";
        QTest::newRow("F2") << "F2" << "ToolButton2";
        QTest::newRow("Excluir") << "ToolButton3" << "ToolButton3";
        QTest::newRow("F3") << "F3" << "ToolButton3";
        QTest::newRow("menu Excluir") << "Cadastro/Excluir" << "ToolButton3";
        // Cloning adds a user: it asks for the right of "Novo".
        QTest::newRow("Clonar") << "ToolButton4" << "ToolButton1";
        QTest::newRow("F4") << "F4" << "ToolButton1";
    }
    void semDireito() {
        QFETCH(QString, acao);
        QFETCH(QString, controle);
        BancoTeste banco;
        CriaUsuario("bia", "b1", {"Form1/Usuarios1"});
        UsuarioSemDireito("FrmUsuarios", controle);
        TFrmUsuarios f;
        abreEmBia(f);
        const QString antes = estado();
        const qint64 atual = f.idAtual();
        banco.dialogos().espera(Botao::Ok, "Você não tem acesso a esta função!");
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(f, acao); }), QString());
        QCOMPARE(banco.dialogos().textos(), QStringList{"Você não tem acesso a esta função!"});
        QCOMPARE(estado(), antes);
        QCOMPARE(f.modelo()->rowCount(), 2);
        QCOMPARE(f.idAtual(), atual);
        f.close();
    }

    // With the right, the question answered "Sim" and the password confirmation cancelled: Bia stays,
    // with her grants.
    void senhaCancelada_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("Excluir") << "ToolButton3";
        QTest::newRow("F3") << "F3";
        QTest::newRow("menu Excluir") << "Cadastro/Excluir";
    }
    void senhaCancelada() {
        QFETCH(QString, acao);
        BancoTeste banco;
        CriaUsuario("bia", "b1", {"Form1/Usuarios1"});
        UsuarioComDireitos({{"*", "*"}});
        int pedidas = 0;
        ganchosTelas().confirmaSenha = [&pedidas] {
            ++pedidas;
            return false;
        };
        TFrmUsuarios f;
        abreEmBia(f);
        const QString antes = estado();
        // Whether the question comes before or after the password, a cancelled password stops.
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do usuário \"BIA\"?");
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(f, acao); }), QString());
        ganchosTelas().confirmaSenha = nullptr;
        QCOMPARE(pedidas, 1);
        QCOMPARE(estado(), antes);
        QCOMPARE(f.modelo()->rowCount(), 2);
        f.close();
    }
};

COLMEIA_TESTE(TesteDireitosUsuarios)
#include "TesteDireitosUsuarios.moc"
