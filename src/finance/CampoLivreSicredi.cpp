/*
 * Builds Sicredi's nosso número and free field. nossoNumeroDigitos gives the nine digits (year,
 * generation byte, five-digit sequence and check digit) that nossoNumero formats and campoLivre
 * embeds. Each method validates the agency through cooperativaPosto, so a bad agency setting
 * throws before any digit is built.
 */
#include "CampoLivreSicredi.h"

#include "CodigoBarrasBoleto.h"
#include "Erro.h"

QString CampoLivreSicredi::cooperativaPosto(const DadosCedente& c) {
    const QString d = digitos(c.agencia, 6, QStringLiteral("A agência"));
    int n = 0;
    // digitos only caps the length at 6. Counting again also refuses fewer than 6 digits, such as
    // "100.12", which digitos would pad.
    for (const QChar ch : c.agencia)
        n += ch.isDigit() ? 1 : 0;
    if (n != 6)
        throw Erro(QStringLiteral("A agência do Sicredi deve ter a cooperativa e o posto (por exemplo 0100.12): \"%1\".")
                       .arg(c.agencia));
    return d;
}

QString CampoLivreSicredi::nossoNumeroDigitos(const DadosCedente& c, qint64 numero, const QDate& emissao) {
    if (numero <= 0 || !emissao.isValid())
        throw Erro(QStringLiteral("O nosso número %1 não cabe nas posições deste banco!").arg(numero));
    // For an issue in 2024 with numero 123456, the result is "24" + byte 2 + 1 = 3 + "23456",
    // giving "24323456". numero 99999 keeps byte 2, and the byte cycles through 2..9 every 800000.
    const QString nn = QStringLiteral("%1").arg(emissao.year() % 100, 2, 10, QLatin1Char('0')) +
                       QString::number(2 + (numero / 100000) % 8) +
                       QString::number(numero % 100000).rightJustified(5, QLatin1Char('0'));
    // The check digit also covers cooperative, post and beneficiary code, so the same sequence
    // gives a different digit for each issuer.
    const QString base = cooperativaPosto(c) + digitos(c.codigo, 5, QStringLiteral("O código do beneficiário")) + nn;
    return nn + QString::number(CodigoBarrasBoleto::digitoModulo11(base));
}

QString CampoLivreSicredi::campoLivre(const DadosCedente& c, qint64 numero, const QDate& emissao) const {
    // The parts add up as 2 + 9 + 6 + 5 + 2 = 24 digits, and the free field's own check digit
    // makes 25.
    const QString livre = QStringLiteral("11") + nossoNumeroDigitos(c, numero, emissao) + cooperativaPosto(c) +
                          digitos(c.codigo, 5, QStringLiteral("O código do beneficiário")) + QStringLiteral("10");
    return livre + QString::number(CodigoBarrasBoleto::digitoModulo11(livre));
}

QString CampoLivreSicredi::nossoNumero(const DadosCedente& c, qint64 numero, const QDate& emissao) const {
    const QString nn = nossoNumeroDigitos(c, numero, emissao);
    // The nine digits are printed as year/byte+sequence-digit, for example "24/323456-7".
    return nn.left(2) + QLatin1Char('/') + nn.mid(2, 6) + QLatin1Char('-') + nn.right(1);
}

QString CampoLivreSicredi::agenciaCodigo(const DadosCedente& c) const {
    const QString cp = cooperativaPosto(c);
    return cp.left(4) + QLatin1Char('.') + cp.right(2) + QLatin1Char('.') +
           digitos(c.codigo, 5, QStringLiteral("O código do beneficiário"));
}
