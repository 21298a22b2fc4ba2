/*
 * Writes and reads a table.column reference whose two names sit in double quotes. texto quotes
 * each name, le parses one reference at a given position and reports where it stopped, and inteira
 * accepts a text only when one reference covers all of it.
 */
#include "ReferenciaCampo.h"

namespace {

QString entreAspas(const QString& nome) {
    // Each inner quote is doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A name between double quotes starting at `p`; `p` ends after the closing quote.
std::optional<QString> nomeEntreAspas(const QString& t, qsizetype& p) {
    if (p >= t.size() || t[p] != QLatin1Char('"'))
        return std::nullopt;
    QString nome;
    for (qsizetype i = p + 1; i < t.size(); ++i) {
        if (t[i] != QLatin1Char('"')) {
            nome += t[i];
        } else if (i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) {
            // A doubled quote stands for one quote in the name; the second one is skipped.
            nome += QLatin1Char('"');
            ++i;
        } else {
            p = i + 1;
            // An empty name is refused, even though p has already moved past it.
            if (nome.isEmpty())
                return std::nullopt;
            return nome;
        }
    }
    return std::nullopt;
}

} // namespace

QString ReferenciaCampo::texto() const {
    return entreAspas(tabela) + QLatin1Char('.') + entreAspas(coluna);
}

std::optional<ReferenciaCampo> ReferenciaCampo::le(const QString& texto, qsizetype de, qsizetype* fim) {
    qsizetype p = de;
    const auto tabela = nomeEntreAspas(texto, p);
    // The point must follow the table's closing quote directly; no spaces are allowed.
    if (!tabela || p >= texto.size() || texto[p] != QLatin1Char('.'))
        return std::nullopt;
    ++p;
    const auto coluna = nomeEntreAspas(texto, p);
    if (!coluna)
        return std::nullopt;
    if (fim)
        *fim = p;
    return ReferenciaCampo{*tabela, *coluna};
}

std::optional<ReferenciaCampo> ReferenciaCampo::inteira(const QString& texto) {
    qsizetype fim = 0;
    auto r = le(texto, 0, &fim);
    // Example: "A"."B" x parses, but fim is 7 against a size of 9, so it is refused.
    if (!r || fim != texto.size())
        return std::nullopt;
    return r;
}
