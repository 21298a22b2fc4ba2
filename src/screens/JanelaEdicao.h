#pragma once

#include "Falha.h"
#include "JanelaCadastro.h"

#include <QHash>
#include <QList>
#include <functional>

struct Localizacao;

class CampoPesquisa;
class NavegacaoCampos;
class QGridLayout;
class QLineEdit;

// An edit window whose save belongs to an engine: the engine checks, asks, writes the audit row and
// posts; a refusal names the column whose box takes the cursor. Besides the described fields the window
// binds widgets of its own (lookups, pickers, decimal boxes) and lays every field out where it wants,
// in grids and tabs, keeping Enter / Down / Up moving through them in the order they were placed.
class JanelaEdicao : public JanelaCadastro {
    Q_OBJECT
public:
    JanelaEdicao(const QString& tabela, const QString& cabecalho, QWidget* parent = nullptr);

    // Stores every box into the record and saves it through the engine. The window stays open and goes
    // on editing the saved row ("Confirma" closes it). False when anything refused.
    bool Gravar();
    // Whether the row was saved since the window was shown.
    bool gravou() const { return gravou_; }

    // Shows the record's values again in every box (after an engine changed the record).
    void recarrega();

protected:
    // The engine's save of the record.
    virtual Resultado gravaNoMotor() = 0;
    // After a save from "Confirma", before the window closes.
    virtual void aposConfirmar(qint64 id) { Q_UNUSED(id); }
    // Each time the window is shown, after every box shows the record.
    virtual void prepara() {}

    // A grid for a page of fields, with the window's spacing.
    static QGridLayout* grade(QWidget* pagina);
    // A decimal value as typed in the boxes: decimal comma, no trailing zeros; empty for null.
    static QString textoDecimal(const QVariant& v);

    // A described field in a grid: its label at (linha, coluna), its box beside it over `colunas`
    // columns (check boxes carry their label themselves).
    QWidget* poe(QGridLayout* g, int linha, int coluna, const CampoCadastro& c, int colunas = 1);
    // A widget of the window's own, labelled, in a grid; `campo` names the column it edits, so a
    // refusal on that column puts the cursor there.
    void poeWidget(QGridLayout* g, int linha, int coluna, const QString& rotulo, QWidget* w, int colunas = 1,
                   const QString& campo = {});
    // Binds a widget of the window's own: `carrega` shows the record, `descarrega` stores into it
    // (false refuses the save, its message already shown).
    void vincula(std::function<void()> carrega, std::function<bool()> descarrega = {});
    // A box for a decimal column typed with a decimal comma; `coordenada`: every "." typed becomes ",".
    QLineEdit* campoDecimal(const QString& campo, int casas, bool coordenada = false);
    // A lookup bound to a column: `texto` shows the stored key, `prepara` sets the lookup up, `chave` turns
    // the chosen row's id into the key stored (the id itself when unset).
    CampoPesquisa* pesquisa(const QString& campo, std::function<QString(const QVariant&)> texto,
                            std::function<bool(Localizacao&)> prepara, std::function<QVariant(qint64)> chave = {});
    // Runs `f` when the user leaves the box of a column, after storing the box into the record; only
    // while the row is being edited, and never inside another such reaction.
    void aoSair(const QString& campo, std::function<void()> f);
    // Keyboard order of the boxes, in the order placed (call once the layout is built).
    void fixaOrdem();
    // The cursor goes to the box of the column, showing its tab.
    void focaCampo(const QString& campo);
    QWidget* caixa(const QString& campo) const;
    // The box the cursor starts in (the first described field when unset).
    void defineFocoInicial(QWidget* w) { focoInicial_ = w; }

    // A box that takes only digits (and the editing keys).
    static void soDigitos(QLineEdit* e);

    void aoExibir() override;
    void showEvent(QShowEvent* e) override;

private:
    void confirma();
    void registraFoco(const QString& campo, QWidget* w);

    struct Vinculo {
        std::function<void()> carrega;
        std::function<bool()> descarrega;
    };
    QList<Vinculo> vinculos_;
    QHash<QString, QWidget*> focos_;
    QList<QWidget*> ordem_;
    NavegacaoCampos* navegacao_;
    QWidget* focoInicial_ = nullptr;
    bool gravou_ = false;
    bool reagindo_ = false;
};
