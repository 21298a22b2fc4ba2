#pragma once

#include <QFile>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

// A document written out as text, one line a paragraph, so that tests compare whole documents
// with QCOMPARE and see the difference. A paragraph reads
//   <alignment e/c/d/j>[ indents, spacing and tab stops in twips]|{format}text{format}text...
// and a format reads {Family size b i u s sup sub caps #foreground /#background}. Tabs show as
// "→" and line breaks inside a paragraph as "↵"; pictures as [img WxH].
inline QString descreveFormato(const QTextCharFormat& f, const QFont* padrao = nullptr) {
    QStringList p;
    const QStringList familias = f.fontFamilies().toStringList();
    if (!familias.isEmpty())
        p << familias.first();
    else if (padrao)
        p << padrao->family();
    if (f.hasProperty(QTextFormat::FontPointSize))
        p << QString::number(f.fontPointSize());
    else if (padrao)
        p << QString::number(padrao->pointSizeF());
    if (f.fontWeight() > QFont::Medium)
        p << QStringLiteral("b");
    if (f.fontItalic())
        p << QStringLiteral("i");
    if (f.underlineStyle() == QTextCharFormat::SingleUnderline)
        p << QStringLiteral("u");
    else if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        p << QStringLiteral("u%1").arg(int(f.underlineStyle()));
    if (f.fontStrikeOut())
        p << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p << QStringLiteral("sub");
    if (f.fontCapitalization() == QFont::AllUppercase)
        p << QStringLiteral("caps");
    if (f.fontCapitalization() == QFont::SmallCaps)
        p << QStringLiteral("scaps");
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        p << f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        p << u'/' + f.background().color().name();
    return p.isEmpty() ? QString() : u'{' + p.join(u' ') + u'}';
}

inline QString descreveBloco(const QTextBlock& b, const QFont* padrao = nullptr) {
    const QTextBlockFormat f = b.blockFormat();
    QString s;
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    s += (a & Qt::AlignJustify) ? u'j' : (a & Qt::AlignHCenter) ? u'c' : (a & Qt::AlignRight) ? u'd' : u'e';
    auto medida = [&](const char* nome, qreal px) {
        if (px != 0)
            s += QStringLiteral(" %1=%2").arg(QLatin1StringView(nome)).arg(qRound(px * 15));
    };
    medida("li", f.leftMargin());
    medida("ri", f.rightMargin());
    medida("fi", f.textIndent());
    medida("sb", f.topMargin());
    medida("sa", f.bottomMargin());
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
        s += QStringLiteral(" sl%1=%2").arg(f.lineHeightType()).arg(f.lineHeight());
    for (const QTextOption::Tab& t : f.tabPositions())
        s += QStringLiteral(" tx%1=%2").arg(int(t.type)).arg(qRound(t.position * 15));
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        s += QStringLiteral(" pagebb");
    s += u'|';

    QString ultimo;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat cf = frag.charFormat();
        if (cf.isImageFormat()) {
            const QTextImageFormat img = cf.toImageFormat();
            s += QStringLiteral("[img %1x%2]").arg(qRound(img.width())).arg(qRound(img.height()));
            ultimo.clear();
            continue;
        }
        const QString formato = descreveFormato(cf, padrao);
        if (formato != ultimo)
            s += formato;
        ultimo = formato;
        QString t = frag.text();
        t.replace(u'\t', QStringLiteral("→"));
        t.replace(QChar::LineSeparator, QStringLiteral("↵"));
        s += t;
    }
    return s;
}

// efetivo: runs without a font or size of their own show the document's default font, as they
// are displayed (and as the writer writes them).
inline QString descreve(const QTextDocument& doc, bool efetivo = false) {
    const QFont padrao = doc.defaultFont();
    QStringList linhas;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        linhas << descreveBloco(b, efetivo ? &padrao : nullptr);
    return linhas.join(u'\n');
}

#ifdef COLMEIA_RTF_DADOS
inline QByteArray dadosRtf(const QString& nome) {
    QFile f(QStringLiteral(COLMEIA_RTF_DADOS "/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
#endif
