#pragma once

#include "CursorDados.h"

#include <QHash>
#include <QList>

// Rows held in memory: tests, benchmarks, data that the program computes. A master-detail filter is
// answered from an index built once per list of fields, so a sub-detail costs the same per master row
// whatever the size of its table.
class CursorMemoria : public CursorDados {
public:
    CursorMemoria(const QStringList& campos, QList<QVariantList> linhas = {});
    void adiciona(const QVariantList& linha) {
        linhas_.append(linha);
        indices_.clear();
        ultimoIndice_ = nullptr;
    }
    int numeroLinhas() const { return linhas_.size(); }

    void primeiro() override;
    void proximo() override;
    bool fim() const override;
    int numeroCampos() const override { return campos_.size(); }
    QString nomeCampo(int i) const override { return campos_.value(i); }
    QVariant valor(int i) const override;
    int numeroRegistro() const override { return pos_ + 1; }
    void filtra(const QStringList& campos, const QVariantList& valores) override;
    using CursorDados::valor;

private:
    static QString chave(const QVariantList& valores);
    int linhaAtual() const;

    QStringList campos_;
    QList<QVariantList> linhas_;
    int pos_ = 0;
    bool filtrado_ = false;
    QList<int> selecao_;
    QHash<QString, QHash<QString, QList<int>>> indices_;  // fields -> key -> rows
    QStringList ultimosCampos_;
    const QHash<QString, QList<int>>* ultimoIndice_ = nullptr;
};
