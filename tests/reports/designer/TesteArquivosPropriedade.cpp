/*
 * Tests the designer's file-picking properties. figura() takes a picture from the file chooser and
 * stores its bytes only when the name ends in jpg or jpeg and the content is JPEG;
 * relatorioSalvo() stores a chosen report path. Each test queues the chooser's answer and any
 * message on BancoTeste before the call, then reads relpropriedades to see what was stored.
 */
#include "ArquivosPropriedade.h"
#include "BancoTeste.h"
#include "DesignerRelatorio.h"
#include "FixturaDesigner.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace FixturaDesigner;

class TesteArquivosPropriedade : public QObject {
    Q_OBJECT
private slots:
    void figura_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("formato");  // how the file's bytes are written; empty: not a picture
        QTest::addColumn<bool>("aceita");
        QTest::newRow("jpg") << "foto.jpg" << QByteArray("JPEG") << true;
        // The extension check ignores letter case.
        QTest::newRow("JPG em maiúsculas") << "FOTO.JPG" << QByteArray("JPEG") << true;
        QTest::newRow("jpeg") << "foto.jpeg" << QByteArray("JPEG") << true;
        QTest::newRow("png") << "foto.png" << QByteArray("PNG") << false;
        // The name passes, but the content is PNG, so it is refused.
        QTest::newRow("png com nome de jpg") << "foto.jpg" << QByteArray("PNG") << false;
        // The name passes, but the content is plain text, so it is refused.
        QTest::newRow("texto com nome de jpg") << "foto.jpg" << QByteArray() << false;
    }
    // Only files that are JPEG pictures, by name and by content, are stored.
    void figura() {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, formato);
        QFETCH(bool, aceita);
        BancoTeste banco;
        const qint64 rel = relatorio();
        const qint64 imagem = objeto(rel, 12, QStringLiteral("RLImage1"), 1);
        QTemporaryDir dir;
        const QString caminho = dir.filePath(arquivo);
        if (formato.isEmpty()) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("não é uma figura");
        } else {
            // A small red 8x6 picture, saved in the row's format whatever the file name says.
            QImage img(8, 6, QImage::Format_RGB32);
            img.fill(Qt::red);
            QVERIFY(img.save(caminho, formato.constData()));
        }
        DesignerRelatorio d(rel);
        // Queues the path the "abreArquivo" chooser will return.
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), caminho);
        if (!aceita)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Somente imagens no formato \"jpg\" ou \"jpeg\" são suportadas!"));
        // Property kind 38 of the image object is the one filled.
        QCOMPARE(ArquivosPropriedade::figura(d, imagem, 38), aceita);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QVariant guardado = Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = 38"), {imagem});
        QCOMPARE(guardado.isValid(), aceita);
        if (aceita)
            QCOMPARE(guardado.toByteArray(), f.readAll());
    }

    // Cancelling either chooser stores nothing; a saved report file replaces the field alternative.
    void cancelaERelatorioSalvo() {
        BancoTeste banco;
        const qint64 rel = relatorio();
        const qint64 pagina = id(QStringLiteral("RLReport1"));
        propriedade(pagina, 51, QStringLiteral("CAMPO"));
        DesignerRelatorio d(rel);
        // An empty path stands for the user cancelling the chooser.
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), QString());
        QVERIFY(!ArquivosPropriedade::figura(d, pagina, 44));
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), QString());
        QVERIFY(!ArquivosPropriedade::relatorioSalvo(d, pagina));
        // After both cancellations the earlier value is untouched.
        QCOMPARE(valor(pagina, 51), QStringLiteral("CAMPO"));
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), QStringLiteral("/dados/mensal.rpt"));
        QVERIFY(ArquivosPropriedade::relatorioSalvo(d, pagina));
        // The chosen path is stored as property 50, and property 51 is removed.
        QCOMPARE(valor(pagina, 50), QStringLiteral("/dados/mensal.rpt"));
        QCOMPARE(valor(pagina, 51), QStringLiteral("<nada>"));
        // The last dialog shown is the chooser, under this title.
        QCOMPARE(banco.dialogos().registros.last().titulo, QStringLiteral("Localizar relatório"));
    }
};

COLMEIA_TESTE(TesteArquivosPropriedade)
#include "TesteArquivosPropriedade.moc"
