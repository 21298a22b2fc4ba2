/*
 * Builds small report definitions straight in the store for the designer tests, and reads them
 * back. relatorio() empties relatorios and creates one report with its page object; objeto() and
 * propriedade() add rows to it, and valor(), id() and objetos() query them. arvore() prints a
 * built Relatorio's object tree so that two layouts can be compared as text.
 */
#include "FixturaDesigner.h"

#include "ObjetosRelatorio.h"
#include "Relatorio.h"
#include "Sql.h"

namespace FixturaDesigner {

qint64 relatorio(const QString& sql) {
    // Every existing report goes first, so name lookups such as id() find only this fixture's
    // objects.
    Sql::executa(QStringLiteral("delete from relatorios"));
    const qint64 rel = Sql::valor(QStringLiteral("insert into relatorios (titulo, modulo, sql) values ('Teste', 'COLMEIA', ?) "
                                                 "returning id"),
                                  {sql})
                           .toLongLong();
    // The page object: kind 0, fixed name "RLReport1", order 0.
    objeto(rel, 0, QStringLiteral("RLReport1"), 0);
    return rel;
}

qint64 objeto(qint64 rel, int tipo, const QString& nome, int ordem, const QString& pai) {
    const qint64 id = Sql::valor(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (?, ?, ?, ?) "
                                                "returning id"),
                                 {rel, tipo, ordem, nome})
                          .toLongLong();
    // A parent is recorded as property kind 33 holding the parent's name, and only when one is
    // given.
    if (!pai.isEmpty())
        propriedade(id, 33, pai);
    return id;
}

void propriedade(qint64 obj, int tipo, const QString& valor) {
    AddPropriedade(obj, tipo, valor);
}

QString valor(qint64 obj, int tipo) {
    const QVariant v = Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = ?"), {obj, tipo});
    // The stored bytes are turned back into text; no row gives the marker "<nada>", so a missing
    // value and an empty one can be told apart.
    return v.isValid() ? ObjetosRelatorio::texto(v.toByteArray()) : QStringLiteral("<nada>");
}

QString valor(const QString& nomeObjeto, int tipo) {
    return valor(id(nomeObjeto), tipo);
}

qint64 id(const QString& nomeObjeto) {
    // Looks up by name alone, across all reports in the store.
    return Sql::valor(QStringLiteral("select id from relobjetos where nome = ?"), {nomeObjeto}).toLongLong();
}

int objetos(qint64 rel) {
    return Sql::valor(QStringLiteral("select count(*) from relobjetos where idrelatorio = ?"), {rel}).toInt();
}

namespace {
void desenha(const ObjetoRelatorio& o, int nivel, QString& r) {
    // Two spaces of indent per level, then kind, name, left,top and widthxheight, e.g. a kind-1
    // band at depth 1 gives "  1 RLBand1 10,20 300x40".
    r += QString(nivel * 2, QLatin1Char(' ')) +
         QStringLiteral("%1 %2 %3,%4 %5x%6\n").arg(int(o.tipo())).arg(o.nome).arg(o.esquerda).arg(o.topo).arg(o.largura).arg(o.altura);
    for (const auto& f : o.filhos())
        desenha(*f, nivel + 1, r);
}
} // namespace

QString arvore(const Relatorio& r) {
    QString t;
    desenha(r, 0, t);
    return t;
}

} // namespace FixturaDesigner
