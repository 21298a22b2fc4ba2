#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

// Text measurement in report pixels (96 per inch), whatever the screen: the paginator lays text out
// with it and the renderers draw at the same scale. Widths of repeated texts are remembered.
class Medidor {
public:
    Medidor();
    ~Medidor();

    struct Metricas {
        double ascendente = 0, altura = 0;
    };
    Metricas metricas(const QFont& f);
    double largura(const QFont& f, const QString& texto);
    // Breaks a text into lines that fit `largura`: at line breaks, then between words; a word longer
    // than a line is cut.
    QStringList quebra(const QFont& f, const QString& texto, double largura);

    // A paint device at 96 dpi for layouts that need one (rich text).
    QPaintDevice* dispositivo() { return &imagem_; }

private:
    struct PorFonte {
        std::shared_ptr<QFontMetricsF> fm;
        QHash<QString, double> larguras;
    };
    PorFonte& da(const QFont& f);

    QImage imagem_;
    QHash<QString, PorFonte> fontes_;
};
