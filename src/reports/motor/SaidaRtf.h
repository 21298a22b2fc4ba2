#pragma once

#include <QByteArray>
#include <QString>

class RelatorioPreparado;

// "Formato RichText": each page a section of the paper's size; texts, pictures and lines in frames
// and drawing objects at their places on the page.
class SaidaRtf {
public:
    static QByteArray gera(const RelatorioPreparado& r, int primeira = 1, int ultima = 0);
    static void grava(const RelatorioPreparado& r, const QString& arquivo, int primeira = 1, int ultima = 0);
};
