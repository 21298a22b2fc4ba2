#pragma once

#include "DialogosConsole.h"
#include "Esquema.h"
#include "Sessao.h"

#include <QDir>
#include <QTemporaryDir>

// The session a benchmark starts from: the program folder in a temporary folder that goes with it, the
// console's dialogs, the embedded engine and an empty "BD" folder for the databases it creates.
struct SessaoBench {
    QTemporaryDir dir;
    DialogosConsole dialogos;

    SessaoBench() {
        Sessao::reinicia();
        Sessao& s = sessao();
        s.dialogos = &dialogos;
        Sessao::fixaLocale();
        s.PastaSistema = QDir::toNativeSeparators(dir.path()) + QDir::separator();
        s.leConfiguracao();
        s.config.Servidor.clear();
        QDir().mkpath(dir.filePath(QStringLiteral("BD")));
    }

    // A new database with the whole schema at BD/`nome` (the settings' database when empty); its path.
    QString criaBanco(const QString& nome = {}) const {
        const Sessao& s = sessao();
        const QString arquivo = nome.isEmpty() ? s.config.PathBanco : dir.filePath(QStringLiteral("BD/") + nome);
        Esquema::criaBanco(arquivo, s.config.usuarioConexao(), s.config.senhaConexao());
        return arquivo;
    }
};
