/*
 * Keeps one row's columns in campos_, learned from each query's record, each holding the value
 * last read (gravado) and the current one (atual). abre fills both from the first row, and define
 * changes atual through normaliza, which turns text blobs into QString and NUMERIC values into
 * fixed decimal text. grava builds an INSERT of the non-null fields or an UPDATE of the changed
 * ones, then reads the row back or copies atual into gravado. The state changes only through
 * mudaEstado, which signals each real change.
 */
#include "Registro.h"

#include "Dinheiro.h"
#include "Sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QHash>
#include <QSet>

// The table name passes through Sql::identificador once, since it is pasted into every statement.
Registro::Registro(const QString& tabela, QObject* parent) : QObject(parent), tabela_(Sql::identificador(tabela)) {}

// The connection given to defineBanco once set, otherwise Sql::banco()'s.
QSqlDatabase Registro::banco() const {
    return usaBancoProprio_ ? db_ : Sql::banco();
}

void Registro::mudaEstado(Estado e) {
    if (estado_ == e)
        return;
    estado_ = e;
    emit estadoAlterado();
}

// Linear, case-insensitive search; the -1 for an absent field becomes a neutral value in every
// accessor.
int Registro::indice(const QString& campo) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].nome.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Columns of a table that are text blobs: the driver hands every blob over as bytes.
QSet<QString> Registro::blobsDeTexto() const {
    // Cached per upper-cased table name for the life of the process, shared by every Registro.
    static QHash<QString, QSet<QString>> cache;
    const QString chave = tabela_.toUpper();
    auto it = cache.find(chave);
    if (it != cache.end())
        return *it;
    QSet<QString> r;
    // Field type 261 with subtype 1 is Firebird's text blob; the relation name is matched in
    // capitals.
    QSqlQuery q = Sql::executa(QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf join rdb$fields f "
                                              "on f.rdb$field_name=rf.rdb$field_source where rf.rdb$relation_name=? "
                                              "and f.rdb$field_type=261 and f.rdb$field_sub_type=1"),
                               {chave}, banco());
    while (q.next())
        r.insert(q.value(0).toString());
    // An empty result is cached only when the table exists, so an unknown table name is looked up
    // again next time.
    if (!r.isEmpty() || Sql::existe(QStringLiteral("select 1 from rdb$relations where rdb$relation_name=?"), {chave}, banco()))
        cache.insert(chave, r);
    return r;
}

void Registro::carregaColunas(const QSqlRecord& rec) {
    campos_.clear();
    const QSet<QString> textos = blobsDeTexto();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        Campo c;
        c.nome = f.name();
        c.tipo = f.metaType();
        // NUMERIC and DECIMAL come as double with their scale in precision(); DOUBLE has none.
        c.escala = c.tipo.id() == QMetaType::Double ? std::max(0, f.precision()) : 0;
        c.binario = c.tipo.id() == QMetaType::QByteArray;
        // Text blobs become strings, so normaliza decodes their bytes and they do not count as
        // binary.
        if (c.binario && textos.contains(c.nome.toUpper())) {
            c.binario = false;
            c.tipo = QMetaType(QMetaType::QString);
        }
        campos_.append(c);
    }
}

