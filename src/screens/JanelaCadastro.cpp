/*
 * Runs a modal form that edits one row of a table through a Registro. Fields added with adiciona
 * are bound through LigacaoCampo objects, which load from the record when the window shows and
 * write back before validation. novo or altera positions the record and exibe runs the window.
 * Confirma saves through Gravar, which checks the required and unique fields, then writes the
 * audit row and the row in one transaction. Every close goes through done, which cancels a pending
 * insert or edit; gravou_ tells the caller whether anything was saved.
 */
#include "JanelaCadastro.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "NavegacaoCampos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

JanelaCadastro::JanelaCadastro(const QString& tabela, const QString& cabecalho, QWidget* parent)
    : QDialog(parent), tabela_(tabela), registro_(std::make_unique<Registro>(tabela)),
      navegacao_(new NavegacaoCampos(this)) {
    // A trailing "..." is dropped from the caption only; the header keeps the full text.
    setWindowTitle(cabecalho.endsWith(QLatin1String("...")) ? cabecalho.chopped(3) : cabecalho);
    cabecalho_ = Aparencia::cabecalho(cabecalho, this);
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form_->setHorizontalSpacing(10);
    confirma_ = Aparencia::botao(QStringLiteral("Confirma"), QStyle::SP_DialogApplyButton, this);
    cancela_ = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    confirma_->setObjectName(QStringLiteral("Confirma"));
    cancela_->setObjectName(QStringLiteral("Cancela"));
    navegacao_->defineConfirma(confirma_);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(confirma_);
    lb->addWidget(cancela_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cabecalho_);
    corpo_ = new QVBoxLayout;
    corpo_->addLayout(form_);
    l->addLayout(corpo_, 1);
    l->addSpacing(6);
    l->addLayout(lb);
    // At least 460 pixels wide, and never narrower than its fields and labels need.
    l->addStrut(460);
    connect(confirma_, &QPushButton::clicked, this, &JanelaCadastro::Confirma);
    connect(cancela_, &QPushButton::clicked, this, &JanelaCadastro::Cancela);
}

JanelaCadastro::~JanelaCadastro() = default;

void JanelaCadastro::defineTabela(const QString& tabela) {
    if (tabela == tabela_)
        return;
    tabela_ = tabela;
    // A new Registro is made for the new table, and every existing binding is pointed at it so
    // none keeps the freed one.
    registro_ = std::make_unique<Registro>(tabela);
    for (LigacaoCampo* l : std::as_const(ligacoes_))
        l->defineRegistro(registro_.get());
}

void JanelaCadastro::defineCabecalho(const QString& texto) {
    cabecalho_->setText(texto);
}

QWidget* JanelaCadastro::adiciona(const CampoCadastro& campo) {
    auto* l = new LigacaoCampo(campo, registro_.get(), this);
    ligacoes_.append(l);
    form_->addRow(campo.rotulo, l->widget());
    // Navigation is installed on the focus widget, which may differ from the widget placed in the
    // row.
    navegacao_->instala(l->foco());
    return l->widget();
}

void JanelaCadastro::adicionaLinha(const QString& rotulo, QWidget* w) {
    form_->addRow(rotulo, w);
    navegacao_->instala(w);
}

LigacaoCampo* JanelaCadastro::ligacao(const QString& nome) const {
    // Field names match ignoring case, and with duplicates the first one added wins.
    for (LigacaoCampo* l : ligacoes_)
        if (l->campo().campo.compare(nome, Qt::CaseInsensitive) == 0)
            return l;
    return nullptr;
}

QWidget* JanelaCadastro::campo(const QString& nome) const {
    LigacaoCampo* l = ligacao(nome);
    return l ? l->foco() : nullptr;
}

bool JanelaCadastro::novo() {
    // The columns come from "where id=-1"; the row is then appended.
    registro_->abre(QStringLiteral("select * from ") + Sql::identificador(tabela_) + QStringLiteral(" where id=-1"));
    registro_->novo();
    // aoNovo runs after the blank row exists, so it can set default values before the fields load
    // on show.
    if (aoNovo)
        aoNovo(*registro_);
    return exibe();
}

bool JanelaCadastro::altera(qint64 id) {
    // An id that cannot be opened returns false without showing the window.
    if (!registro_->abrePorId(id))
        return false;
    registro_->edita();
    return exibe();
}

