/*
 * Compares dotted versions and keeps the program file in step with the copy stored in the current
 * module's settings row. `trocaPeloBanco` reads the row and compares its version with the running
 * one. When the row is older or empty, it stores the running signed file; when they are equal, it
 * does nothing. When the row is newer, it fetches the stored bytes, checks signature and reported
 * version, and hands them to `instala`. `componentes` feeds `compara`, while `doArquivo` and
 * `versaoDeBytes` read the version a file reports, the latter by writing the bytes to a temporary
 * copy first.
 */
#include "VersaoPrograma.h"

#include "AssinaturaFabricante.h"
#include "Erro.h"
#include "Funcoes.h"
#include "Sql.h"
#include "Sessao.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace VersaoPrograma {

namespace {

// Each dot-separated part keeps only its digits, so "10b" gives 10 and an empty part gives 0.
QList<int> componentes(const QString& v) {
    QList<int> r;
    for (const QString& p : v.trimmed().split(QLatin1Char('.'))) {
        QString digitos;
        for (const QChar c : p)
            if (c.isDigit())
                digitos += c;
        r << digitos.toInt();
    }
    while (!r.isEmpty() && r.last() == 0)
        r.removeLast();
    return r;
}

QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString versaoDeBytes(const QByteArray& bytes) {
    // The temporary directory is removed when `dir` leaves scope, which happens only after
    // `doArquivo` has read the copy. If the directory cannot be created, the open fails and the
    // result is empty.
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("programa"));
    QFile f(copia);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    // Closed before reading so the written bytes are on disk when the version is read.
    f.close();
    return doArquivo(copia);
}

} // namespace

int compara(const QString& a, const QString& b) {
    const QList<int> x = componentes(a), y = componentes(b);
    // `value(i)` gives 0 past the end of a list. Example: "1.1" against "1.0.10" is [1,1] against
    // [1,0,10], and at index 1, 1 > 0 gives 1.
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const int p = x.value(i), q = y.value(i);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

int numero(const QString& versao) {
    QString digitos;
    for (const QChar c : versao)
        if (c.isDigit())
            digitos += c;
    bool ok = false;
    // An empty digit string, or one too long for an int, fails the conversion and yields 0.
    const int n = digitos.toInt(&ok);
    return ok ? n : 0;
}

QString doArquivo(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo))
        return {};
    QStringList info;
    // Only the first line of `info` starting with the label is used.
    InfoVersao(arquivo, info);
    const QString rotulo = QStringLiteral("Versão : ");
    for (const QString& linha : info)
        if (linha.startsWith(rotulo))
            return linha.mid(rotulo.size()).trimmed();
    return {};
}

bool instala(const QString& programa, const QByteArray& novo, const QByteArray& assinatura, QString* erro) {
    const QString antigo = programa + QLatin1Char('_');
    const QString sig = AssinaturaFabricante::arquivoAssinatura(programa);
    auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    // Written whole under a temporary name first: a full disk leaves the running program as it was.
    {
        // Scoped so the save file is finished before the permissions and renames below touch the
        // same name.
        QSaveFile f(programa + QStringLiteral(".novo"));
        if (!f.open(QIODevice::WriteOnly) || f.write(novo) != novo.size() || !f.commit())
            return falha(QStringLiteral("Não foi possível gravar o novo programa: ") + f.errorString());
    }
    // The current file's permissions are kept, and owner read, write and execute are added so the
    // new file can run.
    QFile::setPermissions(programa + QStringLiteral(".novo"), QFileInfo(programa).permissions() | QFile::ExeOwner | QFile::ExeUser
                                                               | QFile::ReadOwner | QFile::WriteOwner);
    // Any older kept copy is removed first so the rename to `antigo` has a free name.
    QFile::remove(antigo);
    if (!QFile::rename(programa, antigo)) {
        // The running program was never moved here, so only the unused new file needs removing.
        QFile::remove(programa + QStringLiteral(".novo"));
        return falha(QStringLiteral("Não foi possível renomear o programa atual."));
    }
    // If this rename fails, the old file goes back to its name and the new file is removed.
    if (!QFile::rename(programa + QStringLiteral(".novo"), programa)) {
        QFile::rename(antigo, programa);
        QFile::remove(programa + QStringLiteral(".novo"));
        return falha(QStringLiteral("Não foi possível colocar o novo programa no lugar do atual."));
    }
    QSaveFile s(sig);
    if (!s.open(QIODevice::WriteOnly) || s.write(assinatura) != assinatura.size() || !s.commit()) {
        // Without its signature beside it the new program could never hand itself on: undo.
        QFile::remove(programa);
        QFile::rename(antigo, programa);
        return falha(QStringLiteral("Não foi possível gravar a assinatura do novo programa."));
    }
    return true;
}

