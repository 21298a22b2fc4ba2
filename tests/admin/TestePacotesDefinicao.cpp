/*
 * Checks the start-up package import: ImportaPacotes walks the zips in a folder, looks up an
 * applier by the extension of the entry inside each one, and deletes a zip only when its applier
 * returns true. Each test builds its zips with empacota in a temporary folder, using
 * Pacote::senha(), and then calls ImportaPacotes. It then compares which appliers ran, the applied
 * and kept lists, and the files left on disk. The second test sends a message package through
 * mostraMensagem and expects the same dialog text from either byte encoding of the entry.
 */
#include "BancoTeste.h"
#include "Pacote.h"
#include "PacotesDefinicao.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Packages in the program folder at start-up: each goes to the applier of its entry's kind and is
// deleted once taken; what cannot be read, has no applier, or fails stays for a later start.
class TestePacotesDefinicao : public QObject {
    Q_OBJECT

    static void empacota(const QDir& dir, const QString& zip, const QString& entrada, const QByteArray& conteudo) {
        // The entry is written into a separate temporary folder so that only the zip lands in dir;
        // the entry's file name is what the package carries inside.
        QTemporaryDir montagem;
        const QString arquivo = QDir(montagem.path()).filePath(entrada);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        // The staging folder and its file go away when montagem is destroyed at the end of this
        // call.
        Pacote::grava(arquivo, dir.filePath(zip), Pacote::senha());
    }

private slots:
    void aplicaPorTipo() {
        BancoTeste banco;
        QTemporaryDir pasta;
        const QDir dir(pasta.path());
        // The zip's own name is unrelated to its entry: qualquer.zip carries a .rel entry and
        // still goes to the .rel applier.
        empacota(dir, QStringLiteral("qualquer.zip"), QStringLiteral("relatorio.rel"), "r");
        // The upper-case GRUPO.GEX reaches the ".gex" applier, so the extension lookup ignores
        // case.
        empacota(dir, QStringLiteral("b.zip"), QStringLiteral("GRUPO.GEX"), "g");
        empacota(dir, QStringLiteral("c.zip"), QStringLiteral("falha.exp"), "e");
        empacota(dir, QStringLiteral("d.zip"), QStringLiteral("modelo.imp"), "i");
        empacota(dir, QStringLiteral("e.zip"), QStringLiteral("programa.exe"), "p");
        empacota(dir, QStringLiteral("f.zip"), QStringLiteral("recusado.rel"), "n");
        // g.zip begins like a zip but is cut short, so it must be kept with the "could not be
        // read" reason rather than reach any applier.
        QFile estragado(dir.filePath(QStringLiteral("g.zip")));
        QVERIFY(estragado.open(QIODevice::WriteOnly));
        estragado.write("PK\x03\x04 truncado");
        estragado.close();

        QStringList chamados;
        QMap<QString, PacotesDefinicao::Aplicador> aplicadores;
        // A report the user declined to replace is taken too: it was dealt with.
        aplicadores[QStringLiteral(".rel")] = [&](const QString& p) { chamados << QFileInfo(p).fileName(); return true; };
        aplicadores[QStringLiteral(".gex")] = [&](const QString& p) { chamados << QFileInfo(p).fileName(); return true; };
        // Returning false keeps c.zip and reports it as a failed application.
        aplicadores[QStringLiteral(".exp")] = [&](const QString& p) { chamados << QFileInfo(p).fileName(); return false; };
        QStringList vistos;
        // The callback is called once per zip found, including unreadable ones and ones with no
        // applier, so vistos ends with all seven.
        const auto r = PacotesDefinicao::ImportaPacotes(pasta.path(), aplicadores, [&](const QString& n) { vistos << n; });

        // Appliers are called in file-name order: b, c, f, qualquer; d and e have no applier, and
        // g is never opened.
        QCOMPARE(chamados, (QStringList{"b.zip", "c.zip", "f.zip", "qualquer.zip"}));
        QCOMPARE(r.aplicados, (QStringList{"b.zip", "f.zip", "qualquer.zip"}));
        // The kept reasons follow file-name order too: c failed, d and e have no applier, g is
        // unreadable.
        QCOMPARE(r.mantidos.size(), 4);
        QVERIFY2(r.mantidos[0].startsWith(QStringLiteral("c.zip - a aplicação falhou")), qPrintable(r.mantidos.join("; ")));
        QVERIFY(r.mantidos[1].startsWith(QStringLiteral("d.zip - nenhuma aplicação para arquivos .imp")));
        QVERIFY(r.mantidos[2].startsWith(QStringLiteral("e.zip - nenhuma aplicação para arquivos .exe")));
        QVERIFY(r.mantidos[3].startsWith(QStringLiteral("g.zip - o arquivo não pôde ser lido")));
        QCOMPARE(vistos.size(), 7);
        // Only the four kept zips remain; the three applied ones were deleted.
        QCOMPARE(dir.entryList(QDir::Files, QDir::Name), (QStringList{"c.zip", "d.zip", "e.zip", "g.zip"}));
    }

    // A message package is shown whole, whatever its text's encoding.
    void mensagem_data() {
        // Both rows hold the same message, the second in the encoding its row names, so the single
        // expectation below checks that either is decoded.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("Atenção: nova versão\r\nReinicie às 18h.");
        QTest::newRow("Windows-1252") << QByteArray("Aten\xe7\xe3o: nova vers\xe3o\r\nReinicie \xe0s 18h.");
    }
    void mensagem() {
        QFETCH(QByteArray, bytes);
        BancoTeste banco;
        QTemporaryDir pasta;
        const QDir dir(pasta.path());
        empacota(dir, QStringLiteral("aviso.zip"), QStringLiteral("aviso.msg"), bytes);
        // The dialog must show the whole text, CR LF included.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Atenção: nova versão\r\nReinicie às 18h."));
        // The only applier is mostraMensagem; it reports success, so the zip is deleted.
        const auto r = PacotesDefinicao::ImportaPacotes(pasta.path(), {{QStringLiteral(".msg"), PacotesDefinicao::mostraMensagem}});
        QCOMPARE(r.aplicados, QStringList{"aviso.zip"});
        // No pending expectations means the message dialog really appeared.
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY(dir.entryList(QDir::Files).isEmpty());
    }
};

COLMEIA_TESTE(TestePacotesDefinicao)
#include "TestePacotesDefinicao.moc"
