#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QTextDocument;

// Small services over rich text for the report header, text templates and their callers.
class TextoRtf {
public:
    using Marcas = QList<QPair<QString, QString>>; // tag (as "<NomeInstituicao>") and its value

    static bool ehRtf(const QString& texto);

    // The text a reader sees, paragraphs and line breaks as "\n"; plain text passes as it is.
    static QString textoSimples(const QString& rtf);

    // Whether the visible text holds the tag (without regard to case), even when the markup
    // splits it with format changes.
    static bool contemMarca(const QString& rtf, const QString& marca);

    // Replaces every tag (matched without regard to case) by its value, which takes the format
    // of the tag's first character. Values are not searched again, so a value holding a tag
    // stays as it is. A line break in a value becomes a line break inside the paragraph.
    // Returns how many tags were replaced.
    static int substituiMarcas(QTextDocument& doc, const Marcas& marcas);

    // The same over RTF (or plain text), giving RTF.
    static QString substituiMarcas(const QString& rtf, const Marcas& marcas);
};
