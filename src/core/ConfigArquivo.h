#pragma once

#include <QString>

class ArquivoIni;

// The workstation's settings: the "Config" section of COLMEIA.ini in the program folder.
// Every key has a default, so a missing file or key never stops the program.
struct ConfigArquivo {
    QString PathBanco;
    QString Servidor = QStringLiteral("localhost");
    int Port = 3056;
    bool LoginPadrao = true;
    QString User;              // read only when LoginPadrao is false
    QString Pass;              // clear text in memory; scrambled in the file
    bool ConfirmaAcao = true;
    bool ExibeErros = true;
    bool Draft = true;
    int NFMarginTop = 10;
    int NFMarginLeft = 10;
    bool BackupAutomatico = true;
    QString PathBackupAutomatico;
    QString CampoPadrao = QStringLiteral("Item");
    bool Filtrar = true;

    // Built-in values that an installation may override in the same section.
    QString UsuarioInterno = QStringLiteral("COLMEIA_SYS");   // the built-in database account
    QString SenhaInterna = QStringLiteral("kz8fq2");
    QString ChaveArquivo = QStringLiteral("colm");             // scrambles Pass in this file
    QString ChaveSenhas = QStringLiteral("Çõlméiã");           // scrambled user passwords of old databases

    // The defaults for a program in `pasta` (which ends with a separator).
    static ConfigArquivo padrao(const QString& pasta);
    // Default database file: on a drive-letter folder such as "D:\APP\", "D:\COLMEIA\BD\COLMEIA.FDB";
    // elsewhere the "BD" folder inside the program folder.
    static QString caminhoBancoPadrao(const QString& pasta);

    // Reads the keys in the established order; missing or malformed keys keep their defaults.
    void le(const ArquivoIni& ini, const QString& pasta);
    // The user and password the connection uses (the built-in account when LoginPadrao is on).
    QString usuarioConexao() const { return LoginPadrao ? UsuarioInterno : User; }
    QString senhaConexao() const { return LoginPadrao ? SenhaInterna : Pass; }
};
