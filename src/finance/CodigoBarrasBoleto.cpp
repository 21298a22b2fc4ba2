/*
 * Assembles the 44-digit barcode from bank, due date, amount and free field, and derives the
 * 47-digit typed line from it using modulo-10 and modulo-11 check digits. monta validates each
 * part and throws Erro. linhaDigitavel and formataLinha instead return empty or unchanged text on
 * bad input.
 */
#include "CodigoBarrasBoleto.h"

#include "Erro.h"

namespace {

const QDate kBaseFator(1997, 10, 7);
constexpr qint64 kValorMaximo = 9999999999; // 99.999.999,99 in cents: ten digits

bool soDigitos(const QString& s) {
    // Only ASCII '0'..'9' pass, so digits of other scripts are refused here.
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<int> CodigoBarrasBoleto::fatorVencimento(const QDate& vencimento) {
    if (!vencimento.isValid())
        return std::nullopt;
    const qint64 dias = kBaseFator.daysTo(vencimento);
    if (dias < 1000)
        return std::nullopt;
    // 1000 days gives 1000, and 9999 days gives 9999. 10000 days gives (9000 % 9000) + 1000 =
    // 1000, starting the cycle again.
    return int((dias - 1000) % 9000 + 1000);
}

int CodigoBarrasBoleto::modulo10(const QString& digitos) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitos.at(i).digitValue() * peso;
        // A product of 14 contributes 1 + 4 = 5.
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // A sum of 27 gives 3, and a sum of 30 gives 0.
    return (10 - soma % 10) % 10;
}

int CodigoBarrasBoleto::somaModulo11(const QString& digitos, int pesoMaximo) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

int CodigoBarrasBoleto::digitoModulo11(const QString& digitos) {
    const int dv = 11 - somaModulo11(digitos) % 11;
    // A rest of 0 or 1 gives 11 or 10, both written as 0.
    return dv > 9 ? 0 : dv;
}

int CodigoBarrasBoleto::digitoGeral(const QString& digitos43) {
    const int dv = 11 - somaModulo11(digitos43) % 11;
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

QString CodigoBarrasBoleto::monta(int banco, const QDate& vencimento, Dinheiro valor, const QString& campoLivre) {
    if (banco <= 0 || banco > 999)
        throw Erro(QStringLiteral("Código de banco inválido para o boleto: %1.").arg(banco));
    const auto fator = fatorVencimento(vencimento);
    if (!fator)
        throw Erro(QStringLiteral("Data de vencimento inválida para o boleto!"));
    if (valor.centavos() <= 0)
        throw Erro(QStringLiteral("O valor do boleto deve ser maior que zero!"));
    if (valor.centavos() > kValorMaximo)
        throw Erro(QStringLiteral("O valor do boleto não pode passar de 99.999.999,99!"));
    if (campoLivre.size() != 25 || !soDigitos(campoLivre))
        throw Erro(QStringLiteral("O campo livre do boleto deve ter 25 dígitos!"));
    // The parts add up as 3 + 1 + 4 + 10 + 25 = 43 digits. The factor always has 4 digits, since
    // fatorVencimento keeps it in 1000..9999.
    const QString semDigito = QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')) + QLatin1Char('9') +
                              QString::number(*fator) +
                              QStringLiteral("%1").arg(valor.centavos(), 10, 10, QLatin1Char('0')) + campoLivre;
    // The general check digit goes in as the fifth digit, after bank and currency, making 44.
    return semDigito.left(4) + QString::number(digitoGeral(semDigito)) + semDigito.mid(4);
}

QString CodigoBarrasBoleto::linhaDigitavel(const QString& codigoBarras) {
    if (codigoBarras.size() != 44 || !soDigitos(codigoBarras))
        return {};
    // The free field starts at index 19, after bank (3), currency (1), check digit (1), factor (4)
    // and amount (10).
    const QString livre = codigoBarras.mid(19, 25);
    // Field 1 is bank and currency plus five free-field digits, 10 digits once its modulo-10 digit
    // is added. Fields 2 and 3 become 11 each. With the general digit and the 14 digits of factor
    // and amount, the total is 10 + 11 + 11 + 1 + 14 = 47.
    const QString campo1 = codigoBarras.left(4) + livre.left(5);
    const QString campo2 = livre.mid(5, 10);
    const QString campo3 = livre.mid(15, 10);
    return campo1 + QString::number(modulo10(campo1)) + campo2 + QString::number(modulo10(campo2)) + campo3 +
           QString::number(modulo10(campo3)) + codigoBarras.mid(4, 1) + codigoBarras.mid(5, 14);
}

QString CodigoBarrasBoleto::formataLinha(const QString& linha) {
    if (linha.size() != 47)
        return linha;
    // The groups are 5.5, 5.6 and 5.6, then the general digit, then the 14 digits of factor and
    // amount, separated by spaces.
    return linha.left(5) + QLatin1Char('.') + linha.mid(5, 5) + QLatin1Char(' ') + linha.mid(10, 5) +
           QLatin1Char('.') + linha.mid(15, 6) + QLatin1Char(' ') + linha.mid(21, 5) + QLatin1Char('.') +
           linha.mid(26, 6) + QLatin1Char(' ') + linha.mid(32, 1) + QLatin1Char(' ') + linha.mid(33);
}
