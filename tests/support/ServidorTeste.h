#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A Firebird server of the test's own: the installed server program run on the loopback interface
// (as the `firebird` user when the test runs as root), on a free port, from a private root folder with
// its own settings, lock folder and copy of the security database, whose SYSDBA password only this
// object knows. The security database refuses remote access, as Debian's package sets it. Stopped and
// removed at the end. When the server cannot start, ativo() is false and motivo() says why (tests skip).
class ServidorTeste {
public:
    ServidorTeste();
    ~ServidorTeste();
    ServidorTeste(const ServidorTeste&) = delete;
    ServidorTeste& operator=(const ServidorTeste&) = delete;

    bool ativo() const { return processo_ && processo_->state() == QProcess::Running; }
    const QString& motivo() const { return motivo_; }

    static QString host() { return QStringLiteral("127.0.0.1"); }
    int porta() const { return porta_; }
    const QString& senhaSysdba() const { return senha_; }
    // The SYSDBA password in a file laid out as Debian's package writes it (ISC_PASSWORD="...").
    QString arquivoSenha() const;
    // A folder where the server may create databases.
    QString pastaDados() const;
    // "host/port:path", the form the client library takes.
    QString alvo(const QString& caminho) const;

    // A connection as SYSDBA to a database of the server's own, for preparing and checking the server's
    // accounts (sec$users and sec$db_creators are seen from any database).
    QSqlDatabase sysdba();
    // Stops the server (the object keeps its folder until it goes).
    void para();

private:
    bool inicia();
    bool rodaComoServidor(QProcess& p, const QString& programa, const QStringList& args);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> processo_;
    QString motivo_;
    QString senha_;
    int porta_ = 0;
    QString conexao_;
};
