/*
 * Drives the service-order editor. It has three pages of lines (services, products, information),
 * each with a ModeloLista in listas_ and a grid in grades_, both indexed by Pagina. Every line
 * change first saves the order header in Modo::Linhas through gravaParaLinha, so a new order has
 * an id for its lines. The line editors are created on first use, and after they save they call
 * releOrdem, which rereads the order, the lists and the total while keeping each page's current
 * row. prepara decides whether the order is read-only and enables the buttons to match.
 */
#include "TFrmCadOrdemServico.h"

#include "Auditoria.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "GanchosOrdensServico.h"
#include "GanchosTelas.h"
#include "InformacoesOrdemServico.h"
#include "ItensOrdemServico.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "ServicosOrdem.h"
#include "Sessao.h"
#include "TFrmCadInformacaoOS.h"
#include "TFrmCadItemOS.h"
#include "TFrmCadServicoOS.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

void TFrmCadOrdemServico::exibe(qint64 idOrdem) {
    // SomenteLeitura is read by prepara when altera opens the order, and done resets it.
    TFrmCadOrdemServico janela;
    janela.SomenteLeitura = true;
    janela.altera(idOrdem);
}

TFrmCadServicoOS* TFrmCadOrdemServico::cadastroServico() {
    if (!servico_) {
        // Each line editor is created once as a child of this window and reused afterwards. Its
        // save rereads the order, so the total and the lists show the new line.
        servico_ = new TFrmCadServicoOS(this);
        servico_->aoGravar = [this](qint64) { releOrdem(); };
    }
    return servico_;
}

TFrmCadItemOS* TFrmCadOrdemServico::cadastroItem() {
    if (!item_) {
        item_ = new TFrmCadItemOS(this);
        item_->aoGravar = [this](qint64) { releOrdem(); };
    }
    return item_;
}

TFrmCadInformacaoOS* TFrmCadOrdemServico::cadastroInformacao() {
    if (!informacao_) {
        informacao_ = new TFrmCadInformacaoOS(this);
        informacao_->aoGravar = [this](qint64) { releOrdem(); };
    }
    return informacao_;
}

qint64 TFrmCadOrdemServico::idOrdem() const {
    // registro() is not const, so the const_cast is only for reading. An order not yet saved gives
    // 0.
    const Registro& r = const_cast<TFrmCadOrdemServico*>(this)->registro();
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

qint64 TFrmCadOrdemServico::idLinha(Pagina p) const {
    // An empty list gives 0. With no current row, the first row's id is used.
    if (listas_[p]->rowCount() == 0)
        return 0;
    const QModelIndex i = grades_[p]->currentIndex();
    return listas_[p]->id(i.isValid() ? i.row() : 0);
}

void TFrmCadOrdemServico::carregaListas() {
    const qint64 id = idOrdem();
    try {
        listas_[Servicos]->defineConsulta(QStringLiteral("select id, descricao, quantidade, valor, codigo from cservicos_ordem "
                                                         "where idordemservico=? order by id"),
                                          {id});
        listas_[Servicos]->defineColunas({{QStringLiteral("descricao"), QStringLiteral("Serviço"), 300, false},
                                          {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), -1, false},
                                          {QStringLiteral("valor"), QStringLiteral("Valor unitário"), -1, true},
                                          {QStringLiteral("codigo"), QStringLiteral("Código / identificação"), 180, false}});
        listas_[Produtos]->defineConsulta(ItensOrdemServico::consultaLista(), {id});
        listas_[Produtos]->defineColunas({{QStringLiteral("descricao"), QStringLiteral("Item / produto"), 300, false},
                                          {QStringLiteral("unidade"), QStringLiteral("Unidade / medida"), -1, false},
                                          {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), -1, false},
                                          {QStringLiteral("valor"), QStringLiteral("Valor unitário"), -1, true}});
        listas_[Informacoes]->defineConsulta(QStringLiteral("select id, descricao, valor from cinformacoes_ordem_servico "
                                                            "where idordemservico=? order by id"),
                                             {id});
        listas_[Informacoes]->defineColunas({{QStringLiteral("descricao"), QStringLiteral("Tipo de informação"), 220, false},
                                             {QStringLiteral("valor"), QStringLiteral("Descrição"), 400, false}});
        // The queries are run only after all three lists are defined.
        for (ModeloLista* m : listas_)
            m->atualiza();
    } catch (const Erro& e) {
        // A database error is logged. The column setup below still runs on whatever the models
        // hold.
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadOrdemServico"), QStringLiteral("ErroBanco"), e.texto()});
    }
    for (QTableView* g : grades_)
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            // A width of 0 hides the column, a positive one sets it, and a negative one (the -1
            // above) leaves the default.
            const int largura = static_cast<ModeloLista*>(g->model())->colunas()[c].largura;
            g->setColumnHidden(c, largura == 0);
            if (largura > 0)
                g->setColumnWidth(c, largura);
        }
}

