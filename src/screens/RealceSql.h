#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours of stored SQL: key words, literals, numbers, comments and the system's placeholders (<...>).
class RealceSql : public QSyntaxHighlighter {
public:
    explicit RealceSql(QTextDocument* documento);

    // The formats, so that a test or a caller can tell them apart.
    static QTextCharFormat formatoPalavra();
    static QTextCharFormat formatoTexto();
    static QTextCharFormat formatoNumero();
    static QTextCharFormat formatoComentario();
    static QTextCharFormat formatoMarcador();

protected:
    void highlightBlock(const QString& texto) override;
};
