/*
 * Writes and reads the XML form of a data packet. Writing builds the header with FIELD and PARAMS
 * elements in inicio, one ROW element per row in linha, and the closing tags in fim; grava chains
 * them with one list of attribute names from atributos, so header and rows agree. Every character
 * outside printable ASCII is written as a character reference, so converting to Latin-1 loses
 * nothing. Reading streams through QXmlStreamReader, maps each FIELD's attrname to its field
 * index, and turns each ROW attribute into a value through valor, which validates it with
 * NormalizaValorPacote. Damaged input raises Erro with the XML line where possible.
 */
#include "PacoteXml.h"

#include "Erro.h"
#include "TextoAnsi.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

// Pairs an XML fieldtype name with a field type.
struct TipoXml {
    const char* nome;
    TipoCampo tipo;
};

// Several types share a name, so order matters: reading takes the first entry with the name and
// then refines it by subtype, while writing takes the only entry for the type.
constexpr TipoXml kTipos[] = {
    {"i1", TipoCampo::Inteiro8},       {"i2", TipoCampo::Inteiro16},     {"i4", TipoCampo::Inteiro32},
    {"i8", TipoCampo::Inteiro64},      {"ui1", TipoCampo::Natural8},     {"ui2", TipoCampo::Natural16},
    {"ui4", TipoCampo::Natural32},     {"boolean", TipoCampo::Logico},   {"r8", TipoCampo::Real},
    {"r8", TipoCampo::Dinheiro},       {"fixed", TipoCampo::BCD},        {"fixedFMT", TipoCampo::BCDFormatado},
    {"date", TipoCampo::Data},         {"time", TipoCampo::Hora},        {"dateTime", TipoCampo::DataHora},
    {"SQLdateTime", TipoCampo::DataHoraSQL}, {"string", TipoCampo::Texto}, {"string", TipoCampo::TextoFixo},
    {"string.uni", TipoCampo::TextoLargo}, {"bin.hex", TipoCampo::Memo}, {"bin.hex", TipoCampo::MemoLargo},
    {"bin.hex", TipoCampo::Binario},   {"bin.hex", TipoCampo::BytesFixos},
};

// Each TipoCampo has exactly one entry, so the result is the name written for it, such as "r8" for
// Dinheiro.
QString nomeTipo(TipoCampo t) {
    for (const TipoXml& x : kTipos)
        if (x.tipo == t)
            return QLatin1String(x.nome);
    return {};
}

// Types whose width is written as WIDTH and read back into largura.
bool temLargura(TipoCampo t) {
    return t == TipoCampo::Texto || t == TipoCampo::TextoFixo || t == TipoCampo::TextoLargo || t == TipoCampo::BCD
           || t == TipoCampo::BCDFormatado || t == TipoCampo::BytesFixos;
}

// Types whose places are written as DECIMALS and read back into decimais.
bool temDecimais(TipoCampo t) {
    return t == TipoCampo::BCD || t == TipoCampo::BCDFormatado;
}

