/*
 * Dashboard figures built from aggregate SQL. The constructor snaps the period to whole months.
 * Each table method runs its query, folds the result by year·month key and fills the period's
 * months in order, using zero rows where a month has no data. Money goes through Dinheiro into
 * exact text. tabelas() fixes the order the UI and the spreadsheet depend on. gravaXlsx wraps each
 * table in a FonteTabela for the sheet writer.
 */
#include "Painel.h"

#include "Dinheiro.h"
#include "ExportaPlanilha.h"
#include "FonteTabela.h"
#include "Sql.h"

#include <QHash>
#include <QRegularExpression>
#include <memory>

namespace {

ColunaPlanilha texto(const QString& titulo, double largura = 12) {
    return {titulo, TipoCelula::Texto, 0, largura};
}
ColunaPlanilha inteiro(const QString& titulo) {
    // Width is at least 10, or the title's length plus 2; for example "Pagas com atraso" (16
    // chars) gets 18.
    return {titulo, TipoCelula::Inteiro, 0, std::max<double>(10, titulo.size() + 2)};
}
ColunaPlanilha dinheiro(const QString& titulo) {
    return {titulo, TipoCelula::Decimal, 2, std::max<double>(14, titulo.size() + 2)};
}

QString mes(const QDate& d) {
    return d.toString(QStringLiteral("MM/yyyy"));
}

QDate primeiroDia(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

// Combines year and month into one key to match the queries' extract() pairs; for example, 2024
// and 3 give 202403.
int chave(int ano, int mes) {
    return ano * 100 + mes;
}

} // namespace

// The start snaps to day 1 and the end to its month's last day; for example, an end of 15/03/2024
// becomes 31/03/2024.
Painel::Painel(const QDate& inicio, const QDate& fim, const QDate& hoje)
    : inicio_(primeiroDia(inicio)), fim_(primeiroDia(fim).addMonths(1).addDays(-1)), hoje_(hoje) {}

Painel Painel::padrao(const QDate& hoje) {
    // For today 10/05/2024 this gives 01/06/2023 to 31/05/2024, twelve months.
    return Painel(primeiroDia(hoje).addMonths(-11), hoje, hoje);
}

std::optional<std::pair<QDate, QDate>> Painel::lePeriodo(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*-\\s*(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // Month 0 or 13 makes an invalid QDate, which is rejected just below.
    const QDate a(m.captured(2).toInt(), m.captured(1).toInt(), 1), b(m.captured(4).toInt(), m.captured(3).toInt(), 1);
    if (!a.isValid() || !b.isValid() || b < a)
        return std::nullopt;
    // The end is stretched to its month's last day; for example, "01/2024-03/2024" gives
    // 01/01/2024 and 31/03/2024.
    return std::make_pair(a, b.addMonths(1).addDays(-1));
}

QList<QDate> Painel::meses() const {
    QList<QDate> r;
    // inicio_ is always day 1, so each step lands on the first day of the next month until it
    // passes fim_.
    for (QDate d = inicio_; d <= fim_; d = d.addMonths(1))
        r << d;
    return r;
}

namespace {

// The condition of each state over the receivable `c`; those that depend on the day take it bound.
QString condicao(Painel::Estado e) {
    switch (e) {
    // An always-true condition keeps the "where … and …" text valid for the issued state.
    case Painel::Emitidas: return QStringLiteral("1 = 1");
    case Painel::PagasEmDia: return QStringLiteral("c.idcaixa > 0 and c.datapagamento <= c.vencimento");
    case Painel::PagasComAtraso: return QStringLiteral("c.idcaixa > 0 and c.datapagamento > c.vencimento");
    // The placeholder is the day `hoje_`, which is why the binds put it before the month's range.
    case Painel::EmAberto: return QStringLiteral("c.idcaixa = 0 and c.vencimento >= cast(? as date)");
    case Painel::EmAtraso: return QStringLiteral("c.idcaixa = 0 and c.vencimento < cast(? as date)");
    }
    return {};
}

bool usaDia(Painel::Estado e) {
    return e == Painel::EmAberto || e == Painel::EmAtraso;
}

} // namespace

std::pair<QString, QVariantList> Painel::consultaMensalidades(const QDate& mes, Estado estado) const {
    QVariantList binds;
    // Bind order follows the placeholders: the condition's day, if any, then the two between
    // dates.
    if (usaDia(estado))
        binds << hoje_;
    const QDate inicio = primeiroDia(mes);
    binds << inicio << inicio.addMonths(1).addDays(-1);
    return {QStringLiteral("select m.id, p.nome as associado, m.referencia, m.vencimento, c.valor, c.saldo, "
                           "c.datapagamento, c.valorpago from mensalidades m "
                           "join contas c on c.idorigem = m.id and c.idtipoorigem = 1 "
                           "join pessoas p on p.id = c.idpessoa where ") +
                condicao(estado) + QStringLiteral(" and m.referencia between ? and ? order by p.nome, m.referencia"),
            binds};
}

TabelaPainel Painel::mensalidades() const {
    TabelaPainel t;
    t.titulo = QStringLiteral("Mensalidades");
    t.colunas = {texto(QStringLiteral("Mês"), 10),
                 inteiro(QStringLiteral("Emitidas")), dinheiro(QStringLiteral("Valor emitido")),
                 inteiro(QStringLiteral("Pagas em dia")), dinheiro(QStringLiteral("Valor pago em dia")),
                 inteiro(QStringLiteral("Pagas com atraso")), dinheiro(QStringLiteral("Valor pago com atraso")),
                 inteiro(QStringLiteral("Em aberto")), dinheiro(QStringLiteral("Valor em aberto")),
                 inteiro(QStringLiteral("Em atraso")), dinheiro(QStringLiteral("Valor em atraso"))};
    // The conditions are built once and each is spliced into the SQL twice below.
    const QString emDia = condicao(PagasEmDia), comAtraso = condicao(PagasComAtraso), aberto = condicao(EmAberto),
                  atraso = condicao(EmAtraso);
    const auto par = [](const QString& cond, const QString& valor) {
        // %1 appears twice, so one condition yields a count and a sum; for example, par(emDia,
        // "c.valorpago") adds the count of on-time fees and the amount paid on them.
        return QStringLiteral(", sum(iif(%1, 1, 0)), sum(iif(%1, %2, 0))").arg(cond, valor);
    };
    QSqlQuery q = Sql::executa(
        QStringLiteral("select extract(year from m.referencia), extract(month from m.referencia), count(*), sum(c.valor)") +
            par(emDia, QStringLiteral("c.valorpago")) + par(comAtraso, QStringLiteral("c.valorpago")) +
            par(aberto, QStringLiteral("c.saldo")) + par(atraso, QStringLiteral("c.saldo")) +
            QStringLiteral(" from mensalidades m join contas c on c.idorigem = m.id and c.idtipoorigem = 1 "
                           "where m.referencia between ? and ? group by 1, 2"),
        {hoje_, hoje_, hoje_, hoje_, inicio_, fim_});
    QHash<int, QVariantList> porMes;
    while (q.next()) {
        QVariantList l;
        // Columns 2 to 11 are five count/amount pairs, in the order of Estado.
        for (int i = 2; i < 12; i += 2)
            l << q.value(i).toLongLong() << Dinheiro::deValor(q.value(i + 1)).sql();
        porMes.insert(chave(q.value(0).toInt(), q.value(1).toInt()), l);
    }
    // Months with no fees get five zero pairs, so every month of the period has a row with the
    // same columns.
    QVariantList vazia;
    for (int i = 0; i < 5; ++i)
        vazia << qint64(0) << Dinheiro().sql();
    for (const QDate& d : meses()) {
        // Each row is the month text followed by the ten values, for 11 columns.
        t.linhas << (QVariantList{mes(d)} + porMes.value(chave(d.year(), d.month()), vazia));
        t.datas << d;
    }
    return t;
}

TabelaPainel Painel::associados() const {
    TabelaPainel t;
    t.titulo = QStringLiteral("Associados");
    t.colunas = {texto(QStringLiteral("Situação"), 28), inteiro(QStringLiteral("Associados")),
                 dinheiro(QStringLiteral("Valor em atraso"))};
    // coalesce gives 0 instead of null when no associate exists.
    QSqlQuery q = Sql::executa(QStringLiteral("select coalesce(sum(iif(status = 1, 1, 0)), 0), coalesce(sum(iif(status = 9, 1, 0)), 0) "
                                              "from pessoas where associado = 'True'"));
    // An aggregate without group by returns one row, so a single next() suffices.
    q.next();
    // The null third value leaves the amount cell empty in the grid and sheet.
    t.linhas << QVariantList{QStringLiteral("Ativos"), q.value(0).toLongLong(), QVariant()};
    t.linhas << QVariantList{QStringLiteral("Inativos"), q.value(1).toLongLong(), QVariant()};
    QSqlQuery a = Sql::executa(QStringLiteral("select count(distinct c.idpessoa), sum(c.saldo) from contas c "
                                              "join pessoas p on p.id = c.idpessoa "
                                              "where c.idtipoorigem = 1 and c.idcaixa = 0 and c.vencimento < ? "
                                              "and p.associado = 'True' and p.status <> 0"),
                               {hoje_});
    a.next();
    t.linhas << QVariantList{QStringLiteral("Com mensalidades em atraso"), a.value(0).toLongLong(),
                             Dinheiro::deValor(a.value(1)).sql()};
    // Three invalid dates, because these rows stand for no month.
    t.datas = {QDate(), QDate(), QDate()};
    return t;
}

TabelaPainel Painel::novosAssociados() const {
    TabelaPainel t;
    t.titulo = QStringLiteral("Novos associados");
    t.colunas = {texto(QStringLiteral("Mês"), 10), inteiro(QStringLiteral("Novos associados"))};
    QSqlQuery q = Sql::executa(QStringLiteral("select extract(year from dataassociacao), extract(month from dataassociacao), "
                                              "count(*) from pessoas where associado = 'True' and status <> 0 "
                                              "and dataassociacao between ? and ? group by 1, 2"),
                               {inicio_, fim_});
    QHash<int, qint64> porMes;
    while (q.next())
        porMes.insert(chave(q.value(0).toInt(), q.value(1).toInt()), q.value(2).toLongLong());
    for (const QDate& d : meses()) {
        // A month with no new associates shows 0.
        t.linhas << QVariantList{mes(d), porMes.value(chave(d.year(), d.month()), 0)};
        t.datas << d;
    }
    return t;
}

TabelaPainel Painel::vencimentos() const {
    TabelaPainel t;
    t.titulo = QStringLiteral("Vencimentos");
    t.colunas = {{QStringLiteral("Vencimento"), TipoCelula::Data, 0, 12},
                 inteiro(QStringLiteral("A receber")), dinheiro(QStringLiteral("Valor a receber")),
                 inteiro(QStringLiteral("A pagar")), dinheiro(QStringLiteral("Valor a pagar"))};
    // Only unpaid accounts with a balance, counted by kind; only days that have something due get
    // a row.
    QSqlQuery q = Sql::executa(QStringLiteral("select vencimento, sum(iif(idtipo = 1, 1, 0)), sum(iif(idtipo = 1, saldo, 0)), "
                                              "sum(iif(idtipo = 2, 1, 0)), sum(iif(idtipo = 2, saldo, 0)) from contas "
                                              "where idcaixa = 0 and saldo > 0 and vencimento between ? and ? "
                                              "group by 1 order by 1"),
                               {hoje_, hoje_.addDays(kDiasVencimento)});
    while (q.next()) {
        const QDate d = q.value(0).toDate();
        t.linhas << QVariantList{d, q.value(1).toLongLong(), Dinheiro::deValor(q.value(2)).sql(), q.value(3).toLongLong(),
                                 Dinheiro::deValor(q.value(4)).sql()};
        t.datas << d;
    }
    return t;
}

QList<TabelaPainel> Painel::tabelas(bool caixaPorDia) const {
    // The order matters: TFrmPainel picks each chart by index and reads the fee table as index 0.
    return {mensalidades(), associados(), novosAssociados(), caixa(caixaPorDia), vencimentos()};
}

bool Painel::gravaXlsx(const QList<TabelaPainel>& tabelas, const QString& caminho) {
    // `fontes` owns the sources until gravaFolhas returns, while `folhas` holds raw pointers into
    // them. Each source refers to an element of `tabelas`.
    std::vector<std::unique_ptr<FonteTabela>> fontes;
    QList<std::pair<QString, FonteLinhas*>> folhas;
    for (const TabelaPainel& t : tabelas) {
        fontes.push_back(std::make_unique<FonteTabela>(t));
        folhas.append({t.titulo, fontes.back().get()});
    }
    return ExportaPlanilha::gravaFolhas(folhas, caminho);
}
