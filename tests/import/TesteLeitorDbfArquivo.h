#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

// Small dBase III/IV tables written by the tests, byte by byte, for what the real samples do not show.
struct CampoTeste {
    QByteArray nome;
    char tipo;
    int tamanho;
    int decimais = 0;
};

struct LinhaTeste {
    QList<QByteArray> valores; // as they stand in the record, padded by the writer
    bool excluida = false;
};

inline QByteArray tabelaDbf(const QList<CampoTeste>& campos, const QList<LinhaTeste>& linhas, quint8 versao = 0x03,
                            quint8 idioma = 0) {
    int tamanhoRegistro = 1;
    for (const CampoTeste& c : campos)
        tamanhoRegistro += c.tamanho;
    const int tamanhoCabecalho = 32 + 32 * int(campos.size()) + 1;
    QByteArray r(32, '\0');
    r[0] = char(versao);
    r[1] = 124;
    r[2] = 1;
    r[3] = 1;
    qToLittleEndian<quint32>(quint32(linhas.size()), r.data() + 4);
    qToLittleEndian<quint16>(quint16(tamanhoCabecalho), r.data() + 8);
    qToLittleEndian<quint16>(quint16(tamanhoRegistro), r.data() + 10);
    r[29] = char(idioma);
    for (const CampoTeste& c : campos) {
        QByteArray d(32, '\0');
        d.replace(0, qMin<int>(10, int(c.nome.size())), c.nome.left(10));
        d[11] = c.tipo;
        d[16] = char(c.tamanho);
        d[17] = char(c.decimais);
        r += d;
    }
    r += '\x0D';
    for (const LinhaTeste& l : linhas) {
        r += l.excluida ? '*' : ' ';
        for (int i = 0; i < campos.size(); ++i) {
            QByteArray v = l.valores.value(i).left(campos[i].tamanho);
            // Numbers stand to the right, everything else to the left.
            v = campos[i].tipo == 'N' ? v.rightJustified(campos[i].tamanho, ' ') : v.leftJustified(campos[i].tamanho, ' ');
            r += v;
        }
    }
    r += '\x1A';
    return r;
}

// A dBase III memo file: a header block, then each text in its own 512-byte blocks ending with 0x1A.
// `blocos` receives where each text starts.
inline QByteArray memoDbase3(const QList<QByteArray>& textos, QList<int>* blocos) {
    QByteArray r(512, '\0');
    for (const QByteArray& t : textos) {
        blocos->append(int(r.size() / 512));
        QByteArray bloco = t + "\x1A\x1A";
        bloco = bloco.leftJustified(int((bloco.size() + 511) / 512 * 512), '\0');
        r += bloco;
    }
    qToLittleEndian<quint32>(quint32(r.size() / 512), r.data());
    return r;
}

inline QString gravaArquivo(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        return {};
    return caminho;
}
