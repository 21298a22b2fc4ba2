/*
 * Checks the Usuarios engine against a fresh test database in each case: saving with a hashed
 * password and an audit row, login uniqueness within a module, cloning with grants, granting and
 * revoking, and giving every access kind to a module's only user. The helpers count one user's
 * grants and the access kinds, and read the stored password.
 */
#include "AjudaUsuarios.h"
#include "BancoTeste.h"
#include "Registro.h"
#include "Senhas.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"
#include "Usuarios.h"

#include <QTest>

namespace {

// The grants held by one user, counted after cloning, removing and revoking to show whose rows
// changed.
int concessoes(qint64 usuario) {
    return Sql::valor(QStringLiteral("select count(*) from niveis_acesso where idusuario=?"), {usuario}).toInt();
}

int tiposDeAcesso() {
    return Sql::valor(QStringLiteral("select count(*) from tipo_nivel_acesso")).toInt();
}

QString senhaGravada(qint64 usuario) {
    return Sql::texto(Sql::valor(QStringLiteral("select senha from usuarios where id=?"), {usuario}));
}

} // namespace

// The users engine: saving with hashed passwords, unique logins per module, cloning and the grants.
class TesteRegrasUsuarios : public QObject {
    Q_OBJECT
private slots:
    // The password is stored only as its hash, never in the audit row; saving without one keeps it.
    void gravaSenha() {
        BancoTeste banco;
        Registro r(QStringLiteral("usuarios"));
        // A new record with no id: grava inserts it and returns the new id, with the plain
        // password passed apart from the record.
        r.novo();
        r.define(QStringLiteral("NOME"), QStringLiteral("MARIA"));
        r.define(QStringLiteral("USUARIO"), QStringLiteral("maria"));
        const qint64 id = Usuarios::grava(r, QStringLiteral("Cadastro de usuários - Usuário: MARIA"),
                                          QStringLiteral("segredo"));
        QVERIFY(id > 0);
        // The test never sets the module; grava fills it in from the session.
        QCOMPARE(Sql::valor(QStringLiteral("select modulo from usuarios where id=?"), {id}).toString(),
                 sessao().modulo);
        const QString hash = senhaGravada(id);
        // The stored value is a hash that confere accepts for the original password, so it is not
        // the password itself.
        QVERIFY(Senhas::confere(QStringLiteral("segredo"), hash) == Senhas::Conferencia::Confere);
        // Neither the plain password nor the first 20 characters of its hash may appear in any
        // audit description.
        QVERIFY(!Sql::existe(QStringLiteral("select 1 from acessos where cast(descricao as varchar(4000)) "
                                            "containing ? or cast(descricao as varchar(4000)) containing ?"),
                             {QStringLiteral("segredo"), hash.left(20)}));
        // The audit row carries the description passed to grava.
        QVERIFY(Sql::existe(QStringLiteral("select 1 from acessos where descricao containing ?"),
                            {QStringLiteral("Cadastro de usuários - Usuário: MARIA")}));
        // Editing again with an empty password changes the name, keeps the stored hash, and grava
        // returns the same id.
        r.abrePorId(id);
        r.edita();
        r.define(QStringLiteral("NOME"), QStringLiteral("MARIA JOSÉ"));
        QCOMPARE(Usuarios::grava(r, QStringLiteral("Cadastro de usuários - Usuário: MARIA JOSÉ"), QString()), id);
        QCOMPARE(senhaGravada(id), hash);
    }

