#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class Registro;

// One item of the chart of accounts ("Cadastro de plano de contas"): the code's last level is typed
// after the fixed code of its parent, the description beside it, and the kind ("Crédito" / "Débito")
// follows the code.
class TFrmCadPlanoContas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadPlanoContas(QWidget* parent = nullptr);
    ~TFrmCadPlanoContas() override;

    // A new item with the proposed code; the part before its last level is fixed. True when saved.
    bool novo(const QString& codigo);
    // The item of `codigo` for change; only its last level can be changed. True when saved.
    bool altera(const QString& codigo);
    // The saved item's text ("codigo - descricao"), for the tree to select it.
    QString textoGravado() const { return gravado_; }

    QLineEdit* campoNivel() const { return nivel_; }
    QLineEdit* campoDescricao() const { return descricao_; }
    QLabel* rotuloTipo() const { return tipo_; }
    QPushButton* botaoConfirma() const { return confirma_; }
    void Confirma();

private:
    bool exibe(const QString& codigo);
    QString codigo() const;

    std::unique_ptr<Registro> registro_;
    QLabel* prefixo_;
    QLineEdit* nivel_;
    QLineEdit* descricao_;
    QLabel* tipo_;
    QPushButton* confirma_;
    QString gravado_;
};
