/*
 * Test helpers for the users module: inserting a user with a hashed password and rights, and
 * counting audit rows with a given description.
 */
#include "AjudaUsuarios.h"

#include "Senhas.h"
#include "Sql.h"

#include <QApplication>
#include <QWidget>

qint64 CriaUsuario(const QString& login, const QString& senha, const QStringList& direitos) {
    // The stored name is the login in upper case, e.g. "bia" becomes "BIA".
    const qint64 id =
        Sql::valor(
            QStringLiteral("insert into usuarios (modulo, nome, usuario, senha) values ('COLMEIA', ?, ?, ?) "
                           "returning id"),
            {login.toUpper(), login, Senhas::hash(senha)})
            .toLongLong();
    for (const QString& d : direitos) {
        // Each right must be "window/control"; a pair that matches no row of tipo_nivel_acesso
        // inserts nothing and raises no error.
        const QStringList p = d.split(QLatin1Char('/'));
        Sql::executa(
            QStringLiteral(
                "insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' "
                "from tipo_nivel_acesso where formulario=? and controle=?"),
            {id, p[0], p[1]});
    }
    return id;
}

int TotalAcessos(const QString& descricao) {
    return Sql::valor(QStringLiteral("select count(*) from acessos where cast(descricao as varchar(2000))=?"),
                      {descricao})
        .toInt();
}

