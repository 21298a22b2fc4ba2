#pragma once

// What the list benchmarks share: medians, and opening a list window measured against its floor — a
// dialog holding nothing but a grid set up as the lists' are, filled from a plain query.
#include "Aparencia.h"
#include "JanelaLista.h"
#include "Sql.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSize>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace AberturaLista {

inline double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

struct JanelaMinima {
    QDialog dialogo;
    QTableView* grade = new QTableView(&dialogo);
    QStandardItemModel modelo;
    QString sql;
    int colunas;

    JanelaMinima(const QString& sqlLista, int nColunas, const QSize& tamanho) : sql(sqlLista), colunas(nColunas) {
        auto* l = new QVBoxLayout(&dialogo);
        l->addWidget(grade);
        Aparencia::configuraGrade(grade);
        grade->setModel(&modelo);
        dialogo.resize(tamanho);
    }

    // The plain query's first `linhas` rows into the model, then the dialog shown. The query is handed
    // back open, as the window keeps its own: both pay their commit after the measure.
    QSqlQuery abre(int linhas) {
        QSqlQuery q = Sql::consulta();
        q.setForwardOnly(true);
        q.exec(sql);
        modelo.clear();
        modelo.setColumnCount(colunas);
        for (int i = 0; i < linhas && q.next(); ++i) {
            QList<QStandardItem*> linha;
            for (int c = 0; c < colunas; ++c)
                linha << new QStandardItem(q.value(c).toString());
            modelo.appendRow(linha);
        }
        grade->setColumnHidden(0, true);
        dialogo.show();
        QApplication::processEvents();
        return q;
    }
};

struct Medidas {
    double janela = 0;
    double piso = 0;
    int linhasLidas = 0;
};

// Medians of opening the window and of the floor, interleaved; each ends painted on the screen. With
// forced writes, whatever runs right after a commit pays part of it, so the two take turns going first.
// The first opening tells how many rows the window reads; it is not counted.
inline Medidas mede(JanelaLista& janela, JanelaMinima& minima, int rodadas) {
    QList<double> abrir, piso;
    int linhasLidas = 0;
    const auto abreJanela = [&] {
        QElapsedTimer t;
        t.start();
        janela.show();
        QApplication::processEvents();
        abrir << ms(t);
        linhasLidas = janela.modelo()->rowCount();
        janela.reject();
        QApplication::processEvents();
    };
    const auto abreMinima = [&] {
        QElapsedTimer t;
        t.start();
        QSqlQuery q = minima.abre(linhasLidas);
        piso << ms(t);
        q = QSqlQuery();
        minima.dialogo.hide();
        QApplication::processEvents();
    };
    abreJanela();
    abrir.clear();
    for (int r = 0; r < rodadas; ++r) {
        if (r % 2 == 0) {
            abreJanela();
            abreMinima();
        } else {
            abreMinima();
            abreJanela();
        }
    }
    return {mediana(abrir), mediana(piso), linhasLidas};
}

} // namespace AberturaLista
