// The monthly fee run of the login for 10,000 active associates, against one set-based INSERT ... SELECT
// making the same fees (same amounts, due dates, descriptions and receivables) in the same database; then
// the same run with 24 months of fees already stored, to show that the cost per associate does not grow
// with the history.
#include "DialogosConsole.h"
#include "Erro.h"
#include "Esquema.h"
#include "GeracaoMensalidades.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"
#include "Vencimentos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kAssociados = 10000;
constexpr int kRodadas = 5;
constexpr int kMesesDeHistorico = 24;

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The fees of `mes` for every active associate who has them made automatically, in one statement,
// valued as the login run values them.
void insereEmConjunto(const QDate& mes) {
    const QString sql = QStringLiteral(
        "insert into mensalidades (idpessoa, referencia, vencimento, data, descricao, valorpadrao, desconto, valor, "
        "idusuario, propriedades, area, colaboradores, idmensalidadeespecial, status) "
        "select x.id, ?, ?, ?, ?, x.valor, 0, x.valor, 0, x.propriedades, x.area, x.colaboradores, x.idespecial, 1 "
        "from (select p.id, "
        "  (select count(*) from propriedades pr where pr.idpessoa=p.id and pr.status=1) as propriedades, "
        "  (select coalesce(sum(pr.area), 0) from propriedades pr where pr.idpessoa=p.id and pr.status=1) as area, "
        "  (select coalesce(sum(pr.colaboradores), 0) from propriedades pr where pr.idpessoa=p.id and pr.status=1) "
        "    as colaboradores, "
        "  coalesce((select first 1 me.id from mensalidades_especiais me where me.idpessoa=p.id and me.inicio<=? "
        "            and me.fim>=? order by me.inicio, me.fim), 0) as idespecial, "
        "  coalesce((select first 1 me.valor from mensalidades_especiais me where me.idpessoa=p.id and me.inicio<=? "
        "            and me.fim>=? order by me.inicio, me.fim), p.mensalidade) as valor "
        "  from pessoas p where upper(p.associado)='TRUE' and upper(p.geramensalidade)='TRUE' and p.status=1 "
        "  and not exists (select 1 from mensalidades m where m.idpessoa=p.id and m.referencia=?)) x "
        "where x.valor > 0");
    Transacao t;
    Sql::executa(sql, {mes, VencimentoDaReferencia(mes, DiaDeVencimento()), mes, DescricaoMensalidade(mes), mes, mes, mes,
                       mes, mes});
    t.confirma();
}

// Removes this month's fees (and with them their receivables), then reads the tables so that the
// removed versions are collected before the next timed round.
void desfaz(const QDate& mes) {
    {
        Transacao t;
        Sql::executa(QStringLiteral("delete from mensalidades where referencia=?"), {mes});
        t.confirma();
    }
    Sql::valor(QStringLiteral("select count(*) from mensalidades"));
    Sql::valor(QStringLiteral("select count(*) from contas"));
}

int contaDoMes(const QDate& mes) {
    return Sql::valor(QStringLiteral("select count(*) from mensalidades m join contas c on c.idorigem=m.id and "
                                     "c.idtipoorigem=1 where m.referencia=?"),
                      {mes})
        .toInt();
}

struct Rodada {
    double login = 0;
    double conjunto = 0;
};

// One round on the connected database: the login run, then the same fees set-based.
Rodada roda(const QDate& mes) {
    Rodada r;
    QElapsedTimer t;
    t.start();
    const int feitas = GeracaoMensalidades::GeraMensalidadesAssociados();
    r.login = t.nsecsElapsed() / 1e6;
    if (feitas != kAssociados || contaDoMes(mes) != kAssociados) {
        std::fprintf(stderr, "a rotina do login fez %d mensalidades, esperadas %d\n", feitas, kAssociados);
        std::exit(1);
    }
    // Nothing left to do: the run only tests and returns.
    if (GeracaoMensalidades::GeraMensalidadesAssociados() != 0) {
        std::fprintf(stderr, "a segunda rotina do login fez mensalidades\n");
        std::exit(1);
    }
    desfaz(mes);
    t.restart();
    insereEmConjunto(mes);
    r.conjunto = t.nsecsElapsed() / 1e6;
    if (contaDoMes(mes) != kAssociados) {
        std::fprintf(stderr, "o INSERT ... SELECT fez %d mensalidades\n", contaDoMes(mes));
        std::exit(1);
    }
    desfaz(mes);
    return r;
}

