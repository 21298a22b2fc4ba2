/*
 * Writes and checks the filter conditions of the query builder as text of the form reference,
 * operator, element. monta builds a new condition from the chosen field, operator and element, and
 * picks the quoting from the column type that the database describes. escrita checks a stored
 * condition before it goes into the query, and turns the period placeholder into the BETWEEN
 * range. Both functions read the field reference with ReferenciaCampo and use the same list of
 * placeholders from marcadores.
 */
#include "CondicaoFiltro.h"

#include "CatalogoConsulta.h"
#include "ConstrutorConsulta.h"

#include <QRegularExpression>

const QString CondicaoFiltro::kPeriodo = QStringLiteral("<DATA INICIAL - DATA FINAL>");

namespace {

const QString kEntre = QStringLiteral("BETWEEN <DATA INICIAL> AND <DATA FINAL>");

bool numero(const QString& t) {
    // An optional sign, then digits with an optional fractional part, or a point followed by
    // digits. "12", "-3." and ".5" match; "1e3", "1,5" and "" do not.
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return re.match(t).hasMatch();
}

QString literal(const QString& t) {
    // Doubles each single quote inside the text, then wraps the whole in quotes: O'Brien becomes
    // 'O''Brien'.
    return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

QStringList CondicaoFiltro::marcadores() {
    return {QStringLiteral("<?>"), QStringLiteral("<IDREF>"), QStringLiteral("<DATA>"), kPeriodo};
}

std::optional<QString> CondicaoFiltro::monta(const ReferenciaCampo& campo, const ColunaConsulta& coluna,
                                             const QString& operador, const QString& elemento,
                                             const QStringList& campos) {
    const QString inicio = campo.texto() + QLatin1Char(' ');
    if (elemento == kPeriodo)
        return inicio + kEntre;
    const QString op = operador.trimmed() + QLatin1Char(' ');
    if (elemento == QLatin1String("<DATA>") || (campos.contains(elemento) && ReferenciaCampo::inteira(elemento)))
        return inicio + op + elemento;
    const bool marcador = marcadores().contains(elemento);
    if (coluna.texto())
        return inicio + op + (marcador ? QLatin1Char('\'') + elemento + QLatin1Char('\'') : literal(elemento)) +
               QLatin1Char(' ');
    if (marcador)
        return inicio + op + elemento;
    if (coluna.dataHora())
        return inicio + op + literal(elemento) + QLatin1Char(' ');
    const QString n = elemento.trimmed();
    // Any other column takes only a number, trimmed; other text refuses the condition.
    if (!numero(n))
        return std::nullopt;
    return inicio + op + n;
}

std::optional<QString> CondicaoFiltro::escrita(const QString& condicao, CatalogoConsulta& catalogo) {
    qsizetype p = 0;
    const auto campo = ReferenciaCampo::le(condicao, 0, &p);
    // The reference must be one the catalogue holds and must be followed by exactly one blank;
    // inicio keeps that blank.
    if (!campo || !catalogo.existe(*campo) || p >= condicao.size() || condicao[p] != QLatin1Char(' '))
        return std::nullopt;
    const QString inicio = condicao.left(p + 1);
    const QString resto = condicao.mid(p + 1);
    if (resto == kEntre)
        return condicao;
    const qsizetype branco = resto.indexOf(QLatin1Char(' '));
    // The operator runs up to the next blank and must be one of the filter operators.
    if (branco < 0 || !ConstrutorConsulta::operadoresFiltro().contains(resto.left(branco)))
        return std::nullopt;
    const QString elemento = resto.mid(branco + 1);
    if (elemento == kPeriodo)
        return inicio + kEntre;
    static const QRegularExpression constante(QStringLiteral("^'([^']|'')*' ?$"));
    // A quoted constant, with an optional trailing blank, a number or a bare placeholder is kept
    // as stored. A quoted placeholder such as '<?>' also passes as a constant.
    if (constante.match(elemento).hasMatch() || numero(elemento) || marcadores().contains(elemento))
        return condicao;
    const auto outro = ReferenciaCampo::inteira(elemento);
    // Any other element must be a reference that the catalogue holds, such as a field compared
    // with another field.
    if (outro && catalogo.existe(*outro))
        return condicao;
    return std::nullopt;
}
