/*
 * Tests the login path from password hashing through the credential check and the office-hours
 * rule to the final step that records the login. Tests that touch tables open a BancoTeste for
 * their duration and add users with the `usuario` helper, which inserts a row and returns its
 * generated id. A password check has three outcomes, and a value stored by Embaralha is accepted
 * once and then rewritten as a hash. The session clock is fixed to place a login just inside or
 * just outside the configured hours.
 */
#include "Acesso.h"
#include "BancoTeste.h"
#include "Funcoes.h"
#include "Janelas.h"
#include "Login.h"
#include "Senhas.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// Passwords, credentials and office hours of the login.
class TesteLogin : public QObject {
    Q_OBJECT

    static qint64 usuario(const QString& login, const QString& senhaArmazenada, const QString& modulo = "COLMEIA") {
        // Login and display name get the same value; the returned id is what confereCredenciais
        // gives back on success.
        return Sql::valor("insert into usuarios (modulo, nome, usuario, senha) values (?, ?, ?, ?) returning id",
                          {modulo, login, login, senhaArmazenada})
            .toLongLong();
    }

private slots:
    void senhas() {
        Sessao::reinicia();
        const QString h = Senhas::hash("s3cr3ta ção");
        QVERIFY(h.startsWith("$argon2id$"));
        QVERIFY(!h.contains("s3cr3ta"));
        QVERIFY(Senhas::hash("s3cr3ta ção") != h);  // salted
        QCOMPARE(Senhas::confere("s3cr3ta ção", h), Senhas::Conferencia::Confere);
        QCOMPARE(Senhas::confere("s3cr3ta", h), Senhas::Conferencia::Recusada);
        // A value scrambled by Embaralha with the configured key is the older stored form and gets
        // its own result, ConfereLegada.
        const QString legada = Embaralha("abc123", sessao().config.ChaveSenhas);
        QCOMPARE(Senhas::confere("abc123", legada), Senhas::Conferencia::ConfereLegada);
        QCOMPARE(Senhas::confere("abc124", legada), Senhas::Conferencia::Recusada);
        // An empty password never matches, even against an empty stored value.
        QCOMPARE(Senhas::confere("", ""), Senhas::Conferencia::Recusada);
    }

    void credenciais() {
        BancoTeste banco;
        const qint64 ana = usuario("ana", Senhas::hash("segredo"));
        // Same login in another module: the check must return the COLMEIA row's id, ana, not this
        // one.
        usuario("ana", Senhas::hash("segredo"), "OUTRO");
        const qint64 velho = usuario("velho", Embaralha("antiga", sessao().config.ChaveSenhas));
        QCOMPARE(Login::confereCredenciais("ana", "segredo"), ana);
        QCOMPARE(Login::confereCredenciais("ana", "errada"), 0);
        // Login names are compared with case, so ANA finds no user and gives 0.
        QCOMPARE(Login::confereCredenciais("ANA", "segredo"), 0);
        // Quotes in the input are matched as plain text and find no user.
        QCOMPARE(Login::confereCredenciais("x' or '1'='1", "x' or '1'='1"), 0);
        // A legacy password is accepted once and replaced by its hash.
        QCOMPARE(Login::confereCredenciais("velho", "antiga"), velho);
        const QString agora = Sql::valor("select senha from usuarios where id=?", {velho}).toString();
        QVERIFY(agora.startsWith("$argon2id$"));
        // The second login checks the same password against the new hash.
        QCOMPARE(Login::confereCredenciais("velho", "antiga"), velho);
    }

