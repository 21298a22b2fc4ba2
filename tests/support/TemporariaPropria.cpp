/*
 * Points TMPDIR at the given folder, or at a fresh temporary one, and on destruction restores the
 * earlier value or removes it when it was empty.
 */
#include "TemporariaPropria.h"

#include <QFile>

TemporariaPropria::TemporariaPropria(const QString& pasta)
    : pasta_(pasta.isEmpty() ? dir_.path() : pasta), anterior_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(pasta_));
}

TemporariaPropria::~TemporariaPropria() {
    if (anterior_.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", anterior_);
}
