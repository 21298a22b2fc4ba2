#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextImageFormat>

class QTextDocument;

// What the reader has gathered of a document: paragraphs of formatted runs, put into a
// QTextDocument in one go at the end. Keeping them apart lets the reader decide what the last
// paragraph mark means before the document sees any of it.
class MontagemRtf {
public:
    void texto(const QString& t, const QTextCharFormat& formato);
    void imagem(const QImage& imagem, QTextImageFormat formato);
    void fechaParagrafo(const QTextBlockFormat& bloco, const QTextCharFormat& marca);
    bool paragrafoVazio() const { return atual_.isEmpty(); }

    // Writes everything into doc, replacing its content. A final paragraph mark followed by
    // nothing ends the last paragraph instead of opening an empty one, as word processors read it.
    void conclui(QTextDocument& doc, const QTextBlockFormat& bloco, const QTextCharFormat& marca);

private:
    struct Trecho {
        QString texto;
        QTextCharFormat formato;
    };
    struct Paragrafo {
        QTextBlockFormat bloco;
        QTextCharFormat marca;
        QList<Trecho> trechos;
    };

    QList<Paragrafo> paragrafos_;
    QList<Trecho> atual_;
    QList<QPair<QString, QImage>> imagens_;
};
