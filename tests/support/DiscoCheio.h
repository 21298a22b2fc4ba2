#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small tmpfs mounted for one test; once filled to its last byte (`enche`), every write on it fails
// for lack of space. Mounting needs root; elsewhere `montado()` is false and the test skips.
class DiscoCheio {
public:
    DiscoCheio();
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    bool montado() const { return montado_; }
    QString caminho(const QString& nome) const;
    // Fills what is left (after the test put there the files it needs).
    void enche();
    // Every name on the disk but the filler, hidden ones included.
    QStringList arquivos() const;

private:
    QTemporaryDir dir_;
    bool montado_ = false;
};