void TFrmCadOrdemServico::mostraCabecalho() {
    // The total is formatted with the session's money decimals.
    total_->setText(QStringLiteral("Valor total: ")
                    + Dinheiro::deValor(registro().valor(QStringLiteral("VALOR"))).formata(sessao().DecimaisMonetarios));
}

void TFrmCadOrdemServico::prepara() {
    const qint64 id = idOrdem();
    bool leitura = SomenteLeitura;
    // Only a stored order that is not already read-only is checked. A closed order is announced
    // and becomes read-only.
    if (id > 0 && !leitura && OrdensServico::fechada(id)) {
        sessao().dialogos->informacao(QStringLiteral("ATENÇÃO: a ordem de serviço foi fechada e não pode ser alterada!"));
        leitura = true;
    }
    // A paid order becomes read-only with no message.
    if (id > 0 && !leitura && OrdensServico::quitada(id))
        leitura = true;
    leitura_ = leitura;
    botaoConfirma()->setEnabled(!leitura);
    for (QToolButton* b : std::as_const(cadastrar_))
        b->setEnabled(!leitura);
    // Without the fiscal notes plugged in there is no note to register.
    if (!ganchosOrdensServico().cadastraNota)
        nota_->findChild<QToolButton*>(QStringLiteral("BtnCadastrarNota"))->setEnabled(false);
    nota_->setEnabled(!leitura);
    mostraNota();
    for (auto& pagina : botoes_)
        for (QPushButton* b : pagina)
            b->setEnabled(!leitura);
    // Every opening starts on the services page.
    paginas_->setCurrentIndex(Servicos);
    carregaListas();
    mostraCabecalho();
}

void TFrmCadOrdemServico::done(int r) {
    // The flag is reset on every close, so the next opening is editable unless it is set again.
    SomenteLeitura = false;
    JanelaEdicao::done(r);
}

Resultado TFrmCadOrdemServico::gravaNoMotor() {
    const Resultado r = OrdensServico::grava(registro(), modo_);
    // A refusal that names a field brings the services page back to the front.
    if (!r.ok() && !r.campo.isEmpty())
        paginas_->setCurrentIndex(Servicos);
    return r;
}

void TFrmCadOrdemServico::aposConfirmar(qint64 id) {
    if (aoGravar)
        aoGravar(id);
}

bool TFrmCadOrdemServico::gravaParaLinha() {
    // The mode is restored right after Gravar, whether it succeeded or not, so a later "Confirma"
    // saves in its normal mode.
    modo_ = OrdensServico::Modo::Linhas;
    const bool ok = Gravar();
    modo_ = OrdensServico::Modo::Confirma;
    if (ok) {
        // After a successful save the order is reread, since it may have just got its id, and the
        // owner is told that id.
        releOrdem();
        if (aoGravar)
            aoGravar(idOrdem());
    }
    return ok;
}

