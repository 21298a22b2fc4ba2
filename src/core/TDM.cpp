/*
 * Holds the program's single shared database connection and the module's settings row. `atual`
 * creates the object on first use, and `reinicia` destroys it, closing the connection. `conecta`
 * drops any previous connection and opens the database: with the embedded engine when no server is
 * set, otherwise through the server, falling back to the embedded engine when a local server does
 * not answer. It then brings the schema up to date. `ConectaBanco` wraps that with error logging,
 * dialogs and the window hooks, then loads the settings row and derives the session's decimals and
 * cash-control flag. `DataModuleCreate` runs the whole start-up in the order these steps need.
 */
#include "TDM.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Esquema.h"
#include "Funcoes.h"
#include "MotorEmbutido.h"
#include "Sessao.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace {
// A function-local static, so the object is built on first use; resetting it runs `~TDM`, which
// disconnects.
std::unique_ptr<TDM>& instancia() {
    static std::unique_ptr<TDM> t;
    return t;
}

// Trims and lowercases first, so " LocalHost " counts as local; an empty name does too, but any
// other name or address does not, even one that resolves to this machine.
bool servidorLocal(const QString& host) {
    const QString h = host.trimmed().toLower();
    return h.isEmpty() || h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1");
}
} // namespace

TDM& TDM::atual() {
    auto& t = instancia();
    if (!t)
        t.reset(new TDM());
    return *t;
}

void TDM::reinicia() {
    instancia().reset();
}

// The settings row is created here and never released while the object lives, so `configuracao()`
// can dereference it unchecked.
TDM::TDM() : configuracao_(std::make_unique<Registro>(QStringLiteral("configuracoes"))) {}

TDM::~TDM() {
    desconecta();
}

QSqlDatabase TDM::banco() const {
    return QSqlDatabase::database(kConexao, false);
}

bool TDM::conectado() const {
    return QSqlDatabase::contains(kConexao) && banco().isOpen();
}

// The settings row is closed before the connection is removed.
void TDM::desconecta() {
    if (configuracao_)
        configuracao_->fecha();
    if (QSqlDatabase::contains(kConexao)) {
        {
            // The handle lives only in this block: `removeDatabase` needs every copy of the
            // connection's handle destroyed first.
            QSqlDatabase db = QSqlDatabase::database(kConexao, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConexao);
    }
    embutido_ = false;
}

QString TDM::cabecalhoPadrao() {
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                          "{\\f1\\fnil MS Sans Serif;}}\r\n"
                          "\\viewkind4\\uc1\\pard\\b\\fs16 <NomeInstituicao>\\b0\r\n"
                          "\\par <CNPJInstituicao>\\f1\r\n"
                          "\\par }\r\n");
}

// On failure the registration under `kConexao` is removed before throwing, so a later
// `addDatabase` with the same name starts clean.
void TDM::abreConexao(const QString& host, int porta, const QString& caminho) {
    MotorEmbutido::prepara();
    const ConfigArquivo& c = sessao().config;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConexao);
    db.setHostName(host);
    // No host means a local file for the embedded engine, so the port is left unset.
    if (!host.isEmpty())
        db.setPort(porta);
    db.setDatabaseName(caminho);
    db.setUserName(c.usuarioConexao());
    db.setPassword(c.senhaConexao());
    // The database stores WIN1252; the connection talks UTF-8 and the server converts both ways.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        const QString erro = db.lastError().text();
        // Drops this handle before `removeDatabase` for the same reason as in `desconecta`.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConexao);
        throw ErroBanco(erro);
    }
}

// `embutido_` is set only after the open succeeds; a thrown error leaves it false, as `desconecta`
// left it.
void TDM::abreEmbutido(const QString& arquivo) {
    const ConfigArquivo& c = sessao().config;
    Esquema::removeSobras(arquivo);
    if (!QFile::exists(arquivo)) {
        const QString pasta = QFileInfo(arquivo).absolutePath();
        if (!QDir().mkpath(pasta))
            throw ErroEsquema(QStringLiteral("Não foi possível criar a pasta do banco de dados \"") + pasta + QStringLiteral("\"."));
        Esquema::criaCompleto(arquivo, c.usuarioConexao(), c.senhaConexao());
    }
    abreConexao(QString(), 0, arquivo);
    embutido_ = true;
}

