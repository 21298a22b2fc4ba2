/*
 * Edits one data source of an export definition: its order, description, null policy, optional
 * master source with its relation, and the SQL text. The null-policy combo and the SQL editor are
 * tied to the record by load/store pairs given to vincula. The master combo writes the record only
 * when the user picks an item. defineExportacao must run before a new record is made, because
 * aoNovo reads idExportacao_, and prepara enables the master controls from tipoArquivo_. The
 * master list depends on the current order, so it is rebuilt whenever the order field is left.
 */
#include "TFrmCadItemExportacao.h"

#include "Aparencia.h"
#include "DefinicoesExportacao.h"
#include "Dialogos.h"
#include "EditorSql.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmExibeDados.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>

namespace {

// Dereferences the session's dialog pointer with no check, so the session must already hold one.
Dialogos& d() {
    return *sessao().dialogos;
}

// Each name serves both as the record field and as the key under which the widget is registered.
const QString kMestre = QStringLiteral("idmestre");
const QString kRelacao = QStringLiteral("relacaomestre");

} // namespace

TFrmCadItemExportacao::TFrmCadItemExportacao(QWidget* parent)
    : JanelaEdicao(QStringLiteral("itens_exportacao"), QStringLiteral("Fontes de dados para exportação"), parent) {
    setObjectName(QStringLiteral("FrmCadItemExportacao"));
    setWindowTitle(QStringLiteral("Fontes de dados para exportação"));
    auto* topo = new QWidget(this);
    auto* g = grade(topo);
    g->setContentsMargins(0, 0, 0, 0);
    poe(g, 0, 0, CampoCadastro::de(CampoCadastro::Tipo::Inteiro, QStringLiteral("ordem"), QStringLiteral("Ordem:")));
    poe(g, 0, 2, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100));
    nulos_ = new QComboBox(topo);
    nulos_->setObjectName(QStringLiteral("campo_nulos"));
    // The item index is the value stored in "nulos" (0 Permitir, 1 Informar, 2 Não permitir), so
    // reordering these items changes the meaning of saved records.
    nulos_->addItems({QStringLiteral("Permitir"), QStringLiteral("Informar"), QStringLiteral("Não permitir")});
    poeWidget(g, 1, 0, QStringLiteral("Campos nulos:"), nulos_, 1, QStringLiteral("nulos"));
    mestre_ = new QComboBox(topo);
    mestre_->setObjectName(QStringLiteral("campo_idmestre"));
    // The combo's value reaches the record only through mestreEscolhido, not through a vincula
    // pair.
    poeWidget(g, 1, 2, QStringLiteral("Consulta mestre:"), mestre_, 1, kMestre);
    poe(g, 2, 0, CampoCadastro::texto(kRelacao, QStringLiteral("Relação (CampoDetalhe=CampoMestre):"), 255), 3);
    g->setColumnStretch(3, 1);
    corpo()->addWidget(topo);

    editor_ = new EditorSql(this);
    editor_->setObjectName(QStringLiteral("campo_sql"));
    auto* rotulo = new QLabel(QStringLiteral("Consulta:"), this);
    corpo()->addWidget(rotulo);
    corpo()->addWidget(editor_, 1);
    auto* nota = new QLabel(QStringLiteral("Campos iniciados em \"comp_\" serão utilizados para informações complementares e descartados na "
                                           "geração do arquivo"), this);
    nota->setTextFormat(Qt::PlainText);
    nota->setWordWrap(true);
    corpo()->addWidget(nota);
    auto* linha = new QHBoxLayout;
    // Each button is stored in botoes_ under its object name, which botao(nome) uses to find it.
    // Turning autoDefault off keeps the button from becoming the dialog's default.
    const auto botao = [&](const QString& texto, const QString& nome, void (TFrmCadItemExportacao::*acao)()) {
        QPushButton* b = Aparencia::botao(texto, QStyle::SP_ArrowRight, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes_.insert(nome, b);
        linha->addWidget(b);
    };
    botao(QStringLiteral("Validar"), QStringLiteral("BtnValidar"), &TFrmCadItemExportacao::Validar);
    botao(QStringLiteral("Exibir"), QStringLiteral("BtnExibir"), &TFrmCadItemExportacao::Exibir);
    botao(QStringLiteral("ClipBoard"), QStringLiteral("BtnClipBoard"), &TFrmCadItemExportacao::CopiaConsulta);
    linha->addStretch(1);
    corpo()->addLayout(linha);

    vincula(
        [this] {
            const QVariant n = registro().valor(QStringLiteral("nulos"));
            // A null stored value shows no selection (-1). Any other value is taken as the item
            // index.
            nulos_->setCurrentIndex(n.isNull() ? -1 : n.toInt());
        },
        [this] {
            // Nothing chosen is "Permitir".
            if (nulos_->currentIndex() < 0)
                nulos_->setCurrentIndex(0);
            registro().define(QStringLiteral("nulos"), nulos_->currentIndex());
            return true;
        });
    vincula(
        [this] {
            // Clearing the modified flag after loading keeps done() from treating freshly loaded
            // SQL as an unsaved edit.
            editor_->setPlainText(Sql::texto(registro().valor(QStringLiteral("sql"))));
            editor_->document()->setModified(false);
        },
        [this] {
            registro().define(QStringLiteral("sql"), editor_->toPlainText());
            return true;
        });
    // activated fires only on a user choice, so the setCurrentIndex calls in carregaMestres never
    // overwrite the record's idmestre.
    connect(mestre_, &QComboBox::activated, this, &TFrmCadItemExportacao::mestreEscolhido);
    // An empty, zero or negative order is replaced by the next free order, and recarrega
    // redisplays it. The master list is then rebuilt because it holds only sources with a lower
    // order. For example, order 3 offers the sources with orders 1 and 2.
    aoSair(QStringLiteral("ordem"), [this] {
        Registro& r = registro();
        if (r.nulo(QStringLiteral("ordem")) || r.valor(QStringLiteral("ordem")).toInt() <= 0) {
            r.define(QStringLiteral("ordem"), DefinicoesExportacao::ProximaOrdem(idExportacao_));
            recarrega();
        }
        carregaMestres();
    });
    // Ctrl+S saves but leaves the window open.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this, [this] { Gravar(); });
    defineFocoInicial(caixa(QStringLiteral("ordem")));
    fixaOrdem();
    resize(760, 560);
}

