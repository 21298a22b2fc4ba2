#pragma once

#include "EdicaoProtocolo.h"
#include "JanelaEdicao.h"

class CampoPesquisa;
class GradeFilhos;
class QLineEdit;
class TFrmCadDocProtocolo;

// "Cadastro de protocolo": one protocol and its documents as one unit of work. "Novo" or "Alterar" opens
// it (`edicao().inicia()` before showing); an accepted "Confirma" commits everything saved inside it,
// any other way of closing undoes it. Only the responsible user may hand the protocol over (with the
// new user's password) or change its documents.
class TFrmCadProtocolo : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadProtocolo(QWidget* parent = nullptr);

    EdicaoProtocolo& edicao() { return edicao_; }
    GradeFilhos* documentos() const { return documentos_; }
    TFrmCadDocProtocolo* cadastroDocumento();
    CampoPesquisa* campoTipo() const { return tipo_; }
    CampoPesquisa* campoPessoa() const { return pessoa_; }
    CampoPesquisa* campoUsuario() const { return usuario_; }
    QLineEdit* campoValor() const { return valor_; }
    // Whether the window closed through an accepted "Confirma".
    bool confirmado() const { return confirmado_; }

    void Confirma();
    void TrocaResponsavel();
    void NovoDocumento();
    void AlteraDocumento();
    void ExcluiDocumento();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;

private:
    void escolheTipo(qint64 id);
    void escolhePessoa(qint64 id);
    void recarregaDocumentos(qint64 posicao = 0);
    void mostraValor();
    void habilitaResponsavel(bool sim);

    EdicaoProtocolo edicao_;
    CampoPesquisa* tipo_;
    CampoPesquisa* pessoa_;
    CampoPesquisa* usuario_;
    QLineEdit* valor_;
    GradeFilhos* documentos_;
    TFrmCadDocProtocolo* documento_ = nullptr;
    bool responsavel_ = true;
    bool confirmado_ = false;
};
