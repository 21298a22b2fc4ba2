/*
 * Writes a QTextDocument as RTF in two passes over one buffer. The paragraphs are written first
 * into `s_`; while they are written, `fonte` and `cor` collect each font and colour in first-use
 * order and number them. `executa` then swaps the body out and writes the header with the font and
 * colour tables, followed by the body. Each paragraph gets its paragraph words, then one group per
 * character run, with text escaped by `escreveTexto`. Pictures are written inline as hexadecimal
 * PNG.
 */
#include "EscritorRtf.h"

#include "CodificacaoRtf.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace {

// At 96 pixels and 1440 twips per inch, a pixel is 15 twips: 10 px gives 150.
int twips(qreal pixels) {
    return qRound(pixels * 15.0);
}

// The number follows the word directly, e.g. "\fs" and 24 give "\fs24"; the caller supplies any
// space or next word that ends it.
void numero(QByteArray& s, const char* palavra, qint64 n) {
    s.append(palavra);
    s.append(QByteArray::number(n));
}

bool temCor(const QBrush& b) {
    return b.style() != Qt::NoBrush;
}

} // namespace

// A fresh writer per call, so font and colour tables never carry over between documents.
QByteArray EscritorRtf::escreve(const QTextDocument& doc) {
    EscritorRtf e(doc);
    return e.executa();
}

QString EscritorRtf::escreveTexto(const QTextDocument& doc) {
    // The bytes are 7-bit ASCII, so reading them as Latin-1 loses nothing.
    return QString::fromLatin1(escreve(doc));
}

void EscritorRtf::escreveTexto(QByteArray& s, const QString& texto) {
    for (QChar qc : texto) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\': s.append("\\\\"); continue;
        case u'{': s.append("\\{"); continue;
        case u'}': s.append("\\}"); continue;
        case u'\t': s.append("\\tab "); continue;
        // A line or paragraph separator inside a block becomes a line break, not a new paragraph.
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator: s.append("\\line "); continue;
        case QChar::Nbsp: s.append("\\~"); continue;
        case QChar::SoftHyphen: s.append("\\-"); continue;
        case 0x2011: s.append("\\_"); continue;
        // Object replacement characters stand for pictures, which `imagem` writes separately.
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
        }
        // Other control characters are dropped; tab was handled above.
        if (c < 0x20)
            continue;
        if (c < 0x7F) {
            s.append(static_cast<char>(c));
            continue;
        }
        const int b = CodificacaoRtf::byteCp1252(c);
        if (b >= 0x80) {
            static const char kHex[] = "0123456789abcdef";
            s.append("\\'");
            s.append(kHex[b >> 4]);
            s.append(kHex[b & 0xF]);
        } else {
            // \uN takes a signed 16-bit number; \uc1 makes readers skip the "?" after it.
            numero(s, "\\u", c > 32767 ? int(c) - 65536 : int(c));
            s.append('?');
        }
    }
}

// Prefers the first of the format's family list, then its single family, then the document's
// default font.
QString EscritorRtf::familia(const QTextCharFormat& f) const {
    const QStringList familias = f.fontFamilies().toStringList();
    if (!familias.isEmpty() && !familias.first().isEmpty())
        return familias.first();
    const QString unica = f.property(QTextFormat::FontFamily).toString();
    if (!unica.isEmpty())
        return unica;
    return doc_.defaultFont().family();
}

// Indices follow first use, so the N in \fN is the entry's position in `fontes_`.
int EscritorRtf::fonte(const QString& familia) {
    auto it = indiceFonte_.constFind(familia);
    if (it != indiceFonte_.constEnd())
        return it.value();
    fontes_.append(familia);
    indiceFonte_.insert(familia, int(fontes_.size() - 1));
    return int(fontes_.size() - 1);
}

