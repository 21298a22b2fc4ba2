/*
 * Runs a source query through ODBC and offers its result as an import cursor. abre allocates the
 * environment, connection and statement handles in that order, and stores each one in the cursor
 * as soon as it exists, so the destructor frees whatever was made if a later step fails. It then
 * runs the query, and descreve maps each result column to a Qt type. proxima fetches one row and
 * reads every column in order through le, which gets raw bytes from leBytes and parses them by the
 * column's type. The first error is kept in erro_ and stops all further reading.
 */
#include "CursorOdbc.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sql.h>
#include <sqlext.h>

namespace {

// The driver's own messages, in order, without repeats.
QString diagnostico(SQLSMALLINT tipo, SQLHANDLE alca, QStringList* estados = nullptr) {
    QStringList textos;
    // Diagnostic records are numbered from 1 and read until the driver reports that none remain.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR sqlstate[6] = {};
        SQLINTEGER nativo = 0;
        SQLCHAR texto[1024] = {};
        SQLSMALLINT tamanho = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecA(tipo, alca, i, sqlstate, &nativo, texto, sizeof texto, &tamanho)))
            break;
        if (estados)
            *estados << QString::fromLatin1(reinterpret_cast<const char*>(sqlstate));
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(texto)).trimmed();
        // Repeated texts are dropped, but every SQLSTATE is still collected, so callers can test
        // states even when messages repeat.
        if (!t.isEmpty() && !textos.contains(t))
            textos << t;
    }
    // A fixed text stands in when the driver gave no message, so a reason is never empty.
    return textos.isEmpty() ? QStringLiteral("erro sem descrição do driver") : textos.join(QStringLiteral("; "));
}

QMetaType::Type tipoQt(SQLSMALLINT sql) {
    switch (sql) {
    case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: return QMetaType::Int;
    case SQL_BIGINT: return QMetaType::LongLong;
    case SQL_BIT: return QMetaType::Bool;
    // DECIMAL and NUMERIC are listed as Double, but le keeps their values as exact text. Types not
    // listed, wide and long character types among them, fall to QString.
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: case SQL_DECIMAL: case SQL_NUMERIC: return QMetaType::Double;
    case SQL_TYPE_DATE: case SQL_DATE: return QMetaType::QDate;
    case SQL_TYPE_TIME: case SQL_TIME: return QMetaType::QTime;
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP: return QMetaType::QDateTime;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

} // namespace

std::unique_ptr<CursorOdbc> CursorOdbc::abre(const QString& driver, const QString& textoConexao, const QString& consulta,
                                             int segundosLogin, QString* erro) {
    std::unique_ptr<CursorOdbc> c(new CursorOdbc);
    const auto recusa = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return nullptr;
    };
    SQLHENV ambiente = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &ambiente)))
        return recusa(QStringLiteral("O gerenciador ODBC (unixODBC) não pôde ser iniciado."));
    c->ambiente_ = ambiente;
    // ODBC 3 behavior is declared on the environment before a connection handle is allocated from
    // it.
    SQLSetEnvAttr(ambiente, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC conexao = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, ambiente, &conexao)))
        return recusa(QStringLiteral("O gerenciador ODBC (unixODBC) não pôde criar uma conexão."));
    c->conexao_ = conexao;
    // The login timeout must be set before connecting. It is passed as a pointer-sized integer, as
    // ODBC attributes are.
    SQLSetConnectAttr(conexao, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(qintptr(segundosLogin)), 0);

    QByteArray texto = textoConexao.toUtf8();
    const SQLRETURN r = SQLDriverConnectA(conexao, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr,
                                          0, nullptr, SQL_DRIVER_NOPROMPT);
    // The local copy of the connection text, which may hold credentials, is overwritten once the
    // driver has it.
    texto.fill('\0');
    if (!SQL_SUCCEEDED(r)) {
        QStringList estados;
        const QString motivo = diagnostico(SQL_HANDLE_DBC, conexao, &estados);
        // On a failed connect, the handle is freed and cleared here, so the destructor never calls
        // SQLDisconnect on a connection that never opened.
        SQLFreeHandle(SQL_HANDLE_DBC, conexao);
        c->conexao_ = nullptr;
        // The driver manager's "no such driver" and "driver could not be loaded".
        if (estados.contains(QStringLiteral("IM002")) || estados.contains(QStringLiteral("IM003")) ||
            (estados.contains(QStringLiteral("01000")) && motivo.contains(QStringLiteral("Can't open lib"))))
            return recusa(QStringLiteral("O driver ODBC \"%1\" não pôde ser carregado (%2).").arg(driver, motivo));
        return recusa(QStringLiteral("Não foi possível conectar à base de origem: %1.").arg(motivo));
    }

    SQLHSTMT comando = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, conexao, &comando)))
        return recusa(QStringLiteral("Erro na consulta de origem: %1.").arg(diagnostico(SQL_HANDLE_DBC, conexao)));
    c->comando_ = comando;
    QByteArray sql = consulta.toUtf8();
    // The query is passed with its byte length, so it need not be zero-terminated.
    if (!SQL_SUCCEEDED(SQLExecDirectA(comando, reinterpret_cast<SQLCHAR*>(sql.data()), SQLINTEGER(sql.size()))))
        return recusa(QStringLiteral("Erro na consulta de origem: %1.").arg(diagnostico(SQL_HANDLE_STMT, comando)));
    // descreve refuses a statement that returns no result columns, such as an UPDATE.
    if (!c->descreve())
        return recusa(c->erro_);
    return c;
}

