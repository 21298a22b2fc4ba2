/*
 * Edits one group of import definitions: the description is bound through JanelaEdicao, and the
 * members are listed from itens_grupo_importacao joined to importacoes in "ordem" order. Each
 * button, F1 to F3 shortcut or double click reads the current member with membroAtual. It then
 * asks DefinicoesImportacao for the change and reloads with carregaMembros, passing the member id
 * so the cursor stays on it. Adding and replacing call Gravar first, so the group is stored before
 * a member refers to it. An Erro is logged through GravaErro and leaves the list as it was.
 */
#include "TFrmCadGrupoImportacao.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "DefinicoesImportacao.h"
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

TFrmCadGrupoImportacao::TFrmCadGrupoImportacao(QWidget* parent)
    : JanelaEdicao(QStringLiteral("grupo_importacao"), QStringLiteral("Grupos de importação"), parent), membros_(new ModeloLista(this)) {
    setObjectName(QStringLiteral("FrmCadGrupoImportacao"));
    setWindowTitle(QStringLiteral("Grupos de importação"));
    auto* topo = new QWidget(this);
    auto* g = grade(topo);
    g->setContentsMargins(0, 0, 0, 0);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 50));
    g->setColumnStretch(1, 1);
    corpo()->addWidget(topo);

    auto* grupo = new QGroupBox(QStringLiteral(" Importações: "), this);
    auto* l = new QVBoxLayout(grupo);
    auto* linha = new QHBoxLayout;
    // The lambda captures `linha` and `grupo` by reference and is only called inside the
    // constructor. Each button is kept in botoes_ under its object name, which is how botao()
    // finds it.
    const auto botao = [&](const QString& texto, const QString& nome, QStyle::StandardPixmap icone, void (TFrmCadGrupoImportacao::*acao)()) {
        QPushButton* b = Aparencia::botao(texto, icone, grupo);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes_.insert(nome, b);
        linha->addWidget(b);
    };
    botao(QStringLiteral("Novo [F1]"), QStringLiteral("BtnNovo"), QStyle::SP_FileIcon, &TFrmCadGrupoImportacao::NovoMembro);
    botao(QStringLiteral("Alterar [F2]"), QStringLiteral("BtnAlterar"), QStyle::SP_FileDialogDetailedView, &TFrmCadGrupoImportacao::AlteraMembro);
    botao(QStringLiteral("Excluir [F3]"), QStringLiteral("BtnExcluir"), QStyle::SP_TrashIcon, &TFrmCadGrupoImportacao::ExcluiMembro);
    botao(QStringLiteral("Mover acima"), QStringLiteral("BtnAcima"), QStyle::SP_ArrowUp, &TFrmCadGrupoImportacao::MoveAcima);
    botao(QStringLiteral("Mover abaixo"), QStringLiteral("BtnAbaixo"), QStyle::SP_ArrowDown, &TFrmCadGrupoImportacao::MoveAbaixo);
    linha->addStretch(1);
    l->addLayout(linha);
    grade_ = new QTableView(grupo);
    grade_->setObjectName(QStringLiteral("GradeImportacoes"));
    Aparencia::configuraGrade(grade_);
    grade_->setModel(membros_);
    connect(grade_, &QTableView::doubleClicked, this, &TFrmCadGrupoImportacao::AlteraMembro);
    l->addWidget(grade_, 1);
    corpo()->addWidget(grupo, 1);

    // The shortcuts call the same slots as the buttons and are parented to the window, so they
    // work wherever the focus is inside it.
    const std::pair<int, void (TFrmCadGrupoImportacao::*)()> teclas[] = {{Qt::Key_F1, &TFrmCadGrupoImportacao::NovoMembro},
                                                                          {Qt::Key_F2, &TFrmCadGrupoImportacao::AlteraMembro},
                                                                          {Qt::Key_F3, &TFrmCadGrupoImportacao::ExcluiMembro}};
    for (const auto& [tecla, acao] : teclas)
        connect(new QShortcut(QKeySequence(tecla), this), &QShortcut::activated, this, acao);
    fixaOrdem();
    resize(600, 460);
}

QPushButton* TFrmCadGrupoImportacao::botao(const QString& nome) const {
    // QHash::value gives nullptr for a name that was never registered.
    return botoes_.value(nome);
}

