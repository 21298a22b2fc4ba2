// Backup plus restore of a database with 1,000,000 rows through the services manager (the program's
// engine, embedded) against gbak on the same file with the same options (verbose, no garbage collection;
// restore into a new file), alternating which goes first. Prints both medians and the ratio.
#include "ConfigArquivo.h"
#include "Esquema.h"
#include "MotorEmbutido.h"
#include "ServicosBanco.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Sorts a copy and takes the element at size/2: the middle one for odd counts, the upper middle
// one for even counts (for example {10, 20, 30, 40} gives 30). Main always passes at least one
// value, because n is at least 1.
double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every failure goes through here, so a failed run exits with status 1 and never prints the BENCH
// line.
void falha(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

// stdout and stderr are merged, so the failure message holds the tail of gbak's verbose log. A run
// fails if it takes more than 1,800,000 ms (30 minutes), crashes or exits with a nonzero code.
void gbak(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gbak"), args);
    if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        falha(QStringLiteral("gbak falhou: ") + QString::fromLocal8Bit(p.readAll().right(2000)));
    p.readAll();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    MotorEmbutido::prepara();
    QTemporaryDir dir;
    const ConfigArquivo c;
    const QString banco = dir.filePath(QStringLiteral("BENCH.FDB"));
    // Creates the database file with the internal user, so that the Qt connection, the service and
    // gbak all use the same credentials.
    Esquema::criaBanco(banco, c.UsuarioInterno, c.SenhaInterna);
    {
        // The named connection lives only inside this block, because removeDatabase below needs
        // every QSqlDatabase copy to be gone first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bench"));
        db.setDatabaseName(banco);
        db.setUserName(c.UsuarioInterno);
        db.setPassword(c.SenhaInterna);
        if (!db.open())
            falha(db.lastError().text());
        Sql::executa(QStringLiteral("create table linhas (id integer not null primary key, nome varchar(60), valor numeric(15,2), "
                                    "quando timestamp)"),
                     {}, db);
        // Run as it stands: the block's variables are written with a colon that placeholders would take.
        QSqlQuery q(db);
        // Inserts 1,000,000 rows in one statement, with i running from 0 to 999,999. For i = 4,
        // valor is 5.00 and quando is 2020-01-01 00:00:04.
        if (!q.exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 1000000) do begin "
                                   "insert into linhas values (:i, 'Associação número ' || :i, :i * 1.25, "
                                   "dateadd(:i second to timestamp '2020-01-01 00:00')); i = i + 1; end end")))
            falha(q.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // gbak is pointed at the embedded engine's root only when there is one, so that it uses the
    // same engine files as the service.
    if (!MotorEmbutido::raiz().isEmpty())
        env.insert(QStringLiteral("FIREBIRD"), MotorEmbutido::raiz());
    const ServicosBanco servicos(QString(), 0, c.UsuarioInterno, c.SenhaInterna);
    const QString fbk = dir.filePath(QStringLiteral("copia.fbk"));
    const QString novo = dir.filePath(QStringLiteral("NOVO.FDB"));
    // Both runs first delete the backup and the restored file, so every restore creates NOVO.FDB
    // afresh.
    auto limpa = [&] {
        QFile::remove(fbk);
        QFile::remove(novo);
    };
    auto motor = [&] {
        limpa();
        QElapsedTimer t;
        t.start();
        if (!servicos.backup(banco, fbk).ok)
            falha(QStringLiteral("backup pelo serviço falhou"));
        if (!servicos.restaura(fbk, novo, false).ok)
            falha(QStringLiteral("restauração pelo serviço falhou"));
        return t.nsecsElapsed() / 1e6;
    };
    auto referencia = [&] {
        limpa();
        QElapsedTimer t;
        t.start();
        // -b backs up, -g skips garbage collection and -v makes the output verbose.
        gbak({QStringLiteral("-b"), QStringLiteral("-g"), QStringLiteral("-v"), QStringLiteral("-user"), c.UsuarioInterno, banco, fbk},
             env);
        gbak({QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-user"), c.UsuarioInterno, fbk, novo}, env);
        return t.nsecsElapsed() / 1e6;
    };
    // The first argument gives the round count. A non-numeric value parses to 0 and becomes 1, and
    // the default is 5.
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QList<double> tm, tg;
    motor();  // the first run warms the file cache for both
    for (int i = 0; i < n; ++i) {
        // The order alternates: even rounds run the service first and odd rounds run gbak first.
        // With n = 5 the service goes first three times.
        if (i % 2 == 0) {
            tm << motor();
            tg << referencia();
        } else {
            tg << referencia();
            tm << motor();
        }
    }
    const double mm = mediana(tm), mg = mediana(tg);
    std::printf("serviço (backup + restauração, 1.000.000 linhas): mediana %.0f ms em %d execuções\n", mm, n);
    std::printf("gbak (mesmo arquivo e opções): mediana %.0f ms em %d execuções\n", mg, n);
    // A ratio above 1 means the service was slower. The target is only printed, and the exit
    // status stays 0.
    std::printf("BENCH backup-restore ratio=%.2f target=1.1\n", mm / mg);
    return 0;
}
