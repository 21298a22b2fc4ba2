#include "ObjetosRelatorio.h"

#include "TextoAnsi.h"

#include <QHash>
#include <QSet>
#include <QSqlError>

#include <functional>
#include <limits>

namespace {

// The name an object ends with: its kind's prefix and its id; the page object keeps the designer's name.
const QString kNomeFinal = QStringLiteral(
    "iif(o.idtipo = 0, 'RLReport1', coalesce((select nullif(trim(t.nome), '') from reltipoobjeto t "
    "where t.id = o.idtipo), 'Obj') || o.id)");

// References first, from the names as they are now: a value naming an object of this report takes that
// object's final name (the object with the lowest id when two share a name). Only values as long as
// one of the names that change are read.
void reescreveReferencias(qint64 idRelatorio, const QSqlDatabase& db) {
    QHash<QByteArray, QByteArray> novos;
    qsizetype menor = std::numeric_limits<qsizetype>::max(), maior = 0;
    QSqlQuery o = Sql::executa(QStringLiteral("select o.nome, %1 from relobjetos o where o.idrelatorio = ? order by o.id")
                                   .arg(kNomeFinal),
                               {idRelatorio}, db);
    while (o.next()) {
        const QByteArray atual = ObjetosRelatorio::bytes(o.value(0).toString());
        const QByteArray final = ObjetosRelatorio::bytes(o.value(1).toString());
        if (atual == final || novos.contains(atual))
            continue;
        novos.insert(atual, final);
        menor = std::min(menor, atual.size());
        maior = std::max(maior, atual.size());
    }
    if (novos.isEmpty())
        return;
    QHash<QByteArray, QList<qint64>> porNome;
    QSqlQuery p = Sql::consulta(db);
    p.setForwardOnly(true);
    const QString sql = QStringLiteral("select p.id, p.valor from relpropriedades p join relobjetos o on o.id = p.idobjeto "
                                       "where o.idrelatorio = ? and octet_length(p.valor) between ? and ?");
    if (!p.prepare(sql))
        throw ErroBanco(p.lastError().text(), sql);
    p.addBindValue(idRelatorio);
    p.addBindValue(static_cast<qint64>(menor));
    p.addBindValue(static_cast<qint64>(maior));
    if (!p.exec())
        throw ErroBanco(p.lastError().text(), sql);
    while (p.next()) {
        const auto novo = novos.constFind(p.value(1).toByteArray());
        if (novo != novos.cend())
            porNome[*novo] << p.value(0).toLongLong();
    }
    // One statement per new name (and block of rows).
    for (auto it = porNome.cbegin(); it != porNome.cend(); ++it)
        for (qsizetype i = 0; i < it.value().size(); i += 500) {
            QStringList ids;
            for (qint64 id : it.value().mid(i, 500))
                ids << QString::number(id);
            Sql::executa(QStringLiteral("update relpropriedades set valor = ? where id in (%1)").arg(ids.join(QLatin1Char(','))),
                         {it.key()}, db);
        }
}

void corrige(qint64 idRelatorio, const QSqlDatabase& db, QSet<qint64>& feitos) {
    feitos.insert(idRelatorio);
    reescreveReferencias(idRelatorio, db);
    // Out of the way under temporary names that no identifier can take.
    Sql::executa(QStringLiteral("update relobjetos o set o.nome = '~' || o.id where o.idrelatorio = ? and o.nome <> %1")
                     .arg(kNomeFinal),
                 {idRelatorio}, db);
    // Another report holding a final name still uses a generated name of the old style: its own
    // objects take their final names first, which can never meet these.
    QSqlQuery outros = Sql::executa(
        QStringLiteral("select distinct o2.idrelatorio from relobjetos o join relobjetos o2 on o2.nome = %1 "
                       "and o2.idrelatorio <> o.idrelatorio where o.idrelatorio = ? and o.nome = '~' || o.id "
                       "and o.idtipo <> 0")
            .arg(kNomeFinal),
        {idRelatorio}, db);
    QList<qint64> pendentes;
    while (outros.next())
        pendentes << outros.value(0).toLongLong();
    for (qint64 outro : pendentes)
        if (!feitos.contains(outro))
            corrige(outro, db, feitos);
    Sql::executa(QStringLiteral("update relobjetos o set o.nome = %1 where o.idrelatorio = ? and o.nome = '~' || o.id")
                     .arg(kNomeFinal),
                 {idRelatorio}, db);
}

// One statement numbers a block of objects.
void numera(const QList<qint64>& ids, int primeiro, const QSqlDatabase& db) {
    constexpr int kBloco = 250;
    for (int i = 0; i < ids.size(); i += kBloco) {
        QString casos, lista;
        for (int k = i; k < std::min<int>(i + kBloco, ids.size()); ++k) {
            casos += QStringLiteral(" when %1 then %2").arg(ids[k]).arg(primeiro + k);
            lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(ids[k]);
        }
        Sql::executa(QStringLiteral("update relobjetos set ordem = case id%1 end where id in (%2)").arg(casos, lista), {}, db);
    }
}

} // namespace

