/*
 * Runs a list query forward-only, keeps its first rows in `dados_`, and appends further blocks
 * when the grid fetches more or when a lookup needs a row that has not been read yet. Sorting
 * reorders `dados_` in place. Filtering sets `filtro_`, a list of positions in `dados_` that the
 * visible row numbers pass through by way of `fonte`. Grid columns reach query fields through
 * `camposColunas_`. `atualiza` runs `abre` again and then re-applies the sort before the filter,
 * because the filter's positions must refer to the sorted rows.
 */
#include "ModeloLista.h"

#include "Dinheiro.h"
#include "Erro.h"
#include "Funcoes.h"
#include "Sessao.h"
#include "Sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// Points into the variant's own data when it holds a QString, which avoids a copy. The pointer is
// null for any other type and is valid only while the variant is unchanged.
const QString* comoTexto(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}

bool tipoNumerico(QMetaType t) {
    switch (t.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Null or non-convertible values give no number, so such rows never match a numeric filter.
std::optional<double> numero(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A null sorts before any value and two nulls are equal (a null against 5 gives -1). Numbers
// compare as doubles and dates as QDateTime. Anything else compares as text with case ignored,
// using the stored strings directly when both values hold one.
int compara(const QVariant& a, const QVariant& b, bool numerica) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (numerica) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (const QString* s = comoTexto(a))
        if (const QString* t = comoTexto(b))
            return s->compare(*t, Qt::CaseInsensitive);
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// The columns of a query, as the driver describes them. Describing a NUMERIC column costs the driver a
// query of its own on the system tables, which would double the time a list takes to open; the columns
// of one of the program's list queries on one database do not change while it runs, so they are kept.
QSqlRecord cabecalho(QSqlQuery& q, bool memoriza) {
    // Without memorizing, the driver describes the query's columns on every open.
    if (!memoriza)
        return q.record();
    static QHash<QString, QSqlRecord> conhecidos;
    // The key joins the database name and the query text, so the same SQL on another database is
    // described again. The hash is static and shared by every model.
    const QString chave = Sql::banco().databaseName() + QLatin1Char('\n') + q.lastQuery();
    const auto i = conhecidos.constFind(chave);
    if (i != conhecidos.cend())
        return *i;
    const QSqlRecord r = q.record();
    conhecidos.insert(chave, r);
    return r;
}

// The driver reads column names as Latin-1, while the connection speaks UTF-8: an alias such as
// "Número" would come out garbled.
QString nomeDoCampo(const QString& lido) {
    // A pure-ASCII name is identical in both encodings and is returned as read.
    bool ascii = true;
    for (QChar c : lido)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return lido;
    // Turns the name back into its bytes and reads them as UTF-8. When they are not valid UTF-8, a
    // replacement character appears and the name read is kept.
    const QByteArray bytes = lido.toLatin1();
    const QString r = QString::fromUtf8(bytes);
    return r.contains(QChar::ReplacementCharacter) ? lido : r;
}

} // namespace

ModeloLista::ModeloLista(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloLista::defineConsulta(const QString& sql, const QVariantList& binds) {
    sql_ = sql;
    binds_ = binds;
}

void ModeloLista::defineColunas(const QList<ColunaLista>& colunas) {
    colunasPedidas_ = colunas;
}

// Both setters touch `colunas_`, which `abre` rebuilds from `colunasPedidas_`, so their effect
// lasts only until the next open. Out-of-range columns are ignored.
void ModeloLista::defineMonetario(int coluna, bool monetario) {
    if (coluna >= 0 && coluna < colunas_.size())
        colunas_[coluna].monetario = monetario;
}

void ModeloLista::defineLargura(int coluna, int largura) {
    if (coluna >= 0 && coluna < colunas_.size())
        colunas_[coluna].largura = largura;
}

int ModeloLista::campo(const QString& nome) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ModeloLista::campoDaColuna(int coluna) const {
    return camposColunas_.value(coluna, -1);
}

// Gives -1 when the field is unknown or when no grid column shows it.
int ModeloLista::colunaDoCampo(const QString& nome) const {
    const int c = campo(nome);
    return c < 0 ? -1 : int(camposColunas_.indexOf(c));
}

bool ModeloLista::numerico(int i) const {
    return tipoNumerico(tipos_.value(i));
}

bool ModeloLista::data(int i) const {
    const int t = tipos_.value(i).id();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

void ModeloLista::fecha() {
    beginResetModel();
    query_ = QSqlQuery();
    dados_.clear();
    filtro_.reset();
    ativo_ = false;
    completo_ = true;
    endResetModel();
}

// The reset starts before anything is cleared, so views never see stale rows. `filtro_` is dropped
// here, but the remembered filter field and text and the sort keys survive for `atualiza`.
void ModeloLista::abre() {
    beginResetModel();
    query_ = QSqlQuery();
    dados_.clear();
    filtro_.reset();
    ativo_ = false;
    completo_ = true;
    try {
        QSqlQuery q = Sql::consulta();
        q.setForwardOnly(true);
        // A failed prepare skips exec, and either failure is raised with the driver's error text.
        bool ok = q.prepare(sql_);
        for (const QVariant& v : binds_)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (!ok)
            throw ErroBanco(q.lastError().text(), sql_);
        const QSqlRecord rec = cabecalho(q, memoriza_);
        campos_.clear();
        tipos_.clear();
        escalas_.clear();
        campoId_ = -1;
        for (int i = 0; i < rec.count(); ++i) {
            campos_ << nomeDoCampo(rec.fieldName(i));
            tipos_ << rec.field(i).metaType();
            // Only Double fields get a scale: their precision, with a negative value raised to 0.
            escalas_ << (tipos_.last().id() == QMetaType::Double ? std::max(0, rec.field(i).precision()) : 0);
            // The first field named ID, in any case, becomes the row id. Without one, `campoId_`
            // stays -1 and `id()` gives 0.
            if (campoId_ < 0 && rec.fieldName(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                campoId_ = i;
        }
        colunas_.clear();
        camposColunas_.clear();
        // Without requested columns, each field becomes one column in query order, so
        // `camposColunas_` is 0, 1, 2 and so on.
        if (colunasPedidas_.isEmpty()) {
            for (const QString& c : std::as_const(campos_)) {
                colunas_.append({c, c, -1, false});
                camposColunas_ << int(camposColunas_.size());
            }
        } else {
            for (const ColunaLista& c : std::as_const(colunasPedidas_)) {
                const int i = campo(c.campo);
                // The catch below empties the model and ends the reset before rethrowing, so the
                // begin/end pair stays balanced for the view.
                if (i < 0)
                    throw Erro(QStringLiteral("Campo inexistente na lista: ") + c.campo);
                ColunaLista r = c;
                if (r.titulo.isEmpty())
                    r.titulo = campos_[i];
                colunas_.append(r);
                camposColunas_ << i;
            }
        }
        // Rows are read only after the fields and columns are known. No insert signals are sent
        // inside the reset.
        query_ = std::move(q);
        ativo_ = true;
        completo_ = false;
        le(primeiraLeitura_, false);
    } catch (...) {
        query_ = QSqlQuery();
        dados_.clear();
        ativo_ = false;
        completo_ = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

void ModeloLista::atualiza() {
    abre();
    if (!ordem_.isEmpty())
        aplicaOrdem();
    if (!filtroCampo_.isEmpty())
        filtra(filtroCampo_, filtroTexto_);
}

// With n < 0, reads to the end. For example, n = 256 with 100 rows left reads 100, marks the query
// complete, finishes it and returns 100. Once `completo_` is set, no further next() is made.
int ModeloLista::le(int n, bool avisa) {
    if (completo_)
        return 0;
    QList<QVariantList> novas;
    const int colunas = int(campos_.size());
    while (n < 0 || novas.size() < n) {
        if (!query_.next()) {
            completo_ = true;
            query_.finish();
            break;
        }
        QVariantList linha;
        linha.reserve(colunas);
        for (int i = 0; i < colunas; ++i)
            linha << query_.value(i);
        novas << std::move(linha);
    }
    const int lidas = int(novas.size());
    if (lidas == 0)
        return 0;
    // Rows added while a filter is on are checked by the caller, which refilters.
    const bool visiveis = avisa && !filtro_;
    if (visiveis)
        beginInsertRows({}, int(dados_.size()), int(dados_.size()) + lidas - 1);
    dados_.append(std::move(novas));
    if (visiveis)
        endInsertRows();
    return lidas;
}

// With a filter on, `le` sends no insert signals, so the new rows only become visible when the
// filter is rebuilt.
void ModeloLista::carregaTudo() {
    if (completo_)
        return;
    const bool comFiltro = filtro_.has_value();
    le(-1);
    if (comFiltro)
        aplicaFiltro();
}

// The view is not asked to fetch while a filter is on; `garanteLinha` reads the further rows a
// filtered lookup needs.
bool ModeloLista::canFetchMore(const QModelIndex& pai) const {
    return !pai.isValid() && ativo_ && !completo_ && !filtro_;
}

void ModeloLista::fetchMore(const QModelIndex& pai) {
    if (!pai.isValid())
        le(kBloco);
}

// `linha` is a visible row, translated to its place in `dados_` by `fonte`. Any index out of range
// gives an invalid QVariant.
QVariant ModeloLista::valor(int linha, int indiceCampo) const {
    if (linha < 0 || linha >= rowCount() || indiceCampo < 0 || indiceCampo >= campos_.size())
        return {};
    return dados_[fonte(linha)][indiceCampo];
}

QVariant ModeloLista::valor(int linha, const QString& nome) const {
    return valor(linha, campo(nome));
}

qint64 ModeloLista::id(int linha) const {
    return campoId_ < 0 ? 0 : valor(linha, campoId_).toLongLong();
}

// Money columns use the session's decimals. A QDateTime at midnight shows only its date.
QString ModeloLista::textoDoValor(const QVariant& v, int indiceCampo, bool monetario) const {
    if (v.isNull())
        return {};
    if (monetario)
        return Dinheiro::deValor(v).formata(sessao().DecimaisMonetarios);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
        // Scales 1 and 2 are formatted by Dinheiro. Any other Double uses 15 significant digits
        // with a comma decimal separator, so 0.1 gives "0,1".
        if (escalas_.value(indiceCampo) > 0 && escalas_.value(indiceCampo) <= 2)
            return Dinheiro::deValor(v).formata(escalas_.value(indiceCampo));
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QByteArray:
        // Line breaks become spaces, so each value stays on one grid line.
        return QString::fromUtf8(v.toByteArray()).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    case QMetaType::QString: {
        // The case is QString, so `comoTexto` cannot be null here.
        QString t = *comoTexto(v);
        if (tipoNumerico(tipos_.value(indiceCampo))) {
            // NUMERIC columns come as exact decimal text; shown at their scale.
            const int escala = escalas_.value(indiceCampo);
            if (escala > 0 && escala <= 2)
                return Dinheiro::deValor(v).formata(escala);
            // A scale of 0 or above 2 keeps the exact text, with only the point changed: "12.345"
            // gives "12,345".
            return t.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        if (t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')))
            t = t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        return t;
    }
    default:
        return v.toString();
    }
}

// The money format applies only when a grid column shows this field and that column is marked
// monetary.
QString ModeloLista::texto(int linha, int indiceCampo) const {
    const int col = int(camposColunas_.indexOf(indiceCampo));
    return textoDoValor(valor(linha, indiceCampo), indiceCampo, col >= 0 && colunas_[col].monetario);
}

int ModeloLista::rowCount(const QModelIndex& pai) const {
    if (pai.isValid())
        return 0;
    return int(filtro_ ? filtro_->size() : dados_.size());
}

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid())
        return {};
    const int c = camposColunas_.value(indice.column(), -1);
    if (papel == Qt::DisplayRole)
        return textoDoValor(valor(indice.row(), c), c, colunas_[indice.column()].monetario);
    if (papel == Qt::TextAlignmentRole) {
        // Money and numeric fields align right, everything else left. EditRole gives the raw value
        // instead of the text.
        if (colunas_[indice.column()].monetario || numerico(c))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (papel == Qt::EditRole)
        return valor(indice.row(), c);
    return {};
}

QVariant ModeloLista::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return colunas_.value(secao).titulo;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

// Each pass reads one block of kBloco rows and, under a filter, rebuilds the filter over all rows
// read. For example, with 3 matches among the first 256 rows, asking for row 5 reads the next
// block, refilters, and repeats until there are 6 matches or the query ends.
bool ModeloLista::garanteLinha(int linha) {
    while (linha >= rowCount()) {
        if (completo_)
            return false;
        const bool comFiltro = filtro_.has_value();
        le(kBloco);
        if (comFiltro)
            aplicaFiltro();
    }
    return true;
}

// Scans the visible rows from the top, reading more as needed, so a miss reads the whole query.
// Text fields compare as stored; numeric, date and other fields compare as the grid shows them, so
// a date matches by its dd/MM/yyyy text.
int ModeloLista::localizaPrefixo(const QString& nome, const QString& prefixo) {
    const int c = campo(nome);
    if (c < 0 || prefixo.isEmpty())
        return -1;
    for (int linha = 0;; ++linha) {
        if (!garanteLinha(linha))
            return -1;
        const QVariant& v = dados_[fonte(linha)][c];
        if (const QString* s = comoTexto(v); s && !numerico(c)) {
            if (s->startsWith(prefixo, Qt::CaseInsensitive))
                return linha;
        } else if (texto(linha, c).startsWith(prefixo, Qt::CaseInsensitive)) {
            return linha;
        }
    }
}

// A missing id reads the query to its end before giving -1.
int ModeloLista::localizaId(qint64 id) {
    if (campoId_ < 0)
        return -1;
    for (int linha = 0;; ++linha) {
        if (!garanteLinha(linha))
            return -1;
        if (dados_[fonte(linha)][campoId_].toLongLong() == id)
            return linha;
    }
}

// Stores the field's name as the query spells it, so case differences do not repeat a key. For
// example, ["NOME", "CIDADE"] followed by ordena("cidade") gives ["CIDADE", "NOME"]. Every row is
// read before sorting. The filter is rebuilt because the sort moves rows in `dados_`, the
// positions its entries point to.
void ModeloLista::ordena(const QString& nome) {
    const int c = campo(nome);
    if (c < 0)
        return;
    ordem_.removeIf([&](const QString& k) { return k.compare(campos_[c], Qt::CaseInsensitive) == 0; });
    ordem_.prepend(campos_[c]);
    beginResetModel();
    le(-1, false);
    aplicaOrdem();
    if (filtro_)
        aplicaFiltro();
    endResetModel();
}

// Only forgets the keys; rows keep their current order until the query is opened again.
void ModeloLista::limpaOrdem() {
    ordem_.clear();
}

// Keys whose field no longer exists in the query are skipped. The stable sort keeps the query's
// order among rows with equal keys. Fixed rows stay out of the range: with 2 fixed first, 1 fixed
// last and 10 rows, only rows 2 to 8 move. With fewer rows than fixed ones, nothing is sorted.
void ModeloLista::aplicaOrdem() {
    QList<std::pair<int, bool>> chaves;
    for (const QString& k : std::as_const(ordem_)) {
        const int c = campo(k);
        if (c >= 0)
            chaves.append({c, numerico(c)});
    }
    if (chaves.isEmpty())
        return;
    if (!completo_)
        le(-1, false);
    if (dados_.size() < fixasInicio_ + fixasFim_)
        return;
    std::stable_sort(dados_.begin() + fixasInicio_, dados_.end() - fixasFim_, [&](const QVariantList& a, const QVariantList& b) {
        for (const auto& [c, num] : chaves) {
            const int r = compara(a[c], b[c], num);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
}

// An unknown field returns false and leaves the filter as it was. For numeric fields, a comma is
// read as the decimal point, so "12,5" filters by 12.5. Every row is read before filtering.
bool ModeloLista::filtra(const QString& nome, const QString& texto) {
    const int c = campo(nome);
    if (c < 0)
        return false;
    if (texto.isEmpty()) {
        limpaFiltro();
        return true;
    }
    if (numerico(c)) {
        bool ok = false;
        QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return false;
    }
    filtroCampo_ = campos_[c];
    filtroTexto_ = texto;
    beginResetModel();
    le(-1, false);
    aplicaFiltro();
    endResetModel();
    return true;
}

// Forgetting the field and text keeps `atualiza` from applying the filter again. The view is reset
// only when a filter was actually on.
void ModeloLista::limpaFiltro() {
    filtroCampo_.clear();
    filtroTexto_.clear();
    if (!filtro_)
        return;
    beginResetModel();
    filtro_.reset();
    endResetModel();
}

void ModeloLista::aplicaFiltro() {
    const int c = campo(filtroCampo_);
    QList<int> r;
    // A remembered field missing from the query gives an empty filter, so no row is shown.
    if (c < 0) {
        filtro_ = r;
        return;
    }
    const int total = int(dados_.size());
    if (numerico(c)) {
        // Numbers match within 1e-9 of the target. For dates, only the day is compared; a time of
        // day is ignored.
        const double alvo = QString(filtroTexto_).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        for (int i = 0; i < total; ++i)
            if (const auto n = numero(dados_[i][c]); n && std::abs(*n - alvo) < 1e-9)
                r << i;
    } else if (data(c) && DataValida(filtroTexto_)) {
        const QDate alvo = ConverteDataHora(filtroTexto_)->date();
        for (int i = 0; i < total; ++i)
            if (!dados_[i][c].isNull() && dados_[i][c].toDate() == alvo)
                r << i;
    } else {
        const int col = int(camposColunas_.indexOf(c));
        const bool monetario = col >= 0 && colunas_[col].monetario;
        // Rows that start with the text come first ("Formosa" before "Baía Formosa"), each group in
        // the list's order.
        QList<int> contendo;
        for (int i = 0; i < total; ++i) {
            // Stored strings are compared as they are; other values are compared by the text the
            // grid shows, with the column's money format.
            const QVariant& v = dados_[i][c];
            const QString* s = comoTexto(v);
            const QString t = s ? QString() : textoDoValor(v, c, monetario);
            const QString& texto = s ? *s : t;
            if (texto.startsWith(filtroTexto_, Qt::CaseInsensitive))
                r << i;
            else if (texto.contains(filtroTexto_, Qt::CaseInsensitive))
                contendo << i;
        }
        r << contendo;
    }
    filtro_ = std::move(r);
}
