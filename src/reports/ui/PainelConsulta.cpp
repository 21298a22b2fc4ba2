/*
 * Edits and stores the main SQL of one report in the relatorios table: buttons and a context menu
 * run generation from the builder, validation, a data preview, saving and copying. The editor
 * document's modified flag drives the "Modificado" mark and the save question. The flag is cleared
 * on load, after a successful save and when the save question resolves, so alterada() reflects
 * only edits made since then.
 */
#include "PainelConsulta.h"

#include "Aparencia.h"
#include "ConstrutorConsulta.h"
#include "Dialogos.h"
#include "EditorSql.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "Sessao.h"
#include "Sql.h"
#include "TentativaConsulta.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

Dialogos& d() {
    // Every question and message of this panel goes through the session's dialogs.
    return *sessao().dialogos;
}

const QString kNaoGerada = QStringLiteral("A consulta ainda não foi gerada!");

} // namespace

PainelConsulta::PainelConsulta(qint64 idRelatorio, QWidget* parent) : QWidget(parent), id_(idRelatorio) {
    setObjectName(QStringLiteral("PainelConsulta"));
    auto* linha = new QHBoxLayout;
    const auto botao = [&](const QString& texto, const QString& nome, QStyle::StandardPixmap icone,
                           void (PainelConsulta::*acao)()) {
        QPushButton* b = Aparencia::botao(texto, icone, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        linha->addWidget(b);
    };
    botao(QStringLiteral("Gera consulta"), QStringLiteral("BtnGeraConsulta"), QStyle::SP_FileDialogDetailedView,
          &PainelConsulta::GeraConsulta);
    botao(QStringLiteral("Validar consulta"), QStringLiteral("BtnValidarConsulta"), QStyle::SP_DialogApplyButton,
          &PainelConsulta::ValidarConsulta);
    botao(QStringLiteral("Exibir dados"), QStringLiteral("BtnExibirDados"), QStyle::SP_FileDialogContentsView,
          &PainelConsulta::ExibirDados);
    QPushButton* salvar = Aparencia::botao(QStringLiteral("Salvar consulta"), QStyle::SP_DialogSaveButton, this);
    salvar->setObjectName(QStringLiteral("BtnSalvarConsulta"));
    salvar->setAutoDefault(false);
    // Saving goes through a lambda because SalvarConsulta returns bool, while the botao helper
    // takes only void members.
    connect(salvar, &QPushButton::clicked, this, [this] { SalvarConsulta(); });
    linha->addWidget(salvar);
    botao(QStringLiteral("ClipBoard"), QStringLiteral("BtnClipBoard"), QStyle::SP_FileLinkIcon,
          &PainelConsulta::ClipBoard);
    linha->addStretch(1);
    marca_ = new QLabel(this);
    marca_->setObjectName(QStringLiteral("MarcaAlterada"));
    linha->addWidget(marca_);

    editor_ = new EditorSql(this);
    editor_->setObjectName(QStringLiteral("Consulta"));
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);
    editor_->installEventFilter(this);
    connect(editor_, &QWidget::customContextMenuRequested, this, &PainelConsulta::mostraPopup);
    connect(editor_->document(), &QTextDocument::modificationChanged, this,
            [this](bool alterado) { marca_->setText(alterado ? QStringLiteral("Modificado") : QString()); });

    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("Gerar consulta"), this, &PainelConsulta::GeraConsulta);
    popup_->addAction(QStringLiteral("Validar consulta"), this, &PainelConsulta::ValidarConsulta);
    popup_->addAction(QStringLiteral("Salvar consulta"), this, [this] { SalvarConsulta(); });
    popup_->addSeparator();
    popup_->addAction(QStringLiteral("Exibir dados"), this, &PainelConsulta::ExibirDados);

    auto* l = new QVBoxLayout(this);
    l->addLayout(linha);
    l->addWidget(editor_, 1);
}

QPushButton* PainelConsulta::botao(const QString& nome) const {
    return findChild<QPushButton*>(nome);
}

