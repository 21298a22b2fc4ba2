#pragma once

#include "JanelaLista.h"

class TFrmCadUsuario;

// The users list ("Usuários") of this module, with "Clonar [F4]": a new user holding the same rights as
// the selected one, named in the editor that opens at once.
class TFrmUsuarios : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmUsuarios(QWidget* parent = nullptr);

    // The one list window of the program (its editor also serves the first-run flow).
    static TFrmUsuarios& instancia();

    TFrmCadUsuario* cadastro();
    void Clonar();

protected:
    JanelaCadastro* criaEdicao() override;
    QString perguntaExclusao(int linha) const override;
    QString auditoriaExclusao(int linha) const override;
};