int EscritorRtf::cor(QRgb rgb) {
    // Alpha is dropped, so the same colour with different transparency shares one table entry.
    rgb = qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    auto it = indiceCor_.constFind(rgb);
    if (it != indiceCor_.constEnd())
        return it.value();
    cores_.append(rgb);
    // The first colour gets index 1, because the table opens with an empty entry.
    indiceCor_.insert(rgb, int(cores_.size())); // entry 0 is the automatic colour
    return int(cores_.size());
}

QByteArray EscritorRtf::executa() {
    // The body goes first, so that the tables hold only the fonts and colours it uses.
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
        paragrafo(b);
    QByteArray corpo;
    corpo.swap(s_);

    s_.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl");
    for (qsizetype i = 0; i < fontes_.size(); ++i) {
        numero(s_, "{\\f", i);
        s_.append("\\fnil\\fcharset0 ");
        // Semicolons are removed from the name, because one ends a font table entry.
        escreveTexto(s_, QString(fontes_[i]).remove(u';'));
        s_.append(";}");
    }
    s_.append("}\r\n");
    if (!cores_.isEmpty()) {
        s_.append("{\\colortbl ;");
        for (QRgb c : std::as_const(cores_)) {
            numero(s_, "\\red", qRed(c));
            numero(s_, "\\green", qGreen(c));
            numero(s_, "\\blue", qBlue(c));
            s_.append(';');
        }
        s_.append("}\r\n");
    }
    s_.append("\\viewkind4\\uc1\r\n");
    s_.append(corpo);
    s_.append("}\r\n");
    return s_;
}

