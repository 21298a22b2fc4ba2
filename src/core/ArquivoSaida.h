#pragma once

#include <QString>

#include <memory>

class QByteArray;
class QFileDevice;
class QIODevice;

// An output file written whole or not at all. A new or regular file is written beside itself under a
// temporary name that replaces the target only once every byte reached the disk; a character device or
// a pipe (/dev/null, a terminal) is written in place, never renamed over; a folder or any other kind of
// file is refused. Failures raise Erro ("Não foi possível gravar o arquivo ..."); whatever was written
// of an unfinished file is removed, and the previous file, if any, stays as it was.
class ArquivoSaida {
public:
    explicit ArquivoSaida(const QString& caminho);
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    // For writers that take a device (QPdfWriter); their write errors surface in conclui().
    QIODevice& dispositivo();
    void escreve(const QByteArray& dados);
    // Writes out whatever is buffered, then puts the file in place.
    void conclui();

private:
    [[noreturn]] void falha(const QString& motivo) const;

    QString caminho_;
    std::unique_ptr<QFileDevice> arquivo_;
    bool emLugar_ = false;
};
