/*
 * Edits one row of exportacoes: description, file kind, separator and file name. The combo's
 * position and the stored idtipoarquivo are converted through kTipos in both directions, and the
 * separator is enabled only for the two text kinds. The data sources (itens_exportacao rows of
 * this definition, in their ordem) are shown in a ModeloLista grid. Creating and changing a source
 * go through a lazily created TFrmCadItemExportacao, while deleting and reordering go through
 * DefinicoesExportacao. After each change the list is reloaded and the affected source selected
 * again.
 */
#include "TFrmCadExportacao.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "DefinicoesExportacao.h"
#include "Erro.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "TFrmCadItemExportacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// "CSV", "TXT", "XML (DATAPACKET)", "XML (UTF-8)" as offered, and the kinds they store.
constexpr int kTipos[] = {2, 1, 0, 3};

// By kTipos, 1 is TXT and 2 is CSV; 0, 3 and the -1 of an unknown or unselected kind all get no
// separator.
bool usaSeparador(int tipo) {
    return tipo == 1 || tipo == 2;
}

} // namespace

TFrmCadExportacao::TFrmCadExportacao(QWidget* parent)
    : JanelaEdicao(QStringLiteral("exportacoes"), QStringLiteral("Exportação de dados"), parent), fontes_(new ModeloLista(this)) {
    setObjectName(QStringLiteral("FrmCadExportacao"));
    setWindowTitle(QStringLiteral("Exportação de dados"));
    auto* topo = new QWidget(this);
    auto* g = grade(topo);
    g->setContentsMargins(0, 0, 0, 0);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100), 3);
    tipo_ = new QComboBox(topo);
    tipo_->setObjectName(QStringLiteral("campo_idtipoarquivo"));
    // A fixed list: typing picks nothing.
    tipo_->setEditable(false);
    tipo_->addItems({QStringLiteral("CSV"), QStringLiteral("TXT"), QStringLiteral("XML (DATAPACKET)"), QStringLiteral("XML (UTF-8)")});
    poeWidget(g, 1, 0, QStringLiteral("Tipo de arquivo:"), tipo_, 1, QStringLiteral("idtipoarquivo"));
    poe(g, 1, 2, CampoCadastro::texto(QStringLiteral("separador"), QStringLiteral("Separador:"), 1));
    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("nomearquivo"), QStringLiteral("Nome do arquivo:"), 255), 3);
    auto* dica = new QLabel(QStringLiteral("Utilize <DATA INICIAL dd/MM/yyyy> ou <DATA FINAL dd/MM/yyyy> no nome do arquivo para renomear pela data."), topo);
    dica->setTextFormat(Qt::PlainText);
    dica->setWordWrap(true);
    g->addWidget(dica, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    corpo()->addWidget(topo);
    // The load lambda moves the stored kind into the combo: an unknown kind maps to -1, which
    // leaves the combo with no selection. The save lambda writes the kind back and always lets the
    // save go on; with no selection it writes -1.
    vincula([this] { tipo_->setCurrentIndex(itemDoTipo(registro().valor(QStringLiteral("idtipoarquivo")).toInt())); },
            [this] {
                registro().define(QStringLiteral("idtipoarquivo"), tipoDoItem(tipo_->currentIndex()));
                return true;
            });
    // activated fires only on the user's choices, not on the setCurrentIndex made when loading,
    // which is why prepara sets the separator state itself.
    connect(tipo_, &QComboBox::activated, this, &TFrmCadExportacao::tipoEscolhido);

    auto* grupo = new QGroupBox(QStringLiteral(" Fontes de dados: "), this);
    auto* l = new QVBoxLayout(grupo);
    auto* linha = new QHBoxLayout;
    // Each button is kept in botoes_ under its object name for botao(), and has auto-default
    // turned off so that Enter in a field does not press it.
    const auto botao = [&](const QString& texto, const QString& nome, QStyle::StandardPixmap icone, void (TFrmCadExportacao::*acao)()) {
        QPushButton* b = Aparencia::botao(texto, icone, grupo);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes_.insert(nome, b);
        linha->addWidget(b);
    };
    botao(QStringLiteral("Novo [F1]"), QStringLiteral("BtnNovo"), QStyle::SP_FileIcon, &TFrmCadExportacao::NovaFonte);
    botao(QStringLiteral("Alterar [F2]"), QStringLiteral("BtnAlterar"), QStyle::SP_FileDialogDetailedView, &TFrmCadExportacao::AlteraFonte);
    botao(QStringLiteral("Excluir [F3]"), QStringLiteral("BtnExcluir"), QStyle::SP_TrashIcon, &TFrmCadExportacao::ExcluiFonte);
    botao(QStringLiteral("Acima"), QStringLiteral("BtnAcima"), QStyle::SP_ArrowUp, &TFrmCadExportacao::MoveAcima);
    botao(QStringLiteral("Abaixo"), QStringLiteral("BtnAbaixo"), QStyle::SP_ArrowDown, &TFrmCadExportacao::MoveAbaixo);
    linha->addStretch(1);
    l->addLayout(linha);
    grade_ = new QTableView(grupo);
    grade_->setObjectName(QStringLiteral("GradeFontes"));
    Aparencia::configuraGrade(grade_);
    grade_->setModel(fontes_);
    connect(grade_, &QTableView::doubleClicked, this, &TFrmCadExportacao::AlteraFonte);
    l->addWidget(grade_, 1);
    corpo()->addWidget(grupo, 1);

    // Only the first three actions get function keys; "Acima" and "Abaixo" are reached by their
    // buttons alone.
    const std::pair<int, void (TFrmCadExportacao::*)()> teclas[] = {{Qt::Key_F1, &TFrmCadExportacao::NovaFonte},
                                                                    {Qt::Key_F2, &TFrmCadExportacao::AlteraFonte},
                                                                    {Qt::Key_F3, &TFrmCadExportacao::ExcluiFonte}};
    for (const auto& [tecla, acao] : teclas)
        connect(new QShortcut(QKeySequence(tecla), this), &QShortcut::activated, this, acao);
    fixaOrdem();
    resize(720, 520);
}

