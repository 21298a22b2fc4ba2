/*
 * Edits one row of grupo_exportacao: its description and its members, which are
 * itens_grupo_exportacao rows each pointing at a definition. Members are listed by their
 * definition's description. Adding or changing a member first saves the group, then has the user
 * pick a definition of the session's module in the session's lookup dialog. Every member change
 * goes through DefinicoesExportacao and ends with a reload that reselects the affected member.
 * Database errors from any step are logged through falhou.
 */
#include "TFrmCadGrupoExportacao.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "DefinicoesExportacao.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

TFrmCadGrupoExportacao::TFrmCadGrupoExportacao(QWidget* parent)
    : JanelaEdicao(QStringLiteral("grupo_exportacao"), QStringLiteral("Grupos de exportações"), parent), membros_(new ModeloLista(this)) {
    setObjectName(QStringLiteral("FrmCadGrupoExportacao"));
    setWindowTitle(QStringLiteral("Grupos de exportações"));
    auto* topo = new QWidget(this);
    auto* g = grade(topo);
    g->setContentsMargins(0, 0, 0, 0);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100));
    g->setColumnStretch(1, 1);
    corpo()->addWidget(topo);

    auto* grupo = new QGroupBox(QStringLiteral(" Itens do grupo: "), this);
    auto* l = new QVBoxLayout(grupo);
    auto* linha = new QHBoxLayout;
    // The same button builder as in the definition window: buttons are kept in botoes_ by object
    // name, with auto-default off.
    const auto botao = [&](const QString& texto, const QString& nome, QStyle::StandardPixmap icone, void (TFrmCadGrupoExportacao::*acao)()) {
        QPushButton* b = Aparencia::botao(texto, icone, grupo);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes_.insert(nome, b);
        linha->addWidget(b);
    };
    botao(QStringLiteral("Novo [F1]"), QStringLiteral("BtnNovo"), QStyle::SP_FileIcon, &TFrmCadGrupoExportacao::NovoMembro);
    botao(QStringLiteral("Alterar [F2]"), QStringLiteral("BtnAlterar"), QStyle::SP_FileDialogDetailedView, &TFrmCadGrupoExportacao::AlteraMembro);
    botao(QStringLiteral("Excluir [F3]"), QStringLiteral("BtnExcluir"), QStyle::SP_TrashIcon, &TFrmCadGrupoExportacao::ExcluiMembro);
    linha->addStretch(1);
    l->addLayout(linha);
    grade_ = new QTableView(grupo);
    grade_->setObjectName(QStringLiteral("GradeItens"));
    Aparencia::configuraGrade(grade_);
    grade_->setModel(membros_);
    connect(grade_, &QTableView::doubleClicked, this, &TFrmCadGrupoExportacao::AlteraMembro);
    l->addWidget(grade_, 1);
    corpo()->addWidget(grupo, 1);

    const std::pair<int, void (TFrmCadGrupoExportacao::*)()> teclas[] = {{Qt::Key_F1, &TFrmCadGrupoExportacao::NovoMembro},
                                                                          {Qt::Key_F2, &TFrmCadGrupoExportacao::AlteraMembro},
                                                                          {Qt::Key_F3, &TFrmCadGrupoExportacao::ExcluiMembro}};
    for (const auto& [tecla, acao] : teclas)
        connect(new QShortcut(QKeySequence(tecla), this), &QShortcut::activated, this, acao);
    fixaOrdem();
    resize(600, 460);
}

QPushButton* TFrmCadGrupoExportacao::botao(const QString& nome) const {
    return botoes_.value(nome);
}

// Unlike the definition window this gives -1 directly while inserting, and the member query binds
// it as it is.
qint64 TFrmCadGrupoExportacao::idGrupo() const {
    const Registro& r = const_cast<TFrmCadGrupoExportacao*>(this)->registro();
    return r.estado() == Registro::Estado::Inserindo ? -1 : r.id();
}

// An empty field name from GravaGrupo means the save succeeded, and the group's id is returned;
// otherwise the failing field is passed on with id 0.
Resultado TFrmCadGrupoExportacao::gravaNoMotor() {
    Registro& r = registro();
    const QString campo = DefinicoesExportacao::GravaGrupo(r);
    if (!campo.isEmpty())
        return {0, campo};
    return {r.id(), {}};
}

