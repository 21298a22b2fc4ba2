#pragma once

#include "Auditoria.h"
#include "Sessao.h"
#include "Sql.h"

// An audit row written on the connection of the work it records, so it is kept or rolled back with it.
// On the program's connection that is GravaAcesso itself.
inline void GravaAcessoEm(const QSqlDatabase& db, const QString& texto) {
    if (db.connectionName() == Sql::banco().connectionName()) {
        GravaAcesso(texto);
        return;
    }
    const Sessao& s = sessao();
    Sql::executa(QStringLiteral("insert into acessos (modulo, data, terminal, usuario, descricao) values (?, ?, ?, ?, ?)"),
                 {s.modulo, s.relogio.agora(), s.Terminal, s.UsuarioLogado, texto}, db);
}
