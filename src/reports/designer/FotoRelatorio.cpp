/*
 * Captures a report's object rows and property rows into two maps keyed by id, and writes the
 * store back to match a captured picture. le runs one query per table; the property rows are
 * limited to this report through their owning object. restaura compares two pictures and issues
 * only the deletes, inserts and updates their difference needs. The order is fixed: removals,
 * temporary renames, object writes, then property writes.
 */
#include "FotoRelatorio.h"

FotoRelatorio FotoRelatorio::le(qint64 idRelatorio, const QSqlDatabase& db) {
    FotoRelatorio f;
    QSqlQuery o = Sql::executa(QStringLiteral("select id, idtipo, ordem, nome from relobjetos where idrelatorio = ?"),
                               {idRelatorio}, db);
    while (o.next())
        f.objetos.insert(o.value(0).toLongLong(), {o.value(1).toInt(), o.value(2).toInt(), o.value(3).toString()});
    QSqlQuery p = Sql::executa(QStringLiteral("select p.id, p.idobjeto, p.idtipo, p.valor from relpropriedades p "
                                              "join relobjetos o on o.id = p.idobjeto where o.idrelatorio = ?"),
                               {idRelatorio}, db);
    while (p.next())
        f.propriedades.insert(p.value(0).toLongLong(), {p.value(1).toLongLong(), p.value(2).toInt(), p.value(3).toByteArray()});
    return f;
}

void FotoRelatorio::restaura(qint64 idRelatorio, const FotoRelatorio& atual, const FotoRelatorio& alvo,
                             const QSqlDatabase& db) {
    // Rows that go first (their properties go with them), then names out of the way, since a name may
    // pass from one object to another between the two pictures.
    for (auto it = atual.objetos.cbegin(); it != atual.objetos.cend(); ++it)
        if (!alvo.objetos.contains(it.key()))
            Sql::executa(QStringLiteral("delete from relobjetos where id = ?"), {it.key()}, db);
    // Property rows of removed owners are skipped here, because they went with the object deleted
    // above.
    for (auto it = atual.propriedades.cbegin(); it != atual.propriedades.cend(); ++it)
        if (!alvo.propriedades.contains(it.key()) && alvo.objetos.contains(it->idObjeto))
            Sql::executa(QStringLiteral("delete from relpropriedades where id = ?"), {it.key()}, db);
    for (auto it = alvo.objetos.cbegin(); it != alvo.objetos.cend(); ++it) {
        // Renaming example: objects 5 and 6 swapping the names "A" and "B" are first set to "~5"
        // and "~6", so neither final update meets the other's old name.
        const auto antes = atual.objetos.constFind(it.key());
        if (antes != atual.objetos.cend() && antes->nome != it->nome)
            Sql::executa(QStringLiteral("update relobjetos set nome = ? where id = ?"),
                         {QStringLiteral("~") + QString::number(it.key()), it.key()}, db);
    }
    for (auto it = alvo.objetos.cbegin(); it != alvo.objetos.cend(); ++it) {
        const auto antes = atual.objetos.constFind(it.key());
        // Objects absent from atual are inserted with their old id. The others are rewritten only
        // when their kind, order or name differ.
        if (antes == atual.objetos.cend())
            Sql::executa(QStringLiteral("insert into relobjetos (id, idrelatorio, idtipo, ordem, nome) values (?, ?, ?, ?, ?)"),
                         {it.key(), idRelatorio, it->tipo, it->ordem, it->nome}, db);
        else if (!(*antes == *it))
            Sql::executa(QStringLiteral("update relobjetos set idtipo = ?, ordem = ?, nome = ? where id = ?"),
                         {it->tipo, it->ordem, it->nome, it.key()}, db);
    }
    // Property rows that change kind or owner are rewritten after the removed ones, so that the one
    // row per object and kind holds at every statement.
    for (auto it = alvo.propriedades.cbegin(); it != alvo.propriedades.cend(); ++it) {
        const auto antes = atual.propriedades.constFind(it.key());
        // A row counts as still present only when its old owner was in both pictures. A row whose
        // owner was deleted above is gone, so it is written back with an upsert matched on id.
        const bool existia = antes != atual.propriedades.cend() && atual.objetos.contains(antes->idObjeto) &&
                             alvo.objetos.contains(antes->idObjeto);
        if (!existia)
            Sql::executa(QStringLiteral("update or insert into relpropriedades (id, idobjeto, idtipo, valor) values (?, ?, ?, ?) "
                                        "matching (id)"),
                         {it.key(), it->idObjeto, it->tipo, it->valor}, db);
        else if (!(*antes == *it))
            Sql::executa(QStringLiteral("update relpropriedades set idobjeto = ?, idtipo = ?, valor = ? where id = ?"),
                         {it->idObjeto, it->tipo, it->valor, it.key()}, db);
    }
}
