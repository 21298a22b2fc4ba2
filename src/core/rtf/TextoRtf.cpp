/*
 * Loads RTF into a throwaway QTextDocument, so tags are searched in the text a reader sees,
 * whatever format changes the markup puts inside them. The string form of the replacement writes
 * the edited document back as RTF.
 */
#include "TextoRtf.h"

#include "EscritorRtf.h"
#include "LeitorRtf.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

bool TextoRtf::ehRtf(const QString& texto) {
    return LeitorRtf::ehRtf(texto);
}

QString TextoRtf::textoSimples(const QString& rtf) {
    QTextDocument doc;
    LeitorRtf::le(rtf, doc);
    QString s;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            s.append(u'\n');
        QString t = b.text();
        t.replace(QChar::LineSeparator, u'\n');
        // Drops image placeholders, so a picture adds no character.
        t.remove(QChar::ObjectReplacementCharacter);
        s.append(t);
    }
    return s;
}

bool TextoRtf::contemMarca(const QString& rtf, const QString& marca) {
    return textoSimples(rtf).contains(marca, Qt::CaseInsensitive);
}

int TextoRtf::substituiMarcas(QTextDocument& doc, const Marcas& marcas) {
    QHash<QString, QString> valores;
    QStringList alternativas;
    for (const auto& [marca, valor] : marcas) {
        // An empty tag would match at every position.
        if (marca.isEmpty())
            continue;
        QString v = valor;
        // \r\n is handled first, so it becomes one separator rather than two; separators keep an
        // inserted value inside one paragraph.
        v.replace(QLatin1StringView("\r\n"), QString(QChar::LineSeparator));
        v.replace(u'\r', QChar::LineSeparator);
        v.replace(u'\n', QChar::LineSeparator);
        valores.insert(marca.toCaseFolded(), v);
        alternativas.append(QRegularExpression::escape(marca));
    }
    if (alternativas.isEmpty())
        return 0;
    const QRegularExpression re(alternativas.join(u'|'), QRegularExpression::CaseInsensitiveOption);

    int n = 0;
    QTextCursor edicao(&doc);
    edicao.beginEditBlock();
    QTextCursor c = doc.find(re, 0);
    while (!c.isNull()) {
        QTextCursor primeiro(&doc);
        // charFormat reports the character before the cursor, so one past the match start gives
        // the format of the tag's first character.
        primeiro.setPosition(c.selectionStart() + 1);
        const QTextCharFormat formato = primeiro.charFormat();
        c.insertText(valores.value(c.selectedText().toCaseFolded()), formato);
        ++n;
        // The search resumes after the inserted value, so the value itself is never scanned.
        c = doc.find(re, c.position());
    }
    edicao.endEditBlock();
    return n;
}

QString TextoRtf::substituiMarcas(const QString& rtf, const Marcas& marcas) {
    QTextDocument doc;
    LeitorRtf::le(rtf, doc);
    substituiMarcas(doc, marcas);
    return EscritorRtf::escreveTexto(doc);
}
