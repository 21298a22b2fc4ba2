/*
 * Collects the document before touching QTextDocument. Runs build up in atual_, each either text
 * with a character format or a picture. fechaParagrafo moves them, with the paragraph's block and
 * mark formats, into paragrafos_. conclui clears the target and writes everything through one
 * QTextCursor edit block, after registering the pictures in imagens_ as resources under the names
 * their runs refer to.
 */
#include "MontagemRtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Characters that QTextDocument gives a meaning of its own (paragraph and frame marks, the
// object placeholder) or that a text run cannot hold are dropped; a broken surrogate pair
// becomes the replacement character.
QString limpa(const QString& t) {
    QString s;
    s.reserve(t.size());
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i].unicode();
        // A high surrogate is kept only together with a low one right after it; a lone surrogate
        // of either kind becomes U+FFFD.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(t[i + 1].unicode())) {
                s.append(t[i]);
                s.append(t[i + 1]);
                ++i;
            } else {
                s.append(QChar(QChar::ReplacementCharacter));
            }
            continue;
        }
        if (QChar::isLowSurrogate(c)) {
            s.append(QChar(QChar::ReplacementCharacter));
            continue;
        }
        // e.g. "a" U+2029 "b" becomes "a" U+2028 "b": a line break inside the same paragraph.
        if (c == QChar::ParagraphSeparator) {
            s.append(QChar(QChar::LineSeparator));
            continue;
        }
        if ((c < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter || c == 0xFDD0 ||
            c == 0xFDD1 || c == 0xFFFE || c == 0xFFFF)
            continue;
        s.append(t[i]);
    }
    return s;
}

} // namespace

void MontagemRtf::texto(const QString& t, const QTextCharFormat& formato) {
    if (t.isEmpty())
        return;
    // Adjacent runs with equal formats merge into one; picture runs never take text.
    if (!atual_.isEmpty() && !atual_.last().formato.isImageFormat() && atual_.last().formato == formato) {
        atual_.last().texto += t;
        return;
    }
    atual_.append({t, formato});
}

void MontagemRtf::imagem(const QImage& imagem, QTextImageFormat formato) {
    // Names count from 1 within one build, and conclui registers each picture under its name.
    const QString nome = QStringLiteral("rtf-imagem-%1").arg(imagens_.size() + 1);
    imagens_.append({nome, imagem});
    formato.setName(nome);
    atual_.append({QString(QChar::ObjectReplacementCharacter), formato});
}

// atual_ is emptied for the next paragraph after the move.
void MontagemRtf::fechaParagrafo(const QTextBlockFormat& bloco, const QTextCharFormat& marca) {
    paragrafos_.append({bloco, marca, std::move(atual_)});
    atual_.clear();
}

void MontagemRtf::conclui(QTextDocument& doc, const QTextBlockFormat& bloco, const QTextCharFormat& marca) {
    // An unfinished last paragraph is closed with the given formats; input with no paragraph at
    // all yields one empty paragraph.
    if (!atual_.isEmpty() || paragrafos_.isEmpty())
        fechaParagrafo(bloco, marca);

    // Undo is switched off while building so the import records no undo steps; the previous
    // setting is restored afterwards.
    const bool desfazer = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    for (const auto& [nome, imagem] : std::as_const(imagens_))
        doc.addResource(QTextDocument::ImageResource, QUrl(nome), QVariant(imagem));

    QTextCursor c(&doc);
    c.beginEditBlock();
    for (qsizetype i = 0; i < paragrafos_.size(); ++i) {
        const Paragrafo& p = paragrafos_[i];
        // A cleared document still has one block, so the first paragraph takes its formats instead
        // of inserting another block.
        if (i == 0) {
            c.setBlockFormat(p.bloco);
            c.setBlockCharFormat(p.marca);
        } else {
            c.insertBlock(p.bloco, p.marca);
        }
        for (const Trecho& t : p.trechos) {
            if (t.formato.isImageFormat())
                c.insertImage(t.formato.toImageFormat());
            else
                c.insertText(limpa(t.texto), t.formato);
        }
    }
    c.endEditBlock();
    doc.setUndoRedoEnabled(desfazer);
    // The object is empty afterwards and can build another document.
    paragrafos_.clear();
    imagens_.clear();
}
