#pragma once

#include "Dialogos.h"
#include "PacoteDados.h"

#include <QString>

#include <optional>

// The exchange file of a stored definition: its rows as a binary data-packet table, sealed alone in the
// definition container. One object serves a batch (a list window, a package): "yes to all" holds for
// the rest of it, and a caller may preset it to replace without asking. Messages go through the
// session's dialogs.
class ArquivoTroca {
public:
    // The extension of the table inside the container (".exp", ".gex", ".rel"...).
    explicit ArquivoTroca(QString extensao) : extensao_(std::move(extensao)) {}

    bool todos = false;       // "yes to all" answered (or preset)
    bool recusado = false;    // the last call stopped on a "no"
    // A fixed answer to every replace question (a package that carries its own answer); unset asks.
    std::optional<Botao> resposta;

    // The container a picked name gives, and the entry it holds: x, x.exp and x.zip all give x.zip
    // holding x.exp.
    QString pacote(const QString& escolhido) const;
    QString entrada(const QString& escolhido) const;
    // The name a save box proposes for a description: without "/" and "\", plus the extension.
    QString proposto(const QString& descricao) const;

    // Writes `tabela` into the container of `escolhido`, asking "Substituir o arquivo existente?" when
    // it exists. The table is written in a private folder: nothing but the container is touched.
    bool grava(const PacoteDados& tabela, const QString& escolhido);

    // The table of a container: refused with `naoSeRefere` unless its entry has the extension, with
    // "Erro ao descompactar o arquivo!" when it cannot be extracted, with `erroAbrir` + the reason when
    // it cannot be read. The extracted file is gone when this returns.
    std::optional<PacoteDados> le(const QString& arquivo, const QString& naoSeRefere, const QString& erroAbrir);

    // Asks `pergunta` (yes / no / yes to all) unless "yes to all" was given; false on "no".
    bool substitui(const QString& pergunta);

private:
    QString base(const QString& escolhido) const;

    QString extensao_;
};
