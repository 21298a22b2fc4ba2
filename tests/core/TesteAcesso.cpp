/*
 * Checks VerificaAcesso against rights stored as niveis_acesso rows that point at
 * tipo_nivel_acesso entries by window and control. Three users are created: one with the wildcard
 * entry, one with a single main-window item, and one with an entry added by the test. A table of
 * cases then checks each combination. Afterwards the logged-in user stands in when no user is
 * given, a removed right stops counting at the next check, and deleting a user removes its grants.
 */
#include "Acesso.h"
#include "BancoTeste.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// Rights: (window, control) grants and the ("*", "*") kind that grants everything.
class TesteAcesso : public QObject {
    Q_OBJECT

    static qint64 usuario(const QString& login) {
        return Sql::valor("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', ?, ?) returning id", {login, login})
            .toLongLong();
    }
    static void concede(qint64 idUsuario, const QString& formulario, const QString& controle) {
        // The grant is inserted through a select, so if no tipo_nivel_acesso row matches the
        // window and control, nothing is inserted and the user gets no right.
        Sql::executa("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' from "
                     "tipo_nivel_acesso where formulario=? and controle=?",
                     {idUsuario, formulario, controle});
    }

private slots:
    void verificaAcesso() {
        BancoTeste banco;
        const qint64 admin = usuario("admin"), ana = usuario("ana"), bia = usuario("bia");
        concede(admin, "*", "*");
        concede(ana, "Form1", "Pessoasassociados1");
        // The FrmPessoas/toolbutton1 entry is created here so that the case-sensitivity cases have
        // an entry to match.
        Sql::executa("insert into tipo_nivel_acesso (descricao, formulario, controle) values ('Teste', 'FrmPessoas', 'toolbutton1')");
        concede(bia, "FrmPessoas", "toolbutton1");

        struct Caso {
            qint64 usuario;
            const char* controle;
            const char* formulario;
            bool esperado;
        };
        // A window or control name holding quotes and an always-true condition must grant nothing.
        // User 9999 was never created and must get no right.
        const Caso casos[] = {
            {admin, "Pessoasassociados1", "Form1", true},
            {admin, "Button1", "FrmSenha", true},  // the office-hours exemption too
            {admin, "qualquer", "QualquerJanela", true},
            {ana, "Pessoasassociados1", "Form1", true},
            {ana, "Fornecedores1", "Form1", false},
            {ana, "Button1", "FrmSenha", false},
            {bia, "toolbutton1", "FrmPessoas", true},
            {bia, "ToolButton1", "FrmPessoas", false},  // names compare with their case
            {ana, "", "Form1", false},                  // no control, no right
            {ana, "x' or '1'='1", "Form1' or '1'='1", false},
            {9999, "Pessoasassociados1", "Form1", false},
        };
        for (const Caso& c : casos)
            QVERIFY2(VerificaAcesso(c.controle, c.formulario, c.usuario) == c.esperado,
                     qPrintable(QStringLiteral("%1 %2/%3").arg(c.usuario).arg(c.formulario, c.controle)));

        // 0 or below means the logged-in user; a right removed counts at the next check.
        sessao().IdUsuarioLogado = ana;
        QVERIFY(VerificaAcesso("Pessoasassociados1", "Form1"));
        QVERIFY(VerificaAcesso("Pessoasassociados1", "Form1", -1));
        Sql::executa("delete from niveis_acesso where idusuario=?", {ana});
        QVERIFY(!VerificaAcesso("Pessoasassociados1", "Form1"));
        // A deleted user's grants go with it.
        Sql::executa("delete from usuarios where id=?", {admin});
        QCOMPARE(Sql::valor("select count(*) from niveis_acesso where idusuario=?", {admin}).toInt(), 0);
    }
};

COLMEIA_TESTE(TesteAcesso)
#include "TesteAcesso.moc"
