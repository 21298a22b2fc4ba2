/*
 * Carries out the server preparation in order. It checks the settings, then connects as SYSDBA to
 * the office's database. When that file does not exist yet, it works through a temporary database
 * to reach the security database, drops it, and creates the real database with the program's
 * account. preparaConta creates the account and its create-database grant only when the security
 * tables lack them, and aplicaEsquema brings the schema up to date. Each step sets alterou_ only
 * when it changes something, and executa's last line reports from it.
 */
#include "PreparaServidor.h"

#include "Dialogos.h"
#include "Esquema.h"
#include "MotorEmbutido.h"
#include "Sql.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kSysdba = QStringLiteral("SYSDBA");
// Step names carried by Falha, so the message says which step failed.
const QString kEtapaSysdba = QStringLiteral("conexão ao servidor como SYSDBA");
const QString kEtapaConta = QStringLiteral("conta do banco de dados");
const QString kEtapaPermissao = QStringLiteral("permissão para criar bancos de dados");
const QString kEtapaBanco = QStringLiteral("criação do banco de dados");
const QString kEtapaEsquema = QStringLiteral("esquema do banco de dados");

// A connection of its own, closed and forgotten when it goes out of scope.
class Conexao {
public:
    // Registers a QIBASE connection under `nome` and opens it; `nome` must differ from every other
    // live connection. A failed open is kept as text in erro_ rather than raised, so callers can
    // tell a missing file from other failures.
    Conexao(const QString& nome, const QString& host, int porta, const QString& caminho, const QString& usuario,
            const QString& senha)
        : nome_(nome) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome_);
        db.setHostName(host);
        db.setPort(porta);
        db.setDatabaseName(caminho);
        db.setUserName(usuario);
        db.setPassword(senha);
        // Asks the server for UTF-8 text on this connection.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open())
            erro_ = db.lastError().text();
    }
    // The inner scope drops the local QSqlDatabase handle before removeDatabase, which warns while
    // any handle to the connection is still alive.
    ~Conexao() {
        {
            QSqlDatabase db = QSqlDatabase::database(nome_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nome_);
    }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // Open exactly when the constructor stored no error text.
    bool aberta() const { return erro_.isEmpty(); }
    const QString& erro() const { return erro_; }
    // The false argument returns the registered connection without trying to open it again.
    QSqlDatabase banco() const { return QSqlDatabase::database(nome_, false); }

private:
    QString nome_;
    QString erro_;
};

// Tells whether an open failed because the database file is absent, from the operating-system text
// inside the engine's message. executa takes that as a database still to be created.
bool semArquivo(const QString& erro) {
    return erro.contains(QLatin1String("No such file or directory"), Qt::CaseInsensitive);
}

// A statement that cannot take parameters (user and grant DDL). Its text may hold a password, so it is
// never part of the error raised.
void executaDdl(const QSqlDatabase& db, const QString& sql, const QString& etapa) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw PreparaServidor::Falha(etapa, q.lastError().text());
}

} // namespace

// The message reads as 'Falha na etapa "<etapa>": <motivo>'; detalhe is kept apart and is not part
// of it.
PreparaServidor::Falha::Falha(const QString& etapa, const QString& motivo, const QString& detalhe)
    : Erro(QStringLiteral("Falha na etapa \"") + etapa + QStringLiteral("\": ") + motivo), etapa_(etapa), detalhe_(detalhe) {}

// Null only when the file cannot be opened; any readable file yields some value, possibly empty.
std::optional<QString> PreparaServidor::leArquivoSenha(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most the first 64 KiB and splits on LF only, so CRLF lines keep their CR here.
    const QStringList linhas = QString::fromUtf8(f.read(64 * 1024)).split(QLatin1Char('\n'));
    // The lazy capture followed by \s* leaves out spaces and a trailing CR around the value.
    static const QRegularExpression debian(QStringLiteral("^\\s*ISC_PASSWORD\\s*=\\s*(.*?)\\s*$"));
    for (const QString& linha : linhas) {
        const auto m = debian.match(linha);
        if (!m.hasMatch())
            continue;
        QString valor = m.captured(1);
        // One pair of matching quotes around the value is removed: 'abc' gives abc, while 'abc
        // stays as it is.
        if (valor.size() >= 2 && (valor.front() == QLatin1Char('"') || valor.front() == QLatin1Char('\''))
            && valor.back() == valor.front())
            valor = valor.mid(1, valor.size() - 2);
        // The first ISC_PASSWORD line wins, even when its value is empty.
        return valor;
    }
    // With no such line the whole first line is the password; an empty file gives an empty string,
    // since split always yields at least one element.
    QString primeira = linhas.value(0);
    if (primeira.endsWith(QLatin1Char('\r')))
        primeira.chop(1);
    return primeira;
}

