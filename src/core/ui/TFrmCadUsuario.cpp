/*
 * Edits one user: name, login and password through the base registration form, plus the user's
 * access rights, shown as two grids of kinds still available and grants already held. Every rights
 * button or double-click first saves the record, since grants are rows keyed by the user's id. The
 * change then runs as one SQL statement inside mudaDireitos, which logs database errors and
 * reloads both grids. A password is hashed in gravaRegistro, and afterwards senhaNova_ and the
 * boxes are empty, so later saves keep the stored hash. Typing a letter or digit in a grid opens a
 * search over that grid's list.
 */
#include "TFrmCadUsuario.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Senhas.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmLocReg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Kinds of access the user does not hold; the id selected here is the tipo_nivel_acesso id, which
// AdicionaSelecionada inserts.
const QString kDisponiveis =
    QStringLiteral("select id, descricao from tipo_nivel_acesso where id not in "
                   "(select idnivelacesso from niveis_acesso where idusuario=?) order by descricao");
// Grants the user holds; here the id is the niveis_acesso row's own id, which RemoveSelecionada
// deletes, not the kind's id.
const QString kPermitidas =
    QStringLiteral("select niveis_acesso.id, tn.descricao from niveis_acesso inner join tipo_nivel_acesso tn "
                   "on tn.id=niveis_acesso.idnivelacesso where idusuario=? order by descricao");

QTableView* criaGrade(ModeloLista* modelo, const QString& nome, QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    Aparencia::configuraGrade(g);
    g->setModel(modelo);
    return g;
}

// Fixed-size button that takes no keyboard focus, so clicking it leaves the focus where it was.
QToolButton* botaoDireito(const QString& nome, const QString& texto, const QString& dica, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    b->setMinimumSize(44, 30);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TFrmCadUsuario::TFrmCadUsuario(QWidget* parent)
    : JanelaCadastro(QStringLiteral("usuarios"), QStringLiteral("Cadastro de usuários..."), parent),
      disponiveis_(new ModeloLista(this)), permitidas_(new ModeloLista(this)) {
    setObjectName(QStringLiteral("FrmCadUsuario"));
    adiciona(CampoCadastro::texto(QStringLiteral("nome"), QStringLiteral("Nome completo:"), 100,
                                  QStringLiteral("Informe o nome do usuário!")));
    adiciona(CampoCadastro::texto(QStringLiteral("usuario"), QStringLiteral("Login:"), 20,
                                  QStringLiteral("Informe o login do usuário!")));
    senha_ = new QLineEdit(this);
    confirmacao_ = new QLineEdit(this);
    senha_->setObjectName(QStringLiteral("EdtSenha"));
    confirmacao_->setObjectName(QStringLiteral("EdtConfirmacao"));
    for (QLineEdit* e : {senha_, confirmacao_}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(10);
        // Wide enough for the 10 characters setMaxLength allows, measured in widths of M.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10);
    }
    adicionaLinha(QStringLiteral("Senha:"), senha_);
    adicionaLinha(QStringLiteral("Confirmação da senha:"), confirmacao_);

    const QList<ColunaLista> colunas{{QStringLiteral("descricao"), QStringLiteral("Descrição"), -1, false}};
    disponiveis_->defineColunas(colunas);
    permitidas_->defineColunas(colunas);
    gradeDisponiveis_ = criaGrade(disponiveis_, QStringLiteral("GradeDisponiveis"), this);
    gradePermitidas_ = criaGrade(permitidas_, QStringLiteral("GradePermitidas"), this);

    auto* adiciona1 = botaoDireito(QStringLiteral("BtnAdiciona"), QStringLiteral(">"),
                                   QStringLiteral("Adicionar ação selecionada"), this);
    auto* adicionaTodas = botaoDireito(QStringLiteral("BtnAdicionaTodas"), QStringLiteral(">>"),
                                       QStringLiteral("Adicionar todas as ações disponíveis"), this);
    auto* remove1 = botaoDireito(QStringLiteral("BtnRemove"), QStringLiteral("<"),
                                 QStringLiteral("Remover ação selecionada"), this);
    auto* removeTodas = botaoDireito(QStringLiteral("BtnRemoveTodas"), QStringLiteral("<<"),
                                     QStringLiteral("Remover todas as ações"), this);
    connect(adiciona1, &QToolButton::clicked, this, &TFrmCadUsuario::AdicionaSelecionada);
    connect(adicionaTodas, &QToolButton::clicked, this, &TFrmCadUsuario::AdicionaTodas);
    connect(remove1, &QToolButton::clicked, this, &TFrmCadUsuario::RemoveSelecionada);
    connect(removeTodas, &QToolButton::clicked, this, &TFrmCadUsuario::RemoveTodas);
    connect(gradeDisponiveis_, &QTableView::doubleClicked, this, &TFrmCadUsuario::AdicionaSelecionada);
    connect(gradePermitidas_, &QTableView::doubleClicked, this, &TFrmCadUsuario::RemoveSelecionada);

    // Wraps a grid in a titled group box; the layout is given the box as its parent.
    const auto grupo = [this](const QString& titulo, QTableView* grade) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(g);
        l->addWidget(grade);
        return g;
    };
    auto* botoes = new QVBoxLayout;
    botoes->addStretch(1);
    for (QToolButton* b : {adiciona1, adicionaTodas, remove1, removeTodas})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto* direitos = new QHBoxLayout;
    direitos->addWidget(grupo(QStringLiteral(" Ações disponíveis: "), gradeDisponiveis_), 1);
    direitos->addLayout(botoes);
    direitos->addWidget(grupo(QStringLiteral(" Ações permitidas ao usuário: "), gradePermitidas_), 1);
    corpo()->addSpacing(6);
    corpo()->addLayout(direitos, 1);

    localizador_ = new TFrmLocReg(this);
    gradeDisponiveis_->installEventFilter(this);
    gradePermitidas_->installEventFilter(this);

    // "Confirma" is the save that also hands every right to the first user.
    botaoConfirma()->disconnect(this);
    connect(botaoConfirma(), &QPushButton::clicked, this, [this] {
        // The dialog closes only when the save and its checks succeeded.
        if (Gravar(true))
            accept();
    });
    resize(860, 600);
}

