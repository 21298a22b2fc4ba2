/*
 * Database access for the module's users and their grants in niveis_acesso, always scoped to
 * sessao().modulo. Each method runs parameterised statements through Sql. grava and clona group
 * several statements in a Transacao that is confirmed only after all of them have run.
 * concedeTudoAoUnico combines two counts with concedeTodas to give the first user every access
 * kind.
 */
#include "Usuarios.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Senhas.h"
#include "Sessao.h"
#include "Sql.h"

QString Usuarios::consultaLista() {
    return QStringLiteral("select * from usuarios where modulo=? order by nome");
}

QVariantList Usuarios::bindsLista() {
    return {sessao().modulo};
}

QString Usuarios::consultaDisponiveis() {
    // Lists the access kinds still missing for the bound user, that is, those with no row in
    // niveis_acesso for that user.
    return QStringLiteral("select id, descricao from tipo_nivel_acesso where id not in "
                          "(select idnivelacesso from niveis_acesso where idusuario=?) order by descricao");
}

QString Usuarios::consultaPermitidas() {
    // Returns the grant ids from niveis_acesso, not the kind ids; revoga expects exactly those
    // ids.
    return QStringLiteral("select niveis_acesso.id, tn.descricao from niveis_acesso inner join tipo_nivel_acesso tn "
                          "on tn.id=niveis_acesso.idnivelacesso where idusuario=? order by descricao");
}

bool Usuarios::loginEmUso(const QString& login, qint64 exceto) {
    // Passing the edited user's id as exceto keeps that user from counting against his own login.
    return Sql::existe(QStringLiteral("select id from usuarios where modulo=? and usuario=? and id<>?"),
                       {sessao().modulo, login, exceto});
}

qint64 Usuarios::grava(Registro& r, const QString& nota, const QString& senhaNova) {
    // The module is forced onto the record, so a user is always saved in the session's module.
    r.define(QStringLiteral("MODULO"), sessao().modulo);
    // Hashed before the transaction starts: the hash takes a noticeable moment on purpose.
    const QString hash = senhaNova.isEmpty() ? QString() : Senhas::hash(senhaNova);
    Transacao t;
    GravaAcesso(nota, &r, QStringLiteral("usuarios"));
    const qint64 id = r.grava();
    // The password column is written only when a new password is given; an empty one leaves the
    // stored hash untouched.
    if (!hash.isEmpty())
        Sql::executa(QStringLiteral("update usuarios set senha=? where id=?"), {hash, id});
    t.confirma();
    return id;
}

qint64 Usuarios::clona(qint64 origem) {
    const QString modulo = sessao().modulo;
    Transacao t;
    // The placeholder row has empty name, login and password, and returning id gives its key in
    // the same statement.
    const qint64 novo = Sql::valor(QStringLiteral("insert into usuarios (modulo, nome, usuario, senha) "
                                                  "values (?, '', '', '') returning id"),
                                   {modulo})
                            .toLongLong();
    // The source user's grants are copied under the session's module and the new user's id.
    Sql::executa(QStringLiteral("insert into niveis_acesso (modulo, idusuario, idnivelacesso) select ?, ?, "
                                "idnivelacesso from niveis_acesso where idusuario=?"),
                 {modulo, novo, origem});
    t.confirma();
    return novo;
}

void Usuarios::remove(qint64 id) {
    Sql::executa(QStringLiteral("delete from usuarios where id=?"), {id});
}

void Usuarios::concede(qint64 usuario, qint64 tipo) {
    // The insert selects from tipo_nivel_acesso with a not-in guard. No row is inserted when the
    // kind does not exist or is already granted to the user.
    Sql::executa(QStringLiteral("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, ? from "
                                "tipo_nivel_acesso where id=? and id not in (select idnivelacesso from niveis_acesso "
                                "where idusuario=?)"),
                 {usuario, sessao().modulo, tipo, usuario});
}

void Usuarios::concedeTodas(qint64 usuario) {
    Sql::executa(QStringLiteral("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, ? from "
                                "tipo_nivel_acesso where id not in (select idnivelacesso from niveis_acesso where "
                                "idusuario=?)"),
                 {usuario, sessao().modulo, usuario});
}

void Usuarios::revoga(qint64 usuario, qint64 concessao) {
    // Requiring both ids means a grant id belonging to another user deletes nothing.
    Sql::executa(QStringLiteral("delete from niveis_acesso where id=? and idusuario=?"), {concessao, usuario});
}

void Usuarios::revogaTodas(qint64 usuario) {
    Sql::executa(QStringLiteral("delete from niveis_acesso where idusuario=?"), {usuario});
}

bool Usuarios::concedeTudoAoUnico(qint64 usuario) {
    // coalesce turns a null count into 0. Anything other than exactly one user in the module
    // returns false.
    const qint64 usuarios =
        Sql::valor(QStringLiteral("select coalesce(count(id),0) as total from usuarios where modulo=?"), {sessao().modulo})
            .toLongLong();
    if (usuarios != 1)
        return false;
    // The missing kinds are counted over the whole tipo_nivel_acesso table. Nothing is granted and
    // no message is shown when none is missing.
    const qint64 faltam = Sql::valor(QStringLiteral("select count(id) from tipo_nivel_acesso where id not in "
                                                    "(select idnivelacesso from niveis_acesso where idusuario=?)"),
                                     {usuario})
                              .toLongLong();
    if (faltam <= 0)
        return false;
    sessao().dialogos->informacao(
        QStringLiteral("ATENÇÃO: aparentemente este é o único usuário cadastrado no sistema até este momento. É "
                       "importante que o usuário inicial (administrador) tenha todos os privilégios de ações "
                       "disponíveis no sistema! Existem ")
        + QString::number(faltam)
        + QStringLiteral(" ações que não foram disponibilizadas para o usuário atual e isto pode comprometer a "
                         "utilização do sistema posteriormente! Todas as funções serão atribuídas ao usuário atual."));
    concedeTodas(usuario);
    return true;
}
