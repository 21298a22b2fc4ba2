#pragma once

#include "JanelaEdicao.h"

class QComboBox;

// "Cadastro de documentos relacionados ao protocolo": type (from the document types, with a quick add),
// number, reference month, value and description of one document.
class TFrmCadDocProtocolo : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadDocProtocolo(QWidget* parent = nullptr);

    QComboBox* campoTipo() const { return tipo_; }

protected:
    Resultado gravaNoMotor() override;

private:
    void carregaTipos();
    void CadastrarTipo();

    QComboBox* tipo_;
};
