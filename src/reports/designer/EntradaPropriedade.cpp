/*
 * Builds what the property dialog offers for one stored property: the value read from the store,
 * then a form chosen by the property kind. Numeric kinds become whole numbers, kinds with a known
 * set of values become lists, and all other kinds are free text. List entries come from fixed
 * tables, from the designer's containers, from the columns of a query that is expanded and
 * described, or from other report rows. The helpers in the anonymous namespace do the reading, and
 * campos walks the parent chain to choose whose query's columns to offer.
 */
#include "EntradaPropriedade.h"

#include "ColunasConsulta.h"
#include "DesignerRelatorio.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "ObjetosRelatorio.h"
#include "Sessao.h"

#include <QSet>

namespace {

// Built once, on the first call, and shared by every later call. The keys are property kinds whose
// legal values never depend on the object.
const QHash<int, QStringList>& listas() {
    static const QHash<int, QStringList> l{
        {1, {"taLeftJustify", "taCenter", "taRightJustify"}},
        {7, {"btTitle", "btColumnHeader", "btColumnFooter", "btDetail", "btHeader", "btFooter", "btSummary"}},
        {25, {"pbBeforePrint", "pbAfterPrint"}},
        {34, {"faLeft", "faTop", "faRight", "faBottom"}},
        {40, {"bcCodaBar", "bcCode128A", "bcCode2OF5Industry", "bcCode39", "bcEAN128A", "bcEAN13"}},
        {43, {"poPortrait", "poLandscape"}},
        {46, {"boNone", "boCode", "boType", "boBoth"}},
        {47, {"dkRectangle", "dkLine", "dkTriangle", "dkElipse", "dkArrow"}},
        {48, {"goInColumns", "goInRows"}},
        {54, {"hsAsColumn", "hsHorizontally", "hsVertically", "hsRelatively", "hsCopyWidth", "hsCopyHeight", "hsCopySize"}},
        {64, {"True", "False"}},
    };
    return l;
}

const QStringList kResultados{"riAverage", "riCount", "riFirst", "riFirstText", "riLast", "riLastText", "riMax", "riMin", "riSimple", "riSum"};
const QStringList kInformacoes{"itDate", "itFullDate", "itHour", "itLastPageNumber", "itPageNumber", "itPagePreview", "itRecNo",
                               "itCarbonCopy", "itCopyNo"};
// Property kinds read as whole numbers. Kind 55 is also numeric, but de handles it apart because
// its fallback differs.
const QSet<int> kNumeros{8, 20, 22, 23, 26, 28, 29, 31, 36, 41, 60, 61, 62, 63};

QString valor(qint64 idObjeto, int tipo) {
    return ObjetosRelatorio::texto(
        Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = ?"), {idObjeto, tipo}).toByteArray());
}

// Line endings are made uniform and the text is split into lines before expansion. An empty
// expansion yields no columns without asking the database.
QStringList colunas(const QString& sql) {
    QStringList r;
    try {
        const QStringList expandida =
            ExpandeSQL(QString(sql).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')), true);
        if (expandida.isEmpty())
            return r;
        for (const ColunaConsulta& c : ColunasConsulta::daConsulta(expandida.join(QLatin1Char('\n'))))
            r << c.nome.toUpper();
    } catch (const Erro&) {
        // A query the database refuses has no fields to offer.
    }
    return r;
}

QString sqlPrincipal(qint64 idRelatorio) {
    return Sql::texto(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {idRelatorio}));
}

} // namespace

QStringList EntradaPropriedade::campos(const DesignerRelatorio& designer, qint64 idObjeto) {
    // Up through the parents (each once) to the first sub-detail.
    QSet<qint64> vistos;
    // The walk stops at an id or kind of 0, or at an object already visited. A parent chain that
    // loops back (A under B, B under A) therefore ends after two steps instead of running forever.
    for (DesignerRelatorio::Objeto o = designer.objeto(idObjeto); o.id != 0 && o.tipo != 0 && !vistos.contains(o.id);
         o = designer.objeto(valor(o.id, ObjetosRelatorio::kPropriedadePai))) {
        vistos.insert(o.id);
        // The first kind 4 object on the way up wins, and its kind 35 property holds the query
        // whose columns are offered.
        if (o.tipo == 4)
            return colunas(valor(o.id, 35));
    }
    const QString sql = sqlPrincipal(designer.idRelatorio());
    if (sql.trimmed().isEmpty()) {
        sessao().dialogos->informacao(
            QStringLiteral("A consulta principal ainda não foi criada ou salva! Os campos podem não estar disponíveis!"));
        return {};
    }
    return colunas(sql);
}

EntradaPropriedade EntradaPropriedade::de(const DesignerRelatorio& designer, qint64 idObjeto, int tipo) {
    EntradaPropriedade e;
    e.texto = valor(idObjeto, tipo);
    if (kNumeros.contains(tipo) || tipo == 55) {
        e.forma = Forma::Numero;
        bool ok = false;
        // A value that is not a plain integer falls back: "abc" gives 1 for kind 55 and 0 for any
        // other numeric kind.
        e.numero = e.texto.trimmed().toInt(&ok);
        if (!ok)
            e.numero = tipo == 55 ? 1 : 0;
        return e;
    }
    const DesignerRelatorio::Objeto o = designer.objeto(idObjeto);
    // Kind 39 has a list only for objects of kind 17 or 14. Any other object gets an empty list,
    // which still counts as a list form.
    if (listas().contains(tipo))
        e.itens = listas().value(tipo);
    else if (tipo == 39)
        e.itens = o.tipo == 17 ? kResultados : o.tipo == 14 ? kInformacoes : QStringList{};
    else if (tipo == ObjetosRelatorio::kPropriedadePai) {
        e.itens = designer.conteineresPara(idObjeto);
        // A blank parent means the page, so the page name is shown as the current entry.
        if (e.texto.trimmed().isEmpty())
            e.texto = ObjetosRelatorio::kNomePagina;
    } else if (tipo == 10)
        e.itens = campos(designer, idObjeto);
    else if (tipo == 51)
        e.itens = colunas(sqlPrincipal(designer.idRelatorio()));
    else if (tipo == 53) {
        // The parent, then its other children.
        const QString pai = valor(idObjeto, ObjetosRelatorio::kPropriedadePai).trimmed();
        // Siblings are the report's other non-page objects whose stored parent matches this one's,
        // compared trimmed and without regard to case, taken in print order.
        e.itens << (pai.isEmpty() ? ObjetosRelatorio::kNomePagina : pai);
        QSqlQuery q = Sql::executa(QStringLiteral("select o.nome, p.valor from relobjetos o left join relpropriedades p on "
                                                  "p.idobjeto = o.id and p.idtipo = ? where o.idrelatorio = ? and o.id <> ? "
                                                  "and o.idtipo <> 0 order by o.ordem, o.id"),
                                   {ObjetosRelatorio::kPropriedadePai, designer.idRelatorio(), idObjeto});
        while (q.next())
            if (ObjetosRelatorio::texto(q.value(1).toByteArray()).trimmed().compare(pai, Qt::CaseInsensitive) == 0)
                e.itens << q.value(0).toString();
    } else if (tipo == 56) {
        // Titles of every report in the session's module, sorted.
        QSqlQuery q = Sql::executa(QStringLiteral("select titulo from relatorios where modulo = ? order by titulo"), {sessao().modulo});
        while (q.next())
            e.itens << q.value(0).toString();
    } else {
        e.forma = Forma::Texto;
        return e;
    }
    e.forma = Forma::Lista;
    // The test is case-sensitive. A stored "true" beside the kind 64 list becomes a third entry
    // and is placed first: "true", "True", "False".
    if (!e.texto.isEmpty() && !e.itens.contains(e.texto))
        e.itens.prepend(e.texto);
    return e;
}