QVariant Registro::normaliza(const Campo& c, const QVariant& v) const {
    // A null or invalid value becomes a null of the column's type, so define and alterado compare
    // type and nullness consistently.
    if (v.isNull() || !v.isValid())
        return QVariant(c.tipo);
    if (c.tipo.id() == QMetaType::QString && v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    if (c.escala > 0) {
        // Exact decimal text at the column's scale, whatever form the value came in.
        QString t = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
        // The value as a whole count of units of the last decimal; when it cannot be read, the
        // value is kept as given.
        const auto n = DecimalEscalado(t, c.escala);
        if (!n)
            return v;
        // Example at scale 2: n = -1234 gives a = 1234, p = 100 and -12.34; n = 5 gives 0.05, as
        // the remainder is zero-padded to the scale.
        const qint64 a = *n < 0 ? -*n : *n;
        qint64 p = 1;
        for (int i = 0; i < c.escala; ++i)
            p *= 10;
        return QString((*n < 0 ? QStringLiteral("-") : QString()) + QString::number(a / p) + QLatin1Char('.')
                       + QStringLiteral("%1").arg(a % p, c.escala, 10, QLatin1Char('0')));
    }
    return v;
}

bool Registro::abre(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = Sql::executa(sql, binds, banco());
    // Columns are rebuilt from each query's record, so the field list is exactly the select's
    // columns.
    carregaColunas(q.record());
    // Only the first row is read; with none, every field is a typed null and the state becomes
    // Fechado.
    temLinha_ = q.next();
    for (int i = 0; i < campos_.size(); ++i) {
        Campo& c = campos_[i];
        c.gravado = temLinha_ ? normaliza(c, q.value(i)) : QVariant(c.tipo);
        c.atual = c.gravado;
        c.definido = false;
    }
    mudaEstado(temLinha_ ? Estado::Navegando : Estado::Fechado);
    return temLinha_;
}

bool Registro::abrePorId(qint64 id) {
    return abre(QStringLiteral("select * from ") + tabela_ + QStringLiteral(" where id=?"), {id});
}

// Repeats the current column list rather than select *, so the fields stay those of the last open.
// With no id (0 or below) it returns false and changes nothing.
bool Registro::recarrega() {
    const qint64 i = id();
    if (i <= 0)
        return false;
    QStringList nomes;
    for (const Campo& c : campos_)
        nomes << c.nome;
    return abre(QStringLiteral("select ") + nomes.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabela_
                    + QStringLiteral(" where id=?"),
                {i});
}

void Registro::fecha() {
    temLinha_ = false;
    for (Campo& c : campos_) {
        c.gravado = c.atual = QVariant(c.tipo);
        c.definido = false;
    }
    mudaEstado(Estado::Fechado);
}

void Registro::novo() {
    // The select only teaches the columns; that abre leaves the state Fechado until Inserindo is
    // set below.
    if (campos_.isEmpty())
        abre(QStringLiteral("select * from ") + tabela_ + QStringLiteral(" where id=-1"));
    temLinha_ = false;
    for (Campo& c : campos_) {
        c.gravado = c.atual = QVariant(c.tipo);
        c.definido = false;
    }
    mudaEstado(Estado::Inserindo);
}

// Raises without a row; in insert or edit state it leaves the state as it is.
void Registro::edita() {
    if (!temLinha_)
        throw Erro(QStringLiteral("Não há registro para alterar."));
    if (estado_ == Estado::Navegando)
        mudaEstado(Estado::Editando);
}

QStringList Registro::campos() const {
    QStringList r;
    for (const Campo& c : campos_)
        r << c.nome;
    return r;
}

QVariant Registro::valor(const QString& campo) const {
    const int i = indice(campo);
    return i < 0 ? QVariant() : campos_[i].atual;
}

QVariant Registro::valorGravado(const QString& campo) const {
    const int i = indice(campo);
    return i < 0 ? QVariant() : campos_[i].gravado;
}

qint64 Registro::id() const {
    const QVariant v = valor(QStringLiteral("ID"));
    // A null or missing ID reads as 0.
    return v.isNull() ? 0 : v.toLongLong();
}

// Fails for unknown fields and outside insert or edit state. definido is set even when the value
// is unchanged, and valorAlterado is sent only on a real change. Nullness is compared too, since a
// null and an empty value of the same type may compare equal.
void Registro::define(const QString& campo, const QVariant& v) {
    const int i = indice(campo);
    if (i < 0)
        throw Erro(QStringLiteral("Campo inexistente em ") + tabela_ + QStringLiteral(": ") + campo);
    if (estado_ != Estado::Inserindo && estado_ != Estado::Editando)
        throw Erro(QStringLiteral("O registro não está em edição: ") + tabela_);
    Campo& c = campos_[i];
    const QVariant novo = normaliza(c, v);
    c.definido = true;
    if (novo == c.atual && novo.isNull() == c.atual.isNull())
        return;
    c.atual = novo;
    emit valorAlterado(c.nome);
}

bool Registro::alterado(const QString& campo) const {
    const int i = indice(campo);
    if (i < 0)
        return false;
    const Campo& c = campos_[i];
    // Changed when nullness differs, or both are non-null and different; two nulls never count as
    // a change.
    return c.atual.isNull() != c.gravado.isNull() || (!c.atual.isNull() && c.atual != c.gravado);
}

QMetaType Registro::tipo(const QString& campo) const {
    const int i = indice(campo);
    return i < 0 ? QMetaType() : campos_[i].tipo;
}

int Registro::escala(const QString& campo) const {
    const int i = indice(campo);
    return i < 0 ? 0 : campos_[i].escala;
}

bool Registro::binario(const QString& campo) const {
    const int i = indice(campo);
    return i >= 0 && campos_[i].binario;
}

qint64 Registro::grava() {
    QStringList nomes;
    QVariantList valores;
    if (estado_ == Estado::Inserindo) {
        for (const Campo& c : campos_) {
            // Unset and null fields are left out, so the database fills the key and its defaults.
            if (c.nome.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 && c.atual.isNull())
                continue;
            if (c.atual.isNull())
                continue;
            nomes << c.nome;
            valores << c.atual;
        }
        QString sql = QStringLiteral("insert into ") + tabela_;
        if (nomes.isEmpty())
            sql += QStringLiteral(" default values");
        else
            sql += QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                   + QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
        // RETURNING id yields the new key, including one the database generated.
        sql += QStringLiteral(" returning id");
        qint64 novoId = 0;
        {
            // A statement that returns a row keeps its own transaction open until the query is gone.
            QSqlQuery q = Sql::executa(sql, valores, banco());
            // No returned row gives 0, and abrePorId then finds no row and leaves the state
            // Fechado.
            novoId = q.next() ? q.value(0).toLongLong() : 0;
        }
        // Reads the whole row back, so gravado holds what the database filled in, and the state
        // becomes Navegando when the row is found.
        abrePorId(novoId);
        return novoId;
    }
    if (estado_ == Estado::Editando) {
        for (const Campo& c : campos_) {
            // Only changed fields other than ID go into SET; with none, no statement runs but the
            // state still returns to browsing.
            if (c.nome.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 || !alterado(c.nome))
                continue;
            nomes << c.nome + QStringLiteral("=?");
            valores << c.atual;
        }
        const qint64 meuId = id();
        if (!nomes.isEmpty()) {
            // The id is the last bind, for where id=?.
            valores << meuId;
            Sql::executa(QStringLiteral("update ") + tabela_ + QStringLiteral(" set ") + nomes.join(QStringLiteral(", "))
                             + QStringLiteral(" where id=?"),
                         valores, banco());
        }
        // gravado takes atual only after the update has run, so a failing update leaves the state
        // and values as they were.
        for (Campo& c : campos_) {
            c.gravado = c.atual;
            c.definido = false;
        }
        mudaEstado(Estado::Navegando);
        return meuId;
    }
    // Fechado and Navegando have nothing to post.
    throw Erro(QStringLiteral("O registro não está em edição: ") + tabela_);
}

void Registro::cancela() {
    // An insert is dropped altogether; otherwise each field returns to its read value and signals
    // only if it had changed.
    if (estado_ == Estado::Inserindo) {
        fecha();
        return;
    }
    for (Campo& c : campos_) {
        const bool mudou = alterado(c.nome);
        c.atual = c.gravado;
        c.definido = false;
        if (mudou)
            emit valorAlterado(c.nome);
    }
    if (estado_ == Estado::Editando)
        mudaEstado(Estado::Navegando);
}

QString TextoDoValor(const QVariant& v, int escala, bool binario) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Datetimes at midnight are shown as dates only.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // 15 significant digits hide binary noise: 0.30000000000000004 is shown as 0,3.
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QByteArray:
        // Binary blobs show only their size, never their bytes.
        if (binario)
            return QStringLiteral("(binário, %1 bytes)").arg(v.toByteArray().size());
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::QString:
        // Exact decimals of NUMERIC columns are shown with the comma of the fixed locale.
        if (escala > 0)
            return v.toString().replace(QLatin1Char('.'), QLatin1Char(','));
        return v.toString();
    default:
        return v.toString();
    }
}
