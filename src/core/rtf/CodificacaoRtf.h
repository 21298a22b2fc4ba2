#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>

#include <memory>

// Code pages of RTF text: the document's \ansicpg and each font's \fcharset name how the 8-bit
// characters (\'xx) are read. Windows-1252 is built in, since it is what the program and most
// Western word processors write; the others go through Qt's converters when Qt has them.
class CodificacaoRtf {
public:
    // Decodes bytes written in code page `pagina`. An unknown page reads as Windows-1252.
    QString decodifica(const QByteArray& bytes, int pagina);

    // The code page that a font's \fcharset stands for; 0 when the font follows the document's page.
    static int paginaDoConjunto(int conjunto);

    // The Windows-1252 byte for a character, or -1 when the page has no such character.
    static int byteCp1252(char16_t c);

    static QChar caractereCp1252(unsigned char b);

private:
    QStringDecoder* decodificador(int pagina);

    QHash<int, std::shared_ptr<QStringDecoder>> decodificadores_;
};
