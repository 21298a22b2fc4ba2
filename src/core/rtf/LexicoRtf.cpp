/*
 * Walks a QStringView once, keeping only the position p_. proximo returns one token per call, and
 * binario lets the reader take \bin data from the same position so that data is never split into
 * tokens. Token views point into the input, which must outlive them.
 */
#include "LexicoRtf.h"

#include <limits>

namespace {

bool letra(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool digito(QChar c) {
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9';
}

int valorHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

LexicoRtf::Token LexicoRtf::proximo() {
    Token t;
    const qsizetype n = f_.size();
    if (p_ >= n)
        return t;

    const QChar c = f_[p_];
    if (c == u'{') {
        ++p_;
        t.tipo = Tipo::AbreGrupo;
        return t;
    }
    if (c == u'}') {
        ++p_;
        t.tipo = Tipo::FechaGrupo;
        return t;
    }
    // A text run stops at the next backslash or brace and keeps line breaks, which the reader
    // drops.
    if (c != u'\\') {
        const qsizetype inicio = p_;
        while (p_ < n && f_[p_] != u'\\' && f_[p_] != u'{' && f_[p_] != u'}')
            ++p_;
        t.tipo = Tipo::Texto;
        t.palavra = f_.mid(inicio, p_ - inicio);
        return t;
    }

    ++p_;
    if (p_ >= n)
        return t; // a lone backslash at the very end
    const QChar d = f_[p_];
    if (letra(d)) {
        const qsizetype inicio = p_;
        while (p_ < n && letra(f_[p_]))
            ++p_;
        t.tipo = Tipo::Palavra;
        t.palavra = f_.mid(inicio, p_ - inicio);
        bool negativo = false;
        // A '-' is a sign only when a digit follows, so \li-360 gives -360 while in "\b-x" the '-'
        // stays text.
        if (p_ + 1 < n && f_[p_] == u'-' && digito(f_[p_ + 1])) {
            negativo = true;
            ++p_;
        }
        if (p_ < n && digito(f_[p_])) {
            // Every digit is consumed, but the value stops growing at the int range.
            qint64 v = 0;
            while (p_ < n && digito(f_[p_])) {
                if (v <= std::numeric_limits<int>::max())
                    v = v * 10 + (f_[p_].unicode() - '0');
                ++p_;
            }
            // e.g. \li99999999999 gives 2147483647, and its negative gives -2147483647.
            if (v > std::numeric_limits<int>::max())
                v = std::numeric_limits<int>::max();
            t.temParametro = true;
            t.parametro = static_cast<int>(negativo ? -v : v);
        }
        // One space after a word is its delimiter and is consumed; any further spaces are text.
        if (p_ < n && f_[p_] == u' ')
            ++p_;
        return t;
    }
    ++p_;
    if (d == u'\'') {
        // \'xx reads at most two hex digits: \'e9 gives 233 and \'9 gives 9; with no digit the
        // apostrophe is returned as a symbol.
        int v = 0;
        int lidos = 0;
        while (lidos < 2 && p_ < n && valorHex(f_[p_]) >= 0) {
            v = v * 16 + valorHex(f_[p_]);
            ++p_;
            ++lidos;
        }
        if (lidos == 0) {
            t.tipo = Tipo::Simbolo;
            t.simbolo = d;
            return t;
        }
        t.tipo = Tipo::Byte;
        t.parametro = v;
        return t;
    }
    t.tipo = Tipo::Simbolo;
    // A backslash before CR is reported as a line-break symbol, the same as one before LF.
    t.simbolo = (d == u'\r') ? QChar(u'\n') : d;
    return t;
}

QStringView LexicoRtf::binario(qint64 n) {
    const qint64 resta = f_.size() - p_;
    // Negative counts take nothing, and counts past the end take the rest.
    const qint64 m = n < 0 ? 0 : (n > resta ? resta : n);
    QStringView v = f_.mid(p_, m);
    p_ += m;
    return v;
}
