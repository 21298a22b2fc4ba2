#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The memo file beside a dBase-family table (.dbt of dBase III, IV and 7, .fpt of FoxPro), read
// block by block. Every length and offset is checked against the file's size, so a damaged memo
// gives an error instead of a read past its end.
class MemoDbf {
public:
    enum class Formato { Dbase3, Dbase4, FoxPro };

    // Reads the header. False with erro() when it cannot be read.
    bool abre(QIODevice* arquivo, Formato formato);

    // The data of the memo starting at `bloco` (0 = no memo: empty). False with erro() when the
    // block lies outside the file or its length does not fit in it.
    bool le(quint32 bloco, QByteArray* dados);

    QString erro() const { return erro_; }

private:
    bool leAteMarcador(qint64 inicio, QByteArray* dados);
    bool falha(const QString& texto);

    QIODevice* arquivo_ = nullptr;
    Formato formato_ = Formato::Dbase3;
    qint64 tamanhoArquivo_ = 0;
    qint64 tamanhoBloco_ = 512;
    QString erro_;
};
