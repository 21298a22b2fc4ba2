#pragma once

#include <QRectF>
#include <QWidget>

class RelatorioPreparado;

// One page of a prepared report drawn at a zoom, with an optional highlighted box (found text).
class VisualizadorPagina : public QWidget {
    Q_OBJECT
public:
    explicit VisualizadorPagina(QWidget* pai = nullptr);

    void defineRelatorio(const RelatorioPreparado* r);
    void definePagina(int indice);
    void defineZoom(double zoom);
    void destaca(const QRectF& caixa);  // report pixels; an empty box clears it
    int pagina() const { return pagina_; }
    double zoom() const { return zoom_; }
    QSizeF tamanhoPagina() const;  // report pixels

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void ajustaTamanho();

    const RelatorioPreparado* relatorio_ = nullptr;
    int pagina_ = 0;
    double zoom_ = 1;
    QRectF destaque_;
};
