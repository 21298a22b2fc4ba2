#pragma once

#include "Dialogos.h"

#include <memory>

#include <QPointer>

class QWidget;
class TFrmEvolucao;

// The dialogs seam for the running program: Qt's message boxes, input box and file choosers, with Qt's
// own texts in Portuguese ("Sim", "Não", "Cancelar").
// The date, period and lookup prompts are the shared windows of this library; the progress window is
// installed as the program's `Progresso` while this object lives.
class DialogosQt : public Dialogos {
public:
    DialogosQt();
    ~DialogosQt() override;
    DialogosQt(const DialogosQt&) = delete;
    DialogosQt& operator=(const DialogosQt&) = delete;

    Botao mostra(const Mensagem& m) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo, const QString& padrao) override;
    QString abreArquivo(const PedidoArquivo& p) override;
    QStringList abreArquivos(const PedidoArquivo& p) override;
    QString salvaArquivo(const PedidoArquivo& p) override;
    QString escolhePasta(const PedidoArquivo& p) override;
    std::optional<QDate> pedeData(const QDate& inicial) override;
    std::optional<std::pair<QDate, QDate>> pedePeriodo(const QDate& inicio, const QDate& fim) override;
    bool localiza(Localizacao& loc) override;

    // Loads Qt's Portuguese translations into the application (the standard buttons' texts).
    static void instalaTraducao();
    // Turns the system's filter form "Descrição|*.a; *.b|Outra|*.c" into Qt's "Descrição (*.a *.b);;Outra (*.c)".
    static QString filtroQt(const QString& filtro);

private:
    static QWidget* pai();
    class ProgressoJanela;
    std::unique_ptr<ProgressoJanela> progresso_;
};
