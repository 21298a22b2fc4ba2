#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The database server's services manager, through the client library: backup, restore, sweep, online
// validation, shutdown and return online. The server (or the embedded engine in this process) does the
// work on files of its own file system; no command line and no password ever leave the program.
// Every call waits for the service to end.
class ServicosBanco {
public:
    struct Resultado {
        bool ok = false;
        QStringList linhas;   // the service's output, in order
        QString erro;         // the service's own error, empty when it reported none
    };
    // Receives each output line as it arrives (progress, keeping a window alive).
    using AoLer = std::function<void(const QString&)>;

    // `servidor` empty means the embedded engine of this process; otherwise a server at `porta`.
    ServicosBanco(const QString& servidor, int porta, const QString& usuario, const QString& senha);

    // The engine the program's connection uses, by the connection's own rule: the embedded engine when
    // the settings name no server, or name this machine and no server answers there.
    static ServicosBanco daSessao();

    bool embutido() const { return servidor_.isEmpty(); }
    const QString& servidor() const { return servidor_; }
    int porta() const { return porta_; }
    const QString& usuario() const { return usuario_; }
    const QString& senha() const { return senha_; }

    // Verbose, without garbage collection (the backup only reads). Succeeds when the service reported no
    // error and its output ends with gbak's closing line.
    Resultado backup(const QString& banco, const QString& arquivo, const AoLer& aoLer = {}) const;
    // The backup as above, written aside and renamed over `arquivo` only when complete, wherever this
    // machine sees the folder: a failed run never spoils an earlier backup of the same name.
    Resultado backupSeguro(const QString& banco, const QString& arquivo, const AoLer& aoLer = {}) const;
    // Into `banco`, which must not exist unless `substitui`. Same rule, with the restore's closing line.
    Resultado restaura(const QString& arquivo, const QString& banco, bool substitui, const AoLer& aoLer = {}) const;
    Resultado varre(const QString& banco) const;
    // Online validation: the database stays in use. Fails on any error the validation lists.
    Resultado valida(const QString& banco) const;
    // Single-user shutdown. `forca` ends the other attachments at once; without it the shutdown fails
    // when anyone else is attached.
    Resultado desliga(const QString& banco, bool forca) const;
    Resultado religa(const QString& banco) const;

    static inline const QString kFimBackup = QStringLiteral("gbak:closing file, committing, and finishing");
    static inline const QString kFimRestauracao = QStringLiteral("gbak:finishing, closing, and going home");

private:
    Resultado executa(const QByteArray& pedido, const AoLer& aoLer) const;
    QByteArray nomeServico() const;

    QString servidor_;
    int porta_;
    QString usuario_;
    QString senha_;
};
