/*
 * The edit window for the simple type tables. The constructor builds one required, unique
 * description field on a default table, define swaps in the real table and label, and aoExibir
 * uses the label for the captions each time the window is shown.
 */
#include "TFrmCadCoringa.h"

TFrmCadCoringa::TFrmCadCoringa(QWidget* parent)
    : JanelaCadastro(QStringLiteral("tipo_profissao"), QStringLiteral("Cadastro..."), parent) {
    setObjectName(QStringLiteral("FrmCadCoringa"));
    adiciona(CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100,
                                  QStringLiteral("Informe a descrição!"),
                                  QStringLiteral("Já existe um cadastro anterior com esta mesma descrição!")));
    resize(520, sizeHint().height());
}

void TFrmCadCoringa::define(const QString& tabela, const QString& rotulo) {
    defineTabela(tabela);
    rotulo_ = rotulo;
}

void TFrmCadCoringa::aoExibir() {
    setWindowTitle(QStringLiteral("Cadastro de ") + rotulo_);
    defineCabecalho(QStringLiteral("Cadastro de ") + rotulo_ + QStringLiteral("..."));
}