qint64 TFrmCadGrupoImportacao::idGrupo() const {
    // registro() is not const, hence the cast. While the row is still being inserted its id is not
    // used, and 0 is returned instead, so the member query finds no rows for a new group.
    const Registro& r = const_cast<TFrmCadGrupoImportacao*>(this)->registro();
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

Resultado TFrmCadGrupoImportacao::gravaNoMotor() {
    return DefinicoesImportacao::GravaGrupo(registro());
}

void TFrmCadGrupoImportacao::prepara() {
    carregaMembros();
}

// Re-runs the member query for the current group and then moves the cursor. If `idMembro` is
// given, the cursor goes to that member's row; otherwise it goes to the first row. A negative row
// from localizaId is clamped to 0 by std::max, so an id that is not found lands on row 0.
void TFrmCadGrupoImportacao::carregaMembros(qint64 idMembro) {
    try {
        membros_->defineConsulta(QStringLiteral("select m.id, m.ordem, i.descricao from itens_grupo_importacao m "
                                                "left join importacoes i on i.id=m.idimportacao where m.idgrupo=? order by m.ordem"),
                                 {idGrupo()});
        membros_->defineColunas({{QStringLiteral("ordem"), QStringLiteral("Ordem"), 60, false},
                                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 400, false}});
        membros_->atualiza();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGrupoImportacao"), QStringLiteral("ErroBanco"), e.texto()});
        return;
    }
    // Every column whose declared largura is 0 is hidden.
    for (int c = 0; c < membros_->columnCount(); ++c)
        grade_->setColumnHidden(c, membros_->colunas()[c].largura == 0);
    if (membros_->rowCount() == 0)
        return;
    const int linha = idMembro > 0 ? membros_->localizaId(idMembro) : 0;
    grade_->selectionModel()->setCurrentIndex(membros_->index(std::max(0, linha), 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Returns 0 for an empty list. With no current index it falls back to row 0, so an action with
// nothing selected works on the first member.
qint64 TFrmCadGrupoImportacao::membroAtual() const {
    if (membros_->rowCount() == 0)
        return 0;
    const QModelIndex i = grade_->currentIndex();
    return membros_->id(i.isValid() ? i.row() : 0);
}

// The lookup lists only definitions of the session's module, sorted by descricao. IdSelecionado is
// preset to `atual` so the lookup opens on it. A cancel or a non-positive pick returns 0.
qint64 TFrmCadGrupoImportacao::escolheImportacao(qint64 atual) {
    Localizacao loc;
    // The module is the program's own constant, never typed.
    loc.ConsultaLista = QStringLiteral("select id, descricao as \"Importação\" from importacoes where modulo='") +
                        QString(sessao().modulo).replace(QLatin1Char('\''), QLatin1String("''")) +
                        QStringLiteral("' order by descricao");
    loc.Campo = QStringLiteral("Importação");
    loc.IdSelecionado = atual;
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
        return 0;
    return loc.IdSelecionado;
}

void TFrmCadGrupoImportacao::NovoMembro() {
    // A failed save adds nothing.
    if (!Gravar())
        return;
    try {
        const qint64 importacao = escolheImportacao(0);
        if (importacao <= 0)
            return;
        const qint64 membro = DefinicoesImportacao::AdicionaMembro(idGrupo(), importacao);
        // When AdicionaMembro returns no positive id, the cursor goes back to the member that was
        // current.
        carregaMembros(membro > 0 ? membro : membroAtual());
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGrupoImportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadGrupoImportacao::AlteraMembro() {
    const qint64 membro = membroAtual();
    // The member check comes first, so an empty list never triggers a save.
    if (membro <= 0 || !Gravar())
        return;
    try {
        // The member's current definition is read so the lookup opens on it.
        const qint64 atual = Sql::valor(QStringLiteral("select idimportacao from itens_grupo_importacao where id=?"), {membro}).toLongLong();
        const qint64 importacao = escolheImportacao(atual);
        if (importacao <= 0)
            return;
        DefinicoesImportacao::AlteraMembro(membro, importacao);
        carregaMembros(membro);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGrupoImportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadGrupoImportacao::ExcluiMembro() {
    const qint64 membro = membroAtual();
    if (membro <= 0)
        return;
    try {
        // The row is taken before deleting so the cursor can stay in place. After the reload it is
        // clamped to the last row: with five rows, deleting row 4 leaves four rows and selects row
        // 3. A false from ExcluiMembro leaves the list untouched.
        const int linha = grade_->currentIndex().row();
        if (!DefinicoesImportacao::ExcluiMembro(membro))
            return;
        carregaMembros();
        if (membros_->rowCount() > 0)
            grade_->selectionModel()->setCurrentIndex(membros_->index(std::min(linha, membros_->rowCount() - 1), 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGrupoImportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadGrupoImportacao::MoveAcima() {
    const qint64 membro = membroAtual();
    try {
        // The list is reloaded only when Acima reports a move; the moved member stays selected.
        if (membro > 0 && DefinicoesImportacao::Acima(membro))
            carregaMembros(membro);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGrupoImportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadGrupoImportacao::MoveAbaixo() {
    const qint64 membro = membroAtual();
    try {
        // Same as MoveAcima, with Abaixo.
        if (membro > 0 && DefinicoesImportacao::Abaixo(membro))
            carregaMembros(membro);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGrupoImportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}
