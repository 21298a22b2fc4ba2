/*
 * Gives each test a fresh session, a temporary program folder and, unless SoPasta is asked for,
 * its own copy of the template database, connected.
 */
#include "BancoTeste.h"

#include "Esquema.h"
#include "Sessao.h"
#include "TDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

// COLMEIA_MODELO is used when it names an existing file. Otherwise the full schema is built once
// into a folder that lasts for the whole process.
QString BancoTeste::modelo() {
    const QString env = qEnvironmentVariable("COLMEIA_MODELO");
    if (!env.isEmpty() && QFile::exists(env))
        return env;
    // Built once per process when the test runs outside CTest.
    static QTemporaryDir dir;
    static QString caminho;
    if (caminho.isEmpty()) {
        caminho = dir.filePath(QStringLiteral("MODELO.FDB"));
        ConfigArquivo c;
        try {
            Esquema::criaCompleto(caminho, c.UsuarioInterno, c.SenhaInterna);
        } catch (const Erro& e) {
            // Without a template, no connected test can run, so the process stops here.
            qFatal("modelo: %s", qPrintable(e.texto()));
        }
    }
    return caminho;
}

BancoTeste::BancoTeste(Modo modo) {
    // The data module and the session are reset before the session is pointed at this test's
    // dialogs and folder.
    TDM::reinicia();
    Sessao::reinicia();
    Sessao& s = sessao();
    s.dialogos = &dialogos_;
    s.encerra = [](int) {};
    s.relogio.solta();
    Sessao::fixaLocale();
    s.PastaSistema = QDir::toNativeSeparators(dir_.path()) + QDir::separator();
    s.leConfiguracao();
    QDir().mkpath(dir_.filePath(QStringLiteral("BD")));
    if (modo == Modo::SoPasta)
        return;
    QFile::copy(modelo(), arquivoBanco());
    // The copy is given owner read and write access so the test can use the file.
    QFile::setPermissions(arquivoBanco(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Straight to the embedded engine: no server port is tried in tests that do not ask for it.
    s.config.Servidor.clear();
    dm().conecta();
    dm().abreConfiguracao();
}

BancoTeste::~BancoTeste() {
    TDM::reinicia();
    // The pointer is cleared only if it is still this object's, so a test that set other dialogs
    // keeps them.
    if (sessao().dialogos == &dialogos_)
        sessao().dialogos = nullptr;
}

QString BancoTeste::pasta() const {
    return sessao().PastaSistema;
}

QString BancoTeste::arquivoBanco() const {
    return dir_.filePath(QStringLiteral("BD/COLMEIA.FDB"));
}

QString PastaCompartilhada() {
    const QString env = qEnvironmentVariable("COLMEIA_SHARED");
    if (!env.isEmpty() && QFileInfo(env).isDir())
        return QDir(env).absolutePath();
    return {};
}
