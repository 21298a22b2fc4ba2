#pragma once

#include "SaidaPlanilha.h"

#include <QByteArray>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An XLSX file through libxlsxwriter: a frozen header row with an autofilter over it, one row per
// record with typed cells. The workbook is written under a temporary name beside the target and
// renamed over it at the end.
class SaidaPlanilhaXlsx : public SaidaPlanilha {
public:
    explicit SaidaPlanilhaXlsx(const QString& caminho);
    ~SaidaPlanilhaXlsx() override;

    void cabecalho(const QList<ColunaPlanilha>& colunas) override;
    void linha(const QVariantList& valores) override;
    void conclui() override;
    // Starts another sheet (before its header); the first sheet is made by the first header when no
    // sheet was started. Names longer than Excel takes are cut.
    void novaFolha(const QString& nome);

    // Excel's limits: rows of a sheet (the header included) and characters of a cell.
    static constexpr qint64 kLinhasMaximas = 1048576;
    static constexpr int kTextoMaximo = 32767;

private:
    [[noreturn]] void falha(const QString& motivo) const;
    void confere(int erro) const;
    lxw_format* formato(const ColunaPlanilha& c);
    void fechaFolha();

    QString caminho_;
    QString temporario_;
    QByteArray temporarioLocal_;
    lxw_workbook* livro_ = nullptr;
    lxw_worksheet* folha_ = nullptr;
    QList<ColunaPlanilha> colunas_;
    QList<lxw_format*> formatos_;
    qint64 linha_ = 0;
    bool concluido_ = false;
};
