#pragma once

#include "JanelaCadastro.h"

// The edit window of every simple type table: one field "Descrição:", required and unique in its table.
class TFrmCadCoringa : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmCadCoringa(QWidget* parent = nullptr);

    // The table and its singular label ("Tipos de profissão"); set before each showing.
    void define(const QString& tabela, const QString& rotulo);

protected:
    void aoExibir() override;

private:
    QString rotulo_;
};
