#pragma once

#include "ModeloLista.h"

#include <QKeySequence>
#include <QList>
#include <QStyle>
#include <QString>
#include <QVariantList>
#include <functional>

// A check made before a row is deleted: how many rows of another table depend on it.
struct Dependencia {
    QString sql;        // a count with the row's id bound: "select count(id) from contas_banco where idbanco=?"
    QString mensagem;   // follows "Existem " + count: "contas bancárias deste banco! Exclusão cancelada."
};

// A register's own button after "Excluir [F3]" ("Baixar [F4]"...).
struct BotaoLista {
    QString legenda;              // "Baixar [F4]"
    QString controle;             // the right it checks ("ToolButton4"); empty: no check
    QKeySequence tecla;           // Qt::Key_F4
    std::function<void()> acao;
    QString nome;                 // the button's name when it checks no right ("ToolButton5"); else `controle`
    QStyle::StandardPixmap icone = QStyle::SP_ArrowRight;
};

// What a list window of a register is: the rest is the common behaviour of JanelaLista.
struct DescricaoLista {
    QString janela;               // the window's name for access rights ("FrmBancos")
    QString titulo;               // window caption
    QString tabela;               // the table edited and deleted from
    QString sql;                  // list query; default "select * from <tabela> order by <campoBusca>"
    QVariantList binds;           // values bound to the list query
    QList<ColunaLista> colunas;   // grid columns; none: every column of the query
    QString campoBusca = QStringLiteral("descricao");   // the locator's field; names the row when deleting
    QString rotulo;               // singular label used in the deletion texts ("banco")
    QString menuRelatorios;       // report menu filled on show; empty: no "Relatórios" menu
    // Called with the current row's id whenever it changes (-1 when the list is empty).
    std::function<void(qint64)> publicaContexto;
    QList<Dependencia> dependencias;
    bool pedeSenha = true;        // password confirmation before deleting
    bool perguntaExclusao = true; // "Confirma a exclusão ..." question
    // A deletion that belongs to an engine, which asks, checks the password with the function it gets,
    // writes the audit row and deletes the row `id`; true when it deleted. Unset: the common deletion.
    std::function<bool(qint64 id, const std::function<bool()>& confirmaSenha)> exclusao;
    QList<BotaoLista> botoes;
    // What a button whose right the user lacks shows.
    QString recusa = QStringLiteral("Você não tem acesso a esta função!");
};
