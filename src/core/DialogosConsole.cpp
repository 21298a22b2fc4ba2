/*
 * Answers the dialogs without a display. mostra prints the message to its own error stream and
 * picks a button, while every prompt records what it asked in naoRespondidas and returns the
 * cancelled value.
 */
#include "DialogosConsole.h"

#include <cstdio>

DialogosConsole::DialogosConsole() : err_(stderr) {}

Botao DialogosConsole::mostra(const Mensagem& m) {
    // Windows line breaks are turned into plain newlines before printing.
    err_ << m.titulo << ": " << QString(m.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
    if (m.botoes.size() == 1)
        return m.botoes.first();
    // Example: with respostaPadrao set to SimParaTodos, a Sim/Nao question does not offer it, so
    // that question gets its own preselected button instead.
    return m.botoes.contains(respostaPadrao) ? respostaPadrao : m.padrao;
}

std::optional<QString> DialogosConsole::pedeTexto(const QString&, const QString& rotulo, const QString&) {
    naoRespondidas << rotulo;
    return std::nullopt;
}

QString DialogosConsole::abreArquivo(const PedidoArquivo& p) {
    naoRespondidas << p.titulo;
    return {};
}

QString DialogosConsole::salvaArquivo(const PedidoArquivo& p) {
    naoRespondidas << p.titulo;
    return {};
}

QString DialogosConsole::escolhePasta(const PedidoArquivo& p) {
    naoRespondidas << p.titulo;
    return {};
}

std::optional<QDate> DialogosConsole::pedeData(const QDate&) {
    naoRespondidas << QStringLiteral("Data");
    return std::nullopt;
}

std::optional<std::pair<QDate, QDate>> DialogosConsole::pedePeriodo(const QDate&, const QDate&) {
    naoRespondidas << QStringLiteral("Período");
    return std::nullopt;
}

bool DialogosConsole::localiza(Localizacao& loc) {
    naoRespondidas << (loc.ConsultaLista.isEmpty() ? loc.Tabela + QLatin1Char('.') + loc.Campo : loc.ConsultaLista);
    // -1 is the id that marks the lookup as cancelled.
    loc.IdSelecionado = -1;
    return false;
}
