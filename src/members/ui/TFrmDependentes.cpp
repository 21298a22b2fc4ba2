/*
 * Lists an associate's dependents from associado_dependente, searched by the "dependente" column
 * and deleted through Dependentes::exclui. The caller sets IdAssociado and NomeAssociado; each
 * programmatic show rebuilds the title and query from them, so one window serves any associate.
 */
#include "TFrmDependentes.h"

#include "Dependentes.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "TFrmCadDependente.h"

#include <QShowEvent>

namespace {

DescricaoLista descricaoDependentes() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmDependentes");
    d.tabela = QStringLiteral("associado_dependente");
    d.rotulo = QStringLiteral("dependente");
    d.campoBusca = QStringLiteral("dependente");
    d.colunas = {{QStringLiteral("dependente"), QStringLiteral("Dependente"), 320, false},
                 {QStringLiteral("tipo"), QStringLiteral("Tipo de dependente"), -1, false}};
    d.exclusao = &Dependentes::exclui;
    return d;
}

} // namespace

TFrmDependentes::TFrmDependentes(QWidget* parent) : JanelaLista(descricaoDependentes(), parent) {
    resize(620, 420);
}

JanelaCadastro* TFrmDependentes::criaEdicao() {
    auto* c = new TFrmCadDependente(this);
    // IdAssociado is read when a new row is prepared, not when the editor is created, so it
    // follows the latest associate.
    c->aoNovo = [this](Registro& r) { Dependentes::preparaNovo(r, IdAssociado); };
    // Returns 0 when no cadastraPessoa hook has been set.
    c->cadastraPessoa = [this] { return cadastraPessoa ? cadastraPessoa() : 0; };
    return c;
}

TFrmCadDependente* TFrmDependentes::cadastro() {
    return static_cast<TFrmCadDependente*>(edicao());
}

void TFrmDependentes::showEvent(QShowEvent* e) {
    // Spontaneous shows, raised by the window system, keep the current title and query.
    if (!e->spontaneous()) {
        descricao().titulo = QStringLiteral("Dependentes de ") + NomeAssociado;
        descricao().sql = Dependentes::consultaLista(IdAssociado);
        cadastro()->NomeAssociado = NomeAssociado;
    }
    JanelaLista::showEvent(e);
}