// -1 stands for no saved row: a record being inserted or one without ID. registro() is non-const,
// hence the const_cast; only reads follow.
qint64 TFrmCadUsuario::idUsuario() const {
    auto& r = const_cast<TFrmCadUsuario*>(this)->registro();
    return r.estado() == Registro::Estado::Inserindo || r.nulo(QStringLiteral("ID")) ? -1 : r.id();
}

// True only while editing a user whose stored SENHA, not the edited value, is non-empty. A new
// record has none, so valida demands a password.
bool TFrmCadUsuario::temSenhaGravada() const {
    auto& r = const_cast<TFrmCadUsuario*>(this)->registro();
    return r.estado() == Registro::Estado::Editando &&
           !Sql::texto(r.valorGravado(QStringLiteral("SENHA"))).isEmpty();
}

// No typed or pending password carries over from the record shown before.
void TFrmCadUsuario::aoExibir() {
    senha_->clear();
    confirmacao_->clear();
    senhaNova_.clear();
    carregaListas();
}

// A database error is logged rather than thrown, and both grids are still set to their first row.
void TFrmCadUsuario::carregaListas() {
    const qint64 id = idUsuario();
    try {
        disponiveis_->defineConsulta(kDisponiveis, {id});
        permitidas_->defineConsulta(kPermitidas, {id});
        disponiveis_->atualiza();
        permitidas_->atualiza();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadUsuario"), QStringLiteral("ErroBanco"),
                   e.texto()});
    }
    posiciona(gradeDisponiveis_, 0);
    posiciona(gradePermitidas_, 0);
}

