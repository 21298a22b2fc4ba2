#pragma once

#include "JanelaLista.h"

#include <functional>

class QMenu;
class TrocaRelatorio;

// The report catalogue ("Gerador de relatórios"): every stored report of the module with its menu and
// sub-menu; "Visualizar [F4]" runs the selected one, "Abrir [F5]" imports and "Salvar [F6]" exports a
// definition; the "Ferramentas" menu exports all, imports several, renames the objects of every
// report and validates the queries. "Novo [F1]" and "Alterar [F2]" open the report designer, and stay
// hidden while no designer is installed.
class TFrmListaRelatorios : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmListaRelatorios(QWidget* pai = nullptr);
    static TFrmListaRelatorios& instancia();

    // The designer, opened on a report id (modal). Installed by the designer's module.
    static inline std::function<void(qint64 id)> abreDesignador;

    void Carregar() override;
    QMenu* menuFerramentas() const { return ferramentas_; }

    void NovoRelatorio();
    void AlterarRelatorio();
    void ExcluirRelatorio();
    void Visualizar();

    // "Ferramentas"
    void ExportarSelecionado();
    // One report by id, offered under its title, menu and sub-menu (the designer's "Exportar relatório").
    static void ExportarRelatorio(qint64 id, const QString& titulo, const QString& menu, const QString& submenu);
    void ExportarTodos();
    void Importar();
    void ImportarVarios();
    void CorrigirNomes();
    void ValidarConsultas();

    // One packed definition stored as a report of this module (the batch's "all" answer is kept in
    // `troca`).
    bool ImportarRelatorio(const QString& arquivo, TrocaRelatorio& troca);
    // The file name an exported report is offered: title, " - " menu, " (sub-menu)", ".rel"; characters
    // that file names cannot hold become "_".
    static QString nomeArquivo(const QString& titulo, const QString& menu, const QString& submenu);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool permite(const QString& controle);
    void atualizaTitulo();
    void depoisDeImportar();
    void religa(const QString& controle, std::function<void()> acao);
    QString tituloAtual() const;

    QMenu* ferramentas_ = nullptr;
};
