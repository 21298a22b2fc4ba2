/*
 * Reads a statement template into pieces that hold "?" parameters, and fills those parameters from
 * row values. fimDeTrecho recognises quoted text, quoted names and comments. Every scan steps over
 * those stretches: cutting at COMMIT;, finding placeholders and writing literals. The constructor
 * cuts the template with corta and turns each piece into sql plus parameters with lePeca. valores
 * then gives a piece's values for one row, and textoSeguro writes them back in as literals.
 */
#include "PreenchimentoModelo.h"

#include "ValorParametro.h"

namespace {

bool letra(QChar c) {
    // Letters, digits, '_' and '$' count as part of a name, so in "XCOMMIT;" the COMMIT; is not a
    // marker.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Where the quoted text, comment or name that starts at `i` ends (one past its last character).
qsizetype fimDeTrecho(const QString& t, qsizetype i) {
    const qsizetype n = t.size();
    const QChar c = t[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (t[j] == c) {
                // A doubled quote is an escaped quote and stays inside, e.g. 'it''s' ends only at
                // its last quote. An unclosed quote runs to the end of the text.
                if (j + 1 < n && t[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && t[i + 1] == u'-') {
        const qsizetype j = t.indexOf(QLatin1Char('\n'), i);
        // A line comment ends before its newline, so the newline is copied as ordinary text.
        return j < 0 ? n : j;
    }
    if (c == u'/' && i + 1 < n && t[i + 1] == u'*') {
        const qsizetype j = t.indexOf(QLatin1String("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    // Returning i itself means no quoted text or comment starts here.
    return i;
}

bool ehMarcaCommit(const QString& t, qsizetype i) {
    static const QString marca = QStringLiteral("COMMIT;");
    return t.mid(i, marca.size()).compare(marca, Qt::CaseInsensitive) == 0 && (i == 0 || !letra(t[i - 1]));
}

} // namespace

QStringList PreenchimentoModelo::corta(const QString& modelo) {
    QStringList pecas;
    QString atual;
    const qsizetype n = modelo.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype fim = fimDeTrecho(modelo, i);
        if (fim > i) {
            atual += modelo.mid(i, fim - i);
            i = fim;
            continue;
        }
        if (ehMarcaCommit(modelo, i)) {
            pecas << atual;
            atual.clear();
            // 7 is the length of "COMMIT;"; a single CR, LF or CRLF right after it is dropped
            // along with it.
            i += 7;
            if (i < n && modelo[i] == u'\r')
                ++i;
            if (i < n && modelo[i] == u'\n')
                ++i;
            continue;
        }
        atual += modelo[i++];
    }
    pecas << atual;
    QStringList r;
    // Pieces that are only whitespace are dropped, e.g. a template ending in "COMMIT;\n" gives no
    // empty last piece.
    for (const QString& p : std::as_const(pecas))
        if (!p.trimmed().isEmpty())
            r << p;
    return r;
}

PreenchimentoModelo::PreenchimentoModelo(const QString& modelo, const QVector<ColunaOrigem>& colunas)
    : colunas_(colunas) {
    for (const QString& texto : corta(modelo))
        pecas_ << lePeca(texto);
}

int PreenchimentoModelo::procura(const QString& nome) const {
    // An empty name, as in "<>", matches no column.
    if (nome.isEmpty())
        return -1;
    // Linear search, case-insensitive; the first match in colunas_ order wins.
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

PreenchimentoModelo::Peca PreenchimentoModelo::lePeca(const QString& t) const {
    Peca p;
    p.modelo = t;
    // Splits a text at its placeholders; `achou` tells whether any was found.
    const auto partes = [this](const QString& s, bool& achou) {
        QList<Parte> r;
        QString literal;
        qsizetype i = 0;
        achou = false;
        while (i < s.size()) {
            if (s[i] == u'<') {
                const qsizetype j = s.indexOf(QLatin1Char('>'), i + 1);
                // With no closing '>' or no such column, the '<' stays literal text and the scan
                // moves on by one character.
                const int c = j > i ? procura(s.mid(i + 1, j - i - 1)) : -1;
                if (c >= 0) {
                    if (!literal.isEmpty())
                        r << Parte{literal, -1};
                    literal.clear();
                    r << Parte{{}, c};
                    achou = true;
                    i = j + 1;
                    continue;
                }
            }
            literal += s[i++];
        }
        if (!literal.isEmpty())
            r << Parte{literal, -1};
        return r;
    };
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = t[i];
        const qsizetype fim = fimDeTrecho(t, i);
        // A closed single-quoted literal has its '' unescaped and is searched for placeholders.
        // '<NOME>' becomes one "?" bound straight to the column. 'Sr. <NOME>' becomes one "?"
        // whose parts are "Sr. " and the column. A literal without placeholders is copied
        // unchanged.
        if (fim > i && c == u'\'' && fim - i >= 2 && t[fim - 1] == u'\'') {
            const QString conteudo = t.mid(i + 1, fim - i - 2).replace(QLatin1String("''"), QLatin1String("'"));
            bool achou = false;
            const QList<Parte> ps = partes(conteudo, achou);
            if (!achou) {
                p.sql += t.mid(i, fim - i);
            } else if (ps.size() == 1) {
                p.sql += QLatin1Char('?');
                p.parametros << Parametro{ps[0].coluna, {}};
            } else {
                p.sql += QLatin1Char('?');
                p.parametros << Parametro{-1, ps};
            }
            i = fim;
            continue;
        }
        // Quoted names, comments and an unclosed quote are copied as written, so placeholders
        // inside them stay text.
        if (fim > i) {
            p.sql += t.mid(i, fim - i);
            i = fim;
            continue;
        }
        if (c == u'<') {
            const qsizetype j = t.indexOf(QLatin1Char('>'), i + 1);
            const int col = j > i ? procura(t.mid(i + 1, j - i - 1)) : -1;
            if (col >= 0) {
                p.sql += QLatin1Char('?');
                p.parametros << Parametro{col, {}};
                i = j + 1;
                continue;
            }
        }
        p.sql += c;
        ++i;
    }
    return p;
}

QVariant PreenchimentoModelo::valor(const Parametro& p, const QVariantList& valores) const {
    // A direct parameter gives the column's value untouched; value() gives an invalid variant when
    // the row is short.
    if (p.coluna >= 0)
        return valores.value(p.coluna);
    QString texto;
    // A composed literal joins its text parts with each column value rendered by
    // ValorParametro::texto for that column.
    for (const Parte& parte : p.partes)
        texto += parte.coluna >= 0 ? ValorParametro::texto(valores.value(parte.coluna), colunas_.value(parte.coluna))
                                   : parte.texto;
    return texto;
}

QVariantList PreenchimentoModelo::valores(const Peca& peca, const QVariantList& valores) const {
    QVariantList r;
    r.reserve(peca.parametros.size());
    for (const Parametro& p : peca.parametros)
        r << valor(p, valores);
    return r;
}

ColunaOrigem PreenchimentoModelo::coluna(const Parametro& p) const {
    if (p.coluna >= 0)
        return colunas_.value(p.coluna);
    return ColunaOrigem{};
}

QString PreenchimentoModelo::textoSeguro(const Peca& peca, const QVariantList& convertidos) {
    QString r;
    int k = 0;
    const QString& s = peca.sql;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype fim = fimDeTrecho(s, i);
        if (fim > i) {
            r += s.mid(i, fim - i);
            i = fim;
            continue;
        }
        // Each "?" outside quotes and comments takes the next converted value in order; once the
        // values run out, any remaining "?" is left as written.
        if (s[i] == u'?' && k < convertidos.size()) {
            r += ValorParametro::literal(convertidos[k++]);
            ++i;
            continue;
        }
        r += s[i++];
    }
    return r;
}