// Row 0 when the grid has no current index, so callers always get a row to work from.
int TFrmCadUsuario::linhaAtual(QTableView* grade) const {
    const QModelIndex i = grade->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Clamps the row into range: with 5 rows, 7 selects row 4. An empty grid is left as it is.
void TFrmCadUsuario::posiciona(QTableView* grade, int linha) {
    const int total = grade->model()->rowCount();
    if (total == 0)
        return;
    const QModelIndex i = grade->model()->index(std::clamp(linha, 0, total - 1), 0);
    grade->selectionModel()->setCurrentIndex(i,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grade->scrollTo(i);
}

// Both boxes are trimmed, so spaces alone count as blank. senhaNova_ is cleared before any check,
// so a failed validation never leaves an earlier password waiting to be stored.
bool TFrmCadUsuario::valida() {
    if (!JanelaCadastro::valida())
        return false;
    const QString senha = senha_->text().trimmed();
    const QString confirmacao = confirmacao_->text().trimmed();
    senhaNova_.clear();
    // Blank boxes keep the password the user already has; a new user (or a clone) must be given one.
    if (senha.isEmpty() && confirmacao.isEmpty() && temSenhaGravada())
        return true;
    // Counted after trimming: " a " becomes "a", one character, and is rejected.
    if (!Exige(senha.size() >= 2, senha_,
               QStringLiteral("A senha de usuário deve ter ao menos 2 caracteres!")))
        return false;
    if (!Exige(senha == confirmacao, senha_,
               QStringLiteral("A senha e sua confirmação devem ser idênticas!")))
        return false;
    // Only here does a password reach senhaNova_, which gravaRegistro hashes.
    senhaNova_ = senha;
    return true;
}

// Logins are unique per module. When editing, the user's own row is excluded, so saving without
// changing the login passes.
bool TFrmCadUsuario::validaUnicidade() {
    QString sql = QStringLiteral("select id from usuarios where modulo=? and usuario=?");
    QVariantList binds{sessao().modulo, registro().texto(QStringLiteral("USUARIO"))};
    if (registro().estado() == Registro::Estado::Editando) {
        sql += QStringLiteral(" and id<>?");
        binds << registro().id();
    }
    return Exige(!Sql::existe(sql, binds), campo(QStringLiteral("usuario")),
                 QStringLiteral("Já existe um outro usuário cadastrado com este mesmo login! "));
}

QString TFrmCadUsuario::notaAuditoria() const {
    auto& r = const_cast<TFrmCadUsuario*>(this)->registro();
    return QStringLiteral("Cadastro de usuários - Usuário: ") + r.texto(QStringLiteral("NOME"));
}

qint64 TFrmCadUsuario::gravaRegistro() {
    Registro& r = registro();
    r.define(QStringLiteral("MODULO"), sessao().modulo);
    // Hashed before the transaction starts: the hash takes a noticeable moment on purpose.
    const QString hash = senhaNova_.isEmpty() ? QString() : Senhas::hash(senhaNova_);
    qint64 id = 0;
    {
        // The password goes in its own statement, so the audit row never carries a hash.
        Transacao t;
        GravaAcesso(notaAuditoria(), &r, tabela());
        // grava returns the row's id, which the password update needs when the row has just been
        // inserted.
        id = r.grava();
        if (!hash.isEmpty())
            Sql::executa(QStringLiteral("update usuarios set senha=? where id=?"), {hash, id});
        t.confirma();
    }
    // Reloaded so valorGravado sees the new hash: temSenhaGravada turns true, and with the boxes
    // cleared the next save keeps the password.
    r.recarrega();
    // Cleared so that a later save does not hash and store the same password again.
    senhaNova_.clear();
    return id;
}

// deConfirma is true only from the Confirma button; the rights buttons pass false, so the
// grant-everything check runs only on Confirma.
bool TFrmCadUsuario::Gravar(bool deConfirma) {
    if (!JanelaCadastro::Gravar())
        return false;
    // Stored now: the boxes go blank, as they are for every user who has a password.
    senha_->clear();
    confirmacao_->clear();
    // Reloaded because a newly inserted user now has an id, so the grids switch from the -1 lists
    // to this user's rights.
    carregaListas();
    if (deConfirma)
        concedeTudoAoPrimeiro();
    return true;
}

// Runs one rights change for the current user id, logs a database error instead of letting it
// escape, and reloads the grids whether or not the change succeeded.
void TFrmCadUsuario::mudaDireitos(const std::function<void(qint64 usuario)>& mudanca) {
    try {
        mudanca(idUsuario());
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadUsuario"), QStringLiteral("ErroBanco"),
                   e.texto()});
    }
    carregaListas();
}

// Inserts only the kinds the user does not hold yet, so running it twice adds nothing.
void TFrmCadUsuario::concedeTodas(qint64 usuario) {
    Sql::executa(
        QStringLiteral("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, ? from "
                       "tipo_nivel_acesso where id not in (select idnivelacesso from niveis_acesso where "
                       "idusuario=?)"),
        {usuario, sessao().modulo, usuario});
}

