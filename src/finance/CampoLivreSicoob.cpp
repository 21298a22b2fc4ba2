/*
 * Builds Sicoob's free field and nosso número from the cooperative (the agency without its check
 * digit), the client code and a 7-digit sequence. Both share the check digit that digito computes
 * over cooperative, code and sequence.
 */
#include "CampoLivreSicoob.h"

namespace {

QString semDigito(const QString& s) {
    const qsizetype traco = s.lastIndexOf(QLatin1Char('-'));
    return traco < 0 ? s : s.left(traco);
}

} // namespace

int CampoLivreSicoob::digito(const DadosCedente& c, const QString& seq) {
    static constexpr int kPesos[] = {3, 1, 9, 7};
    // The client code is padded to 10 digits here but to 7 in the free field, so the weights run
    // over 4 + 10 + 7 = 21 digits. Index 0 gets weight 3, index 3 gets 7, and index 4 gets 3
    // again.
    const QString base = digitos(semDigito(c.agencia), 4, QStringLiteral("A cooperativa")) +
                         digitos(c.codigo, 10, QStringLiteral("O código do beneficiário")) + seq;
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i)
        soma += base.at(i).digitValue() * kPesos[i % 4];
    const int resto = soma % 11;
    // A rest of 0 or 1 gives 0, and a rest of 5 gives 6.
    return resto <= 1 ? 0 : 11 - resto;
}

QString CampoLivreSicoob::campoLivre(const DadosCedente& c, qint64 numero, const QDate&) const {
    const QString seq = sequencia(numero, 7);
    // The parts add up as 1 + 4 + 2 + 7 + 7 + 1 + 3 = 25 digits.
    return digitos(c.carteira, 1, QStringLiteral("A carteira")) +
           digitos(semDigito(c.agencia), 4, QStringLiteral("A cooperativa")) + QStringLiteral("01") +
           digitos(c.codigo, 7, QStringLiteral("O código do beneficiário")) + seq +
           QString::number(digito(c, seq)) + QStringLiteral("001");
}

QString CampoLivreSicoob::nossoNumero(const DadosCedente& c, qint64 numero, const QDate&) const {
    const QString seq = sequencia(numero, 7);
    return seq + QLatin1Char('-') + QString::number(digito(c, seq));
}

QString CampoLivreSicoob::agenciaCodigo(const DadosCedente& c) const {
    return c.agencia.trimmed() + QStringLiteral(" / ") + c.codigo.trimmed();
}
