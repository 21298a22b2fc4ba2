// Export to CSV: 1,000,000 rows of mixed types with nulls written by the export engine, against isql-fb
// writing the same select to a file (its "output" command) from the same database, in alternating
// rounds; and a bare fetch loop over the same select, for the share the database itself takes.
#include "DialogosConsole.h"
#include "Esquema.h"
#include "MotorExportacao.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLinhas = 1000000;
// The export item, the isql script and the fetch loop all run this same select.
const QString kConsulta = QStringLiteral("select id, nome, valor, dia, momento, obs, quantidade from bench_exportacao");

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The table is created outside the transaction, and the rows are written by one execute block with
// a single commit.
void preparaDados() {
    Sql::executa(QStringLiteral("create table bench_exportacao (id integer, nome varchar(40), valor numeric(15,2), dia date, "
                                "momento timestamp, obs varchar(100), quantidade double precision)"));
    Transacao t;
    // valor is null when i mod 7 = 0 (142,857 rows) and obs is null when i mod 5 = 0 (200,000
    // rows). obs contains ';', which is the export's separator.
    Sql::executa(QStringLiteral(
                     "execute block (n integer = ?) as declare i integer = 1; begin "
                     "  while (i <= n) do begin "
                     "    insert into bench_exportacao values (:i, 'Associado ' || :i, iif(mod(:i, 7) = 0, null, :i * 1.25), "
                     "      dateadd(mod(:i, 3650) day to date '2000-01-01'), "
                     "      dateadd(mod(:i, 86400) second to timestamp '2010-03-01 00:00:00'), "
                     "      iif(mod(:i, 5) = 0, null, 'obs; com separador ' || :i), :i / 3.0); "
                     "    i = i + 1; "
                     "  end "
                     "end"),
                 {kLinhas});
    t.confirma();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    bench.criaBanco();
    const QTemporaryDir& dir = bench.dir;
    Sessao& s = sessao();
    dm().conecta();

    QElapsedTimer preparo;
    preparo.start();
    preparaDados();
    std::printf("%d linhas criadas em %.0f ms\n", kLinhas, preparo.nsecsElapsed() / 1e6);
    // The export definition uses file name 'bench' and separator ';'. Its id feeds the item below
    // and the export call.
    const qint64 id = Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                                "values ('Bench', 2, 'bench', ';', ?) returning id"), {s.modulo}).toLongLong();
    Sql::executa(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, idmestre, nulos) "
                                "values (?, 1, 'Linhas', ?, 0, 0)"), {id, kConsulta});

    const QString roteiro = dir.filePath(QStringLiteral("isql.sql"));
    const QString saidaIsql = dir.filePath(QStringLiteral("isql.txt"));
    {
        QFile f(roteiro);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        // The script turns the headings off, sends output to the file, runs the select and then
        // sends output back to the console.
        f.write(QStringLiteral("set heading off;\noutput %1;\n%2;\noutput;\n").arg(saidaIsql, kConsulta).toUtf8());
    }

    QList<double> colmeia, isql, busca;
    // Each round times the engine, isql-fb and the bare fetch, always in that order.
    for (int rodada = 0; rodada < 3; ++rodada) {
        QElapsedTimer c;
        c.start();
        MotorExportacao motor;
        motor.verificaAcesso = false;
        // The export writes bench.csv into the temporary folder, and that file's size is reported
        // after the rounds. A nonzero result ends the run.
        if (motor.ExecutaExportacao(false, id, dir.path()) != 0)
            return 1;
        colmeia << c.nsecsElapsed() / 1e6;

        c.restart();
        QProcess p;
        p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), s.config.usuarioConexao(),
                                            QStringLiteral("-password"), s.config.senhaConexao(), QStringLiteral("-i"), roteiro,
                                            s.config.PathBanco});
        // There is no timeout: the wait ends only when isql-fb exits.
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "isql-fb falhou: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        isql << c.nsecsElapsed() / 1e6;

        c.restart();
        QSqlQuery q = Sql::consulta();
        q.setForwardOnly(true);
        q.exec(kConsulta);
        // Counting the non-null values makes the loop read every column. The count should be
        // 7,000,000 - 142,857 - 200,000 = 6,657,143.
        qint64 n = 0;
        while (q.next())
            for (int k = 0; k < 7; ++k)
                n += q.value(k).isNull() ? 0 : 1;
        busca << c.nsecsElapsed() / 1e6;
        std::printf("rodada %d: colmeia %.0f ms, isql-fb %.0f ms, só a busca %.0f ms (%lld valores)\n", rodada + 1, colmeia.last(),
                    isql.last(), busca.last(), n);
        // Flushed so that each round's line appears while the next round runs.
        std::fflush(stdout);
    }
    std::printf("arquivo CSV: %lld bytes; saída do isql-fb: %lld bytes\n", QFileInfo(dir.filePath(QStringLiteral("bench.csv"))).size(),
                QFileInfo(saidaIsql).size());
    const double mc = mediana(colmeia), mi = mediana(isql);
    std::printf("colmeia (CSV):  mediana %.0f ms\nisql-fb output: mediana %.0f ms\nbusca pura:     mediana %.0f ms\n", mc, mi,
                mediana(busca));
    // The ratio is engine over isql-fb. The bare fetch median is only printed.
    std::printf("BENCH export-csv ratio=%.2f target=1.2\n", mc / mi);
    TDM::reinicia();
    return 0;
}
