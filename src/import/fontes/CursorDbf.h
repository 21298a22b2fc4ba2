#pragma once

#include "CursorOrigem.h"
#include "FiltroDbf.h"
#include "MemoDbf.h"
#include "TabelaDbf.h"

#include <QFile>
#include <memory>

// A dBase-family table file as an import source. Its memo file is the one beside it with the same
// base name and .dbt or .fpt in any case. Columns: texts and memos as QString; N and F fields
// without decimals as LongLong, with decimals (or too long for 64 bits) as Double columns whose
// values are exact decimal texts, like currency (Y); I as Int; binary doubles as double; D as
// QDate, T as QDateTime, L as Bool; pictures and binary fields as QByteArray.
class CursorDbf : public CursorOrigem {
public:
    // Nothing when the table, its memo file or the filter cannot be read; then `erro` says why.
    // `codificacao` is the user's code page, or empty for the table's own.
    static std::unique_ptr<CursorDbf> abre(const QString& arquivo, const QString& filtro, const QString& codificacao,
                                           QString* erro);

    // The memo file of a table, or empty when there is none.
    static QString arquivoMemo(const QString& tabela, bool foxPro);

    QVector<ColunaOrigem> colunas() const override { return tabela_.colunas(); }
    bool proxima() override;
    QVariant valor(int coluna) const override { return tabela_.valores().value(coluna); }
    QString erro() const override { return erro_; }

private:
    CursorDbf() = default;

    QString nome_;
    QFile arquivo_;
    QFile arquivoMemo_;
    TabelaDbf tabela_;
    MemoDbf memo_;
    FiltroDbf filtro_;
    QString erro_;
};
