#pragma once

#include <QString>

// What a long operation tells the user while it works: the progress window implements it; engines reach
// it through `Andamento`, never through a window header. Without an installed implementation (command
// line, tests) progress goes nowhere and nothing is shown.
class Progresso {
public:
    virtual ~Progresso() = default;

    // Shows the window. `mensagem` may hold <N1> (position) and <N2> (maximum).
    virtual void inicia(const QString& titulo, const QString& mensagem, bool permiteCancelar) = 0;
    virtual void defineMensagem(const QString& mensagem) = 0;
    // A new maximum also clears `Cancelado` and restarts the clock.
    virtual void SetMax(qint64 maximo) = 0;
    // Moves the bar and lets pending window events run, so the window paints and "Cancela" works.
    virtual void SetPos(qint64 posicao) = 0;
    virtual void termina() = 0;

    static Progresso* instalado() { return instalado_; }
    static void instala(Progresso* p) { instalado_ = p; }

private:
    static inline Progresso* instalado_ = nullptr;
};

// One long operation's progress, shown while it lives:
//     Andamento a(QStringLiteral("Gerando mensalidades..."), QStringLiteral("<N1> de <N2> "), true);
//     a.maximo(total);
//     for (...) { a.posicao(++i); if (a.cancelado()) break; }
class Andamento {
public:
    Andamento(const QString& titulo, const QString& mensagem = {}, bool permiteCancelar = false);
    ~Andamento();
    Andamento(const Andamento&) = delete;
    Andamento& operator=(const Andamento&) = delete;

    void maximo(qint64 m);
    void posicao(qint64 p);
    void mensagem(const QString& m);
    // The user pressed "Cancela" (the session's `Cancelado`).
    bool cancelado() const;

private:
    Progresso* p_;
};
