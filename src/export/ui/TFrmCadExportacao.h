#pragma once

#include "JanelaEdicao.h"

class ModeloLista;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TFrmCadItemExportacao;

// The definition window ("Exportação de dados"): description, file kind, separator (TXT and CSV only)
// and file name, and the definition's data sources in their order with "Novo [F1]", "Alterar [F2]",
// "Excluir [F3]", "Acima" and "Abaixo". Adding or changing a source saves the definition first, so a
// source always belongs to a saved definition.
class TFrmCadExportacao : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadExportacao(QWidget* parent = nullptr);

    // The kinds in the order offered, with the `idtipoarquivo` each one stores.
    static int tipoDoItem(int item);
    static int itemDoTipo(int tipo);

    QComboBox* tipoArquivo() const { return tipo_; }
    QLineEdit* separador() const;
    ModeloLista* fontes() const { return fontes_; }
    QTableView* gradeFontes() const { return grade_; }
    QPushButton* botao(const QString& nome) const;
    TFrmCadItemExportacao* editorFonte();

    void NovaFonte();
    void AlteraFonte();
    void ExcluiFonte();
    void MoveAcima();
    void MoveAbaixo();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    void tipoEscolhido(int item);
    void carregaFontes(qint64 idFonte = 0);
    qint64 fonteAtual() const;
    qint64 idExportacao() const;
    void abreFonte(qint64 idFonte);

    QComboBox* tipo_ = nullptr;
    ModeloLista* fontes_;
    QTableView* grade_ = nullptr;
    QHash<QString, QPushButton*> botoes_;
    TFrmCadItemExportacao* editorFonte_ = nullptr;
};