    void expediente_data() {
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<QTime>("inicio");
        QTest::addColumn<QTime>("fim");
        QTest::addColumn<bool>("dentro");
        QTest::newRow("meio do dia") << QTime(12, 0) << QTime(8, 0) << QTime(17, 0) << true;
        QTest::newRow("exatamente no fim") << QTime(17, 0) << QTime(8, 0) << QTime(17, 0) << true;
        QTest::newRow("um minuto depois") << QTime(17, 1) << QTime(8, 0) << QTime(17, 0) << false;
        QTest::newRow("exatamente no inicio") << QTime(8, 0) << QTime(8, 0) << QTime(17, 0) << true;
        QTest::newRow("antes") << QTime(7, 59, 59) << QTime(8, 0) << QTime(17, 0) << false;
        // Both ends are inclusive, so a zero-length window still admits its one instant.
        QTest::newRow("inicio igual ao fim") << QTime(8, 0) << QTime(8, 0) << QTime(8, 0) << true;
        // A window ending before it starts is not read as crossing midnight: 20:00 falls outside
        // 18:00 to 08:00.
        QTest::newRow("fim antes do inicio") << QTime(20, 0) << QTime(18, 0) << QTime(8, 0) << false;
        // Null times admit no one.
        QTest::newRow("sem horario") << QTime(12, 0) << QTime() << QTime() << false;
    }
    void expediente() {
        QFETCH(QTime, hora);
        QFETCH(QTime, inicio);
        QFETCH(QTime, fim);
        QFETCH(bool, dentro);
        QCOMPARE(Login::dentroDoExpediente(hora, inicio, fim), dentro);
    }

    void podeEntrarAgora() {
        BancoTeste banco;
        Sql::executa("update configuracoes set horarioinicial='08:00', horariofinal='17:00'");
        const qint64 ana = usuario("ana", Senhas::hash("x"));
        const qint64 chefe = usuario("chefe", Senhas::hash("x"));
        // Links chefe, in the COLMEIA module, to the access types for the Button1 control of
        // FrmSenha.
        Sql::executa("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' "
                     "from tipo_nivel_acesso where formulario='FrmSenha' and controle='Button1'",
                     {chefe});
        QString msg;
        // 17:00 is the last admitted minute; one minute later is refused with a message quoting
        // the configured hours.
        sessao().relogio.fixa(QDateTime(QDate(2026, 12, 14), QTime(17, 0)));
        QVERIFY(Login::podeEntrarAgora(ana, &msg));
        sessao().relogio.fixa(QDateTime(QDate(2026, 12, 14), QTime(17, 1)));
        QVERIFY(!Login::podeEntrarAgora(ana, &msg));
        QCOMPARE(msg, QStringLiteral("ATENÇÃO: seu horário de acesso está restrito ao horário de expediente (das 08:00 às 17:00)!"));
        QVERIFY(Login::podeEntrarAgora(chefe, nullptr));  // holds the exemption
        // Without a fixed clock the server's time decides; a whole-day window always admits.
        sessao().relogio.solta();
        Sql::executa("update configuracoes set horarioinicial='00:00', horariofinal='23:59:59.9999'");
        QVERIFY(Login::podeEntrarAgora(ana, nullptr));
    }

    void conclui() {
        BancoTeste banco;
        const qint64 ana = usuario("ana", Senhas::hash("x"));
        int chamadas = 0;
        // The check inside the callback shows that conclui sets the logged user before calling it.
        Janelas::defineAposLogin([&] {
            ++chamadas;
            QCOMPARE(sessao().IdUsuarioLogado, ana);  // the fee run knows who logged in
        });
        // Set beforehand, so the assertion below shows that conclui clears it.
        sessao().Cancelado = true;
        Login::conclui(ana, "ana");
        // Cleared so the callback's references to local variables do not outlive this test.
        Janelas::defineAposLogin(nullptr);
        QCOMPARE(chamadas, 1);
        QCOMPARE(sessao().UsuarioLogado, QStringLiteral("ana"));
        QVERIFY(!sessao().Cancelado);
        // The newest acessos row must be this login's record.
        QSqlQuery q = Sql::executa("select first 1 usuario, descricao from acessos order by id desc");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ana"));
        QCOMPARE(Sql::texto(q.value(1)), QStringLiteral("Efetuou login no sistema"));
    }
};

COLMEIA_TESTE(TesteLogin)
#include "TesteLogin.moc"
