#pragma once

#include <QWidget>

class EditorSql;
class QLabel;
class QMenu;
class QPushButton;

// The "Consulta" page of the query builder: the report's main query as text, which the user may
// compose from the builder's attributes, write by hand, validate, try, copy and save. Saving writes the
// report's `sql` alone.
class PainelConsulta : public QWidget {
    Q_OBJECT
public:
    explicit PainelConsulta(qint64 idRelatorio, QWidget* parent = nullptr);

    // Loads the stored query; the text counts as unchanged.
    void carrega();
    bool alterada() const;
    // With unsaved changes asks "Salvar as alterações feitas na consulta?" (yes saves); afterwards the
    // text counts as unchanged. False when the user chose to save and the save did not happen.
    bool perguntaSalvar();

    // The commands of the page.
    void GeraConsulta();
    void ValidarConsulta();
    void ExibirDados();
    // True when the text was written.
    bool SalvarConsulta();
    void ClipBoard();

    EditorSql* editor() const { return editor_; }
    QPushButton* botao(const QString& nome) const;
    QMenu* popup() const { return popup_; }
    QLabel* marca() const { return marca_; }

signals:
    void consultaSalva();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraPopup(const QPoint& p);

    qint64 id_;
    EditorSql* editor_;
    QLabel* marca_;
    QMenu* popup_;
};
