// The dashboard over 10,000 associates with 24 months of fees and three years of cash: its figures as the
// window computes them (the engine Painel) against running its aggregate queries alone, in the same run;
// then a 100,000-row list exported to XLSX through the spreadsheet engine against writing the same rows
// with libxlsxwriter directly.
#include "Erro.h"
#include "ExportaPlanilha.h"
#include "FonteConsulta.h"
#include "Painel.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr int kAssociados = 10000;
constexpr int kMeses = 24;
constexpr int kDiasDeCaixa = 3 * 365;
constexpr int kLinhasLista = 100000;
// Seven rounds per comparison, so each median is the fourth value once sorted.
constexpr int kRodadas = 7;

// Sorts a copy and returns the element at size/2, which for seven values is the middle one.
double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each fixture statement runs inside its own Transacao, confirmed right after it, before the next
// step reads its rows.
void executa(const QString& sql, const QVariantList& binds = {}) {
    Transacao t;
    Sql::executa(sql, binds);
    t.confirma();
}

// Associates (a few inactive) who joined over three years; `hoje` - three years of cash with ten
// movements a day in several payment kinds; 24 months of fees, seven in ten paid (some late), the rest
// open or overdue.
void montaFixture(const QDate& hoje) {
    QElapsedTimer t;
    t.start();
    // Codes run from 1 to 10,000. Every twentieth person gets status 9, giving 500 inactive. The
    // fee is 30 to 36, and the join date is mod(i·7, 1095) days before `hoje`. For example, i = 20
    // gives status 9, fee 36 and a join date 140 days back.
    executa(QStringLiteral(
                "execute block (hoje date = ?) as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into pessoas (codigo, nome, associado, geramensalidade, mensalidade, status, dataassociacao) "
                "values (:i, 'Associado ' || lpad(:i, 5, '0'), 'True', 'True', 30 + mod(:i, 7), "
                "iif(mod(:i, 20) = 0, 9, 1), dateadd(-mod(:i * 7, %2) day to :hoje)); i = i + 1; end end")
                .arg(kAssociados)
                .arg(kDiasDeCaixa),
            {hoje});
    // d counts down from 1095 to 0, so 1,096 days × 10 = 10,960 cash rows, each with one
    // valor_caixa row. k = 3 and 7 get idtipo 2, the payment kind cycles through 1 to 5, and the
    // value is 10 + mod(k·37 + d, 500)/4.0. For example, k = 1 and d = 0 give 19.25.
    executa(QStringLiteral(
                "execute block (hoje date = ?) as declare d integer = %1; declare k integer; declare id integer; "
                "begin while (d >= 0) do begin k = 0; while (k < 10) do begin "
                "insert into caixa (data, idtipo, idtipoorigem, descricao) values (dateadd(-:d day to :hoje), "
                "iif(mod(:k, 4) = 3, 2, 1), 1, 'Movimento ' || :k) returning id into :id; "
                "insert into valor_caixa (idcaixa, idtipopagamento, valor) values (:id, 1 + mod(:k + :d, 5), "
                "10 + mod(:k * 37 + :d, 500) / 4.0); k = k + 1; end d = d - 1; end end")
                .arg(kDiasDeCaixa),
            {hoje});
    // Months are inserted oldest first, from 23 months back to the current one. Each fee is
    // referenced to the month's first day and due nine days later. Only status 1 people get fees,
    // so 9,500 × 24 = 228,000 rows.
    const QDate mes(hoje.year(), hoje.month(), 1);
    for (int m = kMeses - 1; m >= 0; --m) {
        const QDate ref = mes.addMonths(-m);
        executa(QStringLiteral("insert into mensalidades (idpessoa, referencia, vencimento, data, descricao, valorpadrao, "
                               "desconto, valor, idusuario, status) select p.id, ?, ?, ?, 'Mensalidade', p.mensalidade, 0, "
                               "p.mensalidade, 0, 1 from pessoas p where p.status = 1"),
                {ref, ref.addDays(9), ref});
    }
    // Payments: one movement per month for those paid on the due date and one ten days later.
    executa(QStringLiteral(
        "execute block (hoje date = ?) as declare ref date; declare venc date; declare cx integer; begin "
        "rdb$set_context('USER_SESSION', 'ALTINTERNO', 1); "
        "for select distinct referencia, vencimento from mensalidades into :ref, :venc do begin "
        "if (venc <= hoje) then begin "
        "insert into caixa (data, idtipo, idtipoorigem, descricao) values (:venc, 1, 2, 'Mensalidades') "
        "returning id into :cx; "
        "update contas c set c.idcaixa = :cx where c.idtipoorigem = 1 and c.vencimento = :venc and mod(c.id, 10) < 5 "
        "and exists(select 1 from mensalidades m where m.id = c.idorigem and m.referencia = :ref); end "
        "if (dateadd(10 day to venc) <= hoje) then begin "
        "insert into caixa (data, idtipo, idtipoorigem, descricao) values (dateadd(10 day to :venc), 1, 2, 'Mensalidades') "
        "returning id into :cx; "
        "update contas c set c.idcaixa = :cx where c.idtipoorigem = 1 and c.vencimento = :venc and mod(c.id, 10) between 5 and 6 "
        "and exists(select 1 from mensalidades m where m.id = c.idorigem and m.referencia = :ref); end end "
        "rdb$set_context('USER_SESSION', 'ALTINTERNO', null); end"),
            {hoje});
    // The paid count covers accounts the payment block linked to a cash row. Ids ending in 0 to 4
    // were paid on the due date and ids ending in 5 or 6 ten days later, only for due dates
    // already reached.
    std::printf("fixture: %d associados, %d mensalidades (%d pagas), %d movimentos de caixa em %.0f ms\n",
                Sql::valor(QStringLiteral("select count(*) from pessoas")).toInt(),
                Sql::valor(QStringLiteral("select count(*) from mensalidades")).toInt(),
                Sql::valor(QStringLiteral("select count(*) from contas where idcaixa > 0")).toInt(),
                Sql::valor(QStringLiteral("select count(*) from caixa")).toInt(), t.nsecsElapsed() / 1e6);
}

