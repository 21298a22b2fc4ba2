#pragma once

#include "CampoCadastro.h"

#include <QDialog>
#include <functional>
#include <memory>

class NavegacaoCampos;
class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class Registro;

// The edit window of a register ("TFrmCad..."): fields bound to one row of its table (the record query),
// "Confirma" and "Cancela". A register describes its fields with `adiciona` and adds its own rules by
// overriding `valida`; saving, uniqueness, the audit row, refreshing the list and the keyboard are common.
class JanelaCadastro : public QDialog {
    Q_OBJECT
public:
    JanelaCadastro(const QString& tabela, const QString& cabecalho, QWidget* parent = nullptr);
    ~JanelaCadastro() override;

    // Opens the record query on a new row ("where id=-1", then append) or on the row `id` in edit mode,
    // and shows the window modally. True when the row was saved.
    bool novo();
    bool altera(qint64 id);

    // Called with the saved row's id after every successful save (the list window refreshes itself).
    std::function<void(qint64)> aoGravar;
    // Presets of a new row, run after the append (the register's defaults).
    std::function<void(Registro&)> aoNovo;

    Registro& registro() { return *registro_; }
    const QString& tabela() const { return tabela_; }
    // A different table for the same window (the type-table editor serves seven).
    void defineTabela(const QString& tabela);
    void defineCabecalho(const QString& texto);

    // Saves the row: validations, uniqueness, audit row, post, list refresh. False when anything refused.
    bool Gravar();
    void Confirma();
    void Cancela();

    QWidget* campo(const QString& nome) const;           // the box of a described field
    LigacaoCampo* ligacao(const QString& nome) const;
    QPushButton* botaoConfirma() const { return confirma_; }
    QPushButton* botaoCancela() const { return cancela_; }

    // Helpers for a register's own rules: each shows the message (title "Informação"), focuses the field
    // and returns false when the rule fails.
    bool Exige(bool condicao, QWidget* campo, const QString& mensagem);
    // No other row of the table holds `valor` in `coluna` (the value is bound, never spliced).
    bool Unico(const QString& coluna, const QVariant& valor, QWidget* campo, const QString& mensagem);

protected:
    // Describes one field; its widget goes into the form in the order of the calls.
    QWidget* adiciona(const CampoCadastro& campo);
    // For a register's own widgets: a labelled row of the form, in the keyboard order.
    void adicionaLinha(const QString& rotulo, QWidget* w);
    QFormLayout* formulario() const { return form_; }
    QVBoxLayout* corpo() const { return corpo_; }

    // The register's validations, in its order. The default checks the described required fields.
    virtual bool valida();
    // Uniqueness of the described fields that ask for it.
    virtual bool validaUnicidade();
    // Text of the audit row ("" writes the field-by-field row).
    virtual QString notaAuditoria() const { return {}; }
    // Writes the row (inside one transaction with its audit row). Registers with child rows extend it.
    virtual qint64 gravaRegistro();
    // Runs each time the window is shown, after the fields are filled.
    virtual void aoExibir() {}

    void showEvent(QShowEvent* e) override;
    void reject() override { Cancela(); }
    void done(int r) override;

private:
    bool exibe();
    void carregaCampos();
    bool descarregaCampos();

    QString tabela_;
    std::unique_ptr<Registro> registro_;
    QLabel* cabecalho_;
    QVBoxLayout* corpo_;
    QFormLayout* form_;
    QPushButton* confirma_;
    QPushButton* cancela_;
    NavegacaoCampos* navegacao_;
    QList<LigacaoCampo*> ligacoes_;
    bool gravou_ = false;
};
