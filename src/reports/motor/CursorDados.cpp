/*
 * Gives name-based field access on top of the positional methods each cursor implements.
 */
#include "CursorDados.h"

int CursorDados::indiceCampo(const QString& nome) const {
    const QString n = nome.trimmed();
    // A linear search on the trimmed name, ignoring case. With duplicate names the first position
    // wins.
    for (int i = 0; i < numeroCampos(); ++i)
        if (nomeCampo(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant CursorDados::valor(const QString& nome) const {
    const int i = indiceCampo(nome);
    return i < 0 ? QVariant() : valor(i);
}

QStringList CursorDados::campos() const {
    QStringList r;
    for (int i = 0; i < numeroCampos(); ++i)
        r << nomeCampo(i);
    return r;
}
