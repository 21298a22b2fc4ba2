// The service orders over 100,000 orders (80% paid, one service line each, 5,000 people), measured in
// one run against the floor of the same work:
// - opening `TFrmOrdensServico` on its full unpaid list (filter bar off: the heaviest list the user
//   asks for; the view's query run, first rows read, grid set up, window shown and painted) against a
//   plain Qt SQL query fetching as many rows of `ordens_servico`, newest first, into a plain model shown
//   in a bare dialog that holds only a grid;
// - saving one service line on an open order (checks, audit row, post, the order's total and receivable
//   kept by the database) with the 100,000 orders stored, against the same save before any was stored.
#include "ArquivoIni.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "ServicosOrdem.h"
#include "Sessao.h"
#include "AberturaLista.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"
#include "TFrmOrdensServico.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

using AberturaLista::JanelaMinima;
using AberturaLista::mediana;
using AberturaLista::ms;

constexpr int kOrdens = 100000;
constexpr int kPessoas = 5000;
constexpr int kRodadas = 41;


struct Cadastros {
    qint64 natureza = 0;
    qint64 tipo = 0;
    qint64 pessoa0 = 0;
};

Cadastros preparaCadastros() {
    Sql::executa(
        QStringLiteral(
            "execute block (n integer = ?) as declare i integer = 0; begin while (i < n) do begin "
            "insert into pessoas (codigo, nome, associado, status) values (:i + 1, 'Pessoa ' || lpad(:i, 5, '0'), "
            "iif(mod(:i, 3) = 0, 'True', 'False'), 1); i = i + 1; end end"),
        {kPessoas});
    Cadastros c;
    c.pessoa0 = Sql::valor(QStringLiteral("select min(id) from pessoas")).toLongLong();
    c.natureza = Sql::valor(QStringLiteral("insert into tipo_natureza (descricao) values ('Remessa') returning id")).toLongLong();
    const qint64 plano =
        Sql::valor(QStringLiteral("insert into plano_contas (codigo, descricao) values ('01.90', 'Serviços') returning id"))
            .toLongLong();
    c.tipo = Sql::valor(QStringLiteral("insert into tipo_servico (codigo, descricao, valorassociado, valornaoassociado, "
                                       "valorcusto, idplanocontascredito) values (1, 'Guia de trânsito', 50, 60, 0, ?) "
                                       "returning id"),
                        {plano})
                 .toLongLong();
    return c;
}

void preparaOrdens(const Cadastros& c) {
    // Orders over the last two years, each with its receivable (the database's trigger) and one line.
    Sql::executa(
        QStringLiteral(
            "execute block (n integer = ?, p0 integer = ?, np integer = ?, nat integer = ?) as "
            "declare i integer = 0; begin while (i < n) do begin "
            "insert into ordens_servico (codigo, data, datasaida, idtipopagador, idtiponatureza, idprestador, idtomador) "
            "values (:i + 1, dateadd(-mod(:i, 730) day to current_date), current_timestamp, 1, :nat, "
            ":p0 + mod(:i, :np), :p0 + mod(:i * 7, :np)); i = i + 1; end end"),
        {kOrdens, c.pessoa0, kPessoas, c.natureza});
    // The lines go in with the total trigger off; every total and receivable is then computed once.
    Sql::executa(QStringLiteral("alter trigger servicos_ordem_total inactive"));
    Sql::executa(QStringLiteral("insert into servicos_ordem (idordemservico, idtiposervico, quantidade, valor) "
                                "select id, ?, 1 + mod(id, 3), 50 from ordens_servico"),
                 {c.tipo});
    Sql::executa(QStringLiteral("alter trigger servicos_ordem_total active"));
    Sql::executa(QStringLiteral("update ordens_servico set valor=0"));
    // Four orders in five paid, marked as the payment marks them.
    const qint64 caixa =
        Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem) values (current_date, 1, 0) returning id"))
            .toLongLong();
    Sql::executa(QStringLiteral("execute block (c integer = ?) as declare x integer; begin "
                                "x = rdb$set_context('USER_SESSION', 'ALTINTERNO', 1); "
                                "update contas set idcaixa=:c where idtipoorigem=2 and mod(idorigem, 5)<>0; "
                                "x = rdb$set_context('USER_SESSION', 'ALTINTERNO', null); end"),
                 {caixa});
}

// Saves one service line on a new open order, `n` times; the milliseconds of each save.
QList<double> gravaLinhas(const Cadastros& c, int codigo0, int n) {
    QList<double> tempos;
    for (int r = 0; r < n; ++r) {
        const qint64 prestador = c.pessoa0 + r;
        const qint64 os = Sql::valor(QStringLiteral("insert into ordens_servico (codigo, data, idtipopagador, idtiponatureza, "
                                                    "idprestador, idtomador) values (?, current_date, 1, ?, ?, ?) returning id"),
                                     {codigo0 + r, c.natureza, prestador, prestador})
                              .toLongLong();
        Registro linha(QStringLiteral("servicos_ordem"));
        ServicosOrdem::preparaNovo(linha, os);
        ServicosOrdem::aplicaTipo(linha, c.tipo, prestador);
        QElapsedTimer t;
        t.start();
        const bool ok = ServicosOrdem::grava(linha).ok();
        tempos << ms(t);
        if (!ok) {
            std::printf("a linha de serviço não foi gravada\n");
            std::exit(1);
        }
    }
    return tempos;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SessaoBench bench;
    bench.criaBanco();
    dm().conecta();
    dm().abreConfiguracao();
    const Cadastros cadastros = preparaCadastros();
    // The line saved before any order is stored.
    const double semOrdens = mediana(gravaLinhas(cadastros, 900001, kRodadas));
    Sql::executa(QStringLiteral("delete from ordens_servico where codigo>900000"));
    QElapsedTimer preparo;
    preparo.start();
    preparaOrdens(cadastros);
    std::printf("banco preparado em %.1f s\n", preparo.elapsed() / 1000.0);
    const double comOrdens = mediana(gravaLinhas(cadastros, 800001, kRodadas));
    std::printf("gravar uma linha de serviço sem ordens:           mediana %.2f ms\n", semOrdens);
    std::printf("gravar uma linha de serviço com %d ordens:    mediana %.2f ms\n", kOrdens, comOrdens);

    {
        ArquivoIni ini(sessao().arquivoConfig());
        ini.defineLogico(QStringLiteral("Config"), QStringLiteral("FiltrarOS"), false);
        ini.grava();
    }
    TFrmOrdensServico janela;
    JanelaMinima minima(QStringLiteral("select id, codigo, data, idtiponatureza, idprestador, idtomador, idrequerente, valor, "
                                       "status from ordens_servico order by id desc"),
                        9, QSize(1100, 560));
    const AberturaLista::Medidas m = AberturaLista::mede(janela, minima, kRodadas);
    const double ma = m.janela, mp = m.piso;
    const int linhasLidas = m.linhasLidas;
    std::printf("abrir TFrmOrdensServico (%d ordens, %d lidas ao abrir): mediana %.2f ms\n", kOrdens, linhasLidas, ma);
    std::printf("consulta Qt em ordens_servico + diálogo só com a grade:   mediana %.2f ms\n", mp);
    std::printf("BENCH os-list ratio=%.2f target=2\n", ma / mp);
    std::printf("BENCH os-line-history ratio=%.2f target=1.3\n", comOrdens / semOrdens);
    TDM::reinicia();
    return 0;
}