void TFrmCadOrdemServico::releOrdem() {
    Registro& r = registro();
    // Each page's current line is remembered before the reload so it can be selected again. A line
    // that is gone makes localizaId give -1, and that page keeps no selection.
    const qint64 linhas[3] = {idLinha(Servicos), idLinha(Produtos), idLinha(Informacoes)};
    // Only a record that reread successfully is put back into editing. recarrega then refreshes
    // the boxes from it.
    if (r.recarrega())
        r.edita();
    recarrega();
    carregaListas();
    for (int p = 0; p < 3; ++p) {
        const int linha = linhas[p] > 0 ? listas_[p]->localizaId(linhas[p]) : -1;
        if (linha >= 0)
            grades_[p]->selectionModel()->setCurrentIndex(listas_[p]->index(linha, 0), QItemSelectionModel::ClearAndSelect
                                                                                          | QItemSelectionModel::Rows);
    }
    mostraCabecalho();
}

void TFrmCadOrdemServico::teclaDePagina(int tecla) {
    const auto p = static_cast<Pagina>(paginas_->currentIndex());
    // A disabled button (an order shown only) leaves its key without effect.
    if (!botoes_[p][tecla - Qt::Key_F1]->isEnabled())
        return;
    switch (tecla) {
    case Qt::Key_F1:
        NovaLinha(p);
        break;
    case Qt::Key_F2:
        AlteraLinha(p);
        break;
    default:
        ExcluiLinha(p);
        break;
    }
}

void TFrmCadOrdemServico::NovaLinha(Pagina p) {
    // The header is saved first. If the save is refused, no line editor opens.
    if (!botoes_[p][0]->isEnabled() || !gravaParaLinha())
        return;
    const qint64 id = idOrdem();
    switch (p) {
    case Servicos:
        cadastroServico()->IdOrdem = id;
        // The service editor also gets the order's IDPRESTADOR, read after the save.
        cadastroServico()->IdPrestador = registro().valor(QStringLiteral("IDPRESTADOR")).toLongLong();
        cadastroServico()->novo();
        break;
    case Produtos:
        cadastroItem()->IdOrdem = id;
        cadastroItem()->novo();
        break;
    case Informacoes:
        cadastroInformacao()->IdOrdem = id;
        cadastroInformacao()->novo();
        break;
    }
}

void TFrmCadOrdemServico::AlteraLinha(Pagina p) {
    const qint64 linha = idLinha(p);
    // With no current line nothing happens, and the header is saved only when a line exists.
    if (linha <= 0 || !botoes_[p][1]->isEnabled() || !gravaParaLinha())
        return;
    const qint64 id = idOrdem();
    switch (p) {
    case Servicos:
        cadastroServico()->IdOrdem = id;
        cadastroServico()->IdPrestador = registro().valor(QStringLiteral("IDPRESTADOR")).toLongLong();
        cadastroServico()->altera(linha);
        break;
    case Produtos:
        cadastroItem()->IdOrdem = id;
        cadastroItem()->altera(linha);
        break;
    case Informacoes:
        cadastroInformacao()->IdOrdem = id;
        cadastroInformacao()->altera(linha);
        break;
    }
}

void TFrmCadOrdemServico::ExcluiLinha(Pagina p) {
    const qint64 linha = idLinha(p);
    if (linha <= 0 || !botoes_[p][2]->isEnabled())
        return;
    try {
        // The same password check is handed to whichever of the three registers deletes the line.
        const auto senha = [] { return ConfirmaSenha(); };
        // The nested conditional picks the register by page, and any page other than services or
        // products goes to the information one.
        const bool excluiu = p == Servicos   ? ServicosOrdem::exclui(linha, senha)
                             : p == Produtos ? ItensOrdemServico::exclui(linha, senha)
                                             : InformacoesOrdemServico::exclui(linha, senha);
        // The order is posted again, as after every line change.
        if (excluiu && !gravaParaLinha())
            carregaListas();
    } catch (const Erro& e) {
        // A database error is logged and the order stays as it was shown.
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadOrdemServico"), QStringLiteral("ErroBanco"), e.texto()});
    }
}
