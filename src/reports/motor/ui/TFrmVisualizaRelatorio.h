#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class RelatorioPreparado;
class VisualizadorPagina;

// The preview of a prepared report: page navigation, zoom, text search, printing and saving to each
// output. Messages go through the dialogs seam.
class TFrmVisualizaRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVisualizaRelatorio(std::shared_ptr<RelatorioPreparado> relatorio, QWidget* pai = nullptr);
    ~TFrmVisualizaRelatorio() override;

    int paginaAtual() const;  // 1-based
    void irParaPagina(int numero);
    // "Largura da página", "Página inteira" or a percentage such as "150%".
    void defineZoom(const QString& zoom);
    double zoom() const;
    // Finds the next occurrence (ignoring case) after the last one found; false when there is none.
    bool localiza(const QString& texto);
    // Prints on a printer already chosen (the print button asks for one first).
    void imprimeEm(QPrinter& impressora, int primeira = 1, int ultima = 0);
    // Asks for a file and writes the report in the format of its extension.
    void salva();

    VisualizadorPagina* visualizador() const { return visualizador_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void montaTela();
    void atualiza();
    void imprime();

    std::shared_ptr<RelatorioPreparado> relatorio_;
    VisualizadorPagina* visualizador_ = nullptr;
    QScrollArea* rolagem_ = nullptr;
    QSpinBox* pagina_ = nullptr;
    QLabel* total_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLineEdit* busca_ = nullptr;
    int achadoPagina_ = 0, achadoItem_ = -1;
    QString ultimaBusca_;
};