// Example: item 0 ("CSV") gives 2 and item 2 ("XML (DATAPACKET)") gives 0; any index outside the
// table, such as the -1 of an empty selection, gives -1.
int TFrmCadExportacao::tipoDoItem(int item) {
    return item >= 0 && item < int(std::size(kTipos)) ? kTipos[item] : -1;
}

// Linear search over kTipos: kind 0 gives item 2 and kind 3 gives item 3; a kind not in the table
// gives -1.
int TFrmCadExportacao::itemDoTipo(int tipo) {
    for (int i = 0; i < int(std::size(kTipos)); ++i)
        if (kTipos[i] == tipo)
            return i;
    return -1;
}

// Null if the field registered as "separador" is not a QLineEdit.
QLineEdit* TFrmCadExportacao::separador() const {
    return qobject_cast<QLineEdit*>(campo(QStringLiteral("separador")));
}

QPushButton* TFrmCadExportacao::botao(const QString& nome) const {
    return botoes_.value(nome);
}

// Created on first use with this window as parent, so it is deleted with the window and reused by
// every later source edit.
TFrmCadItemExportacao* TFrmCadExportacao::editorFonte() {
    if (!editorFonte_)
        editorFonte_ = new TFrmCadItemExportacao(this);
    return editorFonte_;
}