// Names this writer can put in an attribute position: ASCII only, since the file is written in ASCII.
bool nomeXmlValido(const QString& n) {
    const auto letra = [](QChar ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_'; };
    if (n.isEmpty() || !letra(n[0]))
        return false;
    for (QChar ch : n)
        if (!(letra(ch) || (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'.'))
            return false;
    // RowState is taken by the row status, so no field may use it as its attribute name.
    return n.compare(QLatin1String("RowState"), Qt::CaseInsensitive) != 0;
}

// The attribute names of the fields in ROW elements: the field's own name when it can be one. Two
// fields never share one (a join gives two columns "ID"): an element cannot repeat an attribute.
QStringList atributos(const QList<CampoPacote>& campos) {
    // `exatos` holds the chosen names and `usados` their lower-case forms, so generated names
    // avoid even case-only clashes. Two fields "ID" give "ID" and "ID1". "Preço" is not a valid
    // name and becomes "Pre_o".
    QStringList r;
    QSet<QString> usados, exatos;
    for (const CampoPacote& c : campos) {
        QString a = nomeXmlValido(c.atributo) ? c.atributo : QString();
        if (a.isEmpty() && nomeXmlValido(c.nome))
            a = c.nome;
        // A valid name is replaced only when empty or already taken exactly; a name differing only
        // in case is kept, since XML attribute names are case-sensitive.
        if (a.isEmpty() || exatos.contains(a)) {
            if (a.isEmpty()) {
                // Anything other than an ASCII letter, digit or underscore becomes '_'. If the
                // result still fails, as with "1a" or "RowState", a leading '_' gives "_1a" or
                // "_RowState".
                for (QChar ch : c.nome)
                    a.append(ch.unicode() < 0x80 && (ch.isLetterOrNumber() || ch == QLatin1Char('_')) ? ch : QLatin1Char('_'));
                if (!nomeXmlValido(a))
                    a.prepend(QLatin1Char('_'));
            }
            const QString base = a;
            // Numbers are appended to the unnumbered base until the name is free both exactly and
            // ignoring case.
            for (int n = 1; usados.contains(a.toLower()) || exatos.contains(a); ++n)
                a = base + QString::number(n);
        }
        usados.insert(a.toLower());
        exatos.insert(a);
        r << a;
    }
    return r;
}

// XML 1.0 has no form, not even a character reference, for the other control characters or for a lone
// surrogate: such a text is refused rather than written into a file nobody could read.
void escapa(QString& o, const QString& s) {
    // Handles the four characters that are special in attribute values first; everything else is
    // checked, then written as itself or as a decimal reference.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        switch (ch.unicode()) {
        case '&': o += QLatin1String("&amp;"); continue;
        case '<': o += QLatin1String("&lt;"); continue;
        case '>': o += QLatin1String("&gt;"); continue;
        case '"': o += QLatin1String("&quot;"); continue;
        }
        char32_t cp = ch.unicode();
        // A valid surrogate pair is written as one reference for the whole code point, so U+1F600
        // becomes "&#128512;".
        if (ch.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(ch, s[++i]);
        else if (ch.isSurrogate() || cp == 0xFFFE || cp == 0xFFFF || (cp < 0x20 && cp != 9 && cp != 10 && cp != 13))
            throw Erro(QStringLiteral("O texto \"%1\" tem um caractere que o formato XML não admite (código %2).")
                           .arg(s.left(40))
                           .arg(static_cast<uint>(cp)));
        // Tab, line feed and carriage return are written as references as well, so they survive
        // attribute-value normalization when read back.
        if (cp >= 0x20 && cp < 0x7F)
            o += ch;
        else
            o += QStringLiteral("&#%1;").arg(static_cast<uint>(cp));
    }
}

// Writes ` nome="valor"` with the value escaped; the name must already be a valid XML name.
void atributo(QString& o, const QString& nome, const QString& valor) {
    o += QLatin1Char(' ') + nome + QLatin1String("=\"");
    escapa(o, valor);
    o += QLatin1Char('"');
}

// Milliseconds are written only when non-zero and follow the seconds with no point, for example
// "10:05:30123"; leHora reads both forms.
QString hora(const QTime& t) {
    return t.toString(t.msec() ? QStringLiteral("hh:mm:sszzz") : QStringLiteral("hh:mm:ss"));
}

// Turns a normalized value into attribute text. Reals use the shortest text that reads back to the
// same double, binaries use Base64, and text and BCD values are written as they are.
QString texto(const CampoPacote& c, const QVariant& v) {
    switch (c.tipo) {
    case TipoCampo::Logico: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TipoCampo::Real:
    case TipoCampo::Dinheiro: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TipoCampo::Data: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case TipoCampo::Hora: return hora(v.toTime());
    case TipoCampo::DataHora:
    case TipoCampo::DataHoraSQL: {
        const QDateTime d = v.toDateTime();
        return d.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') + d.time().toString(QStringLiteral("hh:mm:sszzz"));
    }
    case TipoCampo::Binario:
    case TipoCampo::BytesFixos: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

// Names the field and the 1-based row, and cuts the text to 60 characters.
Erro invalido(const CampoPacote& c, int linha, const QString& t) {
    return Erro(QStringLiteral("Arquivo de dados danificado: valor inválido no campo %1, linha %2: \"%3\".")
                    .arg(c.nome)
                    .arg(linha)
                    .arg(t.left(60)));
}

QTime leHora(const QString& t, bool* ok) {
    // hh:nn:ss, optionally followed by milliseconds, with or without a point.
    QTime r;
    *ok = false;
    // Needs at least "hh:mm:ss" with colons at positions 2 and 5.
    if (t.size() < 8 || t[2] != QLatin1Char(':') || t[5] != QLatin1Char(':'))
        return r;
    QString ms = t.mid(8);
    if (ms.startsWith(QLatin1Char('.')))
        ms.remove(0, 1);
    bool okH, okM, okS, okMs = true;
    const int h = t.left(2).toInt(&okH), m = t.mid(3, 2).toInt(&okM), s = t.mid(6, 2).toInt(&okS);
    // One to three digits are read as a fraction of a second, so ".5" gives 500 ms; more than
    // three digits gives -1, which is refused.
    const int z = ms.isEmpty() ? 0 : (ms.size() <= 3 ? ms.leftJustified(3, QLatin1Char('0')).toInt(&okMs) : -1);
    if (okH && okM && okS && okMs && z >= 0)
        r = QTime(h, m, s, z);
    *ok = r.isValid();
    return r;
}

// Parses the attribute text by the field's type, then normalizes it. Any failure becomes an
// invalido error with the field and row.
QVariant valor(const CampoPacote& c, const QString& t, int linha) {
    QVariant v;
    bool ok = true;
    switch (c.tipo) {
    case TipoCampo::Data:
        v = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        ok = t.size() == 8 && v.toDate().isValid();
        break;
    case TipoCampo::Hora: v = leHora(t, &ok); break;
    case TipoCampo::DataHora:
    case TipoCampo::DataHoraSQL: {
        const QDate d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
        QTime h(0, 0);
        // Eight characters alone mean midnight; otherwise a 'T' and a time must follow, else the
        // time is made invalid and the value is refused.
        if (t.size() > 8)
            h = t[8] == QLatin1Char('T') ? leHora(t.mid(9), &ok) : QTime();
        ok = ok && d.isValid() && h.isValid();
        v = QDateTime(d, h);
        break;
    }
    case TipoCampo::Binario:
    case TipoCampo::BytesFixos: {
        // Strict Base64 is tried first; on failure the lenient decoder is used, which skips
        // characters it does not know, so this case never raises an error.
        const auto r = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (r)
            v = *r;
        else
            v = QByteArray::fromBase64(t.toLatin1());
        break;
    }
    default: v = t; break;
    }
    if (!ok)
        throw invalido(c, linha, t);
    // Errors from normalization are rethrown with the field, row and raw text.
    try {
        return NormalizaValorPacote(c, v);
    } catch (const Erro&) {
        throw invalido(c, linha, t);
    }
}

// Gives the XML line number the reader has reached, and the reason.
Erro danificado(const QXmlStreamReader& x, const QString& porque) {
    return Erro(QStringLiteral("Arquivo de dados danificado ou de formato desconhecido (XML, linha %1): %2")
                    .arg(x.lineNumber())
                    .arg(porque));
}

// Reads one FIELD element's attributes into a field and returns its attrname through nomeAtributo.
// Unknown attributes with valid names go into outrosXml and are written back unchanged; other
// attributes are dropped.
CampoPacote leCampo(QXmlStreamReader& x, QString& nomeAtributo) {
    CampoPacote c;
    QString tipo;
    const QXmlStreamAttributes attrs = x.attributes();
    for (const QXmlStreamAttribute& a : attrs) {
        const QString n = a.name().toString();
        const QString v = a.value().toString();
        if (n == QLatin1String("attrname"))
            nomeAtributo = v;
        else if (n == QLatin1String("fieldname"))
            c.nome = v;
        else if (n == QLatin1String("fieldtype"))
            tipo = v;
        else if (n == QLatin1String("required"))
            c.obrigatorio = v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (n == QLatin1String("readonly"))
            c.somenteLeitura = v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (n == QLatin1String("hidden"))
            c.oculto = v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (n == QLatin1String("linkfield"))
            c.ligacao = v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (n == QLatin1String("SUBTYPE"))
            c.subtipo = v;
        else if (n == QLatin1String("WIDTH") || n == QLatin1String("DECIMALS"))
            c.outrosXml.append({n, v});  // placed below once the type is known
        else if (nomeXmlValido(n))
            c.outrosXml.append({n, v});
    }
    // The attrname is what rows use to refer to the field, so it is required; the fieldname
    // defaults to it.
    if (nomeAtributo.isEmpty())
        throw danificado(x, QStringLiteral("campo sem nome"));
    if (c.nome.isEmpty())
        c.nome = nomeAtributo;
    // The attrname is kept in c.atributo only when the writer would not derive the same name from
    // the field name alone, so a read-and-save cycle reproduces it.
    if (nomeXmlValido(nomeAtributo) && atributos({c}).first() != nomeAtributo)
        c.atributo = nomeAtributo;
    const auto igual = [&](const char* s) { return tipo.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    const auto subtipo = [&](const char* s) { return c.subtipo.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    // A nested dataset field type has no counterpart in TipoCampo and is refused with its own
    // message.
    if (igual("nested"))
        throw Erro(QStringLiteral("Campos aninhados não são suportados neste pacote de dados."));
    bool achou = false;
    for (const TipoXml& t : kTipos)
        if (igual(t.nome)) {
            c.tipo = t.tipo;
            achou = true;
            break;
        }
    if (!achou)
        throw danificado(x, QStringLiteral("tipo de campo desconhecido \"%1\"").arg(tipo.left(40)));
    // Refines the first table match by subtype. "r8" with Money gives Dinheiro and "string" with
    // FixedChar gives TextoFixo. "bin.hex" with no subtype gives BytesFixos, with WideText gives
    // MemoLargo, with Text or Formatted stays Memo, and with any other subtype gives Binario,
    // matching what inicio writes for each type.
    if (c.tipo == TipoCampo::Real && subtipo("Money"))
        c.tipo = TipoCampo::Dinheiro;
    else if (c.tipo == TipoCampo::Texto && subtipo("FixedChar"))
        c.tipo = TipoCampo::TextoFixo;
    else if (c.tipo == TipoCampo::Memo) {
        if (c.subtipo.isEmpty())
            c.tipo = TipoCampo::BytesFixos;
        else if (subtipo("WideText"))
            c.tipo = TipoCampo::MemoLargo;
        else if (!subtipo("Text") && !subtipo("Formatted"))
            c.tipo = TipoCampo::Binario;
    }
    // WIDTH and DECIMALS are applied only when the final type uses them, then removed from
    // outrosXml; for other types they stay there as unknown attributes and are written back
    // unchanged.
    for (qsizetype i = 0; i < c.outrosXml.size();) {
        const auto& [n, v] = c.outrosXml[i];
        const bool largura = n == QLatin1String("WIDTH") && temLargura(c.tipo);
        const bool decimais = n == QLatin1String("DECIMALS") && temDecimais(c.tipo);
        if (!largura && !decimais) {
            ++i;
            continue;
        }
        bool ok;
        const int k = v.toInt(&ok);
        // Widths may be 0 to 2^30 and places 0 to 63; anything else, or non-numeric text, is
        // refused.
        if (!ok || k < 0 || k > (largura ? (1 << 30) : 63))
            throw danificado(x, QStringLiteral("%1 inválido no campo %2").arg(n, c.nome));
        (largura ? c.largura : c.decimais) = k;
        c.outrosXml.removeAt(i);
    }
    // BCD fields need a precision of 1 to 64 digits, the same limit decimal applies to the integer
    // part.
    if ((c.tipo == TipoCampo::BCD || c.tipo == TipoCampo::BCDFormatado) && (c.largura < 1 || c.largura > 64))
        throw danificado(x, QStringLiteral("precisão inválida no campo %1").arg(c.nome));
    return c;
}

} // namespace

namespace PacoteXml {

// Exposes the attribute names grava would use for these fields.
QStringList nomesAtributos(const QList<CampoPacote>& campos) {
    return atributos(campos);
}

// Header up to the opening ROWDATA tag: one FIELD element per field in field order, then PARAMS.
// The result is ASCII, so toLatin1 at the end loses nothing.
QByteArray inicio(const PacoteDados& p, const QStringList& nomes) {
    QString o = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (int i = 0; i < p.campos.size(); ++i) {
        const CampoPacote& c = p.campos[i];
        o += QLatin1String("<FIELD");
        atributo(o, QStringLiteral("attrname"), nomes[i]);
        // fieldname is written only when it differs from the attribute name; leCampo defaults it
        // back to the attrname.
        if (nomes[i] != c.nome)
            atributo(o, QStringLiteral("fieldname"), c.nome);
        atributo(o, QStringLiteral("fieldtype"), nomeTipo(c.tipo));
        if (c.obrigatorio)
            atributo(o, QStringLiteral("required"), QStringLiteral("true"));
        if (c.somenteLeitura)
            atributo(o, QStringLiteral("readonly"), QStringLiteral("true"));
        if (c.oculto)
            atributo(o, QStringLiteral("hidden"), QStringLiteral("true"));
        if (c.ligacao)
            atributo(o, QStringLiteral("linkfield"), QStringLiteral("true"));
        const QString subtipo = c.subtipo.isEmpty() ? SubtipoPadrao(c.tipo) : c.subtipo;
        // BytesFixos gets no SUBTYPE because leCampo reads "bin.hex" without a subtype as
        // BytesFixos.
        if (!subtipo.isEmpty() && c.tipo != TipoCampo::BytesFixos)
            atributo(o, QStringLiteral("SUBTYPE"), subtipo);
        if (temDecimais(c.tipo))
            atributo(o, QStringLiteral("DECIMALS"), QString::number(c.decimais));
        if (temLargura(c.tipo))
            atributo(o, QStringLiteral("WIDTH"), QString::number(c.largura));
        for (const auto& [n, v] : c.outrosXml)
            if (nomeXmlValido(n))
                atributo(o, n, v);
        o += QLatin1String("/>");
    }
    o += QLatin1String("</FIELDS><PARAMS");
    for (const auto& [n, v] : p.parametrosXml)
        if (nomeXmlValido(n))
            atributo(o, n, v);
    o += QLatin1String("/></METADATA><ROWDATA>");
    return o.toLatin1();
}

// One ROW element; r is the 0-based row index, reported 1-based. Each value is normalized before
// writing, so an unconvertible value throws here.
QByteArray linha(const QList<CampoPacote>& campos, const QStringList& nomes, const LinhaPacote& l, int r) {
    QString o = QStringLiteral("<ROW");
    if (l.estado)
        atributo(o, QStringLiteral("RowState"), QString::number(l.estado));
    for (int i = 0; i < campos.size(); ++i) {
        const CampoPacote& c = campos[i];
        // Values missing from a short row count as null.
        const QVariant v = i < l.valores.size() ? NormalizaValorPacote(c, l.valores[i]) : QVariant();
        if (!v.isValid()) {
            // A null in a required field is refused unless the row marks that field as unchanged;
            // otherwise the attribute is left out.
            if (c.obrigatorio && !l.inalterados.contains(i))
                throw Erro(QStringLiteral("O campo %1 é obrigatório (linha %2).").arg(c.nome).arg(r + 1));
            continue;
        }
        atributo(o, nomes[i], texto(c, v));
    }
    o += QLatin1String("/>");
    return o.toLatin1();
}

QByteArray fim() {
    return QByteArrayLiteral("</ROWDATA></DATAPACKET>");
}

// Attribute names are computed once and shared by the header and every row, so each ROW attribute
// matches a FIELD attrname.
QByteArray grava(const PacoteDados& p) {
    const QStringList nomes = atributos(p.campos);
    QByteArray o = inicio(p, nomes);
    for (int r = 0; r < p.linhas.size(); ++r)
        o += linha(p.campos, nomes, p.linhas[r], r);
    return o + fim();
}

PacoteDados le(const QByteArray& dados) {
    QXmlStreamReader x;
    // Files without a declared encoding that are not valid UTF-8 come from Windows-1252 installations.
    const qsizetype fimDeclaracao = dados.indexOf("?>");
    // The encoding counts as declared when the word appears before the first "?>".
    const bool declarada = fimDeclaracao > 0 && dados.left(fimDeclaracao).contains("encoding");
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The UTF-8 decode is done only to detect invalid bytes; its text is cleared right after.
    QString texto = utf8.decode(dados);
    if (!declarada && utf8.hasError())
        x.addData(TextoAnsi::decodifica(dados));
    else
        x.addData(dados);
    texto.clear();

    PacoteDados p;
    QHash<QString, int> indice;
    // raiz marks that DATAPACKET was seen, campos that a FIELDS element was entered, and linhas
    // whether the reader is inside ROWDATA rather than METADATA.
    bool raiz = false, campos = false, linhas = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const QStringView n = x.name();
        // The first element must be DATAPACKET; anything else is not a packet.
        if (!raiz) {
            if (n != QLatin1String("DATAPACKET"))
                throw danificado(x, QStringLiteral("o arquivo não é um pacote de dados"));
            raiz = true;
        } else if (n == QLatin1String("METADATA") || n == QLatin1String("ROWDATA")) {
            linhas = n == QLatin1String("ROWDATA");
        } else if (n == QLatin1String("FIELDS") && !linhas) {
            // A second FIELDS element would be the field list of a nested dataset, which is
            // refused.
            if (campos)
                throw Erro(QStringLiteral("Campos aninhados não são suportados neste pacote de dados."));
            campos = true;
        } else if (n == QLatin1String("FIELD") && campos && !linhas) {
            QString nomeAtributo;
            p.campos << leCampo(x, nomeAtributo);
            // Rows look fields up by their exact attrname; a repeated attrname points to the later
            // field.
            indice.insert(nomeAtributo, static_cast<int>(p.campos.size()) - 1);
            x.skipCurrentElement();
        } else if (n == QLatin1String("PARAMS") && !linhas) {
            // PARAMS attributes with valid names are kept in order so the writer can reproduce
            // them.
            for (const QXmlStreamAttribute& a : x.attributes())
                if (nomeXmlValido(a.name().toString()))
                    p.parametrosXml.append({a.name().toString(), a.value().toString()});
            x.skipCurrentElement();
        } else if (n == QLatin1String("ROW") && linhas) {
            LinhaPacote l;
            l.valores.resize(p.campos.size());
            // 1-based row number, used only in error messages.
            const int numero = static_cast<int>(p.linhas.size()) + 1;
            for (const QXmlStreamAttribute& a : x.attributes()) {
                const QString nome = a.name().toString();
                if (nome == QLatin1String("RowState")) {
                    bool ok;
                    const uint e = a.value().toUInt(&ok);
                    // RowState must fit in one byte.
                    if (!ok || e > 255)
                        throw danificado(x, QStringLiteral("RowState inválido"));
                    l.estado = static_cast<quint8>(e);
                    continue;
                }
                // Attributes naming no field are ignored, and fields without an attribute stay
                // null.
                const int i = indice.value(nome, -1);
                if (i >= 0)
                    l.valores[i] = valor(p.campos[i], a.value().toString(), numero);
            }
            p.linhas << l;
            x.skipCurrentElement();
        } else {
            // Any other element is skipped together with its content.
            x.skipCurrentElement();
        }
    }
    // Checked before the reader's error, so input failing before any element gives this plain
    // message.
    if (!raiz)
        throw Erro(QStringLiteral("O arquivo não é um pacote de dados."));
    // A parse error stops the loop early, so it must be reported here rather than returning a
    // partial packet.
    if (x.hasError())
        throw danificado(x, x.errorString());
    return p;
}

} // namespace PacoteXml
