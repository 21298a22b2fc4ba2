#pragma once

#include "DialogosConsole.h"

#include <QHash>

// The dialogs seam of a command-line report run: the prompts of the report's SQL are answered from the
// command's options, and a prompt without an answer is recorded (naoRespondidas) and counts as cancelled,
// so the command can name it and fail. Messages go to the error stream.
class DialogosComando : public DialogosConsole {
public:
    std::optional<QDate> data;                      // --data
    std::optional<std::pair<QDate, QDate>> periodo; // --periodo
    // --resposta "Texto=valor": free answers by their prompt text, lookups by TABELA.CAMPO or by the
    // query of the list (compared without regard to case).
    QHash<QString, QString> respostas;

    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo,
                                     const QString& padrao) override;
    std::optional<QDate> pedeData(const QDate& inicial) override;
    std::optional<std::pair<QDate, QDate>> pedePeriodo(const QDate& inicio, const QDate& fim) override;
    bool localiza(Localizacao& loc) override;

private:
    std::optional<QString> resposta(const QString& pergunta) const;
};
