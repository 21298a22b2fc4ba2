#pragma once

#include "JanelaLista.h"
#include "TrocaImportacao.h"

class TFrmCadImportacao;

// "Importação de dados": the module's import definitions. Besides new, change and delete: "Executar [F4]"
// runs the current definition (through GanchosImportacao), "Abrir [F5]" reads a definition file and
// "Salvar [F6]" writes the current one, also in the "Ferramentas" menu.
class TFrmImportacoes : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmImportacoes(QWidget* parent = nullptr);
    static TFrmImportacoes& instancia();

    TFrmCadImportacao* cadastro();
    TrocaImportacao& troca() { return troca_; }

    void Executa();
    void AbreArquivo();
    void SalvaArquivo();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;

private:
    TrocaImportacao troca_;
};