CursorOdbc::~CursorOdbc() {
    if (comando_)
        SQLFreeHandle(SQL_HANDLE_STMT, comando_);
    if (conexao_) {
        SQLDisconnect(conexao_);
        SQLFreeHandle(SQL_HANDLE_DBC, conexao_);
    }
    if (ambiente_)
        SQLFreeHandle(SQL_HANDLE_ENV, ambiente_);
}

bool CursorOdbc::descreve() {
    SQLSMALLINT n = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(comando_, &n)) || n <= 0) {
        erro_ = QStringLiteral("A consulta de origem não devolve linhas.");
        return false;
    }
    for (SQLSMALLINT i = 1; i <= n; ++i) {
        // A name longer than this buffer comes back cut short by the driver.
        SQLCHAR nome[512] = {};
        SQLSMALLINT tamanhoNome = 0, tipo = 0, decimais = 0, nulos = 0;
        SQLULEN tamanho = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColA(comando_, i, nome, sizeof nome, &tamanhoNome, &tipo, &tamanho, &decimais, &nulos))) {
            erro_ = QStringLiteral("Erro na consulta de origem: %1.").arg(diagnostico(SQL_HANDLE_STMT, comando_));
            return false;
        }
        ColunaOrigem c;
        c.nome = QString::fromUtf8(reinterpret_cast<const char*>(nome));
        c.tipo = tipoQt(tipo);
        // Only bounded text columns get a length. Long text types and sizes of 65536 or more keep
        // the default length.
        if (c.tipo == QMetaType::QString && tipo != SQL_LONGVARCHAR && tipo != SQL_WLONGVARCHAR && tamanho < 65536)
            c.tamanho = int(tamanho);
        if (tipo == SQL_DECIMAL || tipo == SQL_NUMERIC)
            c.decimais = decimais;
        colunas_.append(c);
        // The driver's type is kept per column, because le must tell DECIMAL and NUMERIC apart
        // from floating columns that share the Double type.
        tiposSql_.append(tipo);
    }
    // One slot per column, reused for every row.
    valores_.resize(colunas_.size());
    return true;
}

bool CursorOdbc::proxima() {
    // After the end or an error, later calls return false without touching the driver.
    if (fim_ || !erro_.isEmpty())
        return false;
    const SQLRETURN r = SQLFetch(comando_);
    if (r == SQL_NO_DATA) {
        fim_ = true;
        return false;
    }
    // Rows are counted from 1 for messages. The count goes up before the success check, so a row
    // that fails to fetch is named correctly.
    ++linha_;
    if (!SQL_SUCCEEDED(r)) {
        erro_ = QStringLiteral("Erro ao ler a linha %1 da origem: %2.").arg(linha_).arg(diagnostico(SQL_HANDLE_STMT, comando_));
        return false;
    }
    // Drivers hand columns out in order only.
    for (int i = 0; i < colunas_.size(); ++i)
        if (!le(i, &valores_[i]))
            return false;
    return true;
}