// The dashboard's aggregate queries as the engine sends them, each read to its end and nothing more.
qint64 consultasSozinhas(const Painel& p) {
    // The dates come from the Painel instance, so these queries bind exactly what the engine
    // binds.
    const QDate hoje = p.hoje(), inicio = p.inicio(), fim = p.fim();
    // These four conditions split a fee's account into unpaid and due today or later, unpaid and
    // overdue, paid by the due date, and paid late. Only the two unpaid ones take a bound date.
    const QString aberto = QStringLiteral("c.idcaixa = 0 and c.vencimento >= cast(? as date)"),
                  atraso = QStringLiteral("c.idcaixa = 0 and c.vencimento < cast(? as date)"),
                  emDia = QStringLiteral("c.idcaixa > 0 and c.datapagamento <= c.vencimento"),
                  comAtraso = QStringLiteral("c.idcaixa > 0 and c.datapagamento > c.vencimento");
    // Builds a count and a sum for one condition, with %1 filled in both places. par(aberto,
    // "c.saldo") therefore holds two "?" placeholders.
    const auto par = [](const QString& cond, const QString& valor) {
        return QStringLiteral(", sum(iif(%1, 1, 0)), sum(iif(%1, %2, 0))").arg(cond, valor);
    };
    // Cash movements joined to their values, limited to origin kinds 1 to 98.
    const QString movimentos =
        QStringLiteral("caixa c join valor_caixa vc on vc.idcaixa = c.id where c.idtipoorigem between 1 and 98");
    // Payment kind 0 is grouped under kind 1.
    const QString tipo = QStringLiteral("iif(vc.idtipopagamento = 0, 1, vc.idtipopagamento)");
    // A value is negated when the movement has idtipo 2 or payment kind 0.
    const QString valor = QStringLiteral("sum(iif(c.idtipo = 2 or vc.idtipopagamento = 0, -vc.valor, vc.valor))");
    // The first query's binds follow its placeholders. The aberto and atraso pairs each hold two,
    // giving four `hoje`, and then come `inicio` and `fim` for the reference range. The last query
    // covers dues from today to Painel::kDiasVencimento days ahead.
    const QList<std::pair<QString, QVariantList>> consultas = {
        {QStringLiteral("select extract(year from m.referencia), extract(month from m.referencia), count(*), sum(c.valor)") +
             par(emDia, QStringLiteral("c.valorpago")) + par(comAtraso, QStringLiteral("c.valorpago")) +
             par(aberto, QStringLiteral("c.saldo")) + par(atraso, QStringLiteral("c.saldo")) +
             QStringLiteral(" from mensalidades m join contas c on c.idorigem = m.id and c.idtipoorigem = 1 "
                            "where m.referencia between ? and ? group by 1, 2"),
         {hoje, hoje, hoje, hoje, inicio, fim}},
        {QStringLiteral("select coalesce(sum(iif(status = 1, 1, 0)), 0), coalesce(sum(iif(status = 9, 1, 0)), 0) "
                        "from pessoas where associado = 'True'"),
         {}},
        {QStringLiteral("select count(distinct c.idpessoa), sum(c.saldo) from contas c join pessoas p on p.id = c.idpessoa "
                        "where c.idtipoorigem = 1 and c.idcaixa = 0 and c.vencimento < ? and p.associado = 'True' "
                        "and p.status <> 0"),
         {hoje}},
        {QStringLiteral("select extract(year from dataassociacao), extract(month from dataassociacao), count(*) from "
                        "pessoas where associado = 'True' and status <> 0 and dataassociacao between ? and ? group by 1, 2"),
         {inicio, fim}},
        {QStringLiteral("select c.data, ") + tipo + QStringLiteral(", ") + valor + QStringLiteral(" from ") + movimentos +
             QStringLiteral(" and c.data between ? and ? group by 1, 2"),
         {inicio, fim}},
        {QStringLiteral("select ") + valor + QStringLiteral(" from ") + movimentos + QStringLiteral(" and c.data < ?"),
         {inicio}},
        {QStringLiteral("select id, descricao from tipo_pagamento where id > 0 order by id"), {}},
        {QStringLiteral("select vencimento, sum(iif(idtipo = 1, 1, 0)), sum(iif(idtipo = 1, saldo, 0)), "
                        "sum(iif(idtipo = 2, 1, 0)), sum(iif(idtipo = 2, saldo, 0)) from contas "
                        "where idcaixa = 0 and saldo > 0 and vencimento between ? and ? group by 1 order by 1"),
         {hoje, hoje.addDays(Painel::kDiasVencimento)}},
    };
    // The rows of all the queries are counted, and main treats a total of zero as a failure.
    qint64 linhas = 0;
    for (const auto& [sql, binds] : consultas) {
        QSqlQuery q = Sql::executa(sql, binds);
        while (q.next())
            ++linhas;
    }
    return linhas;
}

