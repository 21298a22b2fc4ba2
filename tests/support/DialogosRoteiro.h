#pragma once

#include "Dialogos.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The dialogs seam for tests: every dialog is recorded, and answered from a queue of expected ones.
// A dialog that the test did not queue, or that does not match what was queued, fails the test.
class DialogosRoteiro : public Dialogos {
public:
    struct Registro {
        QString tipo;      // "mensagem", "texto", "abreArquivo", "salvaArquivo", "pasta", "data", "periodo", "localiza"
        QString titulo;
        QString texto;
        Icone icone = Icone::Nenhum;
        QList<Botao> botoes;
        Botao padrao = Botao::Nenhum;
    };

    // Expect a message box whose text contains `contem` (anything when empty); press `botao`.
    DialogosRoteiro& espera(Botao botao, const QString& contem = {});
    // Expect a free-text box; answer `resposta` (nullopt = cancel).
    DialogosRoteiro& esperaTexto(std::optional<QString> resposta, const QString& contemRotulo = {});
    // Expect a file or folder chooser; answer the path (empty = cancel).
    DialogosRoteiro& esperaArquivo(const QString& tipo, const QString& caminho);
    DialogosRoteiro& esperaData(std::optional<QDate> resposta);
    DialogosRoteiro& esperaPeriodo(std::optional<std::pair<QDate, QDate>> resposta);
    // Expect the lookup; the function fills the outputs and returns whether it was confirmed.
    DialogosRoteiro& esperaLocaliza(std::function<bool(Localizacao&)> resposta);

    // Every dialog shown so far, in order.
    QList<Registro> registros;
    // Queued answers not used yet.
    int pendentes() const { return fila_.size(); }
    void limpa() { fila_.clear(); registros.clear(); }
    // Texts of the message boxes shown, in order.
    QStringList textos() const;

    Botao mostra(const Mensagem& m) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo, const QString& padrao) override;
    QString abreArquivo(const PedidoArquivo& p) override;
    QString salvaArquivo(const PedidoArquivo& p) override;
    QString escolhePasta(const PedidoArquivo& p) override;
    std::optional<QDate> pedeData(const QDate& inicial) override;
    std::optional<std::pair<QDate, QDate>> pedePeriodo(const QDate& inicio, const QDate& fim) override;
    bool localiza(Localizacao& loc) override;

private:
    struct Resposta {
        QString tipo;
        QString contem;
        Botao botao = Botao::Nenhum;
        std::optional<QString> texto;
        QString caminho;
        std::optional<QDate> data;
        std::optional<std::pair<QDate, QDate>> periodo;
        std::function<bool(Localizacao&)> localiza;
    };
    // Takes the next answer, failing the test when it is missing or of another kind.
    std::optional<Resposta> proxima(const QString& tipo, const QString& texto);
    QList<Resposta> fila_;
};
