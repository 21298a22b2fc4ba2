#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class GradeFilhos;
class QLineEdit;
class TFrmCadItemGTA;

// "Cadastro de GTA": the guide (moment, origin property, destination, requester, destination place and
// municipality, the codes of the guides issued) and its animals. Adding a line saves the guide first;
// lines are saved as they are confirmed.
class TFrmCadGTA : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadGTA(QWidget* parent = nullptr);

    GradeFilhos* animais() const { return animais_; }
    TFrmCadItemGTA* cadastroItem();
    CampoPesquisa* campoOrigem() const { return origem_; }
    CampoPesquisa* campoDestino() const { return destino_; }
    CampoPesquisa* campoRequerente() const { return requerente_; }

    void AdicionarItem();
    void AlterarItem();
    void ExcluirItem();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;

private:
    void escolheOrigem(qint64 idPropriedade, qint64 idPessoa);
    void cadastraPessoa(const QString& campo, CampoPesquisa* p);
    void recarregaItens();

    QLineEdit* datahora_;
    CampoPesquisa* origem_;
    CampoPesquisa* destino_;
    CampoPesquisa* requerente_;
    QLineEdit* fone_;
    GradeFilhos* animais_;
    TFrmCadItemGTA* item_ = nullptr;
};
