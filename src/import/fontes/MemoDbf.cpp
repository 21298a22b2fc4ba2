/*
 * Reads memo data from the file beside a dBase-family table. abre must come first: it takes the
 * block size from the 32-byte header according to the format, and le then turns a block number
 * into an offset and reads the memo there. dBase III memos run to an end marker byte, while FoxPro
 * blocks and marked dBase IV blocks carry an 8-byte header holding the memo's length. An unmarked
 * dBase IV block is read the dBase III way, and every failure stores its message through falha.
 */
#include "MemoDbf.h"

#include <QIODevice>
#include <QtEndian>

namespace {

// A dBase III memo runs to its end marker; a longer one than this is not a memo but damage.
constexpr qint64 MaximoMemo = 64 * 1024 * 1024;

} // namespace

// Stores the message and returns false, so callers can end with return falha(...).
bool MemoDbf::falha(const QString& texto) {
    erro_ = texto;
    return false;
}

bool MemoDbf::abre(QIODevice* arquivo, Formato formato) {
    arquivo_ = arquivo;
    formato_ = formato;
    erro_.clear();
    tamanhoArquivo_ = arquivo->size();
    if (!arquivo->seek(0))
        return falha(QStringLiteral("o arquivo de memorandos não pôde ser lido"));
    const QByteArray cabecalho = arquivo->read(32);
    if (cabecalho.size() < 32)
        return falha(QStringLiteral("o arquivo de memorandos é curto demais"));
    const auto* b = reinterpret_cast<const uchar*>(cabecalho.constData());
    switch (formato) {
    case Formato::Dbase3:
        tamanhoBloco_ = 512;
        break;
    case Formato::Dbase4:
        // dBase IV keeps the block size little-endian at byte 20, with 0 taken as 512. FoxPro
        // keeps it big-endian at byte 6, and a 0 there is refused because every offset is a
        // multiple of it.
        tamanhoBloco_ = qFromLittleEndian<quint16>(b + 20);
        if (tamanhoBloco_ == 0)
            tamanhoBloco_ = 512;
        break;
    case Formato::FoxPro:
        tamanhoBloco_ = qFromBigEndian<quint16>(b + 6);
        if (tamanhoBloco_ == 0)
            return falha(QStringLiteral("o arquivo de memorandos não informa o tamanho dos blocos"));
        break;
    }
    return true;
}

bool MemoDbf::le(quint32 bloco, QByteArray* dados) {
    dados->clear();
    if (bloco == 0)
        return true;
    // Blocks count from the file's start, so block 3 with 512-byte blocks begins at byte 1536.
    const qint64 inicio = qint64(bloco) * tamanhoBloco_;
    if (inicio >= tamanhoArquivo_)
        return falha(QStringLiteral("o bloco %1 fica além do fim do arquivo de memorandos").arg(bloco));
    if (!arquivo_->seek(inicio))
        return falha(QStringLiteral("o bloco %1 do arquivo de memorandos não pôde ser lido").arg(bloco));
    if (formato_ == Formato::Dbase3)
        return leAteMarcador(inicio, dados);

    const QByteArray cabecalho = arquivo_->read(8);
    if (cabecalho.size() < 8)
        return falha(QStringLiteral("o bloco %1 do arquivo de memorandos está incompleto").arg(bloco));
    const auto* b = reinterpret_cast<const uchar*>(cabecalho.constData());
    qint64 tamanho = 0;
    if (formato_ == Formato::FoxPro) {
        tamanho = qFromBigEndian<quint32>(b + 4);
    } else {
        // dBase IV marks its blocks; an unmarked one is written the dBase III way.
        if (!(b[0] == 0xFF && b[1] == 0xFF && b[2] == 0x08 && b[3] == 0x00)) {
            arquivo_->seek(inicio);
            return leAteMarcador(inicio, dados);
        }
        // The dBase IV length counts the 8-byte block header itself, so that header is taken off;
        // FoxPro's length counts only the data.
        tamanho = qint64(qFromLittleEndian<quint32>(b + 4)) - 8;
        if (tamanho < 0)
            return falha(QStringLiteral("o bloco %1 do arquivo de memorandos tem um tamanho inválido").arg(bloco));
    }
    // The length must fit in what remains after the header, so a damaged length fails before read
    // is asked for that many bytes.
    if (tamanho > tamanhoArquivo_ - inicio - 8)
        return falha(QStringLiteral("o memorando do bloco %1 passa do fim do arquivo de memorandos").arg(bloco));
    *dados = arquivo_->read(tamanho);
    if (dados->size() != tamanho)
        return falha(QStringLiteral("o memorando do bloco %1 não pôde ser lido inteiro").arg(bloco));
    return true;
}

bool MemoDbf::leAteMarcador(qint64 inicio, QByteArray* dados) {
    // Reads 512 bytes at a time until it finds the marker, reaches the file's end or gathers
    // MaximoMemo bytes. The bytes before the marker are kept, and the marker is not.
    for (qint64 lido = 0; lido < MaximoMemo && inicio + lido < tamanhoArquivo_;) {
        const QByteArray parte = arquivo_->read(512);
        if (parte.isEmpty())
            break;
        const int fim = parte.indexOf('\x1A');
        if (fim >= 0) {
            dados->append(parte.left(fim));
            return true;
        }
        dados->append(parte);
        lido += parte.size();
    }
    // Stopping at the size cap without finding the marker is an error, while stopping at the
    // file's end is not.
    if (dados->size() >= MaximoMemo)
        return falha(QStringLiteral("o memorando que começa em %1 não termina").arg(inicio));
    // The last memo of a file may end with the file itself.
    return true;
}
