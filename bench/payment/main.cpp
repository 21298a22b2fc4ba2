// One person's 10,000 open receivables paid in one booking through the payment engine (load, mark all,
// one line, book) against the least the database must do for the same: the entry, its line and one
// set-based update of the accounts, in the same run.
#include "Erro.h"
#include "Pagamento.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kContas = 10000;
constexpr int kRodadas = 5;
const QDate kDia(2030, 3, 15);

// The booking's questions ("Emitir recibo?") answered No; any other message is a failure of the run.
class DialogosBench : public DialogosConsole {
public:
    Botao mostra(const Mensagem& m) override {
        if (m.botoes.contains(Botao::Nao))
            return Botao::Nao;
        throw Erro(QStringLiteral("mensagem inesperada: ") + m.texto);
    }
};

// CPU time of the whole process (the embedded engine works inside it), in ms: unlike the wall clock it
// does not grow with what other programs do on the machine meanwhile.
double cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

qint64 prepara() {
    const qint64 pessoa =
        Sql::valor(QStringLiteral("insert into pessoas (nome, associado, status) values ('Associado', 'True', 1) returning id"))
            .toLongLong();
    Transacao t;
    Sql::executa(QStringLiteral("execute block (pessoa integer = ?, n integer = ?) as declare i integer = 0; begin "
                                "while (i < n) do begin "
                                "  insert into contas (idtipo, idtipoorigem, idpessoa, data, vencimento, valor, descricao) "
                                "    values (1, 0, :pessoa, dateadd(:i day to date '2020-01-01'), "
                                "            dateadd(:i day to date '2020-02-01'), 10 + mod(:i, 13), 'Conta ' || :i); "
                                "  i = i + 1; "
                                "end end"),
                 {pessoa, kContas});
    t.confirma();
    return pessoa;
}

// Through the engine; ms, and the entry it wrote. `carga`: the ms of loading the accounts.
double pelaTela(qint64 pessoa, qint64& entrada, double& carga) {
    QElapsedTimer t;
    t.start();
    Pagamento::Entrada e;
    e.idPessoa = pessoa;
    e.data = kDia;
    Pagamento p(e, Sql::banco(), false);
    p.Carregar();
    carga = t.nsecsElapsed() / 1e6;
    p.marcaTodas(true);
    LinhaPagamento l;
    l.valor = p.totais().aPagar;
    p.defineLinha(l, -1);
    if (p.contas().size() != kContas || !p.confirma())
        throw Erro(QStringLiteral("pagamento recusado"));
    entrada = p.idCaixaGravado();
    return t.nsecsElapsed() / 1e6;
}

// The same rows written directly, the accounts by one statement.
double direto(qint64 pessoa, qint64& entrada) {
    QElapsedTimer t;
    t.start();
    Transacao x;
    const Dinheiro total = Dinheiro::deValor(
        Sql::valor(QStringLiteral("select sum(total) from contas where idpessoa=? and idtipo=1 and saldo>0"), {pessoa}));
    entrada = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, idpessoa, descricao, idusuario) "
                                        "values (?, 1, 2, ?, 'Pagamentos de contas', 0) returning id"),
                         {kDia, pessoa})
                  .toLongLong();
    Sql::executa(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor) values (?, 1, ?)"), {entrada, total.sql()});
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
    Sql::executa(QStringLiteral("update contas set idcaixa=? where idpessoa=? and idtipo=1 and coalesce(idcaixa, 0)=0"),
                 {entrada, pessoa});
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
    x.confirma();
    return t.nsecsElapsed() / 1e6;
}

void desfaz(qint64 entrada) { Sql::executa(QStringLiteral("delete from caixa where id=?"), {entrada}); }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    DialogosBench dialogos;
    Sessao& s = sessao();
    s.dialogos = &dialogos;
    try {
        s.config.PathBanco = QDir::toNativeSeparators(bench.criaBanco(QStringLiteral("PAGAMENTO.FDB")));
        dm().conecta();
        dm().abreConfiguracao();
        const qint64 pessoa = prepara();
        QList<double> tela, base, cpuTela, cpuBase;
        for (int i = 0; i < kRodadas; ++i) {
            qint64 a = 0, b = 0;
            double carga = 0;
            const double c0 = cpu();
            const double ms = pelaTela(pessoa, a, carga);
            const double c1 = cpu();
            desfaz(a);
            const double c2 = cpu();
            const double md = direto(pessoa, b);
            const double c3 = cpu();
            desfaz(b);
            tela << ms;
            base << md;
            cpuTela << c1 - c0;
            cpuBase << c3 - c2;
            std::printf("rodada %d: pela tela %.1f ms (carga das contas %.1f ms; cpu %.1f ms), direto %.1f ms (cpu %.1f ms)\n",
                        i + 1, ms, carga, c1 - c0, md, c3 - c2);
        }
        const double mt = mediana(tela), mb = mediana(base);
        std::printf("%d contas a receber pagas em um lançamento: pela tela %.1f ms, direto %.1f ms (medianas de %d rodadas); "
                    "tempo de cpu: pela tela %.1f ms, direto %.1f ms, razão %.2f\n",
                    kContas, mt, mb, kRodadas, mediana(cpuTela), mediana(cpuBase), mediana(cpuTela) / mediana(cpuBase));
        std::printf("BENCH payment ratio=%.2f target=3\n", mt / mb);
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        return 1;
    }
    TDM::reinicia();
    s.dialogos = nullptr;
    return 0;
}
