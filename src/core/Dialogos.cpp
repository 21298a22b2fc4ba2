/*
 * Implements the system's fixed boxes on top of mostra, so an implementation of Dialogos only has
 * to provide mostra, the prompts and the choosers.
 */
#include "Dialogos.h"

void Dialogos::informacao(const QString& texto, const QString& titulo) {
    mostra({titulo, texto, Icone::Informacao, {Botao::Ok}, Botao::Ok});
}

void Dialogos::atencao(const QString& texto, const QString& titulo) {
    mostra({titulo, texto, Icone::Atencao, {Botao::Ok}, Botao::Ok});
}

void Dialogos::erro(const QString& texto, const QString& titulo) {
    mostra({titulo, texto, Icone::Erro, {Botao::Ok}, Botao::Ok});
}

void Dialogos::simples(const QString& texto) {
    mostra({QStringLiteral("COLMEIA"), texto, Icone::Nenhum, {Botao::Ok}, Botao::Ok});
}

bool Dialogos::pergunta(const QString& texto, const QString& titulo, bool simPadrao) {
    // Only Sim counts as yes; a box closed another way (Botao::Nenhum) reads as no.
    return mostra({titulo, texto, Icone::Pergunta, {Botao::Sim, Botao::Nao}, simPadrao ? Botao::Sim : Botao::Nao})
           == Botao::Sim;
}

Botao Dialogos::perguntaTodos(const QString& texto, const QString& titulo) {
    // Always preselects No, leaving the caller no choice of default.
    return mostra({titulo, texto, Icone::Pergunta, {Botao::Sim, Botao::Nao, Botao::SimParaTodos}, Botao::Nao});
}

QStringList Dialogos::abreArquivos(const PedidoArquivo& p) {
    // Asks through the single-file chooser; its empty result, meaning cancelled, becomes an empty
    // list.
    const QString arquivo = abreArquivo(p);
    return arquivo.isEmpty() ? QStringList() : QStringList{arquivo};
}
