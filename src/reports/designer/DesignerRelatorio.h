#pragma once

#include "FotoRelatorio.h"
#include "Relatorio.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>

// What the report designer does to one stored definition, without any window: the object list and
// property grid contents, the commands of the layout tab ("Gerar objetos", "Novo objeto", copy, cut and
// paste, delete, moves, property edits) and their undo and redo. Every command is one transaction and one
// step of the history; after it the engine's own report (`relatorio()`) is built again from the store in
// design mode, so it always mirrors what is stored. Messages and questions go through the session's
// dialogs.
class DesignerRelatorio {
public:
    struct Objeto {
        qint64 id = 0;
        int tipo = 0;
        int ordem = 0;
        QString nome;
        QString objeto;     // the kind's name in the catalogue
        QString descricao;  // the kind's description
    };
    struct Propriedade {
        int tipo = 0;
        QString nome;
        QString descricao;
        QByteArray valor;  // as stored; empty when there is no row
        bool gravada = false;
    };
    struct Geometria {
        QString nome;
        double esquerda = 0, topo = 0, altura = 0, largura = 0;
    };

    // The entries of "Novo objeto", kinds 1 to 19 in order.
    static const QStringList& tiposNovoObjeto();

    explicit DesignerRelatorio(qint64 idRelatorio);

    qint64 idRelatorio() const { return idRelatorio_; }
    Relatorio& relatorio() { return relatorio_; }
    // Builds the report again from the store (design mode: no prompts, no next report, no saved report).
    void reconstroi();

    // The report's objects by name and order; the page object "RLReport1" is added when missing.
    QList<Objeto> carregarObjetos();
    // The object of this report with that name (trimmed, case ignored); id 0 when there is none.
    Objeto objeto(const QString& nome) const;
    Objeto objeto(qint64 id) const;
    // One row per property kind the object's kind offers, by name, with the stored values.
    QList<Propriedade> carregarPropriedades(qint64 idObjeto) const;

    // Where the page lies on screen (8, 8 when not scrolled): new controls are placed near the middle of
    // its visible part.
    QPointF origemPagina{8, 8};

    // "Gerar objetos": a default layout from the report's stored query. True when objects were made.
    bool geraObjetos();
    // "Novo objeto": a new object of `tipo` (1 to 19) placed by the selected object; its name, or empty
    // when nothing was made (a message said why).
    QString novoObjeto(int tipo, const QString& selecionado);
    // Remember objects for a copy or a cut; the page object is never taken. False when nothing was.
    bool copia(const QStringList& nomes);
    bool recorta(const QStringList& nomes);
    bool temCopia() const { return !area_.isEmpty(); }
    // Pastes what was remembered onto the selected object; the names of the pasted objects.
    QStringList cola(const QString& alvo);
    // Asks, then deletes the object and everything inside it. True when deleted.
    bool excluiObjeto(const QString& nome);
    // Stores where the objects now lie (left, top, height, width as whole numbers); nothing for the page.
    bool move(const QList<Geometria>& geometrias);

    // Property edits, each one step. `valor` is stored as it is (text in Windows-1252, or picture bytes).
    bool gravaPropriedade(qint64 idObjeto, int tipo, const QByteArray& valor);
    bool gravaPropriedade(qint64 idObjeto, int tipo, const QString& valor);
    // Several properties of one object at once, in the order given (the font dialog's six).
    bool gravaPropriedades(qint64 idObjeto, const QList<std::pair<int, QString>>& valores);
    // A flag: "TRUE" in any case becomes "False", anything else (nothing stored included) "True".
    bool alternaPropriedade(qint64 idObjeto, int tipo);
    // A saved report file shown instead of building: the one row of 50, and no 51 left beside it.
    bool gravaRelatorioSalvo(qint64 idObjeto, const QString& caminho);
    // "Excluir propriedade": the object's row of that kind goes (nothing stored: nothing changes).
    bool excluiPropriedade(qint64 idObjeto, int tipo);
    // The objects that may hold this one (the page, the containers, and panels for a plain control),
    // never the object itself or anything inside it.
    QStringList conteineresPara(qint64 idObjeto) const;
    // Property 33 from that list, then the objects are put in order again.
    bool gravaPai(qint64 idObjeto, const QString& pai);

    bool podeDesfazer() const { return atual_ > 0; }
    bool podeRefazer() const { return atual_ < historico_.size(); }
    bool desfaz();
    bool refaz();

    // Runs `comando` as one step: one transaction, one entry of the history, then the report is built
    // again. Errors roll the step back and show the database's text. True when the store changed.
    bool passo(const std::function<bool()>& comando);

private:
    struct Passo {
        FotoRelatorio antes, depois;
    };
    bool volta(bool paraTras);
    // The ids of the object and of everything inside it (each once, however the parents loop).
    QList<qint64> descendentes(qint64 id) const;
    int proximaOrdem() const;
    QString nomeLivre(int tipo) const;

    qint64 idRelatorio_;
    Relatorio relatorio_;
    QList<qint64> area_;
    bool recorte_ = false;
    QList<Passo> historico_;
    int atual_ = 0;  // steps done: undo goes back to historico_[atual_ - 1].antes
};
