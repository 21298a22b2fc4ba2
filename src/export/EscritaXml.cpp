// The two XML export files, a row at a time.
#include "EscritaXml.h"

#include "PacoteXml.h"
#include "Sql.h"
#include "TextoExportacao.h"

#include <QSqlField>

namespace {

// The packet field of a result column: its name and type, none required.
CampoPacote campo(const QSqlField& f) {
    CampoPacote c;
    // A packet field has a name: a column without one is named as the plain file's element.
    c.nome = f.name().isEmpty() ? QStringLiteral("_") : f.name();
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
        c.tipo = TipoCampo::Inteiro32;
        break;
    case QMetaType::LongLong:
        c.tipo = TipoCampo::Inteiro64;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // NUMERIC columns (a scale) keep their exact digits; floating columns are doubles.
        if (f.precision() > 0) {
            c.tipo = TipoCampo::BCD;
            c.largura = 18;
            c.decimais = f.precision();
        } else {
            c.tipo = TipoCampo::Real;
        }
        break;
    case QMetaType::QDate: c.tipo = TipoCampo::Data; break;
    case QMetaType::QTime: c.tipo = TipoCampo::Hora; break;
    case QMetaType::QDateTime: c.tipo = TipoCampo::DataHora; break;
    case QMetaType::QByteArray: c.tipo = TipoCampo::Memo; break;
    default:
        c.tipo = TipoCampo::Texto;
        c.largura = std::max(1, f.length());
        break;
    }
    return c;
}

QVariant valorPacote(const CampoPacote& c, const QSqlField& f, const QVariant& v) {
    if (v.isNull())
        return {};
    if (c.tipo == TipoCampo::Texto)
        return TextoExportacao::valor(v, f);
    if (c.tipo == TipoCampo::Memo)
        return Sql::texto(v);
    return v;
}

// A column name as an XML element name: characters a name cannot hold become "_", and a name that
// cannot start as it is gets "_" in front. Letters are kept up to Latin-1 (accented names stay legible):
// beyond it XML editions and readers differ on which letters a name may hold.
QString nomeElemento(const QString& nome) {
    const auto letra = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7);
    };
    QString n;
    for (const QChar c : nome)
        n += letra(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' ? c : QLatin1Char('_');
    if (n.isEmpty() || !letra(n[0]))
        n.prepend(QLatin1Char('_'));
    return n;
}

// Text as element content: CR LF becomes a blank, characters XML cannot hold are dropped, & < > escaped.
QString conteudo(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QString o;
    o.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            o += c;
            o += t[++i];
            continue;
        }
        if (c.isSurrogate() || (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u == '&')
            o += QLatin1String("&amp;");
        else if (u == '<')
            o += QLatin1String("&lt;");
        else if (u == '>')
            o += QLatin1String("&gt;");
        else
            o += c;
    }
    return o;
}

} // namespace

EscritaXml::EscritaXml(const QSqlRecord& colunas, bool pacote) : colunas_(colunas), pacote_(pacote) {
    for (int c = 0; c < colunas.count(); ++c) {
        if (pacote)
            cabecalho_.campos.append(campo(colunas.field(c)));
        else
            elementos_.append(nomeElemento(colunas.fieldName(c)));
    }
    if (pacote)
        atributos_ = PacoteXml::nomesAtributos(cabecalho_.campos);
}

QByteArray EscritaXml::inicio() const {
    if (pacote_)
        return PacoteXml::inicio(cabecalho_, atributos_);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rows>\r\n");
}

QByteArray EscritaXml::linha(const QVariantList& valores) {
    const int colunas = colunas_.count();
    if (pacote_) {
        LinhaPacote l;
        for (int c = 0; c < colunas; ++c)
            l.valores.append(valorPacote(cabecalho_.campos[c], colunas_.field(c), valores.value(c)));
        return PacoteXml::linha(cabecalho_.campos, atributos_, l, linhas_++);
    }
    QString linha = QStringLiteral("  <row>\r\n");
    for (int c = 0; c < colunas; ++c)
        linha += QStringLiteral("    <") + elementos_[c] + QLatin1Char('>') +
                 conteudo(TextoExportacao::valor(valores.value(c), colunas_.field(c))) + QStringLiteral("</") +
                 elementos_[c] + QStringLiteral(">\r\n");
    return (linha + QStringLiteral("  </row>\r\n")).toUtf8();
}

QByteArray EscritaXml::fim() const {
    return pacote_ ? PacoteXml::fim() : QByteArrayLiteral("</rows>\r\n");
}
