#pragma once

#include "Caixa.h"
#include "JanelaLista.h"
#include "LancamentoCaixa.h"

#include <QDate>

class CaixaData;
class QLabel;

// The cash screen: the movements of the day chosen in "Movimento do dia:", its total, and the day's
// opening and closing.
class TFrmCaixa : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmCaixa(QWidget* pai = nullptr);
    static TFrmCaixa& instancia();

    QDate dia() const { return dia_; }
    void defineDia(const QDate& dia);
    QLabel* rotuloTotal() const { return total_; }

    void Carregar() override;
    void Novo() override;
    void Alterar() override;
    void Excluir() override;

private:
    static DescricaoLista descreve(TFrmCaixa* janela);
    void abertura();
    void fechamento();
    // Opens the editor on the movement and shows the list again on it when it was saved.
    void edita(const LancamentoCaixa& l, const QString& somenteLeitura);

    Caixa caixa_;
    QDate dia_;
    CaixaData* campoDia_;
    QLabel* total_;
};
