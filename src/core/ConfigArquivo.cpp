/*
 * Builds the workstation settings from the program folder and the ini file's "Config" section.
 * padrao sets the defaults that depend on the folder, and le starts from them and replaces each
 * key the file has. The connection's user and password are chosen later from these fields.
 */
#include "ConfigArquivo.h"

#include "ArquivoIni.h"
#include "Funcoes.h"

#include <QRegularExpression>

namespace {
const QString kSecao = QStringLiteral("Config");
}

QString ConfigArquivo::caminhoBancoPadrao(const QString& pasta) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    // Example: "D:\APP\" keeps "D:\" and gives "D:\COLMEIA\BD\COLMEIA.FDB", at the drive's root
    // rather than inside the program folder.
    if (drive.match(pasta).hasMatch())
        return pasta.left(3) + QStringLiteral("COLMEIA\\BD\\COLMEIA.FDB");
    // Plain concatenation: pasta must end with a separator, or the folder name and "BD" run
    // together.
    return pasta + QStringLiteral("BD/COLMEIA.FDB");
}

ConfigArquivo ConfigArquivo::padrao(const QString& pasta) {
    ConfigArquivo c;
    c.PathBanco = caminhoBancoPadrao(pasta);
    c.PathBackupAutomatico = pasta + QStringLiteral("BACKUP");
    return c;
}

void ConfigArquivo::le(const ArquivoIni& ini, const QString& pasta) {
    *this = padrao(pasta);
    PathBanco = ini.texto(kSecao, QStringLiteral("PathBanco"), PathBanco);
    Servidor = ini.texto(kSecao, QStringLiteral("Servidor"), Servidor);
    LoginPadrao = ini.logico(kSecao, QStringLiteral("LoginPadrao"), LoginPadrao);
    ConfirmaAcao = ini.logico(kSecao, QStringLiteral("ConfirmaAcao"), ConfirmaAcao);
    ExibeErros = ini.logico(kSecao, QStringLiteral("ExibeErros"), ExibeErros);
    Draft = ini.logico(kSecao, QStringLiteral("Draft"), Draft);
    NFMarginTop = ini.inteiro(kSecao, QStringLiteral("NFMarginTop"), NFMarginTop);
    NFMarginLeft = ini.inteiro(kSecao, QStringLiteral("NFMarginLeft"), NFMarginLeft);
    BackupAutomatico = ini.logico(kSecao, QStringLiteral("BackupAutomatico"), BackupAutomatico);
    PathBackupAutomatico = ini.texto(kSecao, QStringLiteral("PathBackupAutomatico"), PathBackupAutomatico);

    UsuarioInterno = ini.texto(kSecao, QStringLiteral("UsuarioInterno"), UsuarioInterno);
    SenhaInterna = ini.texto(kSecao, QStringLiteral("SenhaInterna"), SenhaInterna);
    // Pass is run through Embaralha with ChaveArquivo, so ChaveArquivo must be read before it;
    // otherwise the built-in key would be used even when the file sets another.
    ChaveArquivo = ini.texto(kSecao, QStringLiteral("ChaveArquivo"), ChaveArquivo);
    ChaveSenhas = ini.texto(kSecao, QStringLiteral("ChaveSenhas"), ChaveSenhas);
    // With the built-in login the file's User and Pass are not read and stay empty, as padrao left
    // them.
    if (!LoginPadrao) {
        User = ini.texto(kSecao, QStringLiteral("User"), QString());
        Pass = Embaralha(ini.texto(kSecao, QStringLiteral("Pass"), QString()), ChaveArquivo);
    }
    Port = ini.inteiro(kSecao, QStringLiteral("Port"), Port);
    CampoPadrao = ini.texto(kSecao, QStringLiteral("CampoPadrao"), CampoPadrao);
    Filtrar = ini.logico(kSecao, QStringLiteral("Filtrar"), Filtrar);
}
