#include "ExpandeSQL.h"

#include "Dialogos.h"
#include "Funcoes.h"
#include "LeitorSql.h"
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

// A value to be written in place of a placeholder.
struct Valor {
    QString texto;
    QString nome;           // what a refusal names: the prompt, the column, the placeholder
    bool formaData = false; // a date the program itself wrote in the SQL form: it also fits outside quotes
    bool lista = false;     // the lookup's chosen values: numbers and quoted texts separated by commas
};

bool numero(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return re.match(t).hasMatch();
}

bool listaDeValores(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?[0-9]+(\\.[0-9]+)?|'([^']|'')*')(\\s*,\\s*("
                                                      "[+-]?[0-9]+(\\.[0-9]+)?|'([^']|'')*'))*\\s*$"));
    return re.match(t).hasMatch();
}

// The value as it can stand at a place of the SQL, or nullopt when it cannot stand there. `antes` is the
// character before the placeholder.
std::optional<QString> escrito(const Valor& v, LugarSql lugar, QChar fechoQ, QChar antes) {
    switch (lugar) {
    case LugarSql::Literal:
        return QString(v.texto).replace(QLatin1Char('\''), QStringLiteral("''"));
    case LugarSql::NomeEntreAspas:
        return QString(v.texto).replace(QLatin1Char('"'), QStringLiteral("\"\""));
    case LugarSql::LiteralQ:
        // Quotes need no doubling there; only the closing delimiter followed by a quote ends it.
        if (v.texto.contains(fechoQ) || (antes == fechoQ && v.texto.startsWith(QLatin1Char('\''))))
            return std::nullopt;
        return v.texto;
    case LugarSql::ComentarioLinha:
        if (v.texto.contains(QLatin1Char('\n')) || v.texto.contains(QLatin1Char('\r')))
            return std::nullopt;
        return v.texto;
    case LugarSql::ComentarioBloco:
        if (v.texto.contains(QLatin1Char('*')) || v.texto.contains(QLatin1Char('/')))
            return std::nullopt;
        return v.texto;
    case LugarSql::Codigo:
        break;
    }
    const QString t = v.texto.trimmed();
    const bool serve = v.lista ? listaDeValores(t) : (numero(t) || (v.formaData && !t.isEmpty()));
    if (!serve)
        return std::nullopt;
    // "-" right after a "-" would start a comment.
    return antes == QLatin1Char('-') && t.startsWith(QLatin1Char('-')) ? QLatin1Char(' ') + t : t;
}

void recusa(const Valor& v, LugarSql lugar) {
    QString mostrado = v.texto.left(80);
    if (mostrado.size() < v.texto.size())
        mostrado += QStringLiteral("...");
    QString msg;
    if (lugar != LugarSql::Codigo)
        msg = QStringLiteral("O valor \"%1\" não serve para \"%2\" neste ponto da consulta.")
                  .arg(mostrado, v.nome);
    else if (v.texto.trimmed().isEmpty())
        msg = QStringLiteral("Informe um número para \"%1\".").arg(v.nome);
    else
        msg =
            QStringLiteral("O valor \"%1\" não serve para \"%2\": neste ponto da consulta só cabe um número.")
                .arg(mostrado, v.nome);
    sessao().dialogos->atencao(msg);
}

// Writes `v` in place of every `marcador` (any case) found in texto[de, ate), each in the form its place
// asks for: quotes doubled inside literals and quoted names, only numbers outside them. False, after
// telling the user, when the value cannot stand at one of the places.
bool insere(QString& texto, const QString& marcador, const Valor& v, qsizetype de = 0, qsizetype ate = -1) {
    LeitorSql leitor(texto);
    if (ate < 0)
        ate = texto.size();
    for (qsizetype p = texto.indexOf(marcador, de, Qt::CaseInsensitive); p >= 0 && p + marcador.size() <= ate;
         p = texto.indexOf(marcador, p, Qt::CaseInsensitive)) {
        const LugarSql lugar = leitor.ate(p);
        const auto por = escrito(v, lugar, leitor.fechoQ(), p > 0 ? texto[p - 1] : QChar());
        if (!por) {
            recusa(v, lugar);
            return false;
        }
        texto.replace(p, marcador.size(), *por);
        ate += por->size() - marcador.size();
        p += por->size();
        leitor.salta(p);
    }
    return true;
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

// Start of every line of `texto`, from `de` on, that reads as `linha` (any case); the last first.
QList<qsizetype> linhasIguais(const QString& texto, const QString& linha, qsizetype de) {
    QList<qsizetype> inicios;
    for (qsizetype i = de;;) {
        qsizetype fim = texto.indexOf(QLatin1Char('\n'), i);
        if (fim < 0)
            fim = texto.size();
        if (QStringView(texto).mid(i, fim - i).compare(linha, Qt::CaseInsensitive) == 0)
            inicios.prepend(i);
        if (fim == texto.size())
            return inicios;
        i = fim + 1;
    }
}

// Step "<?>": one lookup per line that holds it; the same line elsewhere takes the same value. False
// when the user cancelled or the value cannot stand where the line puts it.
bool valoresDeColuna(QString& texto, bool design) {
    if (!presente(texto, kPergunta))
        return true;
    if (design) {
        // Inside quotes the value goes; elsewhere "= <?>" would be left as "= ", which no query can
        // run, so a null stands in and the columns of the query can still be learned.
        LeitorSql leitor(texto);
        for (qsizetype p = texto.indexOf(kPergunta); p >= 0; p = texto.indexOf(kPergunta, p)) {
            const QString por = leitor.ate(p) == LugarSql::Codigo ? QStringLiteral(" null ") : QString();
            texto.replace(p, kPergunta.size(), por);
            p += por.size();
            leitor.salta(p);
        }
        return true;
    }
    // The search goes on after each answered line, so a value that holds "<?>" is never asked about.
    for (qsizetype p = texto.indexOf(kPergunta); p >= 0; p = texto.indexOf(kPergunta, p)) {
        const qsizetype inicio = p > 0 ? texto.lastIndexOf(QLatin1Char('\n'), p - 1) + 1 : 0;
        const qsizetype fim = texto.indexOf(QLatin1Char('\n'), p);
        const QString linha = texto.mid(inicio, fim < 0 ? -1 : fim - inicio);
        const QString antes = linha.left(linha.indexOf(kPergunta)).remove(kPergunta).toLower();
        const auto [tabela, coluna] = tabelaEColuna(antes);
        Localizacao loc;
        loc.Tabela = tabela;
        loc.Campo = coluna;
        loc.IdSelecionado = 0;
        if (!sessao().dialogos->localiza(loc))
            return false;
        const Valor v{loc.Valores.value(0),
                      coluna.isEmpty() ? kPergunta : tabela + QLatin1Char('.') + coluna};
        // The line asked about comes last, so `p` ends after its new text.
        for (const qsizetype i : linhasIguais(texto, linha, inicio)) {
            const qsizetype tamanho = texto.size();
            if (!insere(texto, kPergunta, v, i, i + linha.size()))
                return false;
            p = i + linha.size() + texto.size() - tamanho;
        }
    }
    return true;
}

QString textoClipboard() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::clipboard()->text();
}

