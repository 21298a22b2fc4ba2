#pragma once

#include "Dialogos.h"

#include <QTextStream>

// The dialogs seam for command-line runs without a display: messages go to the error stream and
// questions take the answer the command chose beforehand (No unless told otherwise). Prompts cannot be
// answered here: they count as cancelled, and the command reports which one was left unanswered.
class DialogosConsole : public Dialogos {
public:
    DialogosConsole();

    Botao mostra(const Mensagem& m) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo, const QString& padrao) override;
    QString abreArquivo(const PedidoArquivo& p) override;
    QString salvaArquivo(const PedidoArquivo& p) override;
    QString escolhePasta(const PedidoArquivo& p) override;
    std::optional<QDate> pedeData(const QDate& inicial) override;
    std::optional<std::pair<QDate, QDate>> pedePeriodo(const QDate& inicio, const QDate& fim) override;
    bool localiza(Localizacao& loc) override;

    // The answer given to every Yes/No question (Botao::Nao by default).
    Botao respostaPadrao = Botao::Nao;
    // Texts of the prompts that were asked and could not be answered.
    QStringList naoRespondidas;

private:
    QTextStream err_;
};
