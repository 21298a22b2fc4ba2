/*
 * Command-line backup, restore and maintenance commands. Each public entry checks its arguments
 * and calls `prepara` only when they are well formed. It then does the work through ServicosBanco
 * or RestauracaoSegura, writing progress lines to standard output, and ends the process through
 * sai with the exit code: 0 on success, 1 on failure, 2 on a usage error. None of the three
 * returns to its caller.
 */
#include "ComandosBackup.h"

#include "Console.h"
#include "NomesBackup.h"
#include "RestauracaoSegura.h"
#include "ServicosBanco.h"
#include "Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace ComandosBackup {

namespace {

void escreve(const QString& linha) {
    Console::saida() << linha << Qt::endl;
}

int falha(const QString& texto) {
    Console::erro() << texto << Qt::endl;
    return 1;
}

// The session's database path with '/' separators.
QString banco() {
    return QDir::fromNativeSeparators(sessao().config.PathBanco);
}

// Whether the file's folder exists as seen from this machine; pruning and rebuilding run only when
// it does.
bool pastaLocal(const QString& arquivo) {
    return QFileInfo(arquivo).absoluteDir().exists();
}

// The embedded engine may still be unwinding a service's thread when the process takes its libraries
// down on a normal exit, which then crashes. The work is done and on disk by now, so the process ends
// here, after its output.
[[noreturn]] void sai(int codigo) {
    // std::_Exit runs no destructors or atexit handlers and flushes nothing, so the Qt streams and
    // then every C stream are flushed first.
    Console::saida().flush();
    Console::erro().flush();
    std::fflush(nullptr);
    std::_Exit(codigo);
}

// Declared ahead so the public commands below can pass their results to sai.
int backupFeito(const QStringList& args, const std::function<bool()>& prepara);
int restauraFeito(const QStringList& args, const std::function<bool()>& prepara);
int manutencaoFeita(const QStringList& args, const std::function<bool()>& prepara);

} // namespace

int backup(const QStringList& args, const std::function<bool()>& prepara) {
    sai(backupFeito(args, prepara));
}

int restaura(const QStringList& args, const std::function<bool()>& prepara) {
    sai(restauraFeito(args, prepara));
}

int manutencao(const QStringList& args, const std::function<bool()>& prepara) {
    sai(manutencaoFeita(args, prepara));
}