namespace ObjetosRelatorio {

QString texto(const QByteArray& valor) {
    return TextoAnsi::decodifica(valor);
}

QByteArray bytes(const QString& t) {
    return TextoAnsi::codifica(t);
}

QString prefixo(int tipo, const QSqlDatabase& db) {
    const QString p = Sql::valor(QStringLiteral("select nome from reltipoobjeto where id = ?"), {tipo}, db).toString().trimmed();
    return p.isEmpty() ? QStringLiteral("Obj") : p;
}

} // namespace ObjetosRelatorio

qint64 AddObjeto(qint64 idRelatorio, int tipo, int ordem, const QSqlDatabase& db) {
    try {
        const QString p = ObjetosRelatorio::prefixo(tipo, db);
        qint64 n = 1 + Sql::valor(QStringLiteral("select count(id) from relobjetos where idtipo = ?"), {tipo}, db).toLongLong();
        QSet<QString> usados;
        QSqlQuery q = Sql::executa(QStringLiteral("select nome from relobjetos where nome starting with ?"), {p}, db);
        while (q.next())
            usados.insert(q.value(0).toString());
        while (usados.contains(p + QString::number(n)))
            ++n;
        return Sql::valor(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (?, ?, ?, ?) "
                                         "returning id"),
                          {idRelatorio, tipo, ordem, p + QString::number(n)}, db)
            .toLongLong();
    } catch (const Erro&) {
        return -1;
    }
}

qint64 AddPropriedade(qint64 idObjeto, int tipo, const QByteArray& valor, const QSqlDatabase& db) {
    try {
        const QVariant id = Sql::valor(QStringLiteral("update or insert into relpropriedades (idobjeto, idtipo, valor) "
                                                      "values (?, ?, ?) matching (idobjeto, idtipo) returning id"),
                                       {idObjeto, tipo, valor}, db);
        return id.isValid() ? id.toLongLong() : -1;
    } catch (const Erro&) {
        return -1;
    }
}

qint64 AddPropriedade(qint64 idObjeto, int tipo, const QString& valor, const QSqlDatabase& db) {
    return AddPropriedade(idObjeto, tipo, ObjetosRelatorio::bytes(valor), db);
}

void CorrigeNomes(qint64 idRelatorio, const QSqlDatabase& db) {
    QSet<qint64> feitos;
    corrige(idRelatorio, db, feitos);
}

void OrdenaObjetos(qint64 idRelatorio, const QSqlDatabase& db) {
    struct Conteiner {
        qint64 id;
        QString nome;
        QString pai;
    };
    QList<Conteiner> conteineres;
    QSqlQuery q = Sql::executa(
        QStringLiteral("select o.id, o.nome, (select first 1 p.valor from relpropriedades p where p.idobjeto = o.id "
                       "and p.idtipo = ?) from relobjetos o where o.idrelatorio = ? and o.idtipo > 0 and o.idtipo <= 4 "
                       "order by o.ordem, o.id"),
        {ObjetosRelatorio::kPropriedadePai, idRelatorio}, db);
    QSet<QString> nomes;
    while (q.next()) {
        conteineres.append({q.value(0).toLongLong(), q.value(1).toString().trimmed(),
                            ObjetosRelatorio::texto(q.value(2).toByteArray()).trimmed()});
        nomes.insert(conteineres.last().nome);
    }

    // Walk the containers again and again, placing each once its parent is placed, until a whole walk
    // places nothing. Then containers whose parent can never be placed start a walk of their own, after
    // the others; what is left (parents in a cycle) follows in its previous order.
    QList<qint64> ordem;
    QSet<QString> colocados;
    QList<bool> feito(conteineres.size(), false);
    const auto percorre = [&](const std::function<bool(const Conteiner&)>& raiz) {
        for (bool avancou = true; avancou;) {
            avancou = false;
            for (int i = 0; i < conteineres.size(); ++i) {
                const Conteiner& c = conteineres[i];
                if (feito[i] || !(raiz(c) || (c.pai != ObjetosRelatorio::kNomePagina && colocados.contains(c.pai))))
                    continue;
                feito[i] = avancou = true;
                ordem << c.id;
                colocados.insert(c.nome);
            }
        }
    };
    percorre([](const Conteiner& c) { return c.pai.isEmpty(); });
    percorre([&](const Conteiner& c) { return c.pai == ObjetosRelatorio::kNomePagina || !nomes.contains(c.pai); });
    for (int i = 0; i < conteineres.size(); ++i)
        if (!feito[i])
            ordem << conteineres[i].id;

    QSqlQuery controles = Sql::executa(
        QStringLiteral("select id from relobjetos where idrelatorio = ? and idtipo > 4 order by ordem, id"), {idRelatorio}, db);
    while (controles.next())
        ordem << controles.value(0).toLongLong();
    numera(ordem, 1, db);
}