// %1 receives the row cap in "first %1". Both the engine and the direct writer run this same text,
// so they export the same rows in m.id order.
const QString kLista = QStringLiteral(
    "select first %1 p.codigo, p.nome, m.referencia, m.vencimento, m.valor, c.saldo, c.datapagamento "
    "from mensalidades m join pessoas p on p.id = m.idpessoa join contas c on c.idorigem = m.id and c.idtipoorigem = 1 "
    "order by m.id");

// The same rows written straight with libxlsxwriter, as the engine writes them (bold titles, widths,
// number formats, frozen header, autofilter, constant memory).
qint64 xlsxDireto(const QString& caminho) {
    // In constant-memory mode libxlsxwriter flushes each row as it goes, which requires writing
    // rows in ascending order. zip64 lets the archive grow past the plain zip limits.
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    opcoes.use_zip64 = LXW_TRUE;
    lxw_workbook* livro = workbook_new_opt(QFile::encodeName(caminho).constData(), &opcoes);
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    lxw_format* negrito = workbook_add_format(livro);
    format_set_bold(negrito);
    lxw_format* data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dinheiro = workbook_add_format(livro);
    format_set_num_format(dinheiro, "#,##0.00");
    lxw_format* inteiro = workbook_add_format(livro);
    format_set_num_format(inteiro, "0");
    // The seven bold titles fill row 0, and freezing one row keeps them in view.
    const char* titulos[] = {"Código", "Nome", "Referência", "Vencimento", "Valor", "Saldo", "Pagamento"};
    for (int i = 0; i < 7; ++i)
        worksheet_write_string(folha, 0, lxw_col_t(i), titulos[i], negrito);
    worksheet_freeze_panes(folha, 1, 0);
    QSqlQuery q = Sql::consulta();
    q.setForwardOnly(true);
    q.exec(kLista.arg(kLinhasLista));
    // r starts at 0, so the first data row is 1. After the loop r equals the number of data rows
    // written, which main checks against kLinhasLista.
    lxw_row_t r = 0;
    // A null value leaves its cell empty. Otherwise the date is written with the day format and a
    // zero time.
    const auto escreveData = [&](int coluna, const QVariant& v) {
        if (v.isNull())
            return;
        const QDate d = v.toDate();
        lxw_datetime x{d.year(), d.month(), d.day(), 0, 0, 0};
        worksheet_write_datetime(folha, r, lxw_col_t(coluna), &x, data);
    };
    while (q.next()) {
        ++r;
        worksheet_write_number(folha, r, 0, q.value(0).toDouble(), inteiro);
        // libxlsxwriter takes UTF-8 text. The temporary QByteArray lives until the call returns,
        // so the pointer stays valid while it is used.
        worksheet_write_string(folha, r, 1, q.value(1).toString().toUtf8().constData(), nullptr);
        escreveData(2, q.value(2));
        escreveData(3, q.value(3));
        worksheet_write_number(folha, r, 4, q.value(4).toDouble(), dinheiro);
        worksheet_write_number(folha, r, 5, q.value(5).toDouble(), dinheiro);
        escreveData(6, q.value(6));
    }
    // The filter spans the header and all r data rows, over columns 0 to 6.
    worksheet_autofilter(folha, 0, 0, r, 6);
    // Closing the workbook writes the file to disk, so that work falls inside the measured time.
    workbook_close(livro);
    return r;
}