namespace {

int backupFeito(const QStringList& args, const std::function<bool()>& prepara) {
    if (args.size() != 2) {
        Console::erro() << "uso: colmeia backup ARQUIVO|PASTA" << Qt::endl;
        return 2;
    }
    if (!prepara())
        return 1;
    const Sessao& s = sessao();
    QString destino = QDir::fromNativeSeparators(args[1]);
    // An existing folder, or a path ending in '/', is treated as a folder: the backup gets an
    // automatic name from the session clock, and old backups there are pruned afterwards.
    const bool pasta = QFileInfo(destino).isDir() || destino.endsWith(QLatin1Char('/'));
    if (pasta) {
        if (!QDir().mkpath(destino))
            return falha(QStringLiteral("Não foi possível criar a pasta \"") + destino + QStringLiteral("\"."));
        destino = QDir(destino).filePath(NomesBackup::automatico(s.relogio.agora()));
    }
    // escreve receives the progress lines as they come.
    const ServicosBanco::Resultado r = ServicosBanco::daSessao().backupSeguro(banco(), destino, escreve);
    if (!r.ok)
        return falha(QStringLiteral("Houve um erro ao executar o backup") + (r.erro.isEmpty() ? QString() : QStringLiteral(": ") + r.erro));
    escreve(QStringLiteral("Backup executado com sucesso: ") + destino);
    // Pruning runs only when the target was a folder and that folder is reachable from here.
    if (pasta && pastaLocal(destino))
        for (const QString& nome : NomesBackup::poda(QFileInfo(destino).absolutePath(), s.relogio.hoje()))
            escreve(QStringLiteral("Backup antigo removido: ") + nome);
    return 0;
}

int restauraFeito(const QStringList& args, const std::function<bool()>& prepara) {
    QStringList resto = args;
    // --replace may appear anywhere and more than once; removeAll drops every occurrence. For
    // example, "restore a.fbk db.fdb --replace" leaves [restore, a.fbk, db.fdb].
    const bool substitui = resto.removeAll(QStringLiteral("--replace")) > 0;
    if (resto.size() != 3 || resto[1].startsWith(QLatin1String("--")) || resto[2].startsWith(QLatin1String("--"))) {
        Console::erro() << "uso: colmeia restore ARQUIVO BANCO [--replace]" << Qt::endl;
        return 2;
    }
    if (!prepara())
        return 1;
    const QString arquivo = QDir::fromNativeSeparators(resto[1]);
    const QString alvo = QDir::fromNativeSeparators(resto[2]);
    // An existing target without --replace is refused before any restore work starts.
    if (QFileInfo::exists(alvo) && !substitui)
        return falha(QStringLiteral("O banco de dados \"") + alvo + QStringLiteral("\" já existe; use --replace para substituí-lo."));
    const RestauracaoSegura::Resultado r = RestauracaoSegura(ServicosBanco::daSessao()).restaura(arquivo, alvo, substitui, escreve);
    if (!r.ok)
        return falha(r.erro);
    escreve(QStringLiteral("Backup restaurado com sucesso em ") + alvo);
    return 0;
}

int manutencaoFeita(const QStringList& args, const std::function<bool()>& prepara) {
    QStringList resto = args;
    const bool refaz = resto.removeAll(QStringLiteral("--rebuild")) > 0;
    if (resto.size() != 1) {
        Console::erro() << "uso: colmeia maintenance [--rebuild]" << Qt::endl;
        return 2;
    }
    if (!prepara())
        return 1;
    const ServicosBanco servicos = ServicosBanco::daSessao();
    const QString alvo = banco();
    if (refaz) {
        // A backup and a restore rebuild every page and index; the temporary backup stays beside the
        // database only while the run lasts.
        if (!pastaLocal(alvo))
            return falha(QStringLiteral("A pasta do banco de dados \"") + alvo + QStringLiteral("\" não é acessível nesta máquina."));
        // For example, "/dados/banco.fdb" uses "/dados/banco.fdb.manutencao.fbk".
        const QString temporario = alvo + QStringLiteral(".manutencao.fbk");
        // A file left by an earlier run is removed first.
        QFile::remove(temporario);
        const ServicosBanco::Resultado b = servicos.backup(alvo, temporario, escreve);
        if (!b.ok) {
            QFile::remove(temporario);
            return falha(QStringLiteral("Não foi possível criar o arquivo temporário \"") + temporario + QStringLiteral("\"")
                         + (b.erro.isEmpty() ? QString() : QStringLiteral(": ") + b.erro));
        }
        const RestauracaoSegura::Resultado r = RestauracaoSegura(servicos).restaura(temporario, alvo, true, escreve);
        // The temporary backup is removed whether the restore succeeded or not.
        QFile::remove(temporario);
        if (!r.ok)
            return falha(QStringLiteral("Falha ao executar a manutenção da base de dados: ") + r.erro);
        escreve(QStringLiteral("Manutenção executada com sucesso."));
        return 0;
    }
    // Without --rebuild: a sweep, then a validation whose lines are printed even when it fails.
    const ServicosBanco::Resultado v = servicos.varre(alvo);
    if (!v.ok)
        return falha(QStringLiteral("Falha ao limpar o banco de dados: ") + v.erro);
    escreve(QStringLiteral("Limpeza concluída."));
    const ServicosBanco::Resultado val = servicos.valida(alvo);
    for (const QString& l : val.linhas)
        escreve(l);
    if (!val.ok)
        return falha(QStringLiteral("A validação do banco de dados encontrou problemas")
                     + (val.erro.isEmpty() ? QString() : QStringLiteral(": ") + val.erro));
    escreve(QStringLiteral("Manutenção executada com sucesso."));
    return 0;
}

} // namespace

} // namespace ComandosBackup
