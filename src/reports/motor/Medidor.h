#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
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
    // `chave` (0 or more) names the font for the caches, sparing the font's own key on each call.
    Metricas metricas(const QFont& f, int chave = -1);
    double largura(const QFont& f, const QString& texto, int chave = -1);
    // Breaks a text into lines that fit `largura`: at line breaks, then between words; a word longer
    // than a line is cut.
    QStringList quebra(const QFont& f, const QString& texto, double largura);

    // A paint device at 96 dpi for layouts that need one (rich text).
    QPaintDevice* dispositivo() { return &imagem_; }

private:
    struct PorFonte {
        std::shared_ptr<QFontMetricsF> fm;
        // Advances of the Latin characters, measured once: a line of them is the sum (the report's
        // fonts draw without kerning), which spares shaping every text of every row.
        std::array<float, 0x250> avancos;
        PorFonte() { avancos.fill(-1); }
    };
    PorFonte& da(const QFont& f, int chave);

    QImage imagem_;
    QHash<QString, std::shared_ptr<PorFonte>> fontes_;
    QList<PorFonte*> porChave_;
};