    void loginEmUso_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("proprio");
        QTest::addColumn<bool>("emUso");
        // ana belongs to this module and bia only to OUTRO, so bia counts as free here. A login
        // with quotes is treated as plain text and matches nobody.
        QTest::newRow("de outro usuário") << QStringLiteral("ana") << false << true;
        QTest::newRow("o do próprio usuário") << QStringLiteral("ana") << true << false;
        QTest::newRow("só em outro módulo") << QStringLiteral("bia") << false << false;
        QTest::newRow("livre") << QStringLiteral("carla") << false << false;
        QTest::newRow("com aspas") << QStringLiteral("ana' or '1'='1") << false << false;
    }
    // Logins are unique within the module; a user keeps his own.
    void loginEmUso() {
        QFETCH(QString, login);
        QFETCH(bool, proprio);
        QFETCH(bool, emUso);
        BancoTeste banco;
        const qint64 ana = CriaUsuario(QStringLiteral("ana"), QStringLiteral("12"));
        // Inserted directly, so the row lands in module OUTRO instead of the session's.
        Sql::executa(QStringLiteral("insert into usuarios (modulo, nome, usuario, senha) values ('OUTRO', 'BIA', 'bia', '')"));
        // proprio passes ana's own id as the user to leave out, so her own login is not reported
        // in use; otherwise 0 is passed.
        QCOMPARE(Usuarios::loginEmUso(login, proprio ? ana : 0), emUso);
    }

    // A clone holds the same grants in the module, with no name, login or password yet; removing it takes
    // its grants and leaves the original as it was.
    void clona() {
        BancoTeste banco;
        // Two grants are made; the join below checks that the clone holds the same two access
        // kinds, not just any two.
        const qint64 ana = CriaUsuario(QStringLiteral("ana"), QStringLiteral("12"),
                                       {QStringLiteral("FrmUsuarios/ToolButton1"), QStringLiteral("FrmUsuarios/ToolButton2")});
        const qint64 clone = Usuarios::clona(ana);
        QVERIFY(clone > 0 && clone != ana);
        QCOMPARE(concessoes(clone), 2);
        // Pairs the two users' rows that share an access kind, so 2 means both grants match.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from niveis_acesso a join niveis_acesso b on "
                                           "b.idnivelacesso=a.idnivelacesso where a.idusuario=? and b.idusuario=?"),
                            {ana, clone})
                     .toInt(),
                 2);
        // In this module the clone's login and password, joined, must come out empty.
        QCOMPARE(Sql::valor(QStringLiteral("select usuario || senha from usuarios where id=? and modulo=?"),
                            {clone, sessao().modulo})
                     .toString(),
                 QString());
        // Removing the clone deletes its grants while ana's two stay.
        Usuarios::remove(clone);
        QCOMPARE(concessoes(clone), 0);
        QCOMPARE(concessoes(ana), 2);
    }

    // Granting twice grants once; revoking needs the grant to be the user's.
    void concedeERevoga() {
        BancoTeste banco;
        const qint64 ana = CriaUsuario(QStringLiteral("ana"), QStringLiteral("12"));
        const qint64 bia = CriaUsuario(QStringLiteral("bia"), QStringLiteral("12"));
        // The lowest access kind is granted twice, and the second call must not add another row.
        const qint64 tipo = Sql::valor(QStringLiteral("select min(id) from tipo_nivel_acesso")).toLongLong();
        Usuarios::concede(ana, tipo);
        Usuarios::concede(ana, tipo);
        QCOMPARE(concessoes(ana), 1);
        const qint64 concessao =
            Sql::valor(QStringLiteral("select id from niveis_acesso where idusuario=?"), {ana}).toLongLong();
        // This grant is ana's, not bia's, so revoking it under bia's id changes nothing.
        Usuarios::revoga(bia, concessao);
        QCOMPARE(concessoes(ana), 1);
        // concedeTodas adds every kind alongside the one ana already holds and still ends with one
        // row per kind.
        Usuarios::concedeTodas(ana);
        QCOMPARE(concessoes(ana), tiposDeAcesso());
        // Revoking the first grant leaves every kind but one.
        Usuarios::revoga(ana, concessao);
        QCOMPARE(concessoes(ana), tiposDeAcesso() - 1);
        Usuarios::revogaTodas(ana);
        QCOMPARE(concessoes(ana), 0);
    }

    void concedeTudoAoUnico_data() {
        QTest::addColumn<bool>("outroUsuario");
        QTest::addColumn<bool>("jaTemTudo");
        QTest::addColumn<bool>("concede");
        // ana alone and lacking grants gets everything. ana alone who already holds everything
        // gets no message. With bia present nothing is granted.
        QTest::newRow("único usuário sem tudo") << false << false << true;
        QTest::newRow("único usuário com tudo") << false << true << false;
        QTest::newRow("há outro usuário") << true << false << false;
    }
    // The first user of the module is the administrator: told, and given every access kind.
    void concedeTudoAoUnico() {
        QFETCH(bool, outroUsuario);
        QFETCH(bool, jaTemTudo);
        QFETCH(bool, concede);
        BancoTeste banco;
        // Clearing the module's users first makes ana the only one, unless the row also adds bia.
        Sql::executa(QStringLiteral("delete from usuarios where modulo=?"), {sessao().modulo});
        const qint64 ana = CriaUsuario(QStringLiteral("ana"), QStringLiteral("12"), {QStringLiteral("FrmUsuarios/ToolButton1")});
        if (outroUsuario)
            CriaUsuario(QStringLiteral("bia"), QStringLiteral("12"));
        if (jaTemTudo)
            Usuarios::concedeTodas(ana);
        // ana holds one grant, so the message counts the kinds minus one; with 40 kinds it reads
        // "Existem 39 ações...".
        if (concede)
            banco.dialogos().espera(
                Botao::Ok, QStringLiteral("Existem %1 ações que não foram disponibilizadas").arg(tiposDeAcesso() - 1));
        QCOMPARE(Usuarios::concedeTudoAoUnico(ana), concede);
        // The queued message must have been used; any dialog that was not queued would already
        // have failed the test in the dialogs seam.
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Every kind when granted now or earlier; otherwise only the FrmUsuarios/ToolButton1 grant
        // made at creation.
        QCOMPARE(concessoes(ana), concede || jaTemTudo ? tiposDeAcesso() : 1);
    }
};

// Registers the class so the shared test main can run it by name.
COLMEIA_TESTE(TesteRegrasUsuarios)
#include "TesteRegrasUsuarios.moc"
