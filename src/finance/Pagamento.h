#pragma once

#include "Dinheiro.h"
#include "ItensPagamento.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The payment screen's engine: the open accounts of one person (receivables) or one supplier (payables),
// which of them are marked, the payment lines, the totals, and the booking of all of it as one cash
// entry (origin 2) through the one cash routine. No widgets: refusals and questions go through Dialogos.
class Pagamento {
public:
    struct Entrada {
        int tipo = 1;               // 1 receivables of a person, 2 payables of a supplier
        qint64 idPessoa = 0;
        qint64 idFornecedor = 0;
        qint64 idCaixa = 0;         // the entry being changed; 0 for a new payment
        qint64 idOrigem = 0;        // idorigem of the account the screen was opened from
        qint64 idConta = 0;         // that account itself, which starts marked
        QDate data;                 // the payment's day
    };

    struct Totais {
        Dinheiro total;       // "Total:"
        Dinheiro multaJuros;  // "Multa + juros:"
        Dinheiro descontos;   // "Descontos [F4]:"
        Dinheiro aPagar;      // "Total a pagar:"
        Dinheiro pago;        // "Total pago:"
        Dinheiro troco;       // "Troco:"
    };

    // What the booking needs from outside: the password confirmation (the confirming user's id, 0 when
    // cancelled), the cash opening of a day (true when opened), the receipt, and a new connection after
    // one was lost (true when connected again).
    struct Servicos {
        std::function<qint64()> confirmaSenha;
        std::function<bool(const QDate&)> abreCaixa;
        std::function<void(qint64 idcaixa)> emiteRecibo;
        std::function<bool()> reconecta;
        // Called inside the booking's transaction after each of its writing steps (6 to 12), so a test can
        // stop a workstation at any of them.
        std::function<void(int passo)> aposPasso;
        // Bookings made from a bank's file: what would be shown goes here instead of a dialog, and nothing
        // is asked (no receipt, no opening of the day, no password for older open fees: the bank has
        // already taken the money).
        std::function<void(const QString&)> semDialogos;
    };

    // The settings' choice of openings and closings on the program's connection.
    explicit Pagamento(const Entrada& e);
    Pagamento(const Entrada& e, const QSqlDatabase& db, bool controla);

    const Entrada& entrada() const { return e_; }
    const QSqlDatabase& banco() const { return db_; }
    void defineData(const QDate& d) { e_.data = d; }
    void defineServicos(const Servicos& s) { servicos_ = s; }

    // "Carregar": the accounts (the entry's first, then the open ones); `manterMarcadas` stay marked.
    void Carregar(const QSet<qint64>& manterMarcadas = {});
    // "Carregar2": the entry's payment lines without its change.
    void Carregar2();
    // "Contas de:".
    QString nome() const { return nome_; }

    const QList<ContaPagamento>& contas() const { return contas_; }
    const QList<LinhaPagamento>& linhas() const { return linhas_; }
    Totais totais() const;

    void marca(int indice, bool marcada);
    void marcaTodas(bool marcadas);
    // "Marcar somente contas em atraso": exactly those due before today.
    void marcaAtrasadas();
    // The account re-read after "Alterar conta".
    void releConta(int indice);

    // The kinds the line editor offers.
    QList<TipoPagamento> tipos() const;
    TipoPagamento tipo(int id) const;

    // "Novo [F1]": a line of cash for what is missing; false (message shown) when nothing is missing.
    bool novaLinha(LinhaPagamento& l) const;
    // The line editor's "Confirma" checks 1 to 6, in order (the first refusal shown; the credit is
    // chosen in the lookup and set in `l`). `indice` is the line being changed, -1 for a new one;
    // `dataDigitada`: something was typed in the date box.
    bool validaLinha(LinhaPagamento& l, int indice, bool dataDigitada);
    void defineLinha(const LinhaPagamento& l, int indice);
    void excluiLinha(int indice);

    // The day's cash is closed (only with openings and closings).
    bool diaFechado(const QDate& d) const;

    // "Aplicar desconto nas contas selecionadas" may open: something is due; false with the message shown.
    bool podeDescontar() const;
    // The prompt's "%:" of a discount over the base, at most 100, as "12,50%".
    QString percentual(const Dinheiro& desconto) const;
    // "Aplicar desconto nas contas selecionadas": the shares of `desconto` over the marked accounts that
    // take discounts, in list order, the last one taking the rounding difference.
    QList<std::pair<qint64, Dinheiro>> partesDesconto(const Dinheiro& desconto) const;
    // The base of the discount ("Valor total:"): valor + multa + juros of those accounts.
    Dinheiro baseDesconto() const;
    // The prompt's "Confirma": its checks and question, then the shares with their audit rows in one
    // transaction (the accounts paid by the entry being changed take theirs at the booking), and the
    // accounts listed again with the same ones marked. False with the message shown.
    bool aplicaDesconto(const Dinheiro& desconto);

    // "Confirma": the booking's tests 1 to 5, then the cash entry, its lines, the accounts, the audit and
    // the balance test in one transaction; the change and the receipt after the commit. True when booked.
    bool confirma();
    // The entry of the last booking.
    qint64 idCaixaGravado() const { return gravado_; }

private:
    bool testaConfirma();
    bool testaLinhasSemTroco(const LinhaPagamento* nova, int indice) const;
    bool testaCreditos(const LinhaPagamento* nova, int indice) const;
    bool testaMensalidadesAnteriores();
    void grava(class MovimentoCaixa& m, const Totais& t);
    void audita(const QString& texto);
    void informa(const QString& texto) const;
    Dinheiro saldoCaixa(int idtipopagamento) const;
    Dinheiro gastoNestaEntrada(qint64 idcredito) const;

    Entrada e_;
    QSqlDatabase db_;
    bool controla_ = true;
    Servicos servicos_;
    QString nome_;
    QList<ContaPagamento> contas_;
    QList<LinhaPagamento> linhas_;
    qint64 gravado_ = 0;
    QHash<qint64, Dinheiro> descontosPendentes_;
};
