// libFuzzer target of the dBase-family reader, table and memo file together. Input: a 4-byte
// little-endian length of the table, one byte of options (memo format, code page, a filter over the
// rows, or the memo bytes read as a filter's text instead), the table, then the memo file. Any input
// must read to its end or to an error message, without a fault, a read past the data or a value of
// another type than its column's; any filter text must compile or be refused with a reason.
#include "FiltroDbf.h"
#include "MemoDbf.h"
#include "TabelaDbf.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho < 5)
        return 0;
    quint32 tamanhoTabela;
    std::memcpy(&tamanhoTabela, dados, 4);
    const quint8 opcoes = dados[4];
    const QByteArray resto(reinterpret_cast<const char*>(dados + 5), qsizetype(tamanho - 5));
    tamanhoTabela = quint32(qMin<qsizetype>(tamanhoTabela, resto.size()));
    QByteArray bytesTabela = resto.left(tamanhoTabela);
    QByteArray bytesMemo = resto.mid(tamanhoTabela);
    QBuffer tabela(&bytesTabela);
    QBuffer memo(&bytesMemo);
    tabela.open(QIODevice::ReadOnly);
    memo.open(QIODevice::ReadOnly);

    TabelaDbf t;
    if (!t.abre(&tabela, (opcoes & 0x10) ? QStringLiteral("windows-1252") : QString())) {
        if (t.erro().isEmpty())
            std::abort();
        return 0;
    }
    MemoDbf m;
    static const MemoDbf::Formato formatos[] = {MemoDbf::Formato::Dbase3, MemoDbf::Formato::Dbase4,
                                                MemoDbf::Formato::FoxPro};
    if (t.usaMemo() && m.abre(&memo, formatos[(opcoes & 0x03) % 3]))
        t.defineMemo(&m);
    FiltroDbf filtro;
    bool filtra = false;
    if (opcoes & 0x40) {
        filtra = filtro.compila(QString::fromUtf8(bytesMemo), t.colunas());
        if (!filtra && filtro.erro().isEmpty())
            std::abort();
    } else if ((opcoes & 0x20) && !t.colunas().isEmpty()) {
        filtra = filtro.compila(QStringLiteral("%1 IS NOT NULL OR NOT %1 = %1").arg(t.colunas().first().nome), t.colunas());
    }
    const auto colunas = t.colunas();
    while (t.proximo()) {
        const auto& valores = t.valores();
        if (valores.size() != colunas.size())
            std::abort();
        for (int i = 0; i < colunas.size(); ++i) {
            const QVariant& v = valores[i];
            // An exact decimal comes as text in a number column; everything else has its column's type.
            const bool exato = colunas[i].tipo == QMetaType::Double && v.typeId() == QMetaType::QString;
            if (v.typeId() != int(colunas[i].tipo) && !exato)
                std::abort();
        }
        if (filtra)
            filtro.aceita(valores);
    }
    return 0;
}
