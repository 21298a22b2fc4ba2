/*
 * Serves the field values of one report's data either from its live cursor or from a copy of the
 * last kept row, and gathers totals over rows. guarda copies the cursor's current row; valor reads
 * that copy while usaGuardada_ is set, when there is no cursor, or once the cursor has reached its
 * end, and reads the cursor otherwise. Field names are trimmed and uppercased, then resolved
 * through the cursor once and cached in indices_. Acumulador keeps count, first, last, minimum,
 * maximum and sums, holding decimal sums exactly as integers scaled by 10^4 until a value does not
 * fit, after which resultado uses the double sum.
 */
#include "FonteDados.h"

#include "Mascara.h"
#include "TiposRelatorio.h"

#include <cmath>

// With no cursor or at the end, the previous copy and temLinha_ stay as they were.
void FonteDados::guarda() {
    if (!cursor_ || cursor_->fim())
        return;
    const int n = cursor_->numeroCampos();
    guardada_.resize(n);
    for (int i = 0; i < n; ++i)
        guardada_[i] = cursor_->valor(i);
    temLinha_ = true;
    registro_ = cursor_->numeroRegistro();
}

int FonteDados::numeroCampos() const { return cursor_ ? cursor_->numeroCampos() : 0; }
QString FonteDados::nomeCampo(int i) const { return cursor_ ? cursor_->nomeCampo(i) : QString(); }

int FonteDados::indice(const QString& campo) const {
    if (!cursor_)
        return -1;
    // ' nome ' and 'NOME' share one cache entry; each distinct name reaches the cursor only once.
    const QString k = campo.trimmed().toUpper();
    auto it = indices_.find(k);
    if (it == indices_.end())
        it = indices_.insert(k, cursor_->indiceCampo(k));
    return *it;
}

QVariant FonteDados::valor(int i) const {
    // Reading the kept row, an index beyond it yields an invalid QVariant.
    if (daGuardada())
        return guardada_.value(i);
    return cursor_->valor(i);
}

std::optional<QVariant> FonteDados::valor(const QString& campo) const {
    const int i = indice(campo);
    if (i < 0)
        return std::nullopt;
    return valor(i);
}

QMetaType FonteDados::tipo(const QString& campo) const {
    const int i = indice(campo);
    // The type always comes from the cursor, even while values come from the kept row.
    return i < 0 ? QMetaType() : cursor_->tipoCampo(i);
}

namespace {
// Decimal text ("-1234.5") as an integer scaled by 10^4; false when it has more significant decimals
// or does not fit.
bool escala4(const QString& t, qint64& r) {
    // Example: "-1234.5" accumulates v = 12345 with casas = 1, is multiplied by 10 three more
    // times and returns -12345000. Texts without any digit, such as "-" or ".", give false.
    const QChar* c = t.constData();
    const QChar* fim = c + t.size();
    bool negativo = false;
    if (c < fim && (*c == QLatin1Char('-') || *c == QLatin1Char('+')))
        negativo = *c++ == QLatin1Char('-');
    qint64 v = 0;
    int digitos = 0, casas = -1;
    for (; c < fim; ++c) {
        if (*c == QLatin1Char('.')) {
            if (casas >= 0) return false;
            casas = 0;
            continue;
        }
        const int d = c->unicode() - '0';
        if (d < 0 || d > 9) return false;
        // Decimals beyond the fourth are accepted only as zeros, so "1.23450" scales but "1.23456"
        // gives false.
        if (casas >= 0 && ++casas > 4) {
            if (d != 0) return false;
            continue;
        }
        if (++digitos > 17) return false;
        v = v * 10 + d;
    }
    if (digitos == 0) return false;
    for (int k = std::max(casas, 0); k < 4; ++k)
        v *= 10;
    r = negativo ? -v : v;
    return true;
}
} // namespace

void Acumulador::adiciona(const QVariant& v) {
    // contagem, primeiro and ultimo take every value including NULLs; everything below skips them.
    ++contagem;
    if (!temPrimeiro) {
        primeiro = v;
        temPrimeiro = true;
    }
    ultimo = v;
    if (v.isNull() || !v.isValid())
        return;
    const auto d = DecimalDe(v);
    if (!d) {
        // Values without a decimal reading are ordered by their text, so "9" counts as greater
        // than "10".
        if (minimo.isNull() || v.toString() < minimo.toString()) minimo = v;
        if (maximo.isNull() || v.toString() > maximo.toString()) maximo = v;
        return;
    }
    const double x = d->toDouble();
    // Once one value cannot be scaled or the sum would reach 9e18 in magnitude, exata stays false
    // for good; somaDupla is kept regardless so that fallback is ready.
    if (exata) {
        qint64 e = 0;
        if (escala4(*d, e) && std::fabs(double(somaEscalada) + double(e)) < 9e18)
            somaEscalada += e;
        else
            exata = false;
    }
    somaDupla += x;
    // The first numeric value sets both bounds; minimo and maximo keep the original value, minimoD
    // and maximoD its double for comparing.
    if (numericos == 0 || x < minimoD) { minimo = v; minimoD = x; }
    if (numericos == 0 || x > maximoD) { maximo = v; maximoD = x; }
    ++numericos;
}

namespace {
// Puts the point casas digits from the right, padding with zeros: (123, 4) gives "0.0123" and
// (-12345000, 4) gives "-1234.5000".
QString escaladaParaTexto(qint64 v, int casas) {
    const bool neg = v < 0;
    QString s = QString::number(neg ? -v : v);
    if (s.size() <= casas)
        s = QString(casas - s.size() + 1, QLatin1Char('0')) + s;
    s.insert(s.size() - casas, QLatin1Char('.'));
    return (neg ? QStringLiteral("-") : QString()) + s;
}
} // namespace

QVariant Acumulador::resultado(int tipo) const {
    switch (TipoResultado(tipo)) {
    case TipoResultado::Contagem: return qlonglong(contagem);
    case TipoResultado::Soma:
        // Values 1.1 and 2.25 scale to 11000 and 22500, so the exact sum returns "3.3500";
        // otherwise a double.
        if (exata) return escaladaParaTexto(somaEscalada, 4);
        return somaDupla;
    case TipoResultado::Media:
        if (numericos == 0) return {};
        if (exata) {
            // Rounded half away from zero at 4 decimals.
            const qint64 q = somaEscalada / numericos, r = somaEscalada % numericos;
            const qint64 ajuste = (2 * std::llabs(r) >= numericos) ? (somaEscalada < 0 ? -1 : 1) : 0;
            return escaladaParaTexto(q + ajuste, 4);
        }
        // numericos counts only non-null decimal values, so the average ignores NULLs and texts
        // that Contagem includes.
        return somaDupla / double(numericos);
    case TipoResultado::Primeiro:
    case TipoResultado::PrimeiroTexto: return primeiro;
    case TipoResultado::Ultimo:
    case TipoResultado::UltimoTexto:
    case TipoResultado::Simples: return ultimo;
    case TipoResultado::Maximo: return maximo;
    case TipoResultado::Minimo: return minimo;
    }
    return {};
}