void conecta(const QString& arquivo) {
    sessao().config.PathBanco = QDir::toNativeSeparators(arquivo);
    dm().conecta();
    dm().abreConfiguracao();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    const QTemporaryDir& dir = bench.dir;
    Sessao& s = sessao();
    // Two databases with the same associates, one without fees and one with 24 months of them; the rounds
    // alternate between them, so that the machine's load weighs on both alike.
    const QString semHistorico = dir.filePath(QStringLiteral("BD/SEM.FDB"));
    const QString comHistorico = dir.filePath(QStringLiteral("BD/COM.FDB"));
    try {
        Esquema::criaBanco(semHistorico, s.config.usuarioConexao(), s.config.senhaConexao());
        conecta(semHistorico);
        Sql::executa(QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                                    "insert into pessoas (codigo, nome, associado, geramensalidade, mensalidade, status) "
                                    "values (:i, 'Associado ' || lpad(:i, 5, '0'), 'True', 'True', 30 + mod(:i, 7), 1); "
                                    "i = i + 1; end end")
                         .arg(kAssociados));
        const QDate mes = PrimeiroDiaDoMes(HojeNoServidor());
        TDM::reinicia();
        QFile::copy(semHistorico, comHistorico);

        conecta(comHistorico);
        QElapsedTimer t;
        t.start();
        for (int m = kMesesDeHistorico; m >= 1; --m)
            insereEmConjunto(mes.addMonths(-m));
        const int historico = Sql::valor(QStringLiteral("select count(*) from mensalidades")).toInt();
        std::printf("histórico: %d mensalidades de %d meses gravadas em %.0f ms\n", historico, kMesesDeHistorico,
                    t.nsecsElapsed() / 1e6);
        TDM::reinicia();

        QList<double> loginSem, conjuntoSem, loginCom, conjuntoCom;
        for (int i = 0; i < kRodadas; ++i) {
            conecta(semHistorico);
            const Rodada a = roda(mes);
            TDM::reinicia();
            conecta(comHistorico);
            const Rodada b = roda(mes);
            TDM::reinicia();
            loginSem << a.login;
            conjuntoSem << a.conjunto;
            loginCom << b.login;
            conjuntoCom << b.conjunto;
            std::printf("rodada %d: sem histórico %.0f / %.0f ms, com histórico %.0f / %.0f ms (rotina do login / "
                        "INSERT ... SELECT)\n",
                        i + 1, a.login, a.conjunto, b.login, b.conjunto);
        }
        const double ls = mediana(loginSem), cs = mediana(conjuntoSem), lc = mediana(loginCom), cc = mediana(conjuntoCom);
        std::printf("sem histórico: rotina do login %.0f ms (%.1f µs por associado), INSERT ... SELECT %.0f ms\n", ls,
                    ls * 1000 / kAssociados, cs);
        std::printf("com histórico: rotina do login %.0f ms (%.1f µs por associado), INSERT ... SELECT %.0f ms\n", lc,
                    lc * 1000 / kAssociados, cc);
        std::printf("(medianas de %d rodadas, %d associados)\n", kRodadas, kAssociados);
        std::printf("BENCH fee-run-history ratio=%.2f target=1.3\n", lc / ls);
        std::printf("BENCH fee-run ratio=%.2f target=3\n", ls / cs);
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        return 1;
    }
    TDM::reinicia();
    s.dialogos = nullptr;
    return 0;
}
