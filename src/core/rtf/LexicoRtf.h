#pragma once

#include <QStringView>

// Splits RTF into its tokens: group braces, control words with their parameter, control symbols,
// \'xx bytes and runs of plain characters. Every call moves forward, so a reader over it always ends.
class LexicoRtf {
public:
    enum class Tipo { Fim, AbreGrupo, FechaGrupo, Palavra, Simbolo, Byte, Texto };

    struct Token {
        Tipo tipo = Tipo::Fim;
        QStringView palavra; // Palavra: the name; Texto: the characters
        bool temParametro = false;
        int parametro = 0;   // Palavra; Byte: the value
        QChar simbolo;       // Simbolo
    };

    explicit LexicoRtf(QStringView fonte) : f_(fonte) {}

    Token proximo();

    // The raw data of \binN: the next n characters, fewer when the input ends first.
    QStringView binario(qint64 n);

private:
    QStringView f_;
    qsizetype p_ = 0;
};
