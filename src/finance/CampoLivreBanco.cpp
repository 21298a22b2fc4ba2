/*
 * Picks a bank's free-field layout by its bank number and supplies the two helpers each layout
 * uses to turn settings and sequences into fixed-width digit strings. Both helpers throw Erro with
 * a message the user reads, so a layout's campoLivre, nossoNumero or agenciaCodigo stops at the
 * first setting that does not fit.
 */
#include "CampoLivreBanco.h"

#include "CampoLivreBancoBrasil.h"
#include "CampoLivreCaixa.h"
#include "CampoLivreSicoob.h"
#include "CampoLivreSicredi.h"
#include "Erro.h"

std::unique_ptr<CampoLivreBanco> CampoLivreBanco::doBanco(int banco) {
    switch (banco) {
    case 1:
        return std::make_unique<CampoLivreBancoBrasil>();
    case 104:
        return std::make_unique<CampoLivreCaixa>();
    case 748:
        return std::make_unique<CampoLivreSicredi>();
    case 756:
        return std::make_unique<CampoLivreSicoob>();
    default:
        return nullptr;
    }
}

// The separators '-', '.' and '/' and spaces are dropped before the length check. Agency "0100.12"
// with tamanho 6 gives "010012", and "12-3" with tamanho 5 gives "00123".
QString CampoLivreBanco::digitos(const QString& valor, int tamanho, const QString& nome) {
    QString d;
    for (const QChar c : valor) {
        if (c.isDigit())
            d += c;
        else if (c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('/') && !c.isSpace())
            throw Erro(QStringLiteral("%1 deve ter só números: \"%2\".").arg(nome, valor));
    }
    if (d.isEmpty())
        throw Erro(QStringLiteral("%1 não foi informado nas configurações do boleto!").arg(nome));
    if (d.size() > tamanho)
        throw Erro(QStringLiteral("%1 deve ter até %2 dígitos: \"%3\".").arg(nome).arg(tamanho).arg(valor));
    return d.rightJustified(tamanho, QLatin1Char('0'));
}

QString CampoLivreBanco::sequencia(qint64 numero, int tamanho) {
    const QString s = QString::number(numero);
    // Zero and negative numbers are refused, as are numbers that are too wide. For example, 123
    // with tamanho 7 gives "0000123".
    if (numero <= 0 || s.size() > tamanho)
        throw Erro(QStringLiteral("O nosso número %1 não cabe nas %2 posições deste banco!").arg(numero).arg(tamanho));
    return s.rightJustified(tamanho, QLatin1Char('0'));
}
