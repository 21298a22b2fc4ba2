#pragma once

#include "Dialogos.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// Dialogs for work that runs in other threads or in a child process, where no script can answer in
// order: every message is kept (safely from any thread), questions get `resposta` (No unless told),
// prompts are cancelled.
class DialogosColeta : public Dialogos {
public:
    explicit DialogosColeta(Botao resposta = Botao::Nao) : resposta_(resposta) {}
    QStringList textos() const {
        QMutexLocker l(&m_);
        return textos_;
    }
    void limpa() {
        QMutexLocker l(&m_);
        textos_.clear();
    }
    Botao mostra(const Mensagem& m) override {
        QMutexLocker l(&m_);
        textos_ << m.texto;
        return m.botoes.contains(resposta_) ? resposta_ : Botao::Ok;
    }
    std::optional<QString> pedeTexto(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString abreArquivo(const PedidoArquivo&) override { return {}; }
    QString salvaArquivo(const PedidoArquivo&) override { return {}; }
    QString escolhePasta(const PedidoArquivo&) override { return {}; }
    std::optional<QDate> pedeData(const QDate&) override { return std::nullopt; }
    std::optional<std::pair<QDate, QDate>> pedePeriodo(const QDate&, const QDate&) override { return std::nullopt; }
    bool localiza(Localizacao& loc) override {
        loc.IdSelecionado = -1;
        return false;
    }

private:
    Botao resposta_;
    mutable QMutex m_;
    QStringList textos_;
};
