#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <optional>

// One column of a list grid.
struct ColunaLista {
    QString campo;          // field of the list query (any case)
    QString titulo;         // grid title; the field name when empty
    int largura = -1;       // pixels; -1 leaves it to the grid, 0 or less hides the column
    bool monetario = false; // shown in the money format of the settings
};

// The rows of a list query for a grid, read only. The query runs once and its rows are read in blocks
// as the grid scrolls down, so a list of any size opens at once. Sorting (by column title) and filtering
// (the lookup's search box) happen here, on the client: typed text never becomes part of any SQL.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLista(QObject* parent = nullptr);

    void defineConsulta(const QString& sql, const QVariantList& binds = {});
    const QString& consulta() const { return sql_; }
    // The grid's columns; none means every column of the query, titled by its field name.
    void defineColunas(const QList<ColunaLista>& colunas);
    const QList<ColunaLista>& colunas() const { return colunas_; }
    void defineMonetario(int coluna, bool monetario);
    // For the program's own list queries: their columns, once described, are kept for the whole run
    // (describing NUMERIC columns costs the driver a query of its own). Off for users' SQL.
    void defineMemorizaColunas(bool memoriza) { memoriza_ = memoriza; }
    void defineLargura(int coluna, int largura);
    // Rows read when the query opens: the grid's screenful (kPrimeiro until the grid says).
    void definePrimeiraLeitura(int linhas) { primeiraLeitura_ = std::max(1, linhas); }

    // Runs the query and reads its first rows. Raises ErroBanco (the list stays empty).
    void abre();
    // Runs the query again, keeping the sort and the filter.
    void atualiza();
    void fecha();
    bool ativo() const { return ativo_; }
    // Reads every remaining row.
    void carregaTudo();
    bool completo() const { return completo_; }

    // Fields of the query (as the database names them).
    int campo(const QString& nome) const;
    QString nomeCampo(int indice) const { return campos_.value(indice); }
    QMetaType tipoCampo(int indice) const { return tipos_.value(indice); }
    // Decimals of a NUMERIC field (0 for the other kinds).
    int escalaCampo(int indice) const { return escalas_.value(indice); }
    int campoDaColuna(int coluna) const;
    int colunaDoCampo(const QString& nome) const;

    // Values of a visible row (after sort and filter).
    QVariant valor(int linha, const QString& campo) const;
    QVariant valor(int linha, int indiceCampo) const;
    QString texto(int linha, int indiceCampo) const;   // as the grid shows it
    // The row's ID field; 0 when the query has none.
    qint64 id(int linha) const;

    // First row whose field starts with the text (case ignored), reading further rows when needed; -1.
    int localizaPrefixo(const QString& campo, const QString& texto);
    // Row whose ID is `id`, reading further rows when needed; -1.
    int localizaId(qint64 id);

    // The field becomes the first sort key; the keys set before follow it.
    void ordena(const QString& campo);
    const QStringList& ordem() const { return ordem_; }
    void limpaOrdem();
    // Rows that keep their place under any sort: the first `primeiras` and the last `ultimas` rows of the
    // query (a balance line before and after the movements).
    void defineFixas(int primeiras, int ultimas) { fixasInicio_ = primeiras; fixasFim_ = ultimas; }

    // Shows only the rows whose field matches the text: numbers and, when the text is a valid date,
    // dates by equality; everything else by containing the text, case ignored, the rows that start with
    // it coming before the others. A number field with a
    // text that is no number keeps the filter as it was (false).
    bool filtra(const QString& campo, const QString& texto);
    void limpaFiltro();
    bool filtrado() const { return filtro_.has_value(); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

    static constexpr int kPrimeiro = 32;   // rows read when the list opens, unless the grid says otherwise
    static constexpr int kBloco = 256;     // rows read each time the grid scrolls past the end

private:
    int fonte(int linha) const { return filtro_ ? filtro_->at(linha) : linha; }
    // Reads up to n rows (all when n < 0) and appends them; returns how many came.
    int le(int n, bool avisa = true);
    // Reads blocks until `linha` exists (with the filter applied); false when the query ends before.
    bool garanteLinha(int linha);
    void aplicaOrdem();
    void aplicaFiltro();
    QString textoDoValor(const QVariant& v, int indiceCampo, bool monetario) const;
    bool numerico(int indiceCampo) const;
    bool data(int indiceCampo) const;

    QString sql_;
    QVariantList binds_;
    QList<ColunaLista> colunasPedidas_;
    QList<ColunaLista> colunas_;
    QList<int> camposColunas_;
    QStringList campos_;
    QList<QMetaType> tipos_;
    QList<int> escalas_;   // decimals of NUMERIC fields
    QList<QVariantList> dados_;
    std::optional<QList<int>> filtro_;
    QString filtroCampo_;
    QString filtroTexto_;
    QStringList ordem_;
    QSqlQuery query_;
    bool ativo_ = false;
    bool memoriza_ = false;
    bool completo_ = true;
    int campoId_ = -1;
    int primeiraLeitura_ = kPrimeiro;
    int fixasInicio_ = 0;
    int fixasFim_ = 0;
};