// The database path must be set in the session before connecting, which then loads the
// configuration.
void conecta(const QString& arquivo) {
    sessao().config.PathBanco = QDir::toNativeSeparators(arquivo);
    dm().conecta();
    dm().abreConfiguracao();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    try {
        conecta(bench.criaBanco(QStringLiteral("PAINEL.FDB")));
        // One date is fixed for the whole run, so the fixture and every Painel built below agree
        // on `hoje`.
        const QDate hoje = QDate::currentDate();
        montaFixture(hoje);

        // The machine is shared: each round's two sides run back to back, taking turns going first, and the
        // figure is the median of the rounds' ratios.
        QList<double> motor, sozinhas, exporta, direto, razaoPainel, razaoXlsx;
        for (int i = 0; i < kRodadas; ++i) {
            QList<TabelaPainel> tabelas;
            qint64 linhas = 0;
            const auto medeMotor = [&] {
                QElapsedTimer t;
                t.start();
                // A fresh Painel is built inside the timing each round, so its setup counts
                // against the engine.
                tabelas = Painel::padrao(hoje).tabelas();
                motor << t.nsecsElapsed() / 1e6;
            };
            const auto medeSozinhas = [&] {
                QElapsedTimer t;
                t.start();
                linhas = consultasSozinhas(Painel::padrao(hoje));
                sozinhas << t.nsecsElapsed() / 1e6;
            };
            // Even rounds run the engine first and odd rounds run the bare queries first, so
            // neither side always gets the warmer state.
            if (i % 2 == 0) {
                medeMotor();
                medeSozinhas();
            } else {
                medeSozinhas();
                medeMotor();
            }
            // The ratio is taken within the round, and the figure reported is the median of these
            // ratios.
            razaoPainel << motor.last() / sozinhas.last();
            // The engine must return five tables and the bare queries at least one row, or the run
            // ends with code 1.
            if (tabelas.size() != 5 || linhas == 0) {
                std::fprintf(stderr, "o painel não trouxe as suas tabelas\n");
                return 1;
            }
            std::printf("rodada %d: painel %.1f ms, consultas sozinhas %.1f ms\n", i + 1, motor.last(), sozinhas.last());
        }
        // Both files are overwritten each round, and their sizes are printed for comparison.
        const QString arquivoMotor = bench.dir.filePath(QStringLiteral("motor.xlsx")),
                      arquivoDireto = bench.dir.filePath(QStringLiteral("direto.xlsx"));
        for (int i = 0; i < kRodadas; ++i) {
            qint64 linhas = 0;
            bool gravou = false;
            const auto medeMotor = [&] {
                QElapsedTimer t;
                t.start();
                // The same query with no binds and the same seven titles as the direct writer.
                FonteConsulta fonte(kLista.arg(kLinhasLista), {},
                                    {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Referência"),
                                     QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Saldo"),
                                     QStringLiteral("Pagamento")});
                gravou = ExportaPlanilha::grava(fonte, arquivoMotor, FormatoPlanilha::Xlsx);
                exporta << t.nsecsElapsed() / 1e6;
            };
            const auto medeDireto = [&] {
                QElapsedTimer t;
                t.start();
                linhas = xlsxDireto(arquivoDireto);
                direto << t.nsecsElapsed() / 1e6;
            };
            if (i % 2 == 0) {
                medeMotor();
                medeDireto();
            } else {
                medeDireto();
                medeMotor();
            }
            razaoXlsx << exporta.last() / direto.last();
            // The export must report success, and the direct writer must have written exactly
            // kLinhasLista rows.
            if (!gravou || linhas != kLinhasLista) {
                std::fprintf(stderr, "a lista trouxe %lld linhas\n", linhas);
                return 1;
            }
            std::printf("rodada %d: XLSX pelo motor %.0f ms (%lld bytes), libxlsxwriter direto %.0f ms (%lld bytes)\n", i + 1,
                        exporta.last(), QFile(arquivoMotor).size(), direto.last(), QFile(arquivoDireto).size());
        }
        // These medians of raw times are printed for reference only. The BENCH lines use the
        // median of the per-round ratios, which can differ from the ratio of the medians.
        const double m = mediana(motor), s = mediana(sozinhas), e = mediana(exporta), d = mediana(direto);
        std::printf("painel: %.1f ms, consultas sozinhas %.1f ms; XLSX de %d linhas: motor %.0f ms, direto %.0f ms "
                    "(medianas)\n",
                    m, s, kLinhasLista, e, d);
        std::printf("BENCH painel ratio=%.2f target=1.5\n", mediana(razaoPainel));
        std::printf("BENCH list-xlsx ratio=%.2f target=1.3\n", mediana(razaoXlsx));
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        return 1;
    }
    TDM::reinicia();
    sessao().dialogos = nullptr;
    return 0;
}
