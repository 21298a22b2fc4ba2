#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

// Money as a whole number of cents. Values from NUMERIC columns, typed text and SQL literals are
// converted exactly; rounding (half away from zero) is done in this one place.
class Dinheiro {
public:
    constexpr Dinheiro() = default;
    static constexpr Dinheiro deCentavos(qint64 c) { Dinheiro d; d.centavos_ = c; return d; }

    // "1234.56", "-0.5", "1234.5600000000002", "1e-05": the decimal text the database and Qt give.
    static std::optional<Dinheiro> deTexto(const QString& texto);
    // Text typed by the user in the fixed locale: "1.234,56", "-10", "0,5".
    static std::optional<Dinheiro> doDigitado(const QString& texto);
    // A value read from a query: text, integer or floating point (rounded to the cent). Null gives zero.
    static Dinheiro deValor(const QVariant& v);

    qint64 centavos() const { return centavos_; }
    bool zero() const { return centavos_ == 0; }

    // "1234.56": the form bound to NUMERIC parameters and written into SQL texts.
    QString sql() const;
    // "1.234,56" with the given number of decimals (the money format of the settings).
    QString formata(int decimais = 2) const;

    Dinheiro operator+(Dinheiro o) const { return deCentavos(centavos_ + o.centavos_); }
    Dinheiro operator-(Dinheiro o) const { return deCentavos(centavos_ - o.centavos_); }
    Dinheiro operator-() const { return deCentavos(-centavos_); }
    Dinheiro& operator+=(Dinheiro o) { centavos_ += o.centavos_; return *this; }
    Dinheiro& operator-=(Dinheiro o) { centavos_ -= o.centavos_; return *this; }
    Dinheiro operator*(qint64 n) const { return deCentavos(centavos_ * n); }
    // value × numerador / denominador, rounded to the cent (rates, shares of a discount).
    Dinheiro proporcao(qint64 numerador, qint64 denominador) const;
    auto operator<=>(const Dinheiro&) const = default;

private:
    qint64 centavos_ = 0;
};

// Exact decimal text rounded to `casas` decimals, as an integer scaled by 10^casas.
std::optional<qint64> DecimalEscalado(const QString& texto, int casas);
