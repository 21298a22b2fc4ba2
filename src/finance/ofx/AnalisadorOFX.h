#pragma once

#include "ExtratoOFX.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <vector>

// One pass over an OFX file's bytes: the tags build a stack of open elements, leaves close at the next
// tag when their end tag is missing (SGML) and an end tag closes whatever is still open inside it. The
// statements are collected on the way; the first fault stops the pass with its reason and line.
class AnalisadorOFX {
public:
    explicit AnalisadorOFX(QByteArrayView dados);

    bool analisa();
    QList<ExtratoOFX>& extratos() { return extratos_; }
    const QString& erro() const { return erro_; }
    int linha() const { return linha_; }

    enum class Tag {
        Outra, Ofx, Stmtrs, Ccstmtrs, Bankacctfrom, Ccacctfrom, Bankid, Acctid, Accttype, Ledgerbal, Balamt,
        Stmttrn, Trntype, Dtposted, Trnamt, Fitid, Checknum, Memo, Name, Payee
    };

private:
    struct No {
        Tag tag = Tag::Outra;
        qsizetype nome = 0;      // where the name starts in the bytes
        int tamanhoNome = 0;
        qsizetype posicao = 0;   // the '<' of the start tag
        qsizetype valorInicio = -1;
        qsizetype valorFim = -1;
        bool filhos = false;
    };
    struct Transacao {
        qsizetype posicao = 0;
        bool temData = false, temValor = false;
        QString memo, nome, favorecido;
        TOFXItem item;
    };

    bool falha(qsizetype pos, const QString& motivo);
    bool abre(Tag tag, qsizetype nome, int tamanho, qsizetype pos);
    bool fecha(qsizetype pos);           // the top of the stack
    bool folha(const No& no, Tag pai);
    bool fimTransacao();
    bool fimExtrato();
    QString texto(const No& no) const;
    static Tag tagDe(const char* nome, int tamanho);
    static bool folhaLida(Tag t);

    QByteArrayView d_;
    bool utf8_ = false;
    std::vector<No> pilha_;
    QList<ExtratoOFX> extratos_;
    bool emExtrato_ = false;
    ExtratoOFX extrato_;
    qsizetype posExtrato_ = 0;
    bool emTransacao_ = false;
    Transacao transacao_;
    bool achouExtrato_ = false;
    QString erro_;
    int linha_ = 0;
};
