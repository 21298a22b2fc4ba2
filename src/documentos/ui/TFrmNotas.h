#pragma once

#include "JanelaLista.h"
#include "Notas.h"

class CaixaData;
class CampoPesquisa;
class QAction;
class QTabWidget;
class TFrmCadNota;

// "Notas fiscais": the notes, newest first, by the "Exibir" ticks and, with "Filtrar [F7]", by issue date
// or by sender. Notes are never deleted: "Cancelar [F3]", "Fechar [F4]", "Reativar" and "Reabrir" move
// them between states; "Duplicar [F5]" copies the current note and opens the copy. Publishes the current
// note for the reports ("<IDNOTA>").
class TFrmNotas : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmNotas(QWidget* parent = nullptr);
    static TFrmNotas& instancia();

    TFrmCadNota* cadastro();
    const FiltroNotas& filtro() const { return filtro_; }
    QAction* itemAtivas() const { return ativas_; }
    QAction* itemFechadas() const { return fechadas_; }
    QAction* itemCanceladas() const { return canceladas_; }
    QTabWidget* barraFiltro() const { return barraFiltro_; }
    CaixaData* dataFiltro() const { return dataFiltro_; }
    CampoPesquisa* remetenteFiltro() const { return remetenteFiltro_; }

    void Carregar() override;
    void Novo() override;
    void Alterar() override;
    void Fechar();
    void Duplicar();
    void Reativar();
    void Reabrir();
    void Filtrar();
    // "Novo" for other windows (the order editor registers a note on the spot): the new note's id, or 0.
    qint64 NovaNota();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void mudaTiques();
    void ligaFiltro(bool ligado);
    void escolheRemetente(qint64 id);
    void abreEditor(qint64 id);

    FiltroNotas filtro_;
    QTabWidget* barraFiltro_;
    CaixaData* dataFiltro_;
    CampoPesquisa* remetenteFiltro_;
    QAction* ativas_;
    QAction* fechadas_;
    QAction* canceladas_;
    bool exibindo_ = false;
};
