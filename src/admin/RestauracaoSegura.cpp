/*
 * Restores a backup through the services manager into a scratch file and checks the result twice:
 * by the engine's validation and by opening it with the program's account. Only then does it go to
 * the target path. An absent target simply receives the scratch file by rename. An existing one is
 * shut down for single use, hard-linked to its kept name and replaced by an atomic rename, after
 * which the kept copy is brought back online. Every failure after the restore starts removes the
 * scratch file and returns the reason in Portuguese.
 */
#include "RestauracaoSegura.h"

#include "Erro.h"
#include "Esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>
#include <unistd.h>

namespace {

// On POSIX, std::rename replaces an existing destination in one step, which QFile::rename refuses
// to do.
bool renomeia(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// Wraps a non-empty engine message for appending, so "x" becomes " (x)", and adds nothing when
// there is none.
QString detalhe(const QString& erro) {
    return erro.isEmpty() ? QString() : QStringLiteral(" (") + erro + QStringLiteral(")");
}

} // namespace

QString RestauracaoSegura::confereBanco(const QString& arquivo) const {
    // Each check uses a fresh connection name, so it never collides with the program's connection
    // or an earlier check.
    static int contador = 0;
    const QString nome = QStringLiteral("colmeia_confere%1").arg(++contador);
    QString problema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        if (!servicos_.embutido()) {
            db.setHostName(servicos_.servidor());
            db.setPort(servicos_.porta());
        }
        db.setDatabaseName(arquivo);
        db.setUserName(servicos_.usuario());
        db.setPassword(servicos_.senha());
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open()) {
            problema = QStringLiteral("o banco restaurado não abre") + detalhe(db.lastError().text());
        } else {
            try {
                // A schema version of zero or less is taken to mean the file is not this program's
                // database.
                if (Esquema::versaoBanco(db) <= 0)
                    problema = QStringLiteral("o backup não é de um banco de dados do COLMEIA");
            } catch (const Erro& e) {
                problema = QStringLiteral("o banco restaurado não pode ser lido") + detalhe(e.texto());
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return problema;
}

RestauracaoSegura::Resultado RestauracaoSegura::restaura(const QString& backup, const QString& banco, bool substitui,
                                                        const ServicosBanco::AoLer& aoLer) const {
    Resultado r;
    const QFileInfo alvo(banco);
    if (!alvo.absoluteDir().exists()) {
        r.erro = QStringLiteral("A pasta do banco de dados \"") + alvo.absolutePath() + QStringLiteral("\" não existe.");
        return r;
    }
    const bool existe = alvo.exists();
    if (existe && !substitui) {
        r.erro = QStringLiteral("O banco de dados \"") + banco + QStringLiteral("\" já existe e não foi substituído.");
        return r;
    }
    const QString rascunho = arquivoRascunho(banco);
    // A scratch file left by an interrupted run is nobody's database.
    QFile::remove(rascunho);
    // The restore targets the scratch path just cleared and asks for no replacement, so it never
    // writes over anything.
    const ServicosBanco::Resultado rest = servicos_.restaura(backup, rascunho, false, aoLer);
    r.linhas = rest.linhas;
    auto falha = [&](const QString& motivo) {
        QFile::remove(rascunho);
        r.erro = motivo;
        return r;
    };
    if (!rest.ok)
        return falha(QStringLiteral("Houve um erro ao restaurar o backup") + detalhe(rest.erro) + QStringLiteral("."));
    const ServicosBanco::Resultado val = servicos_.valida(rascunho);
    if (!val.ok)
        return falha(QStringLiteral("O banco restaurado não passou na validação") + detalhe(val.erro) + QStringLiteral("."));
    if (const QString p = confereBanco(rascunho); !p.isEmpty())
        return falha(QStringLiteral("A restauração foi recusada: ") + p + QStringLiteral("."));

    if (!existe) {
        if (!renomeia(rascunho, banco))
            return falha(QStringLiteral("Não foi possível colocar o banco restaurado em \"") + banco + QStringLiteral("\"."));
        r.ok = true;
        return r;
    }
    const ServicosBanco::Resultado desligado = servicos_.desliga(banco, false);
    if (!desligado.ok)
        return falha(QStringLiteral("O banco de dados está em uso por outras conexões e não foi substituído") + detalhe(desligado.erro)
                     + QStringLiteral("."));
    // The old file stays reachable under a second name and the new one takes its place in one step:
    // at no moment is there no database at the target's path, where a connection would create one.
    const QString anterior = arquivoAnterior(banco);
    QFile::remove(anterior);
    // link gives the old file a second name without moving it, so the target path still holds it;
    // on failure the old database is brought back online and the scratch file dropped.
    if (::link(QFile::encodeName(banco).constData(), QFile::encodeName(anterior).constData()) != 0) {
        servicos_.religa(banco);
        return falha(QStringLiteral("Não foi possível guardar o banco de dados atual como \"") + anterior + QStringLiteral("\"."));
    }
    // rename swaps the scratch file in over the target atomically; if it fails, the extra name is
    // removed and the old file, still at the target, goes back online.
    if (!renomeia(rascunho, banco)) {
        QFile::remove(anterior);
        servicos_.religa(banco);
        return falha(QStringLiteral("Não foi possível colocar o banco restaurado em \"") + banco + QStringLiteral("\"."));
    }
    // The kept copy opens as it is, should it be needed.
    servicos_.religa(anterior);
    r.ok = true;
    return r;
}
