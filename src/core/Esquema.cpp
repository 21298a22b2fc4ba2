/*
 * Keeps a database's schema in step with numbered SQL scripts stored as resources under :/db.
 * entradas lists those scripts in number order; scripts, versaoPrograma and atualiza all read from
 * it. criaCompleto makes a new database under a temporary name, guarded by a lock file: criaBanco
 * creates the empty file through the client API, and aplicaEsquema opens it through Qt and runs
 * atualiza. The file is then renamed into place and the folder synced. removeSobras clears what an
 * interrupted creation left, and atualiza finishes by filling the municipalities table from a
 * tab-separated file through carregaMunicipios.
 */
#include "Esquema.h"

#include "Erro.h"
#include "MotorEmbutido.h"
#include "ScriptSql.h"
#include "Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>

#include <ibase.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace Esquema {

namespace {
// The scripts' names and numbers; their texts are read only when a script has to run.
struct Entrada {
    // The leading digits of the file name, which give the order: "0012_x.sql" gives 12.
    int numero;
    QString nome;
    QString caminho;
};

// Only names of the form digits, underscore, anything, ".sql" are taken; other resources in the
// folder are ignored.
QList<Entrada> entradas() {
    QList<Entrada> r;
    static const QRegularExpression nome(QStringLiteral("^(\\d+)_.*\\.sql$"));
    QDirIterator it(QStringLiteral(":/db"));
    while (it.hasNext()) {
        it.next();
        const auto m = nome.match(it.fileName());
        if (m.hasMatch())
            r.append({m.captured(1).toInt(), it.fileName(), it.filePath()});
    }
    std::sort(r.begin(), r.end(), [](const Entrada& a, const Entrada& b) { return a.numero < b.numero; });
    return r;
}

// Gives an empty string when the resource cannot be opened, so such a script runs no statement.
QString texto(const Entrada& e) {
    QFile f(e.caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

QList<Script> scripts() {
    QList<Script> r;
    for (const Entrada& e : entradas())
        r.append({e.numero, e.nome, texto(e)});
    return r;
}

// The highest script number, or 0 when no script is found.
int versaoPrograma() {
    const auto e = entradas();
    return e.isEmpty() ? 0 : e.last().numero;
}

namespace {
// The client library's status vector as text.
QString mensagemStatus(const ISC_STATUS* status) {
    char buf[512];
    const ISC_STATUS* p = status;
    QString msg;
    // fb_interpret advances p through the status vector one message at a time; the messages are
    // joined with " - ".
    while (fb_interpret(buf, sizeof buf, &p))
        msg += (msg.isEmpty() ? QString() : QStringLiteral(" - ")) + QString::fromLocal8Bit(buf);
    return msg;
}
} // namespace

void criaBanco(const QString& alvo, const QString& usuario, const QString& senha) {
    MotorEmbutido::prepara();
    // Quotes are doubled because each value sits inside an SQL string literal: O'Brien becomes
    // O''Brien.
    auto aspas = [](QString t) { return t.replace(QLatin1Char('\''), QStringLiteral("''")); };
    const QByteArray sql = (QStringLiteral("CREATE DATABASE '") + aspas(alvo) + QStringLiteral("' USER '")
                            + aspas(usuario) + QStringLiteral("' PASSWORD '") + aspas(senha)
                            + QStringLiteral("' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252"))
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With zero handles, CREATE DATABASE fills db itself; the new database is then detached,
    // leaving only the file.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        throw Erro(QStringLiteral("Não foi possível criar o banco de dados \"") + alvo + QStringLiteral("\": ")
                   + mensagemStatus(status));
    isc_detach_database(status, &db);
}

void removeBanco(const QString& alvo, const QString& usuario, const QString& senha) {
    MotorEmbutido::prepara();
    const QByteArray nome = alvo.toUtf8();
    const QByteArray u = usuario.toUtf8();
    const QByteArray p = senha.toUtf8();
    // Each value's length is stored in one byte of the parameter block, hence the limit of 255
    // bytes.
    if (u.size() > 255 || p.size() > 255)
        throw Erro(QStringLiteral("Usuário ou senha longos demais."));
    // The parameter block is a version byte followed, for each item, by its tag, a length byte and
    // the bytes themselves.
    QByteArray dpb(1, char(isc_dpb_version1));
    dpb += char(isc_dpb_user_name);
    dpb += char(u.size());
    dpb += u;
    dpb += char(isc_dpb_password);
    dpb += char(p.size());
    dpb += p;
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    // If the attach succeeds but the drop fails, the handle is detached with a separate status
    // vector so the message already taken is the one reported.
    if (isc_attach_database(status, 0, nome.constData(), &db, short(dpb.size()), dpb.constData())
        || isc_drop_database(status, &db)) {
        const QString msg = mensagemStatus(status);
        if (db) {
            ISC_STATUS_ARRAY outro{};
            isc_detach_database(outro, &db);
        }
        throw Erro(QStringLiteral("Não foi possível remover o banco de dados \"") + alvo + QStringLiteral("\": ") + msg);
    }
}

int versaoBanco(const QSqlDatabase& db) {
    const QVariant tabela = Sql::valor(QStringLiteral("select count(*) from rdb$relations where "
                                                      "rdb$relation_name='VERSAO_ESQUEMA'"),
                                       {}, db);
    // Without VERSAO_ESQUEMA, a database with no user tables counts as empty (0), and any user
    // table makes it foreign (-1).
    if (tabela.toInt() == 0) {
        const int tabelas = Sql::valor(QStringLiteral("select count(*) from rdb$relations where "
                                                      "coalesce(rdb$system_flag,0)=0"),
                                       {}, db)
                                .toInt();
        return tabelas == 0 ? 0 : -1;
    }
    return Sql::valor(QStringLiteral("select coalesce(max(numero),0) from versao_esquema"), {}, db).toInt();
}

int atualiza(const QSqlDatabase& db) {
    // Every script not yet recorded runs, in order, even one numbered below the highest applied.
    // The usual case, a database already up to date, costs one query.
    QSet<int> aplicados;
    int versao = 0;
    {
        QSqlQuery q = Sql::consulta(db);
        // When this select fails, an empty database goes on with nothing recorded, so every script
        // runs; a foreign one is refused before anything is changed.
        if (q.exec(QStringLiteral("select numero from versao_esquema"))) {
            while (q.next()) {
                aplicados.insert(q.value(0).toInt());
                versao = std::max(versao, q.value(0).toInt());
            }
        } else if (versaoBanco(db) < 0) {
            throw ErroEsquema(QStringLiteral("O banco de dados não tem o controle de versões do COLMEIA e não foi alterado."));
        }
    }
    for (const Entrada& e : entradas()) {
        if (aplicados.contains(e.numero))
            continue;
        for (const QString& comando : DivideScript(texto(e))) {
            QSqlQuery q = Sql::consulta(db);
            // The error names the script and shows at most the first 400 characters of the failing
            // statement.
            if (!q.exec(comando))
                throw ErroEsquema(QStringLiteral("Falha no script ") + e.nome + QStringLiteral(": ") + q.lastError().text()
                                  + QStringLiteral("\n") + comando.left(400));
        }
        try {
            // A script is recorded only after all its statements succeed, so a script that stops
            // midway is not recorded and runs again on the next call.
            Sql::executa(QStringLiteral("insert into versao_esquema (numero, nome) values (?, ?)"), {e.numero, e.nome}, db);
        } catch (const ErroBanco& erro) {
            throw ErroEsquema(QStringLiteral("Falha no script ") + e.nome + QStringLiteral(": ") + erro.texto());
        }
        versao = std::max(versao, e.numero);
        aplicados.insert(e.numero);
    }
    try {
        // Municipalities load only while CIDADES has no row, so an up-to-date database pays one
        // more query.
        if (!Sql::existe(QStringLiteral("select first 1 1 from cidades"), {}, db))
            carregaMunicipios(db, arquivoMunicipios());
    } catch (const ErroBanco& erro) {
        throw ErroEsquema(QStringLiteral("Falha ao carregar a lista de municípios \"") + arquivoMunicipios()
                          + QStringLiteral("\": ") + erro.texto());
    }
    return versao;
}

QString arquivoTemporario(const QString& arquivo) {
    // The suffix keeps the temporary file in the same folder as the target, so the final step is a
    // rename within that folder.
    return arquivo + QStringLiteral(".criando");
}

namespace {
QString arquivoTrava(const QString& arquivo) {
    return arquivo + QStringLiteral(".criando.lock");
}

// The rename reaches the disk with the folder's entry, not only with the file's data.
void sincronizaPasta(const QString& pasta) {
    // Opening the folder itself with O_DIRECTORY and calling fsync on it commits the rename; a
    // folder that cannot be opened is skipped silently.
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A named connection is used and removed at the end; the inner scope and the reset in the catch
// make sure no QSqlDatabase object still refers to it when removeDatabase runs.
void aplicaEsquema(const QString& arquivo, const QString& usuario, const QString& senha) {
    const QString nome = QStringLiteral("colmeia_criacao");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        db.setDatabaseName(arquivo);
        db.setUserName(usuario);
        db.setPassword(senha);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        try {
            if (!db.open())
                throw ErroEsquema(QStringLiteral("Não foi possível abrir o banco de dados novo \"") + arquivo
                                  + QStringLiteral("\": ") + db.lastError().text());
            atualiza(db);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}
} // namespace

void removeSobras(const QString& arquivo) {
    const QString temporario = arquivoTemporario(arquivo);
    if (!QFile::exists(temporario) && !QFile::exists(arquivoTrava(arquivo)))
        return;
    // A creation holding the lock is still running, however long it takes; the lock of a process that
    // died is taken over, and removed with the temporary file when released.
    QLockFile trava(arquivoTrava(arquivo));
    // A stale time of 0 turns off the age-based test, so only a lock whose owner process is gone
    // can be taken.
    trava.setStaleLockTime(0);
    // tryLock(0) does not wait. The lock is released, and its file removed, when trava goes out of
    // scope.
    if (trava.tryLock(0))
        QFile::remove(temporario);
}

bool criaCompleto(const QString& arquivo, const QString& usuario, const QString& senha) {
    const QString pasta = QFileInfo(arquivo).absolutePath();
    QLockFile trava(arquivoTrava(arquivo));
    trava.setStaleLockTime(0);
    // Waits up to 300000 ms, five minutes. LockFailedError means another holder kept the lock; any
    // other error is reported as a folder that cannot be written.
    if (!trava.tryLock(300000))
        throw ErroEsquema(trava.error() == QLockFile::LockFailedError
                              ? QStringLiteral("Outro processo está criando o banco de dados \"") + arquivo
                                    + QStringLiteral("\" há vários minutos. Tente novamente mais tarde.")
                              : QStringLiteral("Não foi possível criar o banco de dados \"") + arquivo
                                    + QStringLiteral("\": a pasta \"") + pasta + QStringLiteral("\" não permite gravação."));
    // Checked after the lock is taken, since a process that held the lock may have just finished
    // the same file; that case returns false.
    if (QFile::exists(arquivo))
        return false;
    const QString temporario = arquivoTemporario(arquivo);
    // A temporary file left by an earlier attempt is cleared first.
    QFile::remove(temporario);
    try {
        criaBanco(temporario, usuario, senha);
        aplicaEsquema(temporario, usuario, senha);
    } catch (const ErroEsquema&) {
        QFile::remove(temporario);
        throw;
    } catch (const Erro& e) {
        QFile::remove(temporario);
        throw ErroEsquema(e.texto());
    }
    // QFile::rename does not overwrite an existing file, so a target that appeared meanwhile makes
    // this fail.
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw ErroEsquema(QStringLiteral("Não foi possível dar ao banco de dados novo o nome \"") + arquivo + QStringLiteral("\"."));
    }
    sincronizaPasta(pasta);
    return true;
}

QString arquivoMunicipios() {
    // A non-empty environment value wins; otherwise the path fixed at build time is used.
    const QString env = qEnvironmentVariable("COLMEIA_MUNICIPIOS");
    if (!env.isEmpty())
        return env;
    return QStringLiteral(COLMEIA_MUNICIPIOS_PADRAO);
}

int carregaMunicipios(const QSqlDatabase& db, const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // State letters by IBGE state code.
    static const QHash<QString, QString> ufs = {
        {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
        {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
        {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
        {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"}};
    struct Municipio {
        int codigo;
        QString nome, uf;
    };
    QList<Municipio> lista;
    QSet<int> vistos;
    // Each line is trimmed, so a trailing carriage return is dropped before splitting on tabs.
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList p = linha.trimmed().split(QLatin1Char('\t'));
        // Lines with fewer than four fields, or whose first field is not a known state code, are
        // skipped; the second field is never read.
        if (p.size() < 4 || !ufs.contains(p[0]))
            continue;
        bool ok = false;
        // The code joins the state code and the municipal code: "35" and "50308" give 3550308. On
        // a repeated code, the first line wins.
        const int codigo = (p[0] + p[2]).toInt(&ok);
        if (!ok || vistos.contains(codigo))
            continue;
        vistos.insert(codigo);
        lista.append({codigo, p[3].trimmed(), ufs.value(p[0])});
    }
    Transacao t(db);
    QSqlQuery q = Sql::consulta(db);
    // The statement is prepared once for every row, and "matching (codigo)" updates existing rows
    // instead of adding duplicates, so loading twice does not double the table.
    q.prepare(QStringLiteral("update or insert into cidades (codigo, nome, uf) values (?, ?, ?) matching (codigo)"));
    for (const Municipio& m : lista) {
        q.addBindValue(m.codigo);
        q.addBindValue(m.nome);
        q.addBindValue(m.uf);
        if (!q.exec())
            throw ErroBanco(q.lastError().text());
    }
    // The rows are confirmed together, and only after every row has been written.
    t.confirma();
    // Returns the number of entries parsed from the file, which is also the number written.
    return lista.size();
}

} // namespace Esquema