// Applies only when the module has exactly one user. With 12 kinds and 9 granted, faltam is 3, the
// message names 3 and concedeTodas adds the missing three. With two users, or nothing missing, it
// returns without a message.
void TFrmCadUsuario::concedeTudoAoPrimeiro() {
    mudaDireitos([](qint64 usuario) {
        const qint64 usuarios =
            Sql::valor(QStringLiteral("select coalesce(count(id),0) as total from usuarios where modulo=?"),
                       {sessao().modulo})
                .toLongLong();
        if (usuarios != 1)
            return;
        const qint64 faltam =
            Sql::valor(QStringLiteral("select count(id) from tipo_nivel_acesso where id not in "
                                      "(select idnivelacesso from niveis_acesso where idusuario=?)"),
                       {usuario})
                .toLongLong();
        if (faltam <= 0)
            return;
        sessao().dialogos->informacao(
            QStringLiteral(
                "ATENÇÃO: aparentemente este é o único usuário cadastrado no sistema até este momento. É "
                "importante que o usuário inicial (administrador) tenha todos os privilégios de ações "
                "disponíveis no sistema! Existem ") +
            QString::number(faltam) +
            QStringLiteral(
                " ações que não foram disponibilizadas para o usuário atual e isto pode comprometer a "
                "utilização do sistema posteriormente! Todas as funções serão atribuídas ao usuário atual."));
        concedeTodas(usuario);
    });
}

void TFrmCadUsuario::AdicionaSelecionada() {
    // The row is read before Gravar, because Gravar reloads the grids and moves them back to row
    // 0.
    const int linha = linhaAtual(gradeDisponiveis_);
    if (!Gravar(false) || disponiveis_->rowCount() == 0)
        return;
    // Clamped because the list may have shrunk during the reload.
    const qint64 tipo = disponiveis_->id(std::min(linha, disponiveis_->rowCount() - 1));
    mudaDireitos([tipo](qint64 usuario) {
        // A kind granted meanwhile from another workstation is not granted twice.
        Sql::executa(
            QStringLiteral(
                "insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, ? from "
                "tipo_nivel_acesso where id=? and id not in (select idnivelacesso from niveis_acesso "
                "where idusuario=?)"),
            {usuario, sessao().modulo, tipo, usuario});
    });
    // Back on the same row, which now holds the next kind: adding row 3 of rows 0 to 4 leaves rows
    // 0 to 3, and row 3 is the former row 4.
    posiciona(gradeDisponiveis_, linha);
}

// The save runs first either way; the grant runs only when some kind is available.
void TFrmCadUsuario::AdicionaTodas() {
    if (Gravar(false) && disponiveis_->rowCount() > 0)
        mudaDireitos(&TFrmCadUsuario::concedeTodas);
}

void TFrmCadUsuario::RemoveSelecionada() {
    const int linha = linhaAtual(gradePermitidas_);
    if (!Gravar(false) || permitidas_->rowCount() == 0)
        return;
    // A grant id, not a kind id. The delete also matches the user, so only a grant of this user
    // can be removed.
    const qint64 concessao = permitidas_->id(std::min(linha, permitidas_->rowCount() - 1));
    mudaDireitos([concessao](qint64 usuario) {
        Sql::executa(QStringLiteral("delete from niveis_acesso where id=? and idusuario=?"),
                     {concessao, usuario});
    });
    posiciona(gradePermitidas_, linha);
}

void TFrmCadUsuario::RemoveTodas() {
    // The save runs first either way; the delete runs only when the user holds some grant.
    if (Gravar(false) && permitidas_->rowCount() > 0)
        mudaDireitos([](qint64 usuario) {
            Sql::executa(QStringLiteral("delete from niveis_acesso where idusuario=?"), {usuario});
        });
}

// The base class finishes closing the dialog before the models are closed.
void TFrmCadUsuario::done(int r) {
    JanelaCadastro::done(r);
    // A closed editor keeps no cursor open on the database.
    disponiveis_->fecha();
    permitidas_->fecha();
}

bool TFrmCadUsuario::eventFilter(QObject* alvo, QEvent* evento) {
    auto* grade = qobject_cast<QTableView*>(alvo);
    // Only key presses on the two grids are handled here; everything else goes to the base filter.
    if (grade && (grade == gradeDisponiveis_ || grade == gradePermitidas_) &&
        evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Ctrl+Delete is consumed, so the grid never receives it.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        // A letter or digit without Ctrl or Alt opens the search on this grid's list, starting
        // from the typed character; Shift is allowed, so capitals work too.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !k->text().isEmpty() &&
            k->text().at(0).isLetterOrNumber()) {
            // The grid's model is the ModeloLista set in criaGrade.
            localizador_->Consulta = static_cast<ModeloLista*>(grade->model());
            localizador_->Grade = grade;
            localizador_->CampoBusca = QStringLiteral("descricao");
            localizador_->TextoInicial = k->text();
            localizador_->exec();
            // Consumed so the grid does not also act on the key.
            return true;
        }
    }
    return JanelaCadastro::eventFilter(alvo, evento);
}
