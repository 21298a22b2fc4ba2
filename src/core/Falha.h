#pragma once

#include <QString>

// A check that refused a record: the message the user reads and the field the window puts the cursor in.
struct Falha {
    QString campo;
    QString mensagem;
};

// What a confirm button gets back from an engine's save: the saved row's id, or 0 with the field to
// focus when a check refused it (its message has already been shown).
struct Resultado {
    qint64 id = 0;
    QString campo;
    bool ok() const { return id > 0; }
};
