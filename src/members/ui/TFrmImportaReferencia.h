#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Importar listas de referência": refreshes the CNAE, legal-nature or municipality list from the
// public data files the user picks, and tells how many entries came in, changed or stayed.
class TFrmImportaReferencia : public QDialog {
    Q_OBJECT
public:
    enum Tipo { CNAE = 0, Naturezas = 1, Municipios = 2 };

    explicit TFrmImportaReferencia(QWidget* parent = nullptr);
    static TFrmImportaReferencia& instancia();

    QComboBox* campoTipo() const { return tipo_; }
    QLineEdit* campoArquivos() const { return arquivos_; }
    QLineEdit* campoEstados() const { return estados_; }
    QPushButton* botaoImportar() const { return importar_; }

    void EscolheArquivos();
    void EscolheEstados();
    // Imports the chosen files; true when every file was read.
    bool Importar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void tipoMudou();

    QComboBox* tipo_;
    QLineEdit* arquivos_;
    QLineEdit* estados_;
    QLabel* rotuloEstados_;
    QToolButton* botaoEstados_;
    QPushButton* importar_;
    QStringList escolhidos_;
};
