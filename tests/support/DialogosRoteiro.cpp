/*
 * Answers the program's dialogs from a queue that tests fill in order through the chainable espera
 * methods. Each dialog call first adds a record to `registros`, then takes the next answer through
 * proxima. proxima fails the running test when the queue is empty, the dialog type differs or the
 * text lacks the expected part, and the caller then returns a fallback. Tests check `pendentes()`
 * or `textos()` afterwards.
 */
#include "DialogosRoteiro.h"

#include <QTest>

namespace {
// qFail records the failure at this file and line and returns, so each caller must still return
// some value.
void falha(const QString& msg) {
    QTest::qFail(qPrintable(msg), __FILE__, __LINE__);
}
} // namespace

// Returns *this so that several answers can be queued in one expression.
DialogosRoteiro& DialogosRoteiro::espera(Botao botao, const QString& contem) {
    Resposta r;
    r.tipo = QStringLiteral("mensagem");
    r.botao = botao;
    r.contem = contem;
    fila_.append(r);
    return *this;
}

DialogosRoteiro& DialogosRoteiro::esperaTexto(std::optional<QString> resposta, const QString& contemRotulo) {
    Resposta r;
    r.tipo = QStringLiteral("texto");
    r.texto = resposta;
    r.contem = contemRotulo;
    fila_.append(r);
    return *this;
}

// The type given here must be "abreArquivo", "salvaArquivo" or "pasta" to match the call that
// takes it.
DialogosRoteiro& DialogosRoteiro::esperaArquivo(const QString& tipo, const QString& caminho) {
    Resposta r;
    r.tipo = tipo;
    r.caminho = caminho;
    fila_.append(r);
    return *this;
}

DialogosRoteiro& DialogosRoteiro::esperaData(std::optional<QDate> resposta) {
    Resposta r;
    r.tipo = QStringLiteral("data");
    r.data = resposta;
    fila_.append(r);
    return *this;
}

DialogosRoteiro& DialogosRoteiro::esperaPeriodo(std::optional<std::pair<QDate, QDate>> resposta) {
    Resposta r;
    r.tipo = QStringLiteral("periodo");
    r.periodo = resposta;
    fila_.append(r);
    return *this;
}

DialogosRoteiro& DialogosRoteiro::esperaLocaliza(std::function<bool(Localizacao&)> resposta) {
    Resposta r;
    r.tipo = QStringLiteral("localiza");
    r.localiza = std::move(resposta);
    fila_.append(r);
    return *this;
}

// Only message dialogs, in the order they were shown.
QStringList DialogosRoteiro::textos() const {
    QStringList r;
    for (const Registro& g : registros)
        if (g.tipo == QLatin1String("mensagem"))
            r << g.texto;
    return r;
}

std::optional<DialogosRoteiro::Resposta> DialogosRoteiro::proxima(const QString& tipo, const QString& texto) {
    if (fila_.isEmpty()) {
        falha(QStringLiteral("Diálogo inesperado (%1): %2").arg(tipo, texto));
        return std::nullopt;
    }
    // The answer is taken off the queue before its checks, so a mismatched answer is used up as
    // well.
    Resposta r = fila_.takeFirst();
    if (r.tipo != tipo) {
        falha(QStringLiteral("Esperava um diálogo \"%1\", veio \"%2\": %3").arg(r.tipo, tipo, texto));
        return std::nullopt;
    }
    // An empty expected text matches any dialog.
    if (!r.contem.isEmpty() && !texto.contains(r.contem)) {
        falha(QStringLiteral("Esperava um diálogo com \"%1\", veio: %2").arg(r.contem, texto));
        return std::nullopt;
    }
    return r;
}

Botao DialogosRoteiro::mostra(const Mensagem& m) {
    registros.append({QStringLiteral("mensagem"), m.titulo, m.texto, m.icone, m.botoes, m.padrao});
    const auto r = proxima(QStringLiteral("mensagem"), m.texto);
    if (!r)
        return m.botoes.contains(Botao::Nao) ? Botao::Nao : Botao::Ok;
    // The scripted button must be one the dialog offers; otherwise the dialog's preset button is
    // returned.
    if (!m.botoes.contains(r->botao)) {
        falha(QStringLiteral("O diálogo não oferece o botão escolhido: ") + m.texto);
        return m.padrao;
    }
    return r->botao;
}

std::optional<QString> DialogosRoteiro::pedeTexto(const QString& titulo, const QString& rotulo, const QString&) {
    registros.append({QStringLiteral("texto"), titulo, rotulo});
    const auto r = proxima(QStringLiteral("texto"), rotulo);
    return r ? r->texto : std::nullopt;
}

QString DialogosRoteiro::abreArquivo(const PedidoArquivo& p) {
    registros.append({QStringLiteral("abreArquivo"), p.titulo, p.filtro});
    const auto r = proxima(QStringLiteral("abreArquivo"), p.titulo);
    return r ? r->caminho : QString();
}

QString DialogosRoteiro::salvaArquivo(const PedidoArquivo& p) {
    registros.append({QStringLiteral("salvaArquivo"), p.titulo, p.filtro});
    const auto r = proxima(QStringLiteral("salvaArquivo"), p.titulo);
    return r ? r->caminho : QString();
}

QString DialogosRoteiro::escolhePasta(const PedidoArquivo& p) {
    registros.append({QStringLiteral("pasta"), p.titulo, p.pasta});
    const auto r = proxima(QStringLiteral("pasta"), p.titulo);
    return r ? r->caminho : QString();
}

std::optional<QDate> DialogosRoteiro::pedeData(const QDate& inicial) {
    registros.append({QStringLiteral("data"), QStringLiteral("Data"), inicial.toString(QStringLiteral("dd/MM/yyyy"))});
    // No text is checked, so an answer queued by esperaData, whose expected text is empty, always
    // matches.
    const auto r = proxima(QStringLiteral("data"), QString());
    return r ? r->data : std::nullopt;
}

std::optional<std::pair<QDate, QDate>> DialogosRoteiro::pedePeriodo(const QDate& inicio, const QDate& fim) {
    registros.append({QStringLiteral("periodo"), QStringLiteral("Período"),
                      inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                          + fim.toString(QStringLiteral("dd/MM/yyyy"))});
    const auto r = proxima(QStringLiteral("periodo"), QString());
    return r ? r->periodo : std::nullopt;
}

bool DialogosRoteiro::localiza(Localizacao& loc) {
    // Identified by its query or, when there is none, by "Tabela.Campo", for example table x and
    // field y give "x.y".
    const QString desc = loc.ConsultaLista.isEmpty() ? loc.Tabela + QLatin1Char('.') + loc.Campo : loc.ConsultaLista;
    registros.append({QStringLiteral("localiza"), QStringLiteral("Localizar"), desc});
    const auto r = proxima(QStringLiteral("localiza"), desc);
    // With no answer or no function, nothing is selected: the id is -1 and the result is false.
    if (!r || !r->localiza) {
        loc.IdSelecionado = -1;
        return false;
    }
    return r->localiza(loc);
}
