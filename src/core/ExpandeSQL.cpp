#include "ExpandeSQL.h"

#include "Dialogos.h"
#include "Funcoes.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSqlError>

namespace {

const QString kPergunta = QStringLiteral("<?>");

QString dataSql(const QDate& d) {
    return QLatin1Char('\'') + d.toString(sessao().FormatoDataSQL) + QLatin1Char('\'');
}

// A value spliced into the template stays inside the literal its author wrote around the placeholder.
QString literal(const QString& valor) {
    return QString(valor).replace(QLatin1Char('\''), QStringLiteral("''"));
}

bool presente(const QString& texto, const QString& marcador) {
    return texto.contains(marcador, Qt::CaseSensitive);
}

// Table and column of the condition written before a "<?>": "where pessoas.nome like '" gives
// PESSOAS and NOME.
std::pair<QString, QString> tabelaEColuna(const QString& antes) {
    static const QStringList operadores{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                        QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
                                        QStringLiteral("like")};
    QString referencia;
    for (const QString& op : operadores) {
        const qsizetype p = antes.indexOf(op);
        if (p >= 0) {
            referencia = antes.left(p).trimmed();
            break;
        }
    }
    const qsizetype corte = std::max(referencia.lastIndexOf(QLatin1Char(' ')), referencia.lastIndexOf(QLatin1Char('.')));
    const QString coluna = referencia.mid(corte + 1);
    const QString resto = corte >= 0 ? referencia.left(corte).trimmed() : QString();
    const QString tabela = resto.mid(resto.lastIndexOf(QLatin1Char(' ')) + 1);
    return {tabela.toUpper(), coluna.toUpper()};
}

// Step "<?>": one lookup per line that holds it. False when the user cancelled.
bool valoresDeColuna(QString& texto, bool design) {
    if (!presente(texto, kPergunta))
        return true;
    if (design) {
        texto = Substitui(texto, kPergunta, QString());
        return true;
    }
    while (texto.contains(kPergunta)) {
        const QStringList linhas = texto.split(QLatin1Char('\n'));
        QString linha;
        for (const QString& l : linhas)
            if (l.contains(kPergunta)) {
                linha = l;
                break;
            }
        const QString antes = linha.left(linha.indexOf(kPergunta)).remove(kPergunta).toLower();
        const auto [tabela, coluna] = tabelaEColuna(antes);
        Localizacao loc;
        loc.Tabela = tabela;
        loc.Campo = coluna;
        loc.IdSelecionado = 0;
        if (!sessao().dialogos->localiza(loc))
            return false;
        const QString nova = Substitui(linha, kPergunta, literal(loc.Valores.value(0)));
        texto = Substitui(texto, linha, nova);
    }
    return true;
}

QString textoClipboard() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::clipboard()->text();
}

void contexto(QString& texto, bool design) {
    const ContextoAtual& c = sessao().contexto;
    const std::pair<const char*, qint64> ids[] = {
        {"<IDREF>", c.IdRefAtual},
        {"<IDPESSOA>", c.IdPessoaAtual},
        {"<IDPROPRIEDADE>", c.IdPropriedadeAtual},
        {"<IDMENSALIDADE>", c.IdMensalidadeAtual},
        {"<IDOS>", c.IdOSAtual},
        {"<IDORDEMSERVICO>", c.IdOSAtual},
        {"<IDCONTAPAGAR>", c.IdContaPagarAtual},
        {"<IDNOTA>", c.IdNotaAtual},
        {"<IDCONTARECEBER>", c.IdContaReceberAtual},
        {"<IDCAIXA>", c.IdCaixaAtual},
        {"<IDPROTOCOLO>", c.IdProtocoloAtual},
        {"<VALREF>", 0},
        {"<IDFORNECEDOR>", c.IdFornecedorAtual},
    };
    for (const auto& [nome, valor] : ids) {
        const QString marcador = QString::fromLatin1(nome);
        if (!presente(texto, marcador))
            continue;
        QString por;
        if (design)
            por = QStringLiteral("1");
        else if (marcador == QLatin1String("<VALREF>"))
            por = c.ValRefAtual;
        else
            por = QString::number(valor);
        texto = Substitui(texto, marcador, por);
    }
}

bool data(QString& texto, bool design) {
    static const QString marcador = QStringLiteral("<DATA>");
    if (!presente(texto, marcador))
        return true;
    Sessao& s = sessao();
    QDate d = s.relogio.hoje();
    if (!design) {
        if (!s.DataInformada || !s.DataEscolhida.isValid()) {
            const auto r = s.dialogos->pedeData(s.relogio.hoje());
            if (!r)
                return false;
            s.DataInformada = true;
            s.DataEscolhida = *r;
        }
        d = s.DataEscolhida;
    }
    texto = Substitui(texto, marcador, dataSql(d));
    return true;
}

bool periodo(QString& texto, bool design) {
    static const QString inicial = QStringLiteral("<DATA INICIAL>");
    static const QString final_ = QStringLiteral("<DATA FINAL>");
    if (!presente(texto, inicial) && !presente(texto, final_))
        return true;
    Sessao& s = sessao();
    QDate a = s.relogio.hoje();
    QDate b = a;
    if (!design) {
        if (!s.PeriodoInicial.isValid()) {
            const QDate hoje = s.relogio.hoje();
            const auto r = s.dialogos->pedePeriodo(QDate(hoje.year(), 1, 1), hoje.addDays(1));
            if (!r)
                return false;
            s.PeriodoInicial = r->first;
            s.PeriodoFinal = r->second;
        }
        a = s.PeriodoInicial;
        b = s.PeriodoFinal;
    }
    texto = Substitui(texto, inicial, dataSql(a));
    texto = Substitui(texto, final_, dataSql(b));
    return true;
}

