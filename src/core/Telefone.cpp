#include "Telefone.h"

#include "Funcoes.h"

QString FormataTelefone(const QString& texto) {
    const QString d = SoNumeros(texto);
    const auto final = [&](int inicio) {
        // The last group always has four digits; the one before it takes the rest.
        const int resto = d.size() - inicio;
        return d.mid(inicio, resto - 4) + QLatin1Char(' ') + d.right(4);
    };
    switch (d.size()) {
    case 8:
    case 9:
        return final(0);
    case 10:
    case 11:
        return QLatin1Char('(') + d.left(2) + QStringLiteral(") ") + final(2);
    case 13:
    case 14:
        return d.left(3) + QStringLiteral(" (") + d.mid(3, 2) + QStringLiteral(") ") + final(5);
    default:
        return d;
    }
}