// The lambda reads the members when each new record is created, so a later call changes the
// defaults for records made after it.
void TFrmCadItemExportacao::defineExportacao(qint64 idExportacao, int tipoArquivo) {
    idExportacao_ = idExportacao;
    tipoArquivo_ = tipoArquivo;
    // A new record starts with nulos 0, which is "Permitir".
    aoNovo = [this](Registro& r) {
        r.define(QStringLiteral("idexportacao"), idExportacao_);
        r.define(QStringLiteral("nulos"), 0);
        r.define(QStringLiteral("ordem"), DefinicoesExportacao::ProximaOrdem(idExportacao_));
    };
}

QLineEdit* TFrmCadItemExportacao::relacao() const {
    // qobject_cast yields null if the field is not a QLineEdit. Callers dereference the result
    // without a check.
    return qobject_cast<QLineEdit*>(campo(kRelacao));
}

QPushButton* TFrmCadItemExportacao::botao(const QString& nome) const {
    return botoes_.value(nome);
}

// GravaFonte returns an empty string on success, or the name of the failing field, which is sent
// back with id 0. On success the editor's modified flag is cleared so closing asks nothing more.
Resultado TFrmCadItemExportacao::gravaNoMotor() {
    Registro& r = registro();
    const QString campo = DefinicoesExportacao::GravaFonte(r);
    if (!campo.isEmpty())
        return {0, campo};
    editor_->document()->setModified(false);
    return {r.id(), {}};
}

void TFrmCadItemExportacao::prepara() {
    carregaMestres();
    // The data packet writes each source on its own: no master.
    const bool comMestre = tipoArquivo_ > 0;
    mestre_->setEnabled(comMestre);
    // ajustaRelacao already clears the relation when there is no master. The extra disable covers
    // kinds without masters even when a master id is stored.
    ajustaRelacao();
    if (!comMestre)
        relacao()->setEnabled(false);
}