// Replaces the editor's text with the stored query, dropping any unsaved edits, and clears the
// flag so the mark and the save question start over.
void PainelConsulta::carrega() {
    editor_->setPlainText(
        Sql::texto(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {id_})));
    editor_->document()->setModified(false);
}

bool PainelConsulta::alterada() const {
    return editor_->document()->isModified();
}

// True with no edits, or when the user declines to save (the flag is cleared but the edited text
// stays in the editor); otherwise the result of SalvarConsulta, so a failed save returns false.
bool PainelConsulta::perguntaSalvar() {
    if (!alterada())
        return true;
    bool salvo = true;
    if (d().pergunta(QStringLiteral("Salvar as alterações feitas na consulta?"), QStringLiteral("Confirmação"), true))
        salvo = SalvarConsulta();
    if (salvo)
        editor_->document()->setModified(false);
    return salvo;
}

void PainelConsulta::GeraConsulta() {
    // The overwrite question is asked only when the editor already holds text.
    if (!editor_->toPlainText().trimmed().isEmpty() &&
        !d().pergunta(QStringLiteral("A geração de uma nova cunsulta irá excluir a consulta existente!\r\n\r\n"
                                     "Confirma a geração da nova consulta?")))
        return;
    const std::optional<QString> sql = ConstrutorConsulta(id_).GeraSQL();
    // When the builder gives no query, the editor is left untouched.
    if (!sql)
        return;
    // Through the cursor, so that Ctrl+Z brings the former text back.
    QTextCursor c(editor_->document());
    c.select(QTextCursor::Document);
    c.insertText(*sql);
    editor_->setTextCursor(c);
}

void PainelConsulta::ValidarConsulta() {
    const QString sql = editor_->toPlainText();
    if (sql.trimmed().isEmpty()) {
        d().informacao(kNaoGerada);
        return;
    }
    // ValidaConsulta receives the text split into lines; the success message shows only when it
    // returns true.
    if (ValidaConsulta(sql.split(QLatin1Char('\n'))))
        d().informacao(QStringLiteral("Consulta executada com sucesso."));
}

void PainelConsulta::ExibirDados() {
    TentativaConsulta::exibe(editor_->toPlainText(), this);
}

bool PainelConsulta::SalvarConsulta() {
    const QString sql = editor_->toPlainText().trimmed();
    // An empty query is saved only after confirmation; declining returns false, which
    // perguntaSalvar passes on and so keeps the user on the tab.
    if (sql.isEmpty() && !d().pergunta(kNaoGerada + QStringLiteral("\r\n\r\nSalvar a consulta em branco?")))
        return false;
    try {
        Transacao t;
        Sql::executa(QStringLiteral("update relatorios set sql = ? where id = ?"), {sql, id_});
        // The transaction is confirmed only after the update succeeds; an Erro skips confirma and
        // goes to the message.
        t.confirma();
    } catch (const Erro& e) {
        d().erro(QStringLiteral("A consulta não foi salva!\r\n\r\n") + e.texto());
        return false;
    }
    editor_->document()->setModified(false);
    d().informacao(QStringLiteral("Consulta salva com sucesso."));
    // Emitted after the flag is cleared, so listeners see the panel as unmodified.
    emit consultaSalva();
    return true;
}

void PainelConsulta::ClipBoard() {
    TentativaConsulta::copia(editor_->toPlainText());
}

void PainelConsulta::mostraPopup(const QPoint& p) {
    popup_->popup(editor_->mapToGlobal(p));
}

bool PainelConsulta::eventFilter(QObject* o, QEvent* e) {
    // Saved when the keys are let go, as the user finishes the chord.
    if (o == editor_ && e->type() == QEvent::KeyRelease && isVisible()) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Auto-repeat releases are ignored so a held key saves once; the chord is handled only
        // while the panel is visible, and is consumed.
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier) && !k->isAutoRepeat()) {
            SalvarConsulta();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
