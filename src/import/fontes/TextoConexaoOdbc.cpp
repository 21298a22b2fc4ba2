#include "TextoConexaoOdbc.h"

namespace TextoConexaoOdbc {

QString entreChaves(const QString& valor) {
    QString r = valor;
    r.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + r + QLatin1Char('}');
}

QString access(const QString& arquivo, QString* erro) {
    if (arquivo.contains(QLatin1Char(';'))) {
        if (erro)
            *erro = QStringLiteral("O caminho do arquivo Access \"%1\" contém \";\", que o driver do Access não aceita. "
                                   "Renomeie o arquivo ou a pasta.")
                        .arg(arquivo);
        return {};
    }
    return QStringLiteral("DRIVER=%1;DBQ=%2;").arg(entreChaves(driverAccess()), arquivo);
}

QString sqlServer(const DadosConexao& d, QString* erro) {
    // FreeTDS ends a braced value at the first "};" and does not undo doubled braces, so no quoting can
    // carry a "}": such a value is refused rather than let it end its field.
    const QList<std::pair<QString, const QString*>> campos = {{QStringLiteral("servidor"), &d.servidor},
                                                              {QStringLiteral("usuário"), &d.usuario},
                                                              {QStringLiteral("senha"), &d.senha},
                                                              {QStringLiteral("banco de dados"), &d.banco}};
    for (const auto& [nome, valor] : campos)
        if (valor->contains(QLatin1Char('}'))) {
            if (erro)
                *erro = QStringLiteral("O campo %1 da conexão SQL Server não pode conter \"}\".").arg(nome);
            return {};
        }
    QString r = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(entreChaves(driverSqlServer()), entreChaves(d.servidor.trimmed()));
    const QString porta = d.porta.trimmed();
    if (!porta.isEmpty()) {
        bool ok = false;
        const int numero = porta.toInt(&ok);
        if (!ok || numero < 1 || numero > 65535) {
            if (erro)
                *erro = QStringLiteral("A porta \"%1\" do servidor SQL Server não é válida.").arg(porta);
            return {};
        }
        r += QStringLiteral("PORT=%1;").arg(numero);
    }
    r += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;").arg(entreChaves(d.banco), entreChaves(d.usuario), entreChaves(d.senha));
    // Texts come as UTF-8 whatever the server's collation; 7.3 is the oldest protocol with dates and times of their own.
    r += QStringLiteral("TDS_Version=7.3;ClientCharset=UTF-8;");
    return r;
}

} // namespace TextoConexaoOdbc
