// Start-up time: from process start to a connected session with the settings row loaded, on an existing
// embedded database, against isql-fb connecting to the same file and reading one row.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Runs one program to its end with env and returns its wall time in ms. The time is counted from
// before start(), so process launch is included. Output channels are merged so a failure shows
// stderr too. A run over 60 s, or one with a non-zero exit code, prints that output and ends the
// whole benchmark with code 1.
double roda(const QString& programa, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s falhou: %s\n", qPrintable(programa), p.readAll().constData());
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e6;
}

// Sorts its own copy and takes element size / 2. With n = 21 that is index 10, the 11th of 21
// values, which is the exact median of an odd count.
double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // banco below expects the database file at BD/COLMEIA.FDB under this directory.
    env.insert(QStringLiteral("COLMEIA_HOME"), dir.path());
    // First run creates the database; the measured runs open an existing one.
    roda(QStringLiteral(COLMEIA_BIN), {QStringLiteral("schema")}, env);
    const QString banco = dir.filePath(QStringLiteral("BD/COLMEIA.FDB"));
    const QString script = dir.filePath(QStringLiteral("um.sql"));
    {
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write("select first 1 id, nome, cabecalho from configuracoes;\n");
    }
    const int n = 21;
    QList<double> colmeia, isql;
    // The two programs alternate on each pass, so any change in conditions during the loop touches
    // both series alike.
    for (int i = 0; i < n; ++i) {
        colmeia << roda(QStringLiteral(COLMEIA_BIN), {QStringLiteral("schema")}, env);
        isql << roda(QStringLiteral("isql-fb"),
                     {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("COLMEIA_SYS"), QStringLiteral("-i"),
                      script, banco},
                     env);
    }
    const double mc = mediana(colmeia), mi = mediana(isql);
    std::printf("colmeia (processo até a sessão conectada com a configuração lida): mediana %.1f ms em %d execuções\n", mc, n);
    std::printf("isql-fb (conecta ao mesmo arquivo e lê uma linha):                 mediana %.1f ms em %d execuções\n", mi, n);
    // This is the ratio of the medians: 30 ms against 25 ms prints 1.20, below the target of 1.5.
    std::printf("BENCH startup ratio=%.2f target=1.5\n", mc / mi);
    return 0;
}
