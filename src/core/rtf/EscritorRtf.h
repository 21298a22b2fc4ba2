#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextImageFormat;

// Writes a QTextDocument as RTF that LeitorRtf, LibreOffice Writer and WordPad read back the same:
// text, fonts, sizes, bold, italic, underline, strike-out, super/subscript, caps, colours,
// alignment, indents, spacing, line height, tab stops, tabs, line breaks and PNG pictures.
// The result is 7-bit ASCII: Windows-1252 characters go as \'xx, all others as \uN?.
// Lengths follow LeitorRtf: document pixels at 96 per inch.
class EscritorRtf {
public:
    static QByteArray escreve(const QTextDocument& doc);
    // The same, as text to store in the database.
    static QString escreveTexto(const QTextDocument& doc);

    // Escapes text for an RTF body (no font or colour changes).
    static void escreveTexto(QByteArray& saida, const QString& texto);

private:
    explicit EscritorRtf(const QTextDocument& doc) : doc_(doc) {}
    QByteArray executa();
    void paragrafo(const QTextBlock& bloco);
    void caracteres(const QTextCharFormat& f);
    void imagem(const QTextImageFormat& f);
    int fonte(const QString& familia);
    int cor(QRgb rgb);
    QString familia(const QTextCharFormat& f) const;

    const QTextDocument& doc_;
    QByteArray s_;
    QList<QString> fontes_;
    QHash<QString, int> indiceFonte_;
    QList<QRgb> cores_;
    QHash<QRgb, int> indiceCor_;
};
