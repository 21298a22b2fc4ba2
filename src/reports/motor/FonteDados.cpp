#include "FonteDados.h"

#include "Dinheiro.h"
#include "Mascara.h"
#include "TiposRelatorio.h"

#include <QRegularExpression>
#include <cmath>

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
    const QString k = campo.trimmed().toUpper();
    auto it = indices_.find(k);
    if (it == indices_.end())
        it = indices_.insert(k, cursor_->indiceCampo(k));
    return *it;
}

QVariant FonteDados::valor(int i) const {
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
    return i < 0 ? QMetaType() : cursor_->tipoCampo(i);
}

void Acumulador::adiciona(const QVariant& v) {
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
        if (minimo.isNull() || v.toString() < minimo.toString()) minimo = v;
        if (maximo.isNull() || v.toString() > maximo.toString()) maximo = v;
        return;
    }
    ++numericos;
    const double x = d->toDouble();
    if (exata) {
        static const QRegularExpression casas(QStringLiteral("^[-+]?\\d*(\\.\\d{0,4})?$"));
        const auto e = casas.match(*d).hasMatch() ? DecimalEscalado(*d, 4) : std::nullopt;
        if (e && std::fabs(double(somaEscalada) + double(*e)) < 9e18)
            somaEscalada += *e;
        else
            exata = false;
    }
    somaDupla += x;
    if (minimo.isNull() || x < DecimalDe(minimo).value_or(QStringLiteral("0")).toDouble()) minimo = v;
    if (maximo.isNull() || x > DecimalDe(maximo).value_or(QStringLiteral("0")).toDouble()) maximo = v;
}

namespace {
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