void TFrmCadItemExportacao::carregaMestres() {
    // The current master id is read before clear(), so it can be selected again once the list is
    // rebuilt.
    const qint64 atual = registro().valor(kMestre).toLongLong();
    mestre_->clear();
    // The blank first item carries id 0 and means "no master".
    mestre_->addItem(QString(), 0);
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao from itens_exportacao where idexportacao=? and ordem<? order by ordem"),
                               {idExportacao_, registro().valor(QStringLiteral("ordem")).toInt()});
    while (q.next())
        mestre_->addItem(q.value(1).toString(), q.value(0));
    const int item = mestre_->findData(atual);
    // If the stored master is not among the earlier sources, the blank item is shown.
    mestre_->setCurrentIndex(item > 0 ? item : 0);
}

void TFrmCadItemExportacao::mestreEscolhido(int item) {
    const qint64 id = mestre_->itemData(item).toLongLong();
    // The blank item gives id 0, which also wipes the relation text in the record.
    registro().define(kMestre, id);
    if (id <= 0)
        registro().define(kRelacao, QString());
    ajustaRelacao();
}

void TFrmCadItemExportacao::ajustaRelacao() {
    // The relation is editable only for file kinds above 0 that have a master id above 0.
    const bool temMestre = tipoArquivo_ > 0 && registro().valor(kMestre).toLongLong() > 0;
    if (!temMestre)
        relacao()->clear();
    relacao()->setEnabled(temMestre);
}

std::optional<QString> TFrmCadItemExportacao::consultaExpandida() {
    const QString sql = editor_->toPlainText();
    // Blank SQL shows a message and yields nothing. If the expansion produces no lines, nothing is
    // returned and no message is shown here.
    if (sql.trimmed().isEmpty()) {
        d().informacao(QStringLiteral("A fonte de dados ainda não foi definida!"));
        return std::nullopt;
    }
    // The session's start period is set to a null date before every expansion.
    sessao().PeriodoInicial = QDate();
    const QStringList linhas = ExpandeSQL(sql.split(QLatin1Char('\n')));
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.join(QLatin1Char('\n'));
}

void TFrmCadItemExportacao::Validar() {
    const QString sql = editor_->toPlainText();
    if (sql.trimmed().isEmpty()) {
        d().informacao(QStringLiteral("A fonte de dados ainda não foi definida!"));
        return;
    }
    // Validates the raw lines, not the expanded ones. Only success is announced here.
    if (ValidaConsulta(sql.split(QLatin1Char('\n'))))
        d().informacao(QStringLiteral("Consulta executada com sucesso."));
}

void TFrmCadItemExportacao::Exibir() {
    const std::optional<QString> sql = consultaExpandida();
    if (!sql)
        return;
    // Never committed: a source that changes data shows its rows and changes nothing.
    Transacao t;
    TFrmExibeDados janela(this);
    try {
        // Only Erro exceptions are caught: they show a warning and return before the window opens.
        // The transaction is still rolled back, because it is never confirmed.
        janela.defineConsulta(*sql);
    } catch (const Erro& e) {
        d().atencao(QStringLiteral("Consulta inválida!\r\n\r\n") + e.texto());
        return;
    }
    janela.exec();
}

void TFrmCadItemExportacao::CopiaConsulta() {
    const std::optional<QString> sql = consultaExpandida();
    // Copies the expanded SQL, not the text as typed.
    if (sql)
        QApplication::clipboard()->setText(*sql);
}

void TFrmCadItemExportacao::done(int r) {
    // Only a rejected close of a visible window with edited SQL asks to save. Changes to the other
    // fields do not trigger the question. Answering yes with a failed Gravar keeps the window
    // open; answering no closes it and drops the edits.
    if (r == QDialog::Rejected && isVisible() && editor_->document()->isModified()) {
        if (d().pergunta(QStringLiteral("Salvar as alterações?"), QStringLiteral("Confirmação"), true) && !Gravar())
            return;
    }
    JanelaEdicao::done(r);
}