// Example: `servidor` "localhost" with a message containing "unable to complete network request"
// gives true; a wrong password on localhost, or no answer from any other host, gives false.
bool TDM::recorreAoEmbutido(const QString& servidor, const QString& erroServidor) {
    const bool semServidor =
        erroServidor.contains(QLatin1String("Unable to complete network request"), Qt::CaseInsensitive)
        || erroServidor.contains(QLatin1String("Failed to establish a connection"), Qt::CaseInsensitive);
    return servidorLocal(servidor) && semServidor;
}

void TDM::conecta() {
    // Clears the previous connection, because `abreConexao` registers a new one under the same
    // name.
    desconecta();
    erroConexao_.clear();
    const ConfigArquivo& c = sessao().config;
    const QString servidor = c.Servidor.trimmed();
    // The embedded path gets forward slashes; the server path is passed as configured.
    const QString arquivo = QDir::fromNativeSeparators(c.PathBanco);
    // `destino` describes the target actually tried, so `MotorEmbutido::explica` can word its
    // reason for that attempt.
    MotorEmbutido::Destino destino;
    destino.arquivo = c.PathBanco;
    destino.usuario = c.usuarioConexao();
    destino.contaInterna = c.LoginPadrao;
    try {
        if (servidor.isEmpty()) {
            abreEmbutido(arquivo);
        } else {
            try {
                destino.servidor = servidor;
                destino.porta = c.Port;
                abreConexao(servidor, c.Port, c.PathBanco);
            } catch (const ErroBanco& e) {
                // With the server on this machine and nothing answering on its port, the same file is opened
                // with the embedded engine: one workstation needs no server at all.
                if (!recorreAoEmbutido(servidor, e.texto()))
                    throw;
                // After the fallback the target is the local file, so the server and port are
                // cleared from the description.
                destino.servidor.clear();
                destino.porta = 0;
                abreEmbutido(arquivo);
            }
        }
    } catch (const ErroBanco& e) {
        // The user reads the reason; the engine's own text is kept for the error log.
        erroConexao_ = e.texto();
        const QString motivo = MotorEmbutido::explica(e.texto(), destino);
        // When `explica` has no reason for the message, the engine's text is raised unchanged.
        throw ErroBanco(motivo.isEmpty() ? e.texto() : motivo);
    } catch (const Erro& e) {
        erroConexao_ = e.texto();
        throw;
    }
    try {
        // On a schema failure the connection is closed, so `conectado()` reports false afterwards.
        Esquema::atualiza(banco());
    } catch (const Erro& e) {
        erroConexao_ = e.texto();
        desconecta();
        throw;
    }
}

// Ends with the row in edit mode, whether it was found or just created; the second `abre` reloads
// the row `grava` stored.
void TDM::abreConfiguracao() {
    Registro& r = *configuracao_;
    const QString sql = QStringLiteral(
        "select ID, MODULO, NOME, CNPJ, SLOGAN, CODCIDADE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, TELEFONE, "
        "FAX, EMAIL, SITE, USABRASAO, POSICAOBRASAO, BRASAO, CABECALHO, RODAPE, LOGO, VERSAOEXE, DECIMALMONETARIO, "
        "VENCIMENTO, HORARIOINICIAL, HORARIOFINAL, APLICAMULTAJUROS, ULTIMOREAJUSTE, CEDENTECODIGO, CEDENTEIDCONTA, "
        "CEDENTECARTEIRA, CEDENTEULTIMODOCUMENTO, CONTROLACAIXA, CHAVEPIX from configuracoes where modulo=?");
    if (!r.abre(sql, {sessao().modulo})) {
        // The module's row is created at once, with the default report header, so that reports run
        // before anyone opens the settings window.
        r.novo();
        r.define(QStringLiteral("MODULO"), sessao().modulo);
        r.define(QStringLiteral("CABECALHO"), cabecalhoPadrao());
        r.define(QStringLiteral("CONTROLACAIXA"), QStringLiteral("True"));
        r.grava();
        r.abre(sql, {sessao().modulo});
    }
    r.edita();
}