void TFrmCadGrupoExportacao::prepara() {
    carregaMembros();
}

void TFrmCadGrupoExportacao::falhou(const Erro& e) {
    GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGrupoExportacao"), QStringLiteral("ErroBanco"), e.texto()});
}

// The left join keeps members whose definition row is missing, and those members show an empty
// description. Only the description column is defined. After a failure the grid setup below is
// skipped.
void TFrmCadGrupoExportacao::carregaMembros(qint64 idMembro) {
    try {
        membros_->defineConsulta(QStringLiteral("select itens_grupo_exportacao.id, descricao from itens_grupo_exportacao "
                                                "left join exportacoes on exportacoes.id=itens_grupo_exportacao.idexportacao "
                                                "where idgrupo=? order by descricao"),
                                 {idGrupo()});
        membros_->defineColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição"), 480, false}});
        membros_->atualiza();
    } catch (const Erro& e) {
        falhou(e);
        return;
    }
    for (int c = 0; c < membros_->columnCount(); ++c)
        grade_->setColumnHidden(c, membros_->colunas()[c].largura == 0);
    if (membros_->rowCount() == 0)
        return;
    // A negative row from localizaId is clamped to the first row.
    const int linha = idMembro > 0 ? membros_->localizaId(idMembro) : 0;
    grade_->selectionModel()->setCurrentIndex(membros_->index(std::max(0, linha), 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// 0 when the list is empty; with no current index the first row's id is used.
qint64 TFrmCadGrupoExportacao::membroAtual() const {
    if (membros_->rowCount() == 0)
        return 0;
    const QModelIndex i = grade_->currentIndex();
    return membros_->id(i.isValid() ? i.row() : 0);
}

// Example of the quoting: a module text d'x is written into the query as 'd''x'. The lookup opens
// on `atual`, and a cancel or a non-positive selection both give 0.
qint64 TFrmCadGrupoExportacao::escolheExportacao(qint64 atual) {
    Localizacao loc;
    // The module is the program's own constant, never typed.
    loc.ConsultaLista = QStringLiteral("select id , descricao as \"Descrição\" from exportacoes where modulo='") +
                        QString(sessao().modulo).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    loc.Campo = QStringLiteral("Descrição");
    loc.IdSelecionado = atual;
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
        return 0;
    return loc.IdSelecionado;
}

void TFrmCadGrupoExportacao::NovoMembro() {
    // The group is saved before anything is added, so idGrupo() below is the saved id and never
    // -1. AdicionaMembro returns the new member's id, which the reload then selects.
    if (!Gravar())
        return;
    try {
        const qint64 exportacao = escolheExportacao(0);
        if (exportacao <= 0)
            return;
        carregaMembros(DefinicoesExportacao::AdicionaMembro(idGrupo(), exportacao));
    } catch (const Erro& e) {
        falhou(e);
    }
}

void TFrmCadGrupoExportacao::AlteraMembro() {
    const qint64 membro = membroAtual();
    if (membro <= 0 || !Gravar())
        return;
    try {
        // The member's current definition is read so that the lookup opens positioned on it.
        const qint64 atual = Sql::valor(QStringLiteral("select idexportacao from itens_grupo_exportacao where id=?"), {membro}).toLongLong();
        const qint64 exportacao = escolheExportacao(atual);
        if (exportacao <= 0)
            return;
        DefinicoesExportacao::AlteraMembro(membro, exportacao);
        carregaMembros(membro);
    } catch (const Erro& e) {
        falhou(e);
    }
}

void TFrmCadGrupoExportacao::ExcluiMembro() {
    const qint64 membro = membroAtual();
    if (membro <= 0)
        return;
    try {
        // The row is remembered before deleting, so the same position, clamped to the new last
        // row, is selected after the reload. A false from ExcluiMembro changes nothing.
        const int linha = grade_->currentIndex().row();
        if (!DefinicoesExportacao::ExcluiMembro(membro))
            return;
        carregaMembros();
        if (membros_->rowCount() > 0)
            grade_->selectionModel()->setCurrentIndex(membros_->index(std::min(linha, membros_->rowCount() - 1), 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } catch (const Erro& e) {
        falhou(e);
    }
}
