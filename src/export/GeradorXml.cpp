// The two XML writers of MotorExportacao: the data packet and the plain row-per-element file.
#include "ArquivoSaida.h"
#include "Dialogos.h"
#include "MotorExportacao.h"
#include "PacoteXml.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TextoExportacao.h"

#include <QDir>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

const QString kTraco(100, QLatin1Char('-'));

// The packet field of a result column: its name and type, none required.
CampoPacote campo(const QSqlField& f) {
    CampoPacote c;
    c.nome = f.name();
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
// cannot start as it is gets "_" in front.
QString nomeElemento(const QString& nome) {
    QString n;
    for (const QChar c : nome)
        n += c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.') ? c : QLatin1Char('_');
    if (n.isEmpty() || !(n[0].isLetter() || n[0] == QLatin1Char('_')))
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

bool MotorExportacao::GeraXMLDatapacket(qint64 id, const QString& pasta) {
    return geraXml(id, pasta, true);
}

bool MotorExportacao::GeraXMLUTF8(qint64 id, const QString& pasta) {
    return geraXml(id, pasta, false);
}

void MotorExportacao::erroXml(const QString& descricao, const QString& texto, bool fonte) {
    log_ << QStringLiteral("Erro ao gerar o arquivo de exportação!");
    if (fonte)
        log_ << QStringLiteral("Fonte de dados: ") + descricao;
    log_ << QString() << texto << QString() << kTraco;
}

bool MotorExportacao::geraXml(qint64 id, const QString& pasta, bool pacote) {
    Sessao& s = sessao();
    s.PeriodoInicial = QDate();
    s.PeriodoFinal = QDate();
    QList<std::pair<QString, QString>> fontes;
    {
        QSqlQuery q = Sql::executa(QStringLiteral("select descricao, sql from itens_exportacao where idexportacao=? order by ordem"),
                                   {id}, db_);
        while (q.next())
            fontes.append({q.value(0).toString(), Sql::texto(q.value(1))});
    }
    // Every file of the definition is put in place only when all of them were written.
    std::vector<std::unique_ptr<ArquivoSaida>> saidas;
    QStringList caminhos;
    Transacao transacao(db_);
    Andamento andamento(QStringLiteral("Exportação de dados"), {}, true);
    andamento.maximo(fontes.size());
    try {
        for (qsizetype k = 0; k < fontes.size(); ++k) {
            const auto& [descricao, texto] = fontes[k];
            andamento.posicao(k + 1);
            andamento.mensagem(QStringLiteral("Exportando ") + descricao);
            const std::optional<QString> sql = expande(texto);
            if (!sql)
                return false;
            if (!ehSelect(*sql))
                throw Erro(QStringLiteral("A fonte de dados \"") + descricao + QStringLiteral("\" não é uma consulta (SELECT)."));
            QSqlQuery q = Sql::consulta(db_);
            q.setForwardOnly(true);
            if (!q.exec(*sql))
                throw ErroBanco(q.lastError().text(), *sql);
            const QSqlRecord registro = q.record();
            const QString caminho = QDir(pasta).filePath(TextoExportacao::nomeSeguro(descricao) + QStringLiteral(".xml"));
            auto saida = std::make_unique<ArquivoSaida>(caminho);
            PacoteDados cabecalho;
            QStringList nomes;
            if (pacote) {
                for (int c = 0; c < registro.count(); ++c)
                    cabecalho.campos.append(campo(registro.field(c)));
                nomes = PacoteXml::nomesAtributos(cabecalho.campos);
                saida->escreve(PacoteXml::inicio(cabecalho, nomes));
            } else {
                saida->escreve(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rows>\r\n"));
            }
            QStringList elementos;
            for (int c = 0; c < registro.count(); ++c)
                elementos.append(nomeElemento(registro.fieldName(c)));
            int r = 0;
            while (q.next()) {
                if (andamento.cancelado()) {
                    cancelado_ = true;
                    return false;
                }
                try {
                    if (pacote) {
                        LinhaPacote l;
                        for (int c = 0; c < registro.count(); ++c)
                            l.valores.append(valorPacote(cabecalho.campos[c], registro.field(c), q.value(c)));
                        saida->escreve(PacoteXml::linha(cabecalho.campos, nomes, l, r++));
                    } else {
                        QString linha = QStringLiteral("  <row>\r\n");
                        for (int c = 0; c < registro.count(); ++c)
                            linha += QStringLiteral("    <") + elementos[c] + QLatin1Char('>') +
                                     conteudo(TextoExportacao::valor(q.value(c), registro.field(c))) +
                                     QStringLiteral("</") + elementos[c] + QStringLiteral(">\r\n");
                        saida->escreve((linha + QStringLiteral("  </row>\r\n")).toUtf8());
                    }
                } catch (const Erro& e) {
                    erroXml(descricao, e.texto(), true);
                }
            }
            if (q.lastError().isValid())
                throw ErroBanco(q.lastError().text(), *sql);
            saida->escreve(pacote ? PacoteXml::fim() : QByteArrayLiteral("</rows>\r\n"));
            saidas.push_back(std::move(saida));
            caminhos << caminho;
        }
        for (auto& saida : saidas)
            saida->conclui();
    } catch (const Erro& e) {
        erroXml(QString(), e.texto(), false);
        return false;
    }
    transacao.confirma();
    arquivos_ << caminhos;
    return true;
}
