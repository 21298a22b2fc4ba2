#pragma once

#include <QDialog>

class QLineEdit;

// The find box (and, with a second field, the replace box) of the SQL editor.
class CaixaBuscaSql : public QDialog {
    Q_OBJECT
public:
    enum class Acao { Nenhuma, Localizar, Substituir, SubstituirTodos };

    CaixaBuscaSql(bool substituir, const QString& busca, const QString& troca, QWidget* pai);

    QString busca() const;
    QString troca() const;
    Acao acao() const { return acao_; }

    QLineEdit* campoBusca() const { return busca_; }
    QLineEdit* campoTroca() const { return troca_; }

private:
    void conclui(Acao a);

    QLineEdit* busca_;
    QLineEdit* troca_ = nullptr;
    Acao acao_ = Acao::Nenhuma;
};