bool JanelaCadastro::exibe() {
    // gravou_ is reset on every run and Cancelado starts true; only a successful Gravar changes
    // them.
    gravou_ = false;
    sessao().Cancelado = true;
    exec();
    return gravou_;
}

void JanelaCadastro::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous shows, such as the system restoring the window, skip reloading, so edits in
    // progress are not overwritten from the record.
    if (e->spontaneous())
        return;
    carregaCampos();
    aoExibir();
    if (!ligacoes_.isEmpty())
        ligacoes_.first()->foco()->setFocus();
}

void JanelaCadastro::carregaCampos() {
    for (LigacaoCampo* l : std::as_const(ligacoes_))
        l->carrega();
}

bool JanelaCadastro::descarregaCampos() {
    for (LigacaoCampo* l : std::as_const(ligacoes_))
        if (!l->descarrega())
            return false;
    return true;
}

bool JanelaCadastro::Exige(bool condicao, QWidget* w, const QString& mensagem) {
    if (condicao)
        return true;
    sessao().dialogos->informacao(mensagem);
    if (w)
        w->setFocus();
    return false;
}

bool JanelaCadastro::Unico(const QString& coluna, const QVariant& valor, QWidget* w, const QString& mensagem) {
    QString sql = QStringLiteral("select id from ") + Sql::identificador(tabela_) + QStringLiteral(" where ")
                  + Sql::identificador(coluna) + QStringLiteral("=?");
    QVariantList binds{valor};
    // When editing, the row's own id is excluded, so keeping an unchanged value does not count as
    // a duplicate.
    if (registro_->estado() == Registro::Estado::Editando) {
        sql += QStringLiteral(" and id<>?");
        binds << registro_->id();
    }
    return Exige(!Sql::existe(sql, binds), w, mensagem);
}

bool JanelaCadastro::valida() {
    for (LigacaoCampo* l : std::as_const(ligacoes_))
        if (!l->campo().obrigatorio.isEmpty() && !Exige(!l->vazio(), l->foco(), l->campo().obrigatorio))
            return false;
    return true;
}

bool JanelaCadastro::validaUnicidade() {
    for (LigacaoCampo* l : std::as_const(ligacoes_)) {
        const CampoCadastro& c = l->campo();
        // Empty fields skip the check, so many rows may leave a unique field blank.
        if (c.unico.isEmpty() || l->vazio())
            continue;
        if (!Unico(c.campo, registro_->valor(c.campo), l->foco(), c.unico))
            return false;
    }
    return true;
}

qint64 JanelaCadastro::gravaRegistro() {
    // The audit row goes first, while the record still holds its old and new values; both are one
    // transaction, so a refused post leaves no audit row behind.
    Transacao t;
    GravaAcesso(notaAuditoria(), registro_.get(), tabela_);
    const qint64 id = registro_->grava();
    t.confirma();
    return id;
}

bool JanelaCadastro::Gravar() {
    // Only an insert or edit in progress can be saved; otherwise Gravar returns false with no
    // message.
    if (registro_->estado() != Registro::Estado::Inserindo && registro_->estado() != Registro::Estado::Editando)
        return false;
    try {
        if (!descarregaCampos() || !valida() || !validaUnicidade())
            return false;
        const qint64 id = gravaRegistro();
        gravou_ = true;
        // aoGravar gets the saved id after the transaction has been committed.
        if (aoGravar)
            aoGravar(id);
        // A window that stays open after saving (to add child rows) goes on editing the same row.
        registro_->edita();
    } catch (const Erro& e) {
        // A database error is logged with the window's object and class names, and false keeps the
        // window open.
        GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()),
                   QStringLiteral("ErroBanco"), e.texto()});
        return false;
    }
    // Cancelado is cleared only after a save that succeeded.
    sessao().Cancelado = false;
    return true;
}

void JanelaCadastro::Confirma() {
    // accept() ends in done, and since the record was put back into editing after the save, done
    // cancels that fresh, unchanged edit.
    if (Gravar())
        accept();
}

void JanelaCadastro::Cancela() {
    sessao().Cancelado = true;
    // reject() ends in done as well, which discards the pending changes.
    QDialog::reject();
}

void JanelaCadastro::done(int r) {
    // Whatever closes the window discards what was not saved.
    if (registro_->estado() == Registro::Estado::Inserindo || registro_->estado() == Registro::Estado::Editando)
        registro_->cancela();
    QDialog::done(r);
}
