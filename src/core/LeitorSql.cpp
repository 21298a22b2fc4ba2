#include "LeitorSql.h"

namespace {

bool ehNome(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The bracket pairs close with their partner and any other character closes with itself, so q'(a)'
// ends at )' and q'!a!' ends at !'.
QChar fecho(QChar abre) {
    switch (abre.unicode()) {
    case '(':
        return QLatin1Char(')');
    case '[':
        return QLatin1Char(']');
    case '{':
        return QLatin1Char('}');
    case '<':
        return QLatin1Char('>');
    default:
        return abre;
    }
}

} // namespace

LugarSql LeitorSql::ate(qsizetype pos) {
    for (; pos_ < pos; ++pos_) {
        const QChar c = texto_[pos_];
        // d is a null QChar at the end of the text, so a two-character token is never read past
        // the end.
        const QChar d = pos_ + 1 < texto_.size() ? texto_[pos_ + 1] : QChar();
        switch (lugar_) {
        case LugarSql::Codigo:
            if (c == QLatin1Char('\'')) {
                lugar_ = LugarSql::Literal;
            } else if (c == QLatin1Char('"')) {
                lugar_ = LugarSql::NomeEntreAspas;
            } else if (c == QLatin1Char('-') && d == QLatin1Char('-')) {
                lugar_ = LugarSql::ComentarioLinha;
                ++pos_;
            } else if (c == QLatin1Char('/') && d == QLatin1Char('*')) {
                lugar_ = LugarSql::ComentarioBloco;
                ++pos_;
            } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && d == QLatin1Char('\'') &&
                       (pos_ == 0 || !ehNome(texto_[pos_ - 1])) && pos_ + 2 < texto_.size()) {
                lugar_ = LugarSql::LiteralQ;
                fechoQ_ = fecho(texto_[pos_ + 2]);
                // Lands on the delimiter; the loop's own ++pos_ then steps past it.
                pos_ += 2;
            }
            break;
        case LugarSql::Literal:
            // A doubled quote closes and opens again.
            if (c == QLatin1Char('\''))
                lugar_ = LugarSql::Codigo;
            break;
        case LugarSql::NomeEntreAspas:
            if (c == QLatin1Char('"'))
                lugar_ = LugarSql::Codigo;
            break;
        case LugarSql::LiteralQ:
            if (c == fechoQ_ && d == QLatin1Char('\'')) {
                lugar_ = LugarSql::Codigo;
                ++pos_;
            }
            break;
        case LugarSql::ComentarioLinha:
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                lugar_ = LugarSql::Codigo;
            break;
        case LugarSql::ComentarioBloco:
            if (c == QLatin1Char('*') && d == QLatin1Char('/')) {
                lugar_ = LugarSql::Codigo;
                ++pos_;
            }
            break;
        }
    }
    return lugar_;
}
