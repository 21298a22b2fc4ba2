#pragma once

#include "JanelaLista.h"
#include "TrocaExportacao.h"

class TFrmCadExportacao;

// "Exportação de dados": the module's export definitions. Besides new, change and delete: "Executar [F4]"
// runs the current definition into a folder the user picks, "Abrir [F5]" reads a definition file and
// "Salvar [F6]" writes the current one, also in the "Ferramentas" menu.
class TFrmExportacao : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmExportacao(QWidget* parent = nullptr);
    static TFrmExportacao& instancia();

    TFrmCadExportacao* cadastro();
    TrocaExportacao& troca() { return troca_; }

    void Executa();
    void AbreArquivo();
    void SalvaArquivo();

protected:
    JanelaCadastro* criaEdicao() override;
    void hideEvent(QHideEvent* e) override;

private:
    TrocaExportacao troca_;
};