// An explicit file must yield a password or the step fails. The package's file is tried only when
// readable and is passed over when it yields nothing. Asking the user comes last, and only with
// `dialogos`.
QString PreparaServidor::senhaSysdba(const QString& arquivo, Dialogos* dialogos) {
    const QString etapa = QStringLiteral("senha do SYSDBA");
    if (!arquivo.isEmpty()) {
        const auto senha = leArquivoSenha(arquivo);
        if (!senha)
            throw Falha(etapa, QStringLiteral("não foi possível ler o arquivo \"") + arquivo + QStringLiteral("\"."));
        if (senha->isEmpty())
            throw Falha(etapa, QStringLiteral("o arquivo \"") + arquivo + QStringLiteral("\" não contém a senha."));
        return *senha;
    }
    if (QFileInfo(kArquivoSenhaPadrao).isReadable()) {
        const auto senha = leArquivoSenha(kArquivoSenhaPadrao);
        if (senha && !senha->isEmpty())
            return *senha;
    }
    std::optional<QString> senha;
    if (dialogos)
        senha = dialogos->pedeTexto(QStringLiteral("Servidor de banco de dados"), QStringLiteral("Senha do SYSDBA:"));
    // No dialogs (command line), a cancelled prompt or an empty answer all end here.
    if (!senha || senha->isEmpty())
        throw Falha(etapa, QStringLiteral("a senha não foi informada. Use --sysdba-password-file ARQUIVO (o arquivo \"")
                               + kArquivoSenhaPadrao + QStringLiteral("\" não pôde ser lido)."));
    return *senha;
}

PreparaServidor::PreparaServidor(const ConfigArquivo& config, const QString& senhaSysdba)
    : config_(config), senhaSysdba_(senhaSysdba) {}

// Firebird's host/port:path form: Servidor " srv ", Port 3050 and path /dados/x.fdb give
// srv/3050:/dados/x.fdb.
QString PreparaServidor::alvo(const QString& caminho) const {
    return config_.Servidor.trimmed() + QLatin1Char('/') + QString::number(config_.Port) + QLatin1Char(':') + caminho;
}

// Upper-cased to match how the security tables keep unquoted user names, since the count queries
// compare the name exactly.
QString PreparaServidor::conta() const {
    return config_.usuarioConexao().toUpper();
}

