/*
 * Opens a source query on a connection of its own, under a unique name. That connection goes
 * either to a Firebird database or is a clone of the program's database. abre then starts a
 * transaction, counts the rows, runs the query forward-only and records the columns. proxima and
 * valor read the rows. The destructor releases the query before rolling back, closing and removing
 * the connection.
 */
#include "OrigemSql.h"

#include "MotorEmbutido.h"
#include "Sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringDecoder>

#include <atomic>

namespace {

QString novoNome() {
    // Atomic, so each object gets a distinct connection name, e.g. origem_importacao_1, then
    // origem_importacao_2, even when objects are made on different threads.
    static std::atomic<int> contador = 0;
    return QStringLiteral("origem_importacao_%1").arg(++contador);
}

bool falha(QString* erro, const QString& texto) {
    if (erro)
        *erro = texto;
    return false;
}

} // namespace

OrigemSql::~OrigemSql() {
    // The query still uses the connection, so it is released before that connection is closed and
    // removed.
    q_.reset();
    if (!QSqlDatabase::contains(conexao_))
        return;
    {
        // The inner scope ends this handle before removeDatabase, which expects no QSqlDatabase
        // copies of the connection to remain in use.
        QSqlDatabase db = QSqlDatabase::database(conexao_, false);
        db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao_);
}

QSqlDatabase OrigemSql::banco() const {
    return QSqlDatabase::database(conexao_, false);
}

std::unique_ptr<OrigemSql> OrigemSql::abreFirebird(const DadosConexao& dados, const QString& sql, QString* erro) {
    MotorEmbutido::prepara();
    auto o = std::unique_ptr<OrigemSql>(new OrigemSql(novoNome()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), o->conexao_);
    MotorEmbutido::Destino destino;
    destino.arquivo = dados.banco;
    destino.servidor = dados.servidor.trimmed();
    destino.usuario = dados.usuario;
    destino.origemSenha = QStringLiteral("senha da importação");
    if (!destino.servidor.isEmpty()) {
        db.setHostName(destino.servidor);
        if (!dados.porta.trimmed().isEmpty()) {
            bool ok = false;
            const int porta = dados.porta.trimmed().toInt(&ok);
            if (!ok || porta <= 0 || porta > 65535) {
                falha(erro, QStringLiteral("Porta inválida: \"%1\".").arg(dados.porta));
                // The local handle is dropped before returning, so when o is freed its destructor
                // finds no copy of the connection still held.
                db = QSqlDatabase();
                return nullptr;
            }
            db.setPort(porta);
            destino.porta = porta;
        }
    }
    db.setDatabaseName(dados.banco);
    // The embedded engine takes any account name but needs one.
    db.setUserName(dados.usuario.isEmpty() && destino.servidor.isEmpty() ? QStringLiteral("SYSDBA") : dados.usuario);
    db.setPassword(dados.senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        const QString texto = db.lastError().text();
        const QString motivo = MotorEmbutido::explica(texto, destino);
        // When MotorEmbutido::explica knows a reason, that comes first and the driver's own text
        // follows after a blank line.
        falha(erro, motivo.isEmpty() ? texto : motivo + QStringLiteral("\r\n\r\n") + texto);
        db = QSqlDatabase();
        return nullptr;
    }
    db = QSqlDatabase();
    // An empty sql stops once connected: no transaction, no columns, and total stays -1.
    if (sql.trimmed().isEmpty())
        return o;
    return abre(std::move(o), sql, erro);
}

std::unique_ptr<OrigemSql> OrigemSql::abreProprioBanco(const QString& sql, QString* erro) {
    auto o = std::unique_ptr<OrigemSql>(new OrigemSql(novoNome()));
    QSqlDatabase db = QSqlDatabase::cloneDatabase(Sql::banco(), o->conexao_);
    const bool aberto = db.open();
    const QString motivo = db.lastError().text();
    db = QSqlDatabase();
    if (!aberto) {
        falha(erro, motivo);
        return nullptr;
    }
    return abre(std::move(o), sql, erro);
}

std::unique_ptr<OrigemSql> OrigemSql::abre(std::unique_ptr<OrigemSql> o, const QString& sql, QString* erro) {
    // Both the count and the rows are read inside this transaction, which only the destructor
    // ends, with a rollback.
    if (!o->banco().transaction()) {
        falha(erro, o->banco().lastError().text());
        return nullptr;
    }
    {
        // Counted in the same snapshot as the rows are read from, so the two agree.
        QSqlQuery contagem(o->banco());
        QString interna = sql.trimmed();
        // Trailing semicolons are stripped so the query fits inside the count's subquery, e.g.
        // "select * from t;" becomes "select count(*) from (\nselect * from t\n)". A failed count
        // leaves total_ at -1 without failing the open.
        while (interna.endsWith(QLatin1Char(';')))
            interna.chop(1);
        if (contagem.exec(QStringLiteral("select count(*) from (\n") + interna + QStringLiteral("\n)")) && contagem.next())
            o->total_ = contagem.value(0).toLongLong();
    }
    o->q_ = std::make_unique<QSqlQuery>(o->banco());
    o->q_->setForwardOnly(true);
    // HighPrecision has the driver return exact numerics without rounding them to double.
    o->q_->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!o->q_->exec(sql)) {
        falha(erro, o->q_->lastError().text());
        return nullptr;
    }
    if (!o->q_->isSelect()) {
        falha(erro, QStringLiteral("A consulta de origem não retorna registros."));
        return nullptr;
    }
    const QSqlRecord r = o->q_->record();
    for (int i = 0; i < r.count(); ++i) {
        const QSqlField f = r.field(i);
        ColunaOrigem c;
        c.nome = f.name();
        c.tipo = static_cast<QMetaType::Type>(f.metaType().id());
        // A double field that reports a precision is carried as text, with that precision as its
        // number of decimals.
        if (c.tipo == QMetaType::Double && f.precision() > 0) {
            c.decimais = f.precision();
            c.tipo = QMetaType::QString;
        } else if (c.tipo == QMetaType::QString) {
            c.tamanho = f.length() > 0 ? f.length() : 0;
        }
        o->colunas_ << c;
    }
    return o;
}

bool OrigemSql::proxima() {
    if (!q_ || !q_->isActive())
        return false;
    if (q_->next())
        return true;
    // Reaching the end returns false with no error; only a driver error is kept for erro().
    if (q_->lastError().isValid())
        erro_ = q_->lastError().text();
    return false;
}

QVariant OrigemSql::valor(int coluna) const {
    if (!q_ || coluna < 0 || coluna >= colunas_.size())
        return {};
    const QVariant v = q_->value(coluna);
    // Text blobs arrive as the connection's UTF-8 bytes.
    if (v.typeId() == QMetaType::QByteArray && !v.isNull()) {
        const QByteArray b = v.toByteArray();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString t = utf8.decode(b);
        // Bytes become text only if they decode as UTF-8 and contain no zero byte. Anything else,
        // such as binary data, is returned as bytes.
        if (!utf8.hasError() && !b.contains('\0'))
            return t;
    }
    return v;
}
