#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

// A movement being edited: held in memory while the user types and written, with its values, in one
// short transaction at "Confirma" (a transaction kept open meanwhile would block other workstations).
class LancamentoCaixa {
public:
    struct Valor {
        qint64 id = 0;
        int idtipopagamento = 1;
        Dinheiro valor;
        QString numero;
        QDate data;
    };

    // A new movement typed on the cash screen (origin 1) by the logged-in user.
    static LancamentoCaixa novo(const QDate& dia);
    // A stored movement with its values; id 0 when it is gone.
    static LancamentoCaixa carrega(qint64 id);

    qint64 id = 0;
    QDate data;
    int idtipo = 0;
    int idtipoorigem = 1;
    qint64 idpessoa = 0;
    qint64 idfornecedor = 0;
    qint64 idplanocontas = 0;
    QString descricao;
    qint64 idusuario = 0;
    // With openings and closings (the settings' choice, read when the movement is made or loaded).
    bool controla = true;

    const QList<Valor>& valores() const { return valores_; }
    // Total of the values, the change given back taken out.
    Dinheiro total() const;

    // The movement's checks in order; the first refusal is shown.
    bool validaMovimento() const;
    // The value's checks in order (kind, amount, date, and for debits what the cash holds); `indice` is
    // the value being changed, -1 for a new one; `dataDigitada`: something was typed in the date box,
    // so an invalid `v.data` is an impossible date.
    bool validaValor(const Valor& v, int indice, bool dataDigitada = false) const;
    void defineValor(const Valor& v, int indice);
    void excluiValor(int indice);

    // Writes the movement and its values through the one cash routine; false with the message shown.
    bool grava();

private:
    QList<Valor> valores_;
    QList<qint64> excluidos_;
};
