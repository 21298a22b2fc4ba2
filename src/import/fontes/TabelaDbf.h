#pragma once

#include "CursorOrigem.h"

#include <QByteArray>
#include <QStringDecoder>

class MemoDbf;
class QIODevice;

// A field of a dBase-family table as its header describes it.
struct CampoDbf {
    QString nome;
    char tipo = 'C';
    int tamanho = 0;
    int decimais = 0;
    int deslocamento = 0; // within the record, after the deletion mark
    quint8 opcoes = 0;    // Visual FoxPro: 0x02 may be null
    int bitNulo = -1;     // Visual FoxPro: its bits in _NullFlags
    int bitTamanho = -1;
};

// The rows of one dBase III/IV/7, FoxBase, FoxPro or Visual FoxPro table, read from a device
// record by record. Deleted records are skipped; texts are decoded with the table's code page;
// every offset and length is checked, so damaged input ends in an error naming the record,
// never in a read past the data.
class TabelaDbf {
public:
    // Reads the header. `codificacao` is the code page the user chose, or empty to follow the
    // table's own mark (and IBM850 when unmarked).
    bool abre(QIODevice* tabela, const QString& codificacao);

    bool usaMemo() const;    // some field keeps its data in the memo file
    bool ehFoxPro() const;   // memos in .fpt rather than .dbt
    quint8 versao() const { return versao_; }
    void defineMemo(MemoDbf* memo) { memo_ = memo; }

    QVector<ColunaOrigem> colunas() const { return colunas_; }
    const QVector<CampoDbf>& campos() const { return campos_; }
    qint64 registros() const { return registros_; }

    // Moves to the next record that is not deleted.
    bool proximo();
    const QVector<QVariant>& valores() const { return valores_; }
    qint64 registro() const { return atual_ + 1; }

    QString erro() const { return erro_; }

private:
    bool leCabecalhoDbase2(const QByteArray& inicio);
    bool leCampos(const QByteArray& cabecalho, int inicio, int tamanhoDescritor);
    bool confereCampos();
    QVector<ColunaOrigem> montaColunas() const;
    bool leRegistro(const QByteArray& dados);
    bool decodifica(const CampoDbf& campo, const char* p, const QByteArray& nulos, QVariant* valor);
    bool leMemo(const CampoDbf& campo, const char* p, QVariant* valor);
    QString texto(const char* p, int tamanho);
    bool falha(const QString& texto);
    bool valorInvalido(const CampoDbf& campo, const QByteArray& bruto);

    QIODevice* tabela_ = nullptr;
    MemoDbf* memo_ = nullptr;
    QStringDecoder decodificador_;
    quint8 versao_ = 0;
    bool visualFox_ = false;
    bool dbase7_ = false;
    qint64 registros_ = 0;
    qint64 inicioDados_ = 0;
    int tamanhoRegistro_ = 0;
    QVector<CampoDbf> campos_;
    QVector<ColunaOrigem> colunas_;
    int deslocamentoNulos_ = -1;
    int tamanhoNulos_ = 0;
    qint64 atual_ = -1;
    QVector<QVariant> valores_;
    QString erro_;
};
