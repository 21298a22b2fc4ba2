#pragma once

#include "Registro.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

// The data module: the one database connection every screen and engine shares, and the institution's
// settings row, kept open in edit mode for the whole run. There is exactly one; tests reset it.
class TDM {
public:
    static TDM& atual();
    // Closes the connection and starts afresh (tests; the exit sequence).
    static void reinicia();
    ~TDM();

    static inline const QString kConexao = QStringLiteral("colmeia");

    QSqlDatabase banco() const;
    bool conectado() const;
    // True when the database was opened with the embedded engine rather than a server.
    bool embutido() const { return embutido_; }
    // The database's own message for the last failed connection.
    const QString& erroConexao() const { return erroConexao_; }

    // Start-up: locale, program folder, version, settings file, connection, terminal.
    void DataModuleCreate(const QString& pastaPrograma);
    // (Re)builds the connection from the session's settings and reloads the settings row. A failure is
    // shown to the user and the settings hook runs; the program carries on. Returns whether connected.
    bool ConectaBanco();
    // Opens the connection without any message or hook, creating the embedded database file when
    // missing and bringing the schema up to date. Raises ErroBanco when the database cannot be opened
    // (its text starts with the reason in Portuguese when the engine's message is a known one),
    // ErroEsquema when the database cannot be created or brought up to date.
    void conecta();
    void desconecta();
    // Whether the failure `erroServidor` to reach `servidor` means that the same file is to be opened with
    // the embedded engine: the server is this machine and nothing answers on its port.
    static bool recorreAoEmbutido(const QString& servidor, const QString& erroServidor);

    // The settings row of this module (`configuracoes`), in edit mode while connected.
    Registro& configuracao() { return *configuracao_; }
    void abreConfiguracao();

    // The default report header: the institution's name in bold, its document number below.
    static QString cabecalhoPadrao();

    // Windows of later parts of the program plug in here; unset hooks are skipped.
    std::function<bool()> abreConfiguracoes;   // settings window, modal; true when confirmed
    std::function<void()> trocaVersao;         // program-version exchange through the database
    std::function<void()> importaPacotes;      // definition packages waiting in the program folder

private:
    TDM();
    void abreConexao(const QString& host, int porta, const QString& caminho);
    // The file with the embedded engine, created complete with the schema when missing.
    void abreEmbutido(const QString& arquivo);

    std::unique_ptr<Registro> configuracao_;
    bool embutido_ = false;
    QString erroConexao_;
};

inline TDM& dm() { return TDM::atual(); }