bool TDM::ConectaBanco() {
    Sessao& s = sessao();
    try {
        conecta();
    } catch (const Erro& e) {
        // A schema error is logged and shown differently from a connection error.
        const bool esquema = dynamic_cast<const ErroEsquema*>(&e) != nullptr;
        GravaErro({QString(), QString(), QStringLiteral("TDM"), esquema ? QStringLiteral("EEsquema") : QStringLiteral("EConexao"),
                   erroConexao_.isEmpty() ? e.texto() : erroConexao_},
                  false);
        if (s.dialogos) {
            // A connection failure carries the reason instead of the engine's text when it has one.
            const QString motivo = !esquema && e.texto() != erroConexao_ ? e.texto() : QString();
            if (esquema)
                s.dialogos->erro(QStringLiteral("Houve uma falha ao criar ou atualizar o banco de dados!\r\n\r\n") + e.texto());
            else
                s.dialogos->informacao(QStringLiteral("Houve uma falha ao conectar ao banco de dados! Verifique as "
                                                      "configurações do sistema e tente novamente.")
                                       + (motivo.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + motivo));
        }
        // The settings window's confirm button calls ConectaBanco again itself.
        if (abreConfiguracoes)
            abreConfiguracoes();
        // The hook may have reconnected, so the result is read again instead of returning false.
        return conectado();
    }

    // A server-side function library left beside the program goes to the server's function folder.
    const QString dll = s.PastaSistema + QStringLiteral("DB.dll");
    if (QFile::exists(dll)) {
        QDir pai(s.PastaSistema);
        pai.cdUp();
        // The file is copied to a Firebird/UDF folder beside the program folder's parent, and
        // removed from the program folder only when the copy succeeds.
        if (CopiaArquivo(dll, pai.filePath(QStringLiteral("Firebird/UDF/DB.dll"))))
            QFile::remove(dll);
    }

    // A settings failure is logged but not fatal; the reads below then fall back to their
    // defaults.
    try {
        abreConfiguracao();
    } catch (const Erro& e) {
        GravaErro({QString(), QString(), QStringLiteral("TDM"), QStringLiteral("EConfiguracao"), e.texto()});
    }
    Registro& r = *configuracao_;
    bool ok = false;
    // Example: "4" gives 4 decimals; null or non-numeric text gives 2.
    const int decimais = r.valor(QStringLiteral("DECIMALMONETARIO")).toInt(&ok);
    s.defineDecimais(ok && !r.nulo(QStringLiteral("DECIMALMONETARIO")) ? decimais : 2);

    // A blank NOME means the system is not yet configured. After the window, the row is reopened
    // only if it was not left in edit mode.
    if (r.ativo() && r.texto(QStringLiteral("NOME")).trimmed().isEmpty() && abreConfiguracoes) {
        if (s.dialogos)
            s.dialogos->informacao(QStringLiteral("O sistema ainda não foi configurado!"));
        abreConfiguracoes();
        if (conectado() && configuracao_->estado() != Registro::Estado::Editando) {
            try {
                abreConfiguracao();
            } catch (const Erro&) {
            }
        }
    }
    if (trocaVersao)
        trocaVersao();
    if (r.ativo() && r.nulo(QStringLiteral("CONTROLACAIXA")))
        r.define(QStringLiteral("CONTROLACAIXA"), QStringLiteral("True"));
    // Only the text "False", in any case, turns cash control off; "0" or an empty value leave it
    // on.
    s.ControlaCaixa = r.texto(QStringLiteral("CONTROLACAIXA")).compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    return conectado();
}

// The settings file is read before `ConectaBanco`, since `conecta` builds the connection from
// `sessao().config`. The current folder is set to the program folder first. Start-up continues
// whether or not the database opened.
void TDM::DataModuleCreate(const QString& pastaPrograma) {
    Sessao& s = sessao();
    Sessao::fixaLocale();
    s.PeriodoInicial = QDate();
    desconecta();
    s.PastaSistema = Sessao::resolvePastaSistema(pastaPrograma);
    QDir::setCurrent(s.PastaSistema);
    QStringList versao;
    InfoVersao(QCoreApplication::applicationFilePath(), versao);
    // The version comes from the third entry `InfoVersao` returns; with fewer entries the literal
    // "Versão" is used.
    s.VersaoSistema = versao.size() > 2 ? versao[2] : QStringLiteral("Versão");
    s.leConfiguracao();
    ConectaBanco();
    s.Terminal = NomeHost() + QStringLiteral(" [") + IPLocal() + QLatin1Char(']');
    if (importaPacotes)
        importaPacotes();
}
