/*
 * Colours SQL text for a QSyntaxHighlighter. highlightBlock scans each line once, left to right,
 * giving formats to key words, quoted literals, numbers, comments and angle-bracket placeholders.
 * A block comment or literal still open at the end of a line is stored as the block state, so the
 * next line starts inside it. The static formato functions return the same formats the scanner
 * applies.
 */
#include "RealceSql.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Block states: inside a /* comment */ or a quoted literal that goes on to the next line.
enum Estado { Normal = 0, EmComentario = 1, EmTexto = 2 };

const QSet<QString>& palavras() {
    // Built once on first use; entries are upper case, so lookups upper-case the word first.
    static const QSet<QString> p = [] {
        QSet<QString> s;
        for (const char* w : {"ALL", "AND", "AS", "ASC", "BETWEEN", "BY", "CASE", "CAST", "COALESCE", "COUNT", "CROSS", "DELETE",
                              "DESC", "DISTINCT", "ELSE", "END", "EXISTS", "EXTRACT", "FIRST", "FROM", "FULL", "GROUP", "HAVING",
                              "IIF", "IN", "INNER", "INSERT", "INTO", "IS", "JOIN", "LEFT", "LIKE", "MAX", "MIN", "NOT", "NULL",
                              "ON", "OR", "ORDER", "OUTER", "RIGHT", "ROWS", "SELECT", "SET", "SKIP", "SOME", "STARTING", "SUM",
                              "THEN", "UNION", "UPDATE", "UPPER", "LOWER", "VALUES", "WHEN", "WHERE", "WITH", "CONTAINING"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return p;
}

QTextCharFormat formato(const QColor& cor, bool negrito = false, bool italico = false) {
    QTextCharFormat f;
    f.setForeground(cor);
    if (negrito)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italico);
    return f;
}

} // namespace

RealceSql::RealceSql(QTextDocument* documento) : QSyntaxHighlighter(documento) {}

QTextCharFormat RealceSql::formatoPalavra() { return formato(QColor(0, 0, 128), true); }
QTextCharFormat RealceSql::formatoTexto() { return formato(QColor(0, 128, 0)); }
QTextCharFormat RealceSql::formatoNumero() { return formato(QColor(128, 0, 128)); }
QTextCharFormat RealceSql::formatoComentario() { return formato(QColor(128, 128, 128), false, true); }
QTextCharFormat RealceSql::formatoMarcador() { return formato(QColor(160, 80, 0), true); }

void RealceSql::highlightBlock(const QString& texto) {
    int i = 0;
    const int n = int(texto.size());
    // The first block reports -1, which is treated as Normal.
    int estado = previousBlockState() < 0 ? Normal : previousBlockState();
    auto fim = [&](const QString& marca, int de) {
        const int f = int(texto.indexOf(marca, de));
        return f < 0 ? -1 : f + int(marca.size());
    };
    while (i < n) {
        if (estado == EmComentario) {
            const int f = fim(QStringLiteral("*/"), i);
            // With no closing mark, the rest of the line is comment and EmComentario carries into
            // the next block.
            setFormat(i, (f < 0 ? n : f) - i, formatoComentario());
            if (f < 0)
                break;
            i = f;
            estado = Normal;
            continue;
        }
        if (estado == EmTexto) {
            int f = i;
            // A doubled quote is an escaped quote: in 'it''s' the scan jumps two at the pair and
            // stops at the lone closing quote.
            while (f < n && !(texto[f] == QLatin1Char('\'') && (f + 1 >= n || texto[f + 1] != QLatin1Char('\''))))
                f += texto[f] == QLatin1Char('\'') ? 2 : 1;
            // Includes the closing quote; if the line ends first, f equals n, the whole remainder
            // is literal and the state stays EmTexto.
            setFormat(i, std::min(f + 1, n) - i, formatoTexto());
            if (f >= n)
                break;
            i = f + 1;
            estado = Normal;
            continue;
        }
        const QChar c = texto[i];
        // A line comment takes the rest of the line and leaves the state Normal.
        if (texto.mid(i, 2) == QLatin1String("--")) {
            setFormat(i, n - i, formatoComentario());
            break;
        }
        if (texto.mid(i, 2) == QLatin1String("/*")) {
            estado = EmComentario;
            setFormat(i, 2, formatoComentario());
            i += 2;
        } else if (c == QLatin1Char('\'')) {
            estado = EmTexto;
            setFormat(i, 1, formatoTexto());
            ++i;
        } else if (c == QLatin1Char('<')) {
            const int f = int(texto.indexOf(QLatin1Char('>'), i));
            static const QRegularExpression marcador(QStringLiteral("^<[A-Z\\[][^<>]*>"));
            // The text only counts as a placeholder, e.g. <N1>, if '<' is followed by an
            // upper-case letter or '[' and no other angle bracket comes before '>'. Otherwise the
            // '<' is skipped as an operator.
            if (f > i && marcador.match(texto.mid(i, f - i + 1)).hasMatch()) {
                setFormat(i, f - i + 1, formatoMarcador());
                i = f + 1;
            } else {
                ++i;
            }
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int f = i;
            // Words may go on with digits, '_' and '$', so such a word is read whole and only
            // matches if all of it is a key word.
            while (f < n && (texto[f].isLetterOrNumber() || texto[f] == QLatin1Char('_') || texto[f] == QLatin1Char('$')))
                ++f;
            if (palavras().contains(texto.mid(i, f - i).toUpper()))
                setFormat(i, f - i, formatoPalavra());
            i = f;
        } else if (c.isDigit()) {
            int f = i;
            // Dots are taken into the number, so 12.50 gets a single format.
            while (f < n && (texto[f].isDigit() || texto[f] == QLatin1Char('.')))
                ++f;
            setFormat(i, f - i, formatoNumero());
            i = f;
        } else {
            ++i;
        }
    }
    // Stored for the next block; QSyntaxHighlighter re-highlights the following block when this
    // value changes.
    setCurrentBlockState(estado);
}