void EscritorRtf::paragrafo(const QTextBlock& bloco) {
    const QTextBlockFormat b = bloco.blockFormat();
    s_.append("\\pard");
    const Qt::Alignment h = b.alignment() & Qt::AlignHorizontal_Mask;
    // Justify is tested first, so a justify flag wins over any other horizontal flag.
    if (h & Qt::AlignJustify)
        s_.append("\\qj");
    else if (h & Qt::AlignHCenter)
        s_.append("\\qc");
    else if (h & (Qt::AlignRight | Qt::AlignTrailing))
        s_.append("\\qr");
    if (b.leftMargin() != 0)
        numero(s_, "\\li", twips(b.leftMargin()));
    if (b.rightMargin() != 0)
        numero(s_, "\\ri", twips(b.rightMargin()));
    if (b.textIndent() != 0)
        numero(s_, "\\fi", twips(b.textIndent()));
    if (b.topMargin() != 0)
        numero(s_, "\\sb", twips(b.topMargin()));
    if (b.bottomMargin() != 0)
        numero(s_, "\\sa", twips(b.bottomMargin()));
    switch (b.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // Proportional height is in percent of single spacing (240): 150% gives \sl360\slmult1;
        // 100% writes nothing.
        if (b.lineHeight() > 0 && b.lineHeight() != 100) {
            numero(s_, "\\sl", qRound(b.lineHeight() * 240.0 / 100.0));
            s_.append("\\slmult1");
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        numero(s_, "\\sl", twips(b.lineHeight()));
        s_.append("\\slmult0");
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl means an exact line height; a positive one (above) a minimum.
        numero(s_, "\\sl", -twips(b.lineHeight()));
        s_.append("\\slmult0");
        break;
    default: break;
    }
    for (const QTextOption::Tab& t : b.tabPositions()) {
        // Left tabs have no alignment word; right, centre and decimal tabs put theirs before \tx.
        if (t.type == QTextOption::RightTab)
            s_.append("\\tqr");
        else if (t.type == QTextOption::CenterTab)
            s_.append("\\tqc");
        else if (t.type == QTextOption::DelimiterTab)
            s_.append("\\tqdec");
        numero(s_, "\\tx", twips(t.position));
    }
    if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        s_.append("\\pagebb");
    s_.append("\\plain");

    bool vazio = true;
    for (auto it = bloco.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        vazio = false;
        if (f.isImageFormat()) {
            // An image fragment holds one object character per picture, so each character writes
            // one picture.
            for (qsizetype i = 0; i < frag.length(); ++i)
                imagem(f.toImageFormat());
            continue;
        }
        // Each run in its own group, as LibreOffice writes them: it reads \\super only so.
        s_.append('{');
        caracteres(f);
        s_.append(' ');
        escreveTexto(s_, frag.text());
        s_.append('}');
    }
    // An empty paragraph still gets its character format, so \par keeps the line's font size.
    if (vazio)
        caracteres(bloco.charFormat()); // an empty line keeps its height
    s_.append("\\par\r\n");
}

void EscritorRtf::caracteres(const QTextCharFormat& f) {
    s_.append("\\plain");
    numero(s_, "\\f", fonte(familia(f)));
    // Size falls back from the format, to the default font, to 12 pt. \fs counts half points: 10.5
    // pt gives \fs21.
    qreal pontos = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 0;
    if (pontos <= 0)
        pontos = doc_.defaultFont().pointSizeF();
    if (pontos <= 0)
        pontos = 12;
    numero(s_, "\\fs", std::max(1, qRound(pontos * 2)));
    // Weights above Medium, DemiBold and heavier, are written bold.
    if (f.fontWeight() > QFont::Medium)
        s_.append("\\b");
    if (f.fontItalic())
        s_.append("\\i");
    switch (f.underlineStyle()) {
    case QTextCharFormat::SingleUnderline: s_.append("\\ul"); break;
    case QTextCharFormat::DashUnderline: s_.append("\\uldash"); break;
    case QTextCharFormat::DotLine: s_.append("\\uld"); break;
    case QTextCharFormat::DashDotLine: s_.append("\\uldashd"); break;
    case QTextCharFormat::DashDotDotLine: s_.append("\\uldashdd"); break;
    case QTextCharFormat::WaveUnderline: s_.append("\\ulwave"); break;
    default:
        if (f.fontUnderline())
            s_.append("\\ul");
        break;
    }
    if (f.fontStrikeOut())
        s_.append("\\strike");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s_.append("\\super");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s_.append("\\sub");
    if (f.fontCapitalization() == QFont::AllUppercase)
        s_.append("\\caps");
    else if (f.fontCapitalization() == QFont::SmallCaps)
        s_.append("\\scaps");
    // LibreOffice reads \chcbpat as the exact background; \highlight would snap to its palette.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && temCor(f.foreground()))
        numero(s_, "\\cf", cor(f.foreground().color().rgb()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && temCor(f.background()))
        numero(s_, "\\chcbpat", cor(f.background().color().rgb()));
}

// Accepts an image, pixmap or encoded bytes from the document's resources, and always writes PNG.
// \picw and \pich are the pixel size; the goals are the displayed size in twips, from the format
// or else the image's own size.
void EscritorRtf::imagem(const QTextImageFormat& f) {
    const QVariant v = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage img;
    if (v.typeId() == QMetaType::QImage)
        img = v.value<QImage>();
    else if (v.typeId() == QMetaType::QPixmap)
        img = v.value<QPixmap>().toImage();
    else if (v.typeId() == QMetaType::QByteArray)
        img.loadFromData(v.toByteArray());
    if (img.isNull())
        return; // a picture the document cannot give is left out rather than written empty
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "PNG"))
        return;
    const qreal largura = f.width() > 0 ? f.width() : img.width();
    const qreal altura = f.height() > 0 ? f.height() : img.height();
    s_.append("{\\pict\\pngblip");
    numero(s_, "\\picw", img.width());
    numero(s_, "\\pich", img.height());
    // A goal of 0 would mean "the picture's own size" to a reader: tiny pictures keep one twip.
    numero(s_, "\\picwgoal", std::max(1, twips(largura)));
    numero(s_, "\\pichgoal", std::max(1, twips(altura)));
    const QByteArray hex = png.toHex();
    // Hex is split into lines of 128 characters (64 bytes) to keep lines short.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        s_.append("\r\n");
        s_.append(hex.mid(i, 128));
    }
    s_.append('}');
}
