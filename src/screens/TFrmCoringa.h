#pragma once

#include "CampoCadastro.h"
#include "JanelaLista.h"

#include <optional>
#include <utility>

class TFrmCadCoringa;

// The one list window of the simple type tables (kinds of supplier, profession, nationality, document,
// item group, additional information, dependent). The caller sets the three fields, then shows it.
// Rights are checked with the table's name as the window's name.
class TFrmCoringa : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmCoringa(QWidget* parent = nullptr);

    QString Titulo;   // caption
    QString Tabela;   // table name
    QString Rotulo;   // label of the edit window's caption and of the deletion texts

    TFrmCadCoringa* cadastro();

    // Quick add from another editor: checks the right to add, opens the edit window on a new row and
    // gives the new row's id and description, or nothing when cancelled or refused.
    static std::optional<std::pair<qint64, QString>> AdicionaRapido(const QString& tabela, const QString& rotulo,
                                                                    QWidget* pai = nullptr);

    // A field of another editor that points at a type table, with the lookup and the quick add.
    static CampoCadastro CampoTipo(const QString& campo, const QString& rotuloCampo, const QString& tabela,
                                   const QString& rotulo, const QString& obrigatorio = {});

    // The seven tables: (table, caption / label).
    static const QList<std::pair<QString, QString>>& tabelas();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
};
