/*
 * Turns the text typed into date, money and plate fields into the value to store and a message for
 * the user, returned together as a ValorDigitado. A null variant of the field's type means nothing
 * is stored. Dates and numbers go through the shared converters, so the forms these fields accept
 * match the rest of the program.
 */
#include "CamposEntrada.h"

#include "Dinheiro.h"
#include "Funcoes.h"
#include "Sessao.h"

#include <QRegularExpression>

ValorDigitado TRequisicaoDATASetText(const QString& texto, const QString& nomeCampo) {
    const auto dt = ConverteDataHora(texto);
    if (!dt)
        return {QVariant(QMetaType(QMetaType::QDateTime)), {}};
    ValorDigitado r{*dt, {}};
    const QDate hoje = sessao().relogio.hoje();
    // The upper limit follows the session clock's today, so it moves forward as time passes; the
    // date stays in r either way and is only questioned.
    if (dt->date() < QDate(1900, 1, 1) || dt->date() > hoje.addYears(3))
        r.mensagem = QStringLiteral("Valor improvável para o campo \"") + nomeCampo + QStringLiteral("\"!");
    return r;
}

ValorDigitado MoneySetText(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return {QVariant(QMetaType(QMetaType::QString)), {}};
    // Quantities may carry more decimals than money: keep up to four.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto n = t.count(QLatin1Char('.')) <= 1 ? DecimalEscalado(t, 4) : std::nullopt;
    // DecimalEscalado also reads exponents, so an "e" is refused here to keep typed input to plain
    // numbers.
    if (!n || t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return {QVariant(QMetaType(QMetaType::QString)),
                QStringLiteral("\"") + texto.trimmed() + QStringLiteral("\" não é um valor numérico válido!")};
    const qint64 a = *n < 0 ? -*n : *n;
    // Example: "1.234,5" becomes "1234.5", scaled to 12345000; its fraction "5000" is chopped to
    // "50", giving "1234.50". At least two decimals always remain.
    QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
    while (frac.size() > 2 && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    return {QString((*n < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10000) + QLatin1Char('.') + frac), {}};
}

ValorDigitado PlacaSetText(const QString& texto) {
    static const QRegularExpression antiga(QStringLiteral("^[A-Z]{3} ?\\d{4}$"));
    // The Mercosul plate also in the register's form "LLL AAAA", with the blank.
    static const QRegularExpression mercosul(QStringLiteral("^[A-Z]{3} ?\\d[A-Z]\\d{2}$"));
    const QString t = texto.trimmed().toUpper();
    // An empty plate is accepted and stored as empty text, not as null.
    if (t.isEmpty() || antiga.match(t).hasMatch() || mercosul.match(t).hasMatch())
        return {t, {}};
    return {QVariant(QMetaType(QMetaType::QString)),
            QStringLiteral("O campo \"placa\" deve conter um valor no formato \"ABC 1234\"!")};
}
