/*
 * Builds Caixa's SIGCB free field and nosso número. The 17-digit nosso número is "14" plus the
 * 15-digit sequence, and the free field scatters its first two digits between sequence groups.
 */
#include "CampoLivreCaixa.h"

#include "CodigoBarrasBoleto.h"

namespace {

int digito(const QString& d) {
    return CodigoBarrasBoleto::digitoModulo11(d);
}

} // namespace

QString CampoLivreCaixa::campoLivre(const DadosCedente& c, qint64 numero, const QDate&) const {
    const QString codigo = digitos(c.codigo, 6, QStringLiteral("O código do beneficiário"));
    const QString nn = QStringLiteral("14") + sequencia(numero, 15);
    // nn.at(0) is '1' and nn.at(1) is '4', placed after sequence digits 3-5 and 6-8. The digits
    // add up as 6 + 1 + 3 + 1 + 3 + 1 + 9 = 24, and the final check digit makes 25.
    const QString livre = codigo + QString::number(digito(codigo)) + nn.mid(2, 3) + nn.at(0) + nn.mid(5, 3) +
                          nn.at(1) + nn.mid(8, 9);
    return livre + QString::number(digito(livre));
}

QString CampoLivreCaixa::nossoNumero(const DadosCedente&, qint64 numero, const QDate&) const {
    const QString nn = QStringLiteral("14") + sequencia(numero, 15);
    return nn + QLatin1Char('-') + QString::number(digito(nn));
}

QString CampoLivreCaixa::agenciaCodigo(const DadosCedente& c) const {
    const QString codigo = digitos(c.codigo, 6, QStringLiteral("O código do beneficiário"));
    return c.agencia.trimmed() + QStringLiteral(" / ") + codigo + QLatin1Char('-') + QString::number(digito(codigo));
}
