#pragma once

#include "DialogosRoteiro.h"

#include <QString>
#include <QTemporaryDir>

// A test's own program folder with its own database: a copy of the template database that the test
// run builds once from db/ (or, when a test runs on its own, built here). Resets the session and the
// data module, installs scripted dialogs and connects. Disconnects and removes everything at the end.
class BancoTeste {
public:
    enum class Modo { Conectado, SoPasta };
    explicit BancoTeste(Modo modo = Modo::Conectado);
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    QString pasta() const;          // PastaSistema, ending with a separator
    QString arquivoBanco() const;   // the database file of this test
    DialogosRoteiro& dialogos() { return dialogos_; }

    // The template database (built on first use when the run did not build it).
    static QString modelo();

private:
    QTemporaryDir dir_;
    DialogosRoteiro dialogos_;
};

// ../shared (data written by others), or empty when this machine does not have it.
QString PastaCompartilhada();