void PreparaServidor::executa(const std::function<void(const QString&)>& linha) {
    const QString servidor = config_.Servidor.trimmed();
    if (servidor.isEmpty())
        throw Falha(QStringLiteral("configurações"),
                    QStringLiteral("as configurações não indicam um servidor (chave Servidor do COLMEIA.ini)."));
    // DDL cannot take the account's name as a parameter: only a plain identifier reaches it.
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!nomeValido.match(config_.usuarioConexao()).hasMatch())
        throw Falha(kEtapaConta, QStringLiteral("o nome de conta \"") + config_.usuarioConexao()
                                     + QStringLiteral("\" não pode ser usado: use até 31 letras, números ou \"_\", "
                                                      "começando por uma letra."));
    // An empty password is refused before any server contact, since the account is created with
    // it.
    if (config_.senhaConexao().isEmpty())
        throw Falha(kEtapaConta, QStringLiteral("a conta \"") + config_.usuarioConexao()
                                     + QStringLiteral("\" não tem senha nas configurações (chave Pass)."));
    // Sets up the client before the first connection, as it reads its root and mode only once when
    // it starts.
    MotorEmbutido::prepara();
    // Reset so each executa on the same object reports only its own changes.
    alterou_ = false;

    // Account and grant are kept in the server's security database, reached through any database: the
    // office's own when it exists, otherwise a temporary one that is dropped at once.
    bool existe = false;
    {
        // Connecting to the office's database tells whether it exists. Success means yes, and a
        // missing-file error means it must be made; any other error, such as a wrong password or a
        // server that is down, stops here.
        Conexao adm(QStringLiteral("colmeia_sysdba"), servidor, config_.Port, config_.PathBanco, kSysdba, senhaSysdba_);
        if (adm.aberta()) {
            existe = true;
            preparaConta(config_.PathBanco, linha);
        } else if (!semArquivo(adm.erro())) {
            // Tells explica that the SYSDBA password, not User and Pass, was used.
            MotorEmbutido::Destino d;
            d.arquivo = config_.PathBanco;
            d.servidor = servidor;
            d.porta = config_.Port;
            d.usuario = kSysdba;
            d.origemSenha = QStringLiteral("senha do SYSDBA");
            const QString motivo = MotorEmbutido::explica(adm.erro(), d);
            // The engine's text always goes in detalhe; when explica has no reading of it, it is
            // also the motivo.
            throw Falha(kEtapaSysdba, motivo.isEmpty() ? adm.erro() : motivo, adm.erro());
        }
    }
    if (!existe) {
        const QString provisorio = Esquema::arquivoTemporario(config_.PathBanco);
        try {
            // Clears any leftover temporary database so the creation below does not meet an
            // existing file.
            Esquema::removeBanco(alvo(provisorio), kSysdba, senhaSysdba_);
        } catch (const Erro&) {
            // Usually there is nothing left from an earlier run.
        }
        try {
            Esquema::criaBanco(alvo(provisorio), kSysdba, senhaSysdba_);
        } catch (const Erro& e) {
            throw Falha(kEtapaConta, e.texto());
        }
        try {
            // On any failure the temporary database is removed as far as possible and the original
            // exception is rethrown unchanged.
            preparaConta(provisorio, linha);
        } catch (...) {
            try {
                Esquema::removeBanco(alvo(provisorio), kSysdba, senhaSysdba_);
            } catch (const Erro&) {
            }
            throw;
        }
        try {
            // Unlike the cleanup above, a failed removal here fails the step.
            Esquema::removeBanco(alvo(provisorio), kSysdba, senhaSysdba_);
        } catch (const Erro& e) {
            throw Falha(kEtapaConta, e.texto());
        }
        try {
            // Created with the program's account, which now exists and may create databases, so
            // that account owns the database.
            Esquema::criaBanco(alvo(config_.PathBanco), config_.usuarioConexao(), config_.senhaConexao());
        } catch (const Erro& e) {
            throw Falha(kEtapaBanco, e.texto());
        }
        alterou_ = true;
        linha(QStringLiteral("Banco de dados \"") + config_.PathBanco + QStringLiteral("\": criado."));
    } else {
        linha(QStringLiteral("Banco de dados \"") + config_.PathBanco + QStringLiteral("\": já existia."));
    }
    // `novo` is true only when this run created the file, so a schema failure removes it again.
    aplicaEsquema(!existe, linha);
    linha(alterou_ ? QStringLiteral("Servidor pronto: as estações podem usar o banco de dados \"") + config_.PathBanco
                         + QStringLiteral("\" em ") + servidor + QLatin1Char(':') + QString::number(config_.Port)
                         + QLatin1Char('.')
                   : QStringLiteral("Nada foi alterado: o servidor já estava pronto."));
}

