#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One row of one table, as an edit window works with it: opened by id (or by a select of the table's
// columns), then changed in edit state or filled in insert state, and posted. The values read from the
// database are kept beside the current ones, so the audit trail can tell what changed.
// Field names are kept as the database gives them (capitals); lookups ignore case.
class Registro : public QObject {
    Q_OBJECT
public:
    enum class Estado { Fechado, Navegando, Inserindo, Editando };

    explicit Registro(const QString& tabela, QObject* parent = nullptr);

    const QString& tabela() const { return tabela_; }
    Estado estado() const { return estado_; }
    bool ativo() const { return estado_ != Estado::Fechado; }
    bool vazio() const { return !temLinha_; }

    // "select * from <tabela> where id=?". False when there is no such row (the columns are still known).
    bool abrePorId(qint64 id);
    // Any select of this table's columns (must include ID for changes to be posted).
    bool abre(const QString& sql, const QVariantList& binds = {});
    // Reads the row again by its id and returns to browsing.
    bool recarrega();
    void fecha();

    // Insert state with every field null (columns learned from the table when not yet known).
    void novo();
    // Edit state on the current row.
    void edita();
    // Posts the insert or the change and returns the row's id (from INSERT ... RETURNING ID).
    // Raises ErroBanco on failure, leaving the state unchanged.
    qint64 grava();
    // Discards unposted changes.
    void cancela();

    QStringList campos() const;
    bool temCampo(const QString& campo) const { return indice(campo) >= 0; }
    QVariant valor(const QString& campo) const;
    QVariant valorGravado(const QString& campo) const;
    QString texto(const QString& campo) const { return valor(campo).toString(); }
    bool nulo(const QString& campo) const { return valor(campo).isNull(); }
    qint64 id() const;
    // Sets a field; numeric columns keep exact decimal text at their scale.
    void define(const QString& campo, const QVariant& v);
    bool alterado(const QString& campo) const;

    QMetaType tipo(const QString& campo) const;
    int escala(const QString& campo) const;      // decimals of NUMERIC columns, 0 otherwise
    bool binario(const QString& campo) const;    // binary blob

    void defineBanco(const QSqlDatabase& db) { db_ = db; usaBancoProprio_ = true; }

signals:
    void valorAlterado(const QString& campo);
    void estadoAlterado();

private:
    struct Campo {
        QString nome;
        QMetaType tipo;
        int escala = 0;
        bool binario = false;
        QVariant gravado;
        QVariant atual;
        bool definido = false;   // set by define() since the last open/new
    };
    int indice(const QString& campo) const;
    QVariant normaliza(const Campo& c, const QVariant& v) const;
    void carregaColunas(const class QSqlRecord& rec);
    QSet<QString> blobsDeTexto() const;
    QSqlDatabase banco() const;
    void mudaEstado(Estado e);

    QString tabela_;
    Estado estado_ = Estado::Fechado;
    bool temLinha_ = false;
    QList<Campo> campos_;
    QSqlDatabase db_;
    bool usaBancoProprio_ = false;
};

// A value as the audit trail and messages write it: dates dd/mm/yyyy, decimals with a comma.
QString TextoDoValor(const QVariant& v, int escala = 0, bool binario = false);
