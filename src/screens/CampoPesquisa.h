#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;
struct Localizacao;

// A key into another table, chosen in the lookup window: a read-only box showing the choice, its locate
// button and, optionally, a button that registers a new entry. Typing a letter (or a digit, or
// Backspace, as the field wants) in the box opens the lookup with that character already typed.
class CampoPesquisa : public QWidget {
    Q_OBJECT
public:
    CampoPesquisa(const QString& nome, QWidget* pai);

    // Fills the lookup's inputs (query, searched column, empty-list message); false: nothing to look up.
    std::function<bool(Localizacao&)> prepara;
    // The user chose the row `id` (the lookup's first column).
    std::function<void(qint64 id)> escolhido;
    // Instead of `escolhido`, for lists whose first column may be empty on a row (a person without
    // property): the chosen row's two ids, whichever of them it has.
    std::function<void(const Localizacao& loc)> escolhidaLinha;
    // Backspace clears the choice instead of opening the lookup (when set).
    std::function<void()> limpa;
    bool digitosAbrem = true;

    QLineEdit* caixa() const { return caixa_; }
    QToolButton* botaoLocalizar() const { return localizar_; }
    // An extra button after the locate one ("Cadastrar ..."), with its action.
    QToolButton* adicionaBotao(const QString& nome, const QString& texto, const QString& dica,
                               std::function<void()> acao);

    void mostra(const QString& texto);
    // Opens the lookup with `inicial` in its search box.
    void localiza(const QString& inicial = {});

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QLineEdit* caixa_;
    QToolButton* localizar_;
};
