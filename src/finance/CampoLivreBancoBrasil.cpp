/*
 * Builds Banco do Brasil's free field and nosso número from the convênio, whose digit count (4, 6
 * or 7) chooses the sequence width and whether agency and account enter the field. base joins
 * convênio and sequence. A 17-digit base marks the 7-digit convênio layout, where the field is
 * zero-filled in front and the nosso número carries no check digit.
 */
#include "CampoLivreBancoBrasil.h"

#include "CodigoBarrasBoleto.h"
#include "Erro.h"

namespace {

// The number before its check digit ("1234-5" gives "1234").
QString semDigito(const QString& s) {
    const qsizetype traco = s.lastIndexOf(QLatin1Char('-'));
    return traco < 0 ? s : s.left(traco);
}

// A 7-digit convênio gets a 10-digit sequence (17 in all), and a 6-digit one gets 5 (11 in all).
// Any other count, here 4, gets 7 (11 in all).
int digitosSequencia(int tamanhoConvenio) {
    return tamanhoConvenio == 7 ? 10 : tamanhoConvenio == 6 ? 5 : 7;
}

} // namespace

QString CampoLivreBancoBrasil::convenio(const DadosCedente& c) {
    QString cv;
    for (const QChar ch : c.codigo)
        if (ch.isDigit())
            cv += ch;
    // This call is made only for its checks: no digits, stray characters, or more than 7 digits.
    // Its padded result is discarded, so cv keeps the true digit count.
    digitos(c.codigo, 7, QStringLiteral("O convênio"));
    if (cv.size() != 4 && cv.size() != 6 && cv.size() != 7)
        throw Erro(QStringLiteral("O convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos: \"%1\".").arg(c.codigo));
    return cv;
}

QString CampoLivreBancoBrasil::base(const DadosCedente& c, qint64 numero) {
    const QString cv = convenio(c);
    return cv + sequencia(numero, digitosSequencia(int(cv.size())));
}

QString CampoLivreBancoBrasil::campoLivre(const DadosCedente& c, qint64 numero, const QDate&) const {
    const QString carteira = digitos(c.carteira, 2, QStringLiteral("A carteira"));
    const QString b = base(c, numero);
    if (b.size() == 17)
        return QStringLiteral("000000") + b + carteira;
    // In this branch b has 11 digits, so 11 + 4 + 8 + 2 = 25.
    return b + digitos(semDigito(c.agencia), 4, QStringLiteral("A agência")) +
           digitos(semDigito(c.conta), 8, QStringLiteral("A conta")) + carteira;
}

QString CampoLivreBancoBrasil::nossoNumero(const DadosCedente& c, qint64 numero, const QDate&) const {
    const QString b = base(c, numero);
    if (b.size() == 17)
        return b;
    // Modulo 11 with weights 9 down to 2 from the right; the rest itself is the digit, 10 written "X".
    int soma = 0;
    int peso = 9;
    for (qsizetype i = b.size() - 1; i >= 0; --i) {
        soma += b.at(i).digitValue() * peso;
        // The weights run 9, 8, … 2 from the rightmost digit, then start again at 9.
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    return b + QLatin1Char('-') + (resto == 10 ? QStringLiteral("X") : QString::number(resto));
}

QString CampoLivreBancoBrasil::agenciaCodigo(const DadosCedente& c) const {
    return c.agencia.trimmed() + QStringLiteral(" / ") + c.conta.trimmed();
}