QString decimais() {
    Registro& cfg = dm().configuracao();
    if (cfg.ativo() && cfg.temCampo(QStringLiteral("decimalmonetario")))
        return cfg.texto(QStringLiteral("decimalmonetario"));
    return QString::number(sessao().DecimaisMonetarios);
}

// A free answer that reads as a date is written in the SQL date form, without quotes.
QString respostaLivre(const QString& resposta) {
    static const QRegularExpression formaData(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}(/\\d{1,4})?\\s*$"));
    if (formaData.match(resposta).hasMatch())
        if (const auto d = ConverteDataHora(resposta))
            return d->date().toString(sessao().FormatoDataSQL);
    return literal(resposta);
}

void respostasLivres(QString& texto, bool design) {
    QStringList tokens;
    for (qsizetype p = texto.indexOf(QLatin1String("<[")); p >= 0; p = texto.indexOf(QLatin1String("<["), p + 2)) {
        const qsizetype q = texto.indexOf(QLatin1String("]>"), p + 2);
        if (q < 0)
            break;
        const QString token = texto.mid(p, q + 2 - p);
        if (!tokens.contains(token))
            tokens << token;
    }
    for (const QString& token : tokens) {
        QString por = QStringLiteral("01/01/1900");
        if (!design) {
            const auto r = sessao().dialogos->pedeTexto(QStringLiteral("Informação"), token.mid(2, token.size() - 4), {});
            por = respostaLivre(r.value_or(QString()));
        }
        texto = Substitui(texto, token, por);
    }
}

void sqlTemp(QString& texto) {
    static const QString marcador = QStringLiteral("<SQLTEMP>");
    if (!presente(texto, marcador))
        return;
    QString& t = sessao().contexto.SQLTemp;
    if (t.isEmpty())
        t = QStringLiteral("SELECT '' AS DESCRICAO FROM RDB$DATABASE");
    texto = Substitui(texto, marcador, t);
}

// Step "<SELECT ...>": values picked from the rows of a sub-query. False when the user cancelled.
bool subconsultas(QString& texto, bool design) {
    struct Sub {
        QString consulta;
        bool multipla;
    };
    QList<Sub> subs;
    for (qsizetype p = texto.indexOf(QLatin1String("<SELECT"), 0, Qt::CaseInsensitive); p >= 0;
         p = texto.indexOf(QLatin1String("<SELECT"), p + 1, Qt::CaseInsensitive)) {
        const qsizetype q = texto.indexOf(QLatin1Char('>'), p + 1);
        if (q < 0)
            break;
        const QString consulta = texto.mid(p + 1, q - p - 1);
        const qsizetype inicio = std::max<qsizetype>(0, p - 8);
        const bool multipla = texto.mid(inicio, p - inicio).contains(QLatin1String(" IN "));
        bool visto = false;
        for (const Sub& s : subs)
            visto = visto || s.consulta == consulta;
        if (!visto)
            subs.append({consulta, multipla});
    }
    for (const Sub& s : subs) {
        QString por = QStringLiteral("-1");
        if (!design) {
            Localizacao loc;
            loc.ConsultaLista = s.consulta;
            loc.MultiSelecao = s.multipla;
            loc.IdSelecionado = 0;
            if (!sessao().dialogos->localiza(loc))
                return false;
            // The window already quotes the text values of a multiple choice.
            por = s.multipla ? loc.Valores.join(QLatin1Char('\n')) : literal(loc.Valores.value(0));
        }
        texto = Substitui(texto, QLatin1Char('<') + s.consulta + QLatin1Char('>'), por);
    }
    return true;
}

} // namespace

QStringList ExpandeSQL(const QStringList& linhas, bool design) {
    QString texto = linhas.join(QLatin1Char('\n'));
    if (!valoresDeColuna(texto, design))
        return {};
    if (presente(texto, QStringLiteral("<CLIPBOARD>")))
        texto = Substitui(texto, QStringLiteral("<CLIPBOARD>"), textoClipboard().replace(QLatin1Char('\''), QLatin1Char('"')));
    if (presente(texto, QStringLiteral("<MODULO>")))
        texto = Substitui(texto, QStringLiteral("<MODULO>"), sessao().modulo);
    contexto(texto, design);
    if (!data(texto, design))
        return {};
    if (!periodo(texto, design))
        return {};
    if (presente(texto, QStringLiteral("<DECIMALMONETARIO>")))
        texto = Substitui(texto, QStringLiteral("<DECIMALMONETARIO>"), decimais());
    respostasLivres(texto, design);
    sqlTemp(texto);
    if (!subconsultas(texto, design))
        return {};
    return texto.split(QLatin1Char('\n'));
}

bool ValidaConsulta(const QStringList& linhas) {
    const QString sql = ExpandeSQL(linhas, true).join(QLatin1Char('\n'));
    try {
        QSqlDatabase db = Sql::banco();
        // Inside the caller's transaction when there is one; otherwise in one of its own, never committed.
        std::optional<Transacao> t;
        try {
            t.emplace(db);
        } catch (const ErroBanco&) {
        }
        QSqlQuery q = Sql::executa(sql, {}, db);
        if (q.isSelect())
            q.next();
        if (q.lastError().isValid())
            throw ErroBanco(q.lastError().text(), sql);
        q.finish();
        return true;
    } catch (const Erro& e) {
        sessao().dialogos->atencao(QStringLiteral("Consulta inválida!\r\n\r\n") + e.texto());
        return false;
    }
}