Resultado trocaPeloBanco(const QString& programa, const QString& versaoAtual) {
    Resultado r;
    // Only the first row for the session's module is read.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, coalesce(versaoprograma, ''), assinaturaexe from configuracoes where modulo=?"),
                               {sessao().modulo});
    if (!q.next()) {
        r.motivo = QStringLiteral("Sem linha de configurações.");
        return r;
    }
    const qint64 id = q.value(0).toLongLong();
    const QString guardada = q.value(1).toString().trimmed();
    // An empty stored version counts as older (-1), so the first workstation to connect stores its
    // program.
    const int ordem = guardada.isEmpty() ? -1 : compara(guardada, versaoAtual);
    if (ordem < 0) {
        // A program built here carries no signature: it simply is not handed on.
        if (!QFileInfo::exists(AssinaturaFabricante::arquivoAssinatura(programa)))
            return r;
        const QByteArray bytes = le(programa);
        const QByteArray assinatura = le(AssinaturaFabricante::arquivoAssinatura(programa)).trimmed();
        if (bytes.isEmpty() || !AssinaturaFabricante::confere(bytes, assinatura)) {
            r.motivo = QStringLiteral("O programa em uso não tem a assinatura do fabricante: não é guardado no banco de dados.");
            return r;
        }
        // The file on disk must report exactly the running version; otherwise a different file
        // would be stored under that version.
        if (compara(doArquivo(programa), versaoAtual) != 0) {
            r.motivo = QStringLiteral("O arquivo do programa não informa a versão em uso.");
            return r;
        }
        // Only over what was read: a newer program stored meanwhile by another workstation stays.
        Transacao t;
        // `versaoexe` gets the digits as one number, for example 1041 for 1.0.4.1. Zero affected
        // rows, because of the condition on the old version, reports `Nada`.
        const QSqlQuery u = Sql::executa(QStringLiteral("update configuracoes set exe=?, assinaturaexe=?, versaoprograma=?, versaoexe=? "
                                                        "where id=? and coalesce(versaoprograma, '')=?"),
                                         {bytes, QString::fromLatin1(assinatura), versaoAtual, numero(versaoAtual), id, guardada});
        t.confirma();
        r.acao = u.numRowsAffected() > 0 ? Acao::Guardou : Acao::Nada;
        return r;
    }
    // Equal versions leave `acao` as `Nada` and `motivo` empty.
    if (ordem == 0)
        return r;

    // The file bytes are fetched only on this path. The signature is taken from the first query's
    // third column as Latin-1 bytes.
    const QByteArray novo = Sql::valor(QStringLiteral("select exe from configuracoes where id=?"), {id}).toByteArray();
    const QByteArray assinatura = q.value(2).toString().toLatin1();
    // Set before the checks so every early return below reports a failure with its reason.
    r.acao = Acao::Falhou;
    if (!AssinaturaFabricante::confere(novo, assinatura)) {
        r.motivo = QStringLiteral("O programa guardado no banco de dados não tem a assinatura do fabricante.");
        return r;
    }
    // A signed older program posing as a newer one is refused: the file must say what the row says.
    if (compara(versaoDeBytes(novo), guardada) != 0) {
        r.motivo = QStringLiteral("O programa guardado no banco de dados não é da versão ") + guardada + QLatin1Char('.');
        return r;
    }
    // On failure `instala` writes its reason into `r.motivo`, and `acao` stays `Falhou`.
    if (!instala(programa, novo, assinatura, &r.motivo))
        return r;
    r.acao = Acao::Atualizou;
    return r;
}

} // namespace VersaoPrograma
