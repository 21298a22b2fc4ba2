#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// A report definition as plain values, read back from the database to compare two stores.
struct DefinicaoTeste {
    struct Objeto {
        qint64 id;
        int tipo;
        int ordem;
        QString nome;
        QMap<int, QByteArray> propriedades;
    };
    QString titulo, menu, submenu, sql, cabecalho, modulo;
    QList<std::tuple<int, int, QString>> atributos;   // kind, order, value
    QList<Objeto> objetos;                             // in id order

    static DefinicaoTeste le(qint64 idRelatorio);
};

// A small JPEG (the start and end markers around arbitrary bytes, zeros included).
QByteArray JpegTeste(int tamanho);

// A report with objects of several kinds, text and picture properties, parent and holder references
// and query-builder attributes. Returns its id.
qint64 CriaRelatorioTeste(const QString& titulo = QStringLiteral("Relação de sócios – março"));

// The template database holds the reports every installation starts with; tests that count the rows of
// the store start from an empty one.
void SemRelatorios();