// While the record is being inserted it has no id of its own yet, so 0 stands for "no definition";
// carregaFontes binds -1 in its place.
qint64 TFrmCadExportacao::idExportacao() const {
    const Registro& r = const_cast<TFrmCadExportacao*>(this)->registro();
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

// Example: choosing "XML (DATAPACKET)" (item 2, kind 0) disables and empties the separator.
// Choosing "XML (UTF-8)" (kind 3) disables it but keeps its text.
void TFrmCadExportacao::tipoEscolhido(int item) {
    const int tipo = tipoDoItem(item);
    separador()->setEnabled(usaSeparador(tipo));
    // The data packet has no separator; TXT and CSV keep the one typed.
    if (tipo == 0)
        separador()->clear();
}

// GravaExportacao returns the name of the field that stopped the save, or an empty string on
// success. On success the saved record's id is returned with no field.
Resultado TFrmCadExportacao::gravaNoMotor() {
    Registro& r = registro();
    const QString campo = DefinicoesExportacao::GravaExportacao(r);
    if (!campo.isEmpty())
        return {0, campo};
    return {r.id(), {}};
}

void TFrmCadExportacao::prepara() {
    // The separator state is derived from the combo here because tipoEscolhido runs only on user
    // choices.
    separador()->setEnabled(usaSeparador(tipoDoItem(tipo_->currentIndex())));
    carregaFontes();
}

// The correlated subquery fetches the description of the source's master source, or '' when
// idmestre is not positive. On a database error the failure is logged and the column and selection
// setup below is skipped. idFonte names the source to select after the reload; 0 selects the first
// row.
void TFrmCadExportacao::carregaFontes(qint64 idFonte) {
    try {
        fontes_->defineConsulta(QStringLiteral("select itens_exportacao.*, (case when idmestre>0 then (select descricao from itens_exportacao ie "
                                               "where ie.id=itens_exportacao.idmestre) else '' end) as mestre from itens_exportacao "
                                               "where idexportacao=? order by ordem"),
                                {idExportacao() > 0 ? idExportacao() : -1});
        fontes_->defineColunas({{QStringLiteral("ordem"), QStringLiteral("Ordem"), 60, false},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição"), 250, false},
                                {QStringLiteral("mestre"), QStringLiteral("Consulta mestre"), 200, false},
                                {QStringLiteral("relacaomestre"), QStringLiteral("Relação"), 160, false}});
        fontes_->atualiza();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadExportacao"), QStringLiteral("ErroBanco"), e.texto()});
        return;
    }
    // Columns given a width of 0 in their definition are hidden.
    for (int c = 0; c < fontes_->columnCount(); ++c)
        grade_->setColumnHidden(c, fontes_->colunas()[c].largura == 0);
    if (fontes_->rowCount() == 0)
        return;
    // A negative row from localizaId is clamped to 0, so a source that is no longer listed leaves
    // the first row selected.
    const int linha = idFonte > 0 ? fontes_->localizaId(idFonte) : 0;
    grade_->selectionModel()->setCurrentIndex(fontes_->index(std::max(0, linha), 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Returns 0 on an empty list; with no current index it falls back to the first row's id.
qint64 TFrmCadExportacao::fonteAtual() const {
    if (fontes_->rowCount() == 0)
        return 0;
    const QModelIndex i = grade_->currentIndex();
    return fontes_->id(i.isValid() ? i.row() : 0);
}

// The editor is given the definition's id and its currently chosen kind. aoGravar records the id
// of whatever the editor saves, so the reload selects that source. Without a save the reload
// selects idFonte again, or the first row for a new source.
void TFrmCadExportacao::abreFonte(qint64 idFonte) {
    TFrmCadItemExportacao* item = editorFonte();
    item->defineExportacao(idExportacao(), tipoDoItem(tipo_->currentIndex()));
    qint64 gravada = 0;
    item->aoGravar = [&gravada](qint64 id) { gravada = id; };
    if (idFonte > 0)
        item->altera(idFonte);
    else
        item->novo();
    carregaFontes(gravada > 0 ? gravada : idFonte);
}

void TFrmCadExportacao::NovaFonte() {
    // Saving first gives the definition a real id before a source is attached to it; if the save
    // fails, nothing opens.
    if (!Gravar())
        return;
    abreFonte(0);
}

void TFrmCadExportacao::AlteraFonte() {
    const qint64 fonte = fonteAtual();
    // Checked before saving, so with no source selected the definition is not saved.
    if (fonte <= 0 || !Gravar())
        return;
    abreFonte(fonte);
}

// The row number is taken before deleting so that the same position can be reselected, clamped to
// the new last row. Example: deleting row 4 of 5 selects row 3 of the remaining 4. A false from
// ExcluiFonte leaves the list untouched.
void TFrmCadExportacao::ExcluiFonte() {
    const qint64 fonte = fonteAtual();
    if (fonte <= 0)
        return;
    try {
        const int linha = grade_->currentIndex().row();
        if (!DefinicoesExportacao::ExcluiFonte(fonte))
            return;
        carregaFontes();
        if (fontes_->rowCount() > 0)
            grade_->selectionModel()->setCurrentIndex(fontes_->index(std::min(linha, fontes_->rowCount() - 1), 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadExportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadExportacao::MoveAcima() {
    const qint64 fonte = fonteAtual();
    try {
        // Moving does not save the definition first. The list is reloaded only when
        // DefinicoesExportacao reports a move, and the moved source stays selected.
        if (fonte > 0 && DefinicoesExportacao::Acima(fonte))
            carregaFontes(fonte);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadExportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadExportacao::MoveAbaixo() {
    const qint64 fonte = fonteAtual();
    try {
        if (fonte > 0 && DefinicoesExportacao::Abaixo(fonte))
            carregaFontes(fonte);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadExportacao"), QStringLiteral("ErroBanco"), e.texto()});
    }
}
