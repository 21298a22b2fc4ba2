/*
 * Forwards each Andamento call to the Progresso installed when it was built, from inicia at
 * construction to termina at destruction. With none installed, calls do nothing, except that
 * maximo still clears the session's Cancelado, as SetMax would.
 */
#include "Progresso.h"

#include "Sessao.h"

Andamento::Andamento(const QString& titulo, const QString& mensagem, bool permiteCancelar)
    : p_(Progresso::instalado()) {
    if (p_)
        p_->inicia(titulo, mensagem, permiteCancelar);
}

Andamento::~Andamento() {
    if (p_)
        p_->termina();
}

void Andamento::maximo(qint64 m) {
    if (p_)
        p_->SetMax(m);
    else
        sessao().Cancelado = false;
}

void Andamento::posicao(qint64 p) {
    if (p_)
        p_->SetPos(p);
}

void Andamento::mensagem(const QString& m) {
    if (p_)
        p_->defineMensagem(m);
}

bool Andamento::cancelado() const {
    return sessao().Cancelado;
}
