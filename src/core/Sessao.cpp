/*
 * Holds the single process-wide Sessao behind a static pointer and works out where the program
 * keeps its files. reinicia swaps in a fresh object that carries over what the program or a test
 * installed. The folder helpers are meant to run before the settings are read, because the
 * settings file lives in the folder they choose.
 */
#include "Sessao.h"

#include "ArquivoIni.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>

namespace {
std::unique_ptr<Sessao>& instancia() {
    static std::unique_ptr<Sessao> s = std::make_unique<Sessao>();
    return s;
}
} // namespace

Sessao& Sessao::atual() {
    return *instancia();
}

// The old object is destroyed here, so no reference taken from atual() before this call may be
// kept across it.
void Sessao::reinicia() {
    auto& s = instancia();
    Dialogos* d = s->dialogos;
    Relogio r = s->relogio;
    auto encerra = s->encerra;
    auto janela = s->janelaAtiva;
    s = std::make_unique<Sessao>();
    s->janelaAtiva = janela;
    s->dialogos = d;
    s->relogio = r;
    s->encerra = encerra;
}

void Sessao::fixaLocale() {
    QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    pt.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(pt);
}

QString Sessao::resolvePastaSistema(const QString& pastaPrograma) {
    auto comBarra = [](QString p) {
        // Makes the path absolute and cleaned, with native separators and a trailing separator:
        // "/opt/colmeia/./" becomes "/opt/colmeia/".
        p = QDir::toNativeSeparators(QDir::cleanPath(QDir(p).absolutePath()));
        if (!p.endsWith(QDir::separator()))
            p += QDir::separator();
        return p;
    };
    const QString env = qEnvironmentVariable("COLMEIA_HOME");
    // An explicit COLMEIA_HOME wins without any writability test; the folder is created if it is
    // missing.
    if (!env.isEmpty()) {
        QDir().mkpath(env);
        return comBarra(env);
    }
    if (!pastaPrograma.isEmpty()) {
        // Writable means a file can really be created there, not only what the permission bits say.
        if (problemaPasta(pastaPrograma).isEmpty())
            return comBarra(pastaPrograma);
    }
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + QStringLiteral("/colmeia");
    QDir().mkpath(dados);
    return comBarra(dados);
}

QString Sessao::problemaPasta(const QString& pasta) {
    if (!QFileInfo(pasta).isDir())
        return QStringLiteral("A pasta do sistema \"%1\" não existe e não foi possível criá-la. Verifique o caminho "
                              "indicado em COLMEIA_HOME.")
            .arg(QDir::toNativeSeparators(pasta));
    // The temporary file is removed when teste goes out of scope, so the check leaves nothing
    // behind.
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".colmeia_XXXXXX")));
    if (!teste.open())
        return QStringLiteral("A pasta do sistema \"%1\" não permite gravação. O COLMEIA guarda nela as configurações "
                              "(COLMEIA.ini), o registro de erros (COLMEIA.log), os arquivos temporários e o banco de "
                              "dados padrão.")
            .arg(QDir::toNativeSeparators(pasta));
    return {};
}

void Sessao::leConfiguracao() {
    config.le(ArquivoIni(arquivoConfig()), PastaSistema);
}

void Sessao::defineDecimais(int decimais) {
    DecimaisMonetarios = decimais;
    // Example: 3 gives "#,##0.000".
    FormatoMonetario = QStringLiteral("#,##0.") + QString(decimais, QLatin1Char('0'));
}
