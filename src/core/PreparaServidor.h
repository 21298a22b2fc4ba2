#pragma once

#include "ConfigArquivo.h"
#include "Erro.h"

#include <QString>
#include <functional>
#include <optional>

class Dialogos;

// Makes a Firebird server ready for the program, as the settings name it: the database account, its
// right to create databases, the database (owned by that account) and the schema. Each step that finds
// its part already in place changes nothing, so running it again is harmless.
class PreparaServidor {
public:
    // A step that could not be done: which one, and why (in Portuguese when the server's reason is known).
    class Falha : public Erro {
    public:
        // `detalhe`: the server's own text, for the error log, when `motivo` explains it.
        Falha(const QString& etapa, const QString& motivo, const QString& detalhe = {});
        const QString& etapa() const { return etapa_; }
        const QString& detalhe() const { return detalhe_; }

    private:
        QString etapa_;
        QString detalhe_;
    };

    // Debian's server package keeps the SYSDBA password here, readable by root only.
    static inline const QString kArquivoSenhaPadrao = QStringLiteral("/etc/firebird/3.0/SYSDBA.password");

    // The SYSDBA password: from `arquivo` when given, else from the package's file when readable, else
    // asked through `dialogos`. Raises Falha when there is none.
    static QString senhaSysdba(const QString& arquivo, Dialogos* dialogos);
    // The password a password file holds: Debian's "ISC_PASSWORD=..." line, or else the first line.
    static std::optional<QString> leArquivoSenha(const QString& arquivo);

    PreparaServidor(const ConfigArquivo& config, const QString& senhaSysdba);

    // Runs every step, handing one line per step to `linha`, and a last line saying whether anything
    // changed. Raises Falha at the first step that fails.
    void executa(const std::function<void(const QString&)>& linha);

private:
    QString alvo(const QString& caminho) const;
    QString conta() const;
    void preparaConta(const QString& caminho, const std::function<void(const QString&)>& linha);
    void aplicaEsquema(bool novo, const std::function<void(const QString&)>& linha);

    ConfigArquivo config_;
    QString senhaSysdba_;
    bool alterou_ = false;
};
