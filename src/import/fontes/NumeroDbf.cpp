#include "NumeroDbf.h"

namespace NumeroDbf {

Resultado le(const QByteArray& campo, int decimais, QString* exato) {
    int i = 0;
    int n = int(campo.size());
    while (i < n && (campo[i] == ' ' || campo[i] == '\0'))
        ++i;
    while (n > i && (campo[n - 1] == ' ' || campo[n - 1] == '\0'))
        --n;
    if (i == n)
        return Vazio;
    bool negativo = false;
    if (campo[i] == '-' || campo[i] == '+') {
        negativo = campo[i] == '-';
        ++i;
    }
    QByteArray inteiro, fracao;
    bool ponto = false;
    for (; i < n; ++i) {
        const char c = campo[i];
        if (c >= '0' && c <= '9')
            (ponto ? fracao : inteiro).append(c);
        else if ((c == '.' || c == ',') && !ponto)
            ponto = true;
        else
            return Invalido;
    }
    // Some writers leave the point alone in a blank field with decimals.
    if (inteiro.isEmpty() && fracao.isEmpty())
        return ponto && !negativo ? Vazio : Invalido;
    while (inteiro.size() > 1 && inteiro.startsWith('0'))
        inteiro.remove(0, 1);
    if (inteiro.isEmpty())
        inteiro = "0";
    if (decimais == 0) {
        // A fraction in a field declared without decimals is kept unless it is only zeros.
        while (fracao.endsWith('0'))
            fracao.chop(1);
    } else {
        while (fracao.size() < decimais)
            fracao.append('0');
    }
    QByteArray r = inteiro;
    if (!fracao.isEmpty())
        r += '.' + fracao;
    const bool zero = inteiro == "0" && fracao.count('0') == fracao.size();
    if (negativo && !zero)
        r.prepend('-');
    *exato = QString::fromLatin1(r);
    return Valido;
}

QString centesimos(qint64 valor, int casas) {
    const bool negativo = valor < 0;
    // The magnitude as unsigned, so that the smallest 64-bit value does not overflow.
    quint64 v = negativo ? quint64(0) - quint64(valor) : quint64(valor);
    QString digitos = QString::number(v).rightJustified(casas + 1, QLatin1Char('0'));
    digitos.insert(digitos.size() - casas, QLatin1Char('.'));
    return negativo ? QLatin1Char('-') + digitos : digitos;
}

} // namespace NumeroDbf