void PreparaServidor::preparaConta(const QString& caminho, const std::function<void(const QString&)>& linha) {
    // A connection name distinct from executa's, since that one may still be open on the same
    // database.
    Conexao adm(QStringLiteral("colmeia_sysdba_conta"), config_.Servidor.trimmed(), config_.Port, caminho, kSysdba,
                senhaSysdba_);
    if (!adm.aberta())
        throw Falha(kEtapaSysdba, adm.erro());
    const QSqlDatabase db = adm.banco();
    const QString nome = conta();
    try {
        // The name goes in as a bind parameter here; only the DDL needs it pasted.
        if (Sql::valor(QStringLiteral("select count(*) from sec$users where sec$user_name = ?"), {nome}, db).toInt() == 0) {
            // A copy, so doubling its quotes for the SQL literal leaves the settings alone: it's
            // becomes 'it''s'.
            QString senha = config_.senhaConexao();
            executaDdl(db, QStringLiteral("create user ") + nome + QStringLiteral(" password '")
                               + senha.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''),
                       kEtapaConta);
            alterou_ = true;
            linha(QStringLiteral("Conta ") + nome + QStringLiteral(" no servidor: criada."));
        } else {
            linha(QStringLiteral("Conta ") + nome + QStringLiteral(" no servidor: já existia."));
        }
    } catch (const ErroBanco& e) {
        throw Falha(kEtapaConta, e.texto());
    }
    try {
        // User type 8 is a user, as opposed to a role.
        if (Sql::valor(QStringLiteral("select count(*) from sec$db_creators where sec$user = ? and sec$user_type = 8"),
                       {nome}, db)
                .toInt()
            == 0) {
            executaDdl(db, QStringLiteral("grant create database to user ") + nome, kEtapaPermissao);
            alterou_ = true;
            linha(QStringLiteral("Permissão da conta ") + nome + QStringLiteral(" para criar bancos de dados: concedida."));
        } else {
            linha(QStringLiteral("Permissão da conta ") + nome + QStringLiteral(" para criar bancos de dados: já existia."));
        }
    } catch (const ErroBanco& e) {
        throw Falha(kEtapaPermissao, e.texto());
    }
}

// The outcome is worked out inside the scope and acted on after it, so the connection is closed
// before a failed new database is removed.
void PreparaServidor::aplicaEsquema(bool novo, const std::function<void(const QString&)>& linha) {
    int antes = 0;
    int depois = 0;
    QString falha;
    QString detalhe;
    {
        Conexao c(QStringLiteral("colmeia_preparacao"), config_.Servidor.trimmed(), config_.Port, config_.PathBanco,
                  config_.usuarioConexao(), config_.senhaConexao());
        if (!c.aberta()) {
            MotorEmbutido::Destino d;
            d.arquivo = config_.PathBanco;
            d.servidor = config_.Servidor.trimmed();
            d.porta = config_.Port;
            d.usuario = config_.usuarioConexao();
            // Lets explica name the built-in account when LoginPadrao is set.
            d.contaInterna = config_.LoginPadrao;
            const QString motivo = MotorEmbutido::explica(c.erro(), d);
            falha = motivo.isEmpty() ? c.erro() : motivo;
            detalhe = c.erro();
        } else {
            try {
                // The version is read before atualiza so the report can tell an update from no
                // change; atualiza returns the version reached.
                antes = Esquema::versaoBanco(c.banco());
                depois = Esquema::atualiza(c.banco());
            } catch (const Erro& e) {
                // Schema errors carry no separate engine text, so detalhe stays empty.
                falha = e.texto();
            }
        }
    }
    if (!falha.isEmpty()) {
        // A database made by this run and left without its whole schema would stop the next run half-way;
        // it goes (once its connection is closed), and the next run makes it again.
        if (novo) {
            try {
                Esquema::removeBanco(alvo(config_.PathBanco), config_.usuarioConexao(), config_.senhaConexao());
            } catch (const Erro&) {
            }
        }
        throw Falha(kEtapaEsquema, falha, detalhe);
    }
    // A new database always reports the version applied; alterou_ is already true from its
    // creation.
    if (novo) {
        linha(QStringLiteral("Esquema: versão %1 aplicada.").arg(depois));
    } else if (antes != depois) {
        alterou_ = true;
        linha(QStringLiteral("Esquema: atualizado da versão %1 para a versão %2.").arg(antes).arg(depois));
    } else {
        linha(QStringLiteral("Esquema: já estava na versão %1.").arg(depois));
    }
}
