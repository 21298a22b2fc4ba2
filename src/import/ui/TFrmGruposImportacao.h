#pragma once

#include "JanelaLista.h"
#include "TrocaImportacao.h"

class TFrmCadGrupoImportacao;

// "Grupos para importação de dados": the module's groups of import definitions. "Executar [F4]" runs the
// current group (through GanchosImportacao), "Abrir [F5]" and "Salvar [F6]" read and write group files.
// Showing the window forgets an earlier "yes to all".
class TFrmGruposImportacao : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmGruposImportacao(QWidget* parent = nullptr);
    static TFrmGruposImportacao& instancia();

    TFrmCadGrupoImportacao* cadastro();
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