bool contexto(QString& texto, bool design) {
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
        {"<IDGTA>", c.IdGTAAtual},
        {"<VALREF>", 0},
        {"<IDFORNECEDOR>", c.IdFornecedorAtual},
    };
    for (const auto& [nome, valor] : ids) {
        const QString marcador = QString::fromLatin1(nome);
        if (!presente(texto, marcador))
            continue;
        if (design)
            texto = Substitui(texto, marcador, QStringLiteral("1"));
        else if (!insere(texto, marcador,
                         {marcador == QLatin1String("<VALREF>") ? c.ValRefAtual : QString::number(valor),
                          marcador}))
            return false;
    }
    return true;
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
Valor respostaLivre(const QString& resposta, const QString& pergunta) {
    static const QRegularExpression formaData(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}(/\\d{1,4})?\\s*$"));
    if (formaData.match(resposta).hasMatch())
        if (const auto d = ConverteDataHora(resposta))
            return {d->date().toString(sessao().FormatoDataSQL), pergunta, true};
    return {resposta, pergunta};
}

bool respostasLivres(QString& texto, bool design) {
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
        if (design) {
            texto = Substitui(texto, token, QStringLiteral("01/01/1900"));
            continue;
        }
        const QString pergunta = token.mid(2, token.size() - 4);
        const auto r = sessao().dialogos->pedeTexto(QStringLiteral("Informação"), pergunta, {});
        if (!insere(texto, token, respostaLivre(r.value_or(QString()), pergunta)))
            return false;
    }
    return true;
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
        const QString token = QLatin1Char('<') + s.consulta + QLatin1Char('>');
        if (design) {
            texto = Substitui(texto, token, QStringLiteral("-1"));
            continue;
        }
        Localizacao loc;
        loc.ConsultaLista = s.consulta;
        loc.MultiSelecao = s.multipla;
        loc.IdSelecionado = 0;
        if (!sessao().dialogos->localiza(loc))
            return false;
        // The window quotes the text values of a multiple choice itself; the list is checked as it comes.
        Valor v{s.multipla ? loc.Valores.join(QLatin1Char('\n')) : loc.Valores.value(0), s.consulta};
        v.lista = s.multipla;
        if (!insere(texto, token, v))
            return false;
    }
    return true;
}

} // namespace

QStringList ExpandeSQL(const QStringList& linhas, bool design) {
    QString texto = linhas.join(QLatin1Char('\n'));
    if (!valoresDeColuna(texto, design))
        return {};
    static const QString clipboard = QStringLiteral("<CLIPBOARD>");
    if (presente(texto, clipboard)) {
        const QString valor = textoClipboard().replace(QLatin1Char('\''), QLatin1Char('"'));
        if (design)
            texto = Substitui(texto, clipboard, valor);
        else if (!insere(texto, clipboard, {valor, clipboard}))
            return {};
    }
    if (presente(texto, QStringLiteral("<MODULO>")))
        texto = Substitui(texto, QStringLiteral("<MODULO>"), sessao().modulo);
    if (!contexto(texto, design))
        return {};
    if (!data(texto, design))
        return {};
    if (!periodo(texto, design))
        return {};
    static const QString decimal = QStringLiteral("<DECIMALMONETARIO>");
    if (presente(texto, decimal) && !insere(texto, decimal, {decimais(), decimal}))
        return {};
    if (!respostasLivres(texto, design))
        return {};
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
