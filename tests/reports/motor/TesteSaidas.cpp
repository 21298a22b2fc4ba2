#include "DefinicaoTeste.h"
#include "Paginador.h"
#include "RelatorioPreparado.h"
#include "SaidaPdf.h"
#include "Sessao.h"
#include "SubDetalhe.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

std::unique_ptr<RelatorioPreparado> prepara(Relatorio& r) {
    auto p = std::make_unique<RelatorioPreparado>();
    Paginador(*p).prepara(r);
    return p;
}

// Keeps a test's output when COLMEIA_SAIDAS_TESTE names a folder, to look at it by eye.
void guarda(const QString& arquivo) {
    const QString pasta = qEnvironmentVariable("COLMEIA_SAIDAS_TESTE");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    const QString destino = QDir(pasta).filePath(QFileInfo(arquivo).fileName());
    QFile::remove(destino);
    QFile::copy(arquivo, destino);
}

QString pdfParaTexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TesteSaidas : public QObject {
    Q_OBJECT
private slots:
    void init() { sessao().relogio.fixa(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))); }
    void cleanup() { sessao().relogio.solta(); }

    // The PDF holds every member once, in order, as real text, and the page count on every page.
    void pdfComTextoReal() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) não está instalado");
        auto r = DefinicaoTeste::le(QStringLiteral(PASTA_CASOS "/bandas"));
        auto p = prepara(*r);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bandas.pdf"));
        SaidaPdf::grava(*p, pdf);
        guarda(pdf);
        const QString texto = pdfParaTexto(pdf);
        QVERIFY(!texto.isEmpty());
        const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        const int total = p->numeroPaginas();
        QVERIFY(total >= 2);
        int pos = -1;
        auto cursor = DefinicaoTeste::csv(QStringLiteral(PASTA_CASOS "/bandas/dados.csv"));
        for (cursor->primeiro(); !cursor->fim(); cursor->proximo()) {
            const QString nome = cursor->valor(QStringLiteral("NOME")).toString();
            QCOMPARE(texto.count(nome), 1);
            const int i = texto.indexOf(nome);
            QVERIFY2(i > pos, qPrintable(nome));
            pos = i;
        }
        for (int i = 1; i <= total; ++i)
            QVERIFY2(paginas.value(i - 1).contains(QStringLiteral("Página %1 de %2").arg(i).arg(total)),
                     qPrintable(paginas.value(i - 1)));
        QVERIFY(texto.contains(QStringLiteral("Total: ")));
        QVERIFY(texto.contains(QStringLiteral("Sócios: 25")));
    }
};

COLMEIA_TESTE(TesteSaidas)
#include "TesteSaidas.moc"
