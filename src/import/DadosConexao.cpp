/*
 * Turns the stored connection text into fields and back. `le` splits it and opens a sealed
 * password; each texto* variant goes through `junta` and differs only in what it puts in the
 * password field: clear, sealed, empty or asterisks.
 */
#include "DadosConexao.h"

#include "SeloSenha.h"

#include <QStringList>

DadosConexao DadosConexao::le(const QString& texto) {
    DadosConexao d;
    if (texto.isEmpty())
        return d;
    bool ok = false;
    // The kind is the first character alone, read as a number; a text starting with "|", as
    // written for kind -1, reads back as -1.
    const int tipo = texto.left(1).toInt(&ok);
    d.tipo = ok ? tipo : -1;
    // After the kind and its "|": four fields ending at the next "|", then the database to the end.
    QString resto = texto.mid(2);
    // Example: "1|srv|sa|x|3050|C:\db|a" gives servidor srv, usuario sa, senha x, porta 3050 and
    // banco "C:\db|a", because the loop stops after porta.
    QString* campos[] = {&d.servidor, &d.usuario, &d.senha, &d.porta};
    for (QString* campo : campos) {
        const int barra = resto.indexOf(QLatin1Char('|'));
        // With no "|" left, this field takes the rest of the text and the fields after it stay
        // empty.
        if (barra < 0) {
            *campo = resto;
            return d;
        }
        *campo = resto.left(barra);
        resto = resto.mid(barra + 1);
    }
    d.banco = resto;
    // Only a sealed value is opened; a password kept as typed stays in `senha` unchanged.
    if (SeloSenha::selado(d.senha)) {
        const auto clara = SeloSenha::abre(d.senha);
        d.senhaIlegivel = !clara;
        d.senha = clara.value_or(QString());
    }
    return d;
}

namespace {
QString junta(int tipo, const QString& servidor, const QString& usuario, const QString& senha, const QString& porta,
              const QString& banco) {
    // A kind below zero writes an empty first field.
    return QStringList{tipo < 0 ? QString() : QString::number(tipo), servidor, usuario, senha, porta, banco}.join(
        QLatin1Char('|'));
}
} // namespace

QString DadosConexao::texto() const {
    return junta(tipo, servidor, usuario, senha, porta, banco);
}

QString DadosConexao::textoArmazenado() const {
    // An empty password stays empty rather than being sealed.
    return junta(tipo, servidor, usuario, senha.isEmpty() ? QString() : SeloSenha::sela(senha), porta, banco);
}

QString DadosConexao::textoSemSenha() const {
    return junta(tipo, servidor, usuario, QString(), porta, banco);
}

QString DadosConexao::textoMascarado() const {
    return junta(tipo, servidor, usuario, senha.isEmpty() && !senhaIlegivel ? QString() : QStringLiteral("******"), porta, banco);
}

bool DadosConexao::camposValidos() const {
    for (const QString* campo : {&servidor, &usuario, &senha, &porta})
        if (campo->contains(QLatin1Char('|')))
            return false;
    return true;
}

QString DadosConexao::nomeTipo(int tipo) {
    switch (tipo) {
    case Access: return QStringLiteral("ACCESS");
    case SqlServer: return QStringLiteral("SQL SERVER");
    case Dbf: return QStringLiteral("DBF");
    case Firebird15: return QStringLiteral("FIREBIRD (1.5)");
    case Firebird20: return QStringLiteral("FIREBIRD (2.0)");
    case Firebird21: return QStringLiteral("FIREBIRD (2.1)");
    case Firebird25: return QStringLiteral("FIREBIRD (2.5)");
    case Xml: return QStringLiteral("XML");
    case Csv: return QStringLiteral("CSV");
    case ProprioSistema: return QStringLiteral("BASE DO PRÓPRIO SISTEMA");
    default: return QString();
    }
}
