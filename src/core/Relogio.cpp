/*
 * The current moment: the fixed one once a test has set it, otherwise the system clock.
 */
#include "Relogio.h"

QDateTime Relogio::agora() const {
    return fixo_ ? *fixo_ : QDateTime::currentDateTime();
}
