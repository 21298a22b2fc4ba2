/*
 * Checks a right against the rights table, with one query covering both the exact window and
 * control right and the wildcard right.
 */
#include "Acesso.h"

#include "Sessao.h"
#include "Sql.h"

bool VerificaAcesso(const QString& controle, const QString& formulario, qint64 idUsuario) {
    if (controle.isEmpty())
        return false;
    if (idUsuario <= 0)
        idUsuario = sessao().IdUsuarioLogado;
    static const QString sql = QStringLiteral(
        "select niveis_acesso.id from niveis_acesso "
        "inner join tipo_nivel_acesso tn on tn.id=niveis_acesso.idnivelacesso "
        "inner join usuarios u on u.id=niveis_acesso.idusuario "
        "where idusuario=? and formulario=? and controle=? "
        "union all "
        "select niveis_acesso.id from niveis_acesso "
        "inner join tipo_nivel_acesso tn on tn.id=niveis_acesso.idnivelacesso "
        "inner join usuarios u on u.id=niveis_acesso.idusuario "
        "where idusuario=? and formulario='*' and controle='*'");
    // The four values fill the placeholders in order: user, window and control for the first
    // select, and the user again for the wildcard select; a row from either grants the right.
    return Sql::existe(sql, {idUsuario, formulario, controle, idUsuario});
}
