#pragma once

#include "PaginaRelatorio.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// A prepared report: the pages of the display list, with the fonts and pictures they use. Pages are
// kept as compact bytes as they arrive and opened one at a time, so a report of thousands of pages stays
// small; a picture used on every page is kept once. This is also the saved report file.
class RelatorioPreparado {
public:
    RelatorioPreparado();
    ~RelatorioPreparado();

    QString titulo;

    int registraFonte(const FonteRelatorio& f);
    const FonteRelatorio& fonte(int i) const { return fontes_[i]; }
    int numeroFontes() const { return fontes_.size(); }
    // The font to draw with; its size is in points.
    QFont qfont(int i) const;

    int registraImagem(const QByteArray& bytes);
    QByteArray bytesImagem(int i) const { return imagens_.value(i); }
    QImage imagem(int i) const;  // decoded on first use
    int numeroImagens() const { return imagens_.size(); }

    void adicionaPagina(const PaginaRelatorio& p);
    int numeroPaginas() const { return paginas_.size(); }
    PaginaRelatorio pagina(int i) const;
    // Pages of the report `segmento` of a chain.
    int totalPaginas(int segmento) const;

    // The text an item shows, with the page count filled in.
    QString textoItem(const ItemPagina& item, const PaginaRelatorio& p) const;

    // The saved report file. carrega raises Erro when the file is not one or is damaged.
    void salva(const QString& arquivo) const;
    static std::unique_ptr<RelatorioPreparado> carrega(const QString& arquivo);
    QByteArray serializa() const;
    static std::unique_ptr<RelatorioPreparado> desserializa(const QByteArray& dados);

    // The display list as text, one line per item: what the paginator tests compare.
    QString paraTexto() const;
    // Bytes held for the pages (compressed), pictures and fonts.
    qint64 tamanhoMemoria() const;

private:
    QList<FonteRelatorio> fontes_;
    QHash<QString, int> indiceFontes_;
    QList<QByteArray> imagens_;
    QHash<QByteArray, int> indiceImagens_;  // content hash -> id
    mutable QHash<int, QImage> imagensAbertas_;
    QList<QByteArray> paginas_;
    QList<int> segmentos_;
    QHash<int, int> totais_;
    mutable int paginaAberta_ = -1;
    mutable PaginaRelatorio cache_;
};