bool CursorOdbc::leBytes(int coluna, bool texto, QByteArray* dados, bool* nulo) {
    dados->clear();
    *nulo = false;
    // Values longer than this buffer arrive in successive parts, one SQLGetData call each.
    char parte[8192];
    for (;;) {
        SQLLEN indicador = 0;
        const SQLRETURN r = SQLGetData(comando_, SQLUSMALLINT(coluna + 1), texto ? SQL_C_CHAR : SQL_C_BINARY, parte,
                                       sizeof parte, &indicador);
        // No data after one or more parts means the value is complete.
        if (r == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(r)) {
            erro_ = QStringLiteral("Erro ao ler a linha %1, coluna %2 da origem: %3.")
                        .arg(linha_)
                        .arg(colunas_.at(coluna).nome, diagnostico(SQL_HANDLE_STMT, comando_));
            return false;
        }
        if (indicador == SQL_NULL_DATA) {
            *nulo = true;
            return true;
        }
        // A text part ends with the terminating zero, which is not data.
        const qsizetype cabe = texto ? qsizetype(sizeof parte) - 1 : qsizetype(sizeof parte);
        // A part is full when the driver cannot tell the total (SQL_NO_TOTAL) or more remains than
        // fits. In that case only cabe bytes are new data. A 20000-byte binary value arrives as
        // 8192, then 8192, then 3616 bytes.
        const bool cortado = indicador == SQL_NO_TOTAL || indicador > cabe;
        dados->append(parte, cortado ? cabe : qsizetype(indicador));
        // Reading stops at full success, or when the part fit the buffer.
        if (r == SQL_SUCCESS || !cortado)
            return true;
    }
}

bool CursorOdbc::le(int coluna, QVariant* valor) {
    const QMetaType::Type tipo = colunas_.at(coluna).tipo;
    QByteArray bruto;
    bool nulo = false;
    // Byte columns are fetched as binary. All other columns are fetched as character text and
    // parsed below.
    if (!leBytes(coluna, tipo != QMetaType::QByteArray, &bruto, &nulo))
        return false;
    if (nulo) {
        *valor = QVariant(QMetaType(tipo));
        return true;
    }
    // Character data is taken as UTF-8.
    const QString t = QString::fromUtf8(bruto);
    bool ok = true;
    switch (tipo) {
    case QMetaType::QByteArray: *valor = bruto; return true;
    case QMetaType::QString: *valor = t; return true;
    case QMetaType::Int: *valor = t.trimmed().toInt(&ok); break;
    case QMetaType::LongLong: *valor = t.trimmed().toLongLong(&ok); break;
    case QMetaType::Bool: {
        const QString b = t.trimmed();
        // Only "0" and "1" are accepted for bit columns.
        ok = b == QLatin1String("0") || b == QLatin1String("1");
        *valor = b == QLatin1String("1");
        break;
    }
    case QMetaType::Double: {
        QString n = t.trimmed();
        // A decimal comma from the driver becomes a point before the checks.
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        const short sql = tiposSql_.at(coluna);
        if (sql == SQL_DECIMAL || sql == SQL_NUMERIC) {
            n.toDouble(&ok); // checks the form only; the text is what goes on, exact
            *valor = n;
        } else {
            *valor = n.toDouble(&ok);
        }
        break;
    }
    case QMetaType::QDate: {
        // Only the first ten characters are read, in yyyy-MM-dd form, so a time after the date is
        // ignored.
        const QDate d = QDate::fromString(t.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
        ok = d.isValid();
        *valor = d;
        break;
    }
    case QMetaType::QTime: {
        // Only the first eight characters are read, so fractions of a second are dropped.
        const QTime h = QTime::fromString(t.trimmed().left(8), QStringLiteral("HH:mm:ss"));
        ok = h.isValid();
        *valor = h;
        break;
    }
    case QMetaType::QDateTime: {
        const QString s = t.trimmed();
        QDateTime dh = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ok = dh.isValid();
        // Up to three digits after the point become milliseconds, padded on the right: ".5" gives
        // 500, and ".123456" gives 123.
        if (ok && s.size() > 20 && s.at(19) == QLatin1Char('.'))
            dh = dh.addMSecs(s.mid(20, 3).leftJustified(3, QLatin1Char('0')).toInt());
        *valor = dh;
        break;
    }
    default: *valor = t; return true;
    }
    // A value that does not parse stops reading, and the message gives the row, the column and the
    // raw text.
    if (!ok) {
        erro_ = QStringLiteral("Valor inválido na linha %1, coluna %2 da origem: \"%3\".").arg(linha_).arg(colunas_.at(coluna).nome, t);
        return false;
    }
    return true;
}
