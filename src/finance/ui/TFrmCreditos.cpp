/*
 * Lists one person's credits, newest first, on JanelaLista. The description is built from the
 * person's id: the name is read once into the title, and the id is the only bind of the query. New
 * and changed credits open TFrmCadCredito through edita. Deletion goes to a Creditos engine with
 * the password-confirmation callback. Each window is tied to one person, so there is no single
 * shared instance.
 */
#include "TFrmCreditos.h"

#include "Avisos.h"
#include "Sql.h"
#include "TFrmCadCredito.h"

namespace {

DescricaoLista descricaoCreditos(qint64 idPessoa) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmCreditos");
    d.titulo = QStringLiteral("Créditos de ") +
               Sql::texto(Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {idPessoa}));
    d.tabela = QStringLiteral("creditos");
    d.sql = QStringLiteral("select id, data, descricao, valor, saldo from creditos where idpessoa=? order by data desc, id desc");
    d.binds = {idPessoa};
    d.colunas = {{QStringLiteral("data"), QStringLiteral("Data"), 90},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 300},
                 {QStringLiteral("valor"), QStringLiteral("Valor"), 100, true},
                 {QStringLiteral("saldo"), QStringLiteral("Saldo"), 100, true}};
    d.rotulo = QStringLiteral("crédito");
    d.menuRelatorios = QStringLiteral("MenuCreditos");
    // Each deletion uses a fresh Creditos engine and passes the base's password confirmation
    // through unchanged.
    d.exclusao = [](qint64 id, const std::function<bool()>& confirmaSenha) { return Creditos().exclui(id, confirmaSenha); };
    return d;
}

} // namespace

TFrmCreditos::TFrmCreditos(qint64 idPessoa, QWidget* pai) : JanelaLista(descricaoCreditos(idPessoa), pai), idPessoa_(idPessoa) {
    setObjectName(QStringLiteral("FrmCreditos"));
}

// Only an accepted dialog reloads and positions on the saved credit. A cancelled one leaves the
// list as it was.
void TFrmCreditos::edita(const Creditos::Credito& c, bool somenteLeitura) {
    TFrmCadCredito janela(c, somenteLeitura, this);
    if (janela.exec() == QDialog::Accepted)
        atualizaEPosiciona(janela.credito().id);
}

void TFrmCreditos::Novo() {
    if (verifica(QStringLiteral("ToolButton1")))
        edita(Creditos::novo(idPessoa_), false);
}

// A loaded id of zero or less means the credit was not found. A non-empty read-only reason is
// shown and then opens the editor read-only.
void TFrmCreditos::Alterar() {
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton2")))
        return;
    Creditos engine;
    const Creditos::Credito c = engine.carrega(idAtual());
    if (c.id <= 0)
        return;
    const QString motivo = engine.somenteLeitura(c.id);
    if (!motivo.isEmpty())
        Informa(motivo);
    edita(c, !motivo.isEmpty());
}
