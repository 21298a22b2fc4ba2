// Import from CSV: 100,000 rows (text, dates dd/mm/yyyy, decimal commas) through an insertion template by
// the import engine, against isql-fb running the same INSERTs with one COMMIT, each on its own copy of
// the same empty database, in alternating rounds.
#include "MotorImportacao.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLinhas = 100000;
constexpr int kRodadas = 3;

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Returns true only if the file opens truncated and every byte is written.
bool grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

// The old file is removed first because QFile::copy does not overwrite. The copy is then given
// owner read and write permissions, so that both tools can write to it.
bool copia(const QString& de, const QString& para) {
    QFile::remove(para);
    return QFile::copy(de, para) && QFile::setPermissions(para, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    Sessao& s = sessao();
    const QString modelo = bench.criaBanco(QStringLiteral("MODELO.FDB"));
    const QString csv = bench.dir.filePath(QStringLiteral("origem.csv"));
    const QString roteiro = bench.dir.filePath(QStringLiteral("isql.sql"));

    // The header names match the placeholders of the insertion template registered below.
    QByteArray linhas("ID;NOME;NASCIMENTO;VALOR;OBS\n");
    QByteArray insercoes;
    for (int i = 1; i <= kLinhas; ++i) {
        // Birth dates cycle over 20,000 days starting at 1950-01-01.
        const QDate dia = QDate(1950, 1, 1).addDays(i % 20000);
        // Each name contains an apostrophe. It stays as it is in the CSV, and the SQL script
        // doubles it.
        const QByteArray nome = "Associado D'Avila " + QByteArray::number(i);
        // For i = 1205 the value is 205,05 in the CSV and 205.05 in the SQL.
        const QByteArray reais = QByteArray::number(i % 1000), centavos = QByteArray::number(i % 100).rightJustified(2, '0');
        linhas += QByteArray::number(i) + ';' + nome + ';' + dia.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ';' + reais
                  + ',' + centavos + ";obs " + QByteArray::number(i) + '\n';
        insercoes += "insert into bench_importacao (id, nome, nascimento, valor, obs) values (" + QByteArray::number(i) + ", '"
                     + QByteArray(nome).replace("'", "''") + "', '" + dia.toString(Qt::ISODate).toLatin1() + "', " + reais + '.'
                     + centavos + ", 'obs " + QByteArray::number(i) + "');\n";
    }
    // The script sets UTF-8 and ends with a single commit after all the INSERTs.
    if (!grava(csv, linhas) || !grava(roteiro, "set names utf8;\n" + insercoes + "commit;\n"))
        return 1;

    // The empty target and the definition, in the database every round starts from.
    s.config.PathBanco = modelo;
    dm().conecta();
    Sql::executa(QStringLiteral("create table bench_importacao (id integer primary key, nome varchar(60), nascimento date, "
                                "valor numeric(15,2), obs varchar(100))"));
    const qint64 id = Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, sqlinsersao, idtipoinsersao, modulo) "
                                                "values ('Bench', ?, ?, 1, ?) returning id"),
                                 {QStringLiteral("8|||||") + csv,
                                  QStringLiteral("insert into bench_importacao (id, nome, nascimento, valor, obs) "
                                                 "values (<ID>, '<NOME>', '<NASCIMENTO>', <VALOR>, '<OBS>')"),
                                  s.modulo})
                         .toLongLong();
    // The data module is reset before the model file is copied into each round's files.
    TDM::reinicia();

    QList<double> colmeia, isql;
    for (int rodada = 1; rodada <= kRodadas; ++rodada) {
        const QString bancoColmeia = bench.dir.filePath(QStringLiteral("BD/COLMEIA_%1.FDB").arg(rodada));
        const QString bancoIsql = bench.dir.filePath(QStringLiteral("BD/ISQL_%1.FDB").arg(rodada));
        if (!copia(modelo, bancoColmeia) || !copia(modelo, bancoIsql))
            return 1;

        s.config.PathBanco = bancoColmeia;
        dm().conecta();
        QElapsedTimer c;
        c.start();
        qint64 n = 0, falhas = 0;
        {
            // The engine is scoped so that its destruction falls inside the measured time.
            MotorImportacao motor;
            motor.verificaAcesso = false;
            n = motor.ExecutaImportacao(id);
            falhas = motor.falhas();
        }
        colmeia << c.nsecsElapsed() / 1e6;
        const qint64 gravadas = Sql::valor(QStringLiteral("select count(*) from bench_importacao")).toLongLong();
        TDM::reinicia();
        // The engine's count, the rows stored and a zero failure count must all agree with
        // kLinhas.
        if (n != kLinhas || gravadas != kLinhas || falhas != 0) {
            std::fprintf(stderr, "a importação gravou %lld de %d linhas (%lld falhas)\n", gravadas, kLinhas, falhas);
            return 1;
        }

        c.restart();
        QProcess p;
        // With -bail, isql-fb stops at the first error and exits with a nonzero code.
        p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"),
                                            s.config.usuarioConexao(), QStringLiteral("-password"), s.config.senhaConexao(),
                                            QStringLiteral("-i"), roteiro, bancoIsql});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "isql-fb falhou: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        isql << c.nsecsElapsed() / 1e6;
        std::printf("rodada %d: colmeia %.0f ms, isql-fb %.0f ms\n", rodada, colmeia.last(), isql.last());
        std::fflush(stdout);
    }
    const double mc = mediana(colmeia), mi = mediana(isql);
    std::printf("colmeia (CSV, %d linhas): mediana %.0f ms\nisql-fb (mesmos INSERTs):  mediana %.0f ms\n", kLinhas, mc, mi);
    // A ratio above 1.0 means the engine was slower than isql-fb. The target is only printed.
    std::printf("BENCH import ratio=%.2f target=1.0\n", mc / mi);
    return 0;
}
