#pragma once

#include "JanelaLista.h"
#include "TrocaExportacao.h"

class TFrmCadGrupoExportacao;

// "Grupos para exportação": the module's groups of export definitions. "Executar [F4]" runs every
// member of the current group into a folder the user picks, "Abrir [F5]" and "Salvar [F6]" read and
// write group files (also in the "Ferramentas" menu). Showing the window forgets an earlier "yes to all".
class TFrmGruposExportacao : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmGruposExportacao(QWidget* parent = nullptr);
    static TFrmGruposExportacao& instancia();

    TFrmCadGrupoExportacao* cadastro();
    TrocaExportacao& troca() { return troca_; }

    void Executa();
    void AbreArquivo();
    void SalvaArquivo();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TrocaExportacao troca_;
};
