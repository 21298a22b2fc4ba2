// The import definition window's layout: the description and its five tabs.
#include "TFrmCadImportacao.h"

#include "Aparencia.h"
#include "DefinicoesImportacao.h"
#include "EditorSql.h"
#include "Registro.h"
#include "Sql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The kind boxes take no typed characters: a letter would otherwise pick a kind by its initial.
class SemDigitacao : public QObject {
public:
    using QObject::QObject;

protected:
    // Swallows key presses whose text starts with a printable character. Arrows, Tab and function
    // keys carry empty or non-printable text and pass through.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(evento)->text();
            if (!t.isEmpty() && t.at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(alvo, evento);
    }
};

QLabel* rotulo(const QString& texto, QWidget* pai) {
    return new QLabel(texto, pai);
}

} // namespace

// Binds the editor to its column through vincula. The loader fills the text and clears the
// modified flag, so loading never counts as an edit. The saver copies the text back into the row
// and always returns true.
EditorSql* TFrmCadImportacao::criaEditor(const QString& campo) {
    auto* e = new EditorSql(this);
    e->setObjectName(QStringLiteral("campo_") + campo);
    editores_.insert(campo, e);
    vincula(
        [this, e, campo] {
            e->setPlainText(Sql::texto(registro().valor(campo)));
            e->document()->setModified(false);
        },
        [this, e, campo] {
            registro().define(campo, e->toPlainText());
            return true;
        });
    return e;
}

// Every action button has the arrow icon and autoDefault off, so Enter in an editor does not press
// it. The button is registered in botoes_ under its object name for prepara to enable or disable.
QPushButton* TFrmCadImportacao::criaBotao(const QString& texto, const QString& nome, std::function<void()> acao) {
    QPushButton* b = Aparencia::botao(texto, QStyle::SP_ArrowRight, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, std::move(acao));
    botoes_.insert(nome, b);
    return b;
}

QWidget* TFrmCadImportacao::paginaOrigem() {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* grupo = new QGroupBox(QStringLiteral(" Dados da conexão: "), pagina);
    auto* g = grade(grupo);
    // Items run from Access to ProprioSistema in order, so the combo index equals the DadosConexao
    // type value that conexao() and LocalizaBanco read.
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("campo_tipoconexao"));
    for (int t = DadosConexao::Access; t <= DadosConexao::ProprioSistema; ++t)
        tipo_->addItem(DadosConexao::nomeTipo(t));
    tipo_->installEventFilter(new SemDigitacao(tipo_));
    poeWidget(g, 0, 0, QStringLiteral("Tipo:"), tipo_, 1, DefinicoesImportacao::kTipoConexao);
    // Each entry places one connection field: its column name, label, max length, grid row, grid
    // column and column span.
    const struct {
        QString campo;
        const char* rotulo;
        int tamanho;
        int linha;
        int coluna;
        int colunas;
    } campos[] = {
        {DefinicoesImportacao::kServidor, "Servidor:", 100, 1, 0, 1},
        {DefinicoesImportacao::kPorta, "Porta:", 10, 1, 2, 1},
        {DefinicoesImportacao::kUsuario, "Usuário:", 60, 2, 0, 1},
        {DefinicoesImportacao::kSenha, "Senha:", 60, 2, 2, 1},
        {DefinicoesImportacao::kBanco, "Banco de dados (F12 - Localizar):", 250, 3, 0, 3},
    };
    for (const auto& c : campos) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("campo_") + c.campo);
        e->setMaxLength(c.tamanho);
        if (c.campo == DefinicoesImportacao::kSenha) {
            // The password is typed, never shown or copied; it is kept as typed, blanks included.
            e->setEchoMode(QLineEdit::Password);
        } else {
            // Non-password fields are trimmed when editing ends. The text is only rewritten when
            // there is something to trim.
            connect(e, &QLineEdit::editingFinished, e, [e] {
                if (e->text() != e->text().trimmed())
                    e->setText(e->text().trimmed());
            });
        }
        conexao_.insert(c.campo, e);
        poeWidget(g, c.linha, c.coluna, QString::fromUtf8(c.rotulo), e, c.colunas, c.campo);
    }
    // The window filters this field so that its eventFilter can catch F12.
    conexao_.value(DefinicoesImportacao::kBanco)->installEventFilter(this);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Only a loader is bound here: the fields reach storage through conexao() in gravaNoMotor. A
    // stored type outside the combo's range shows nothing chosen.
    vincula([this] {
        const DadosConexao d = DadosConexao::le(registro().texto(QStringLiteral("dadosconexao")));
        tipo_->setCurrentIndex(d.tipo >= 0 && d.tipo < tipo_->count() ? d.tipo : -1);
        conexao_.value(DefinicoesImportacao::kServidor)->setText(d.servidor);
        conexao_.value(DefinicoesImportacao::kUsuario)->setText(d.usuario);
        conexao_.value(DefinicoesImportacao::kSenha)->setText(d.senha);
        conexao_.value(DefinicoesImportacao::kPorta)->setText(d.porta);
        conexao_.value(DefinicoesImportacao::kBanco)->setText(d.banco);
    });
    l->addWidget(grupo);
    l->addWidget(rotulo(QStringLiteral("Consulta na origem:"), pagina));
    l->addWidget(criaEditor(QStringLiteral("sqlorigem")), 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(criaBotao(QStringLiteral("Testar conexão"), QStringLiteral("BtnTestarConexao"), [this] { TestaConexao(); }));
    botoes->addWidget(criaBotao(QStringLiteral("Testar consulta"), QStringLiteral("BtnTestarConsulta"), [this] { TestaConsulta(); }));
    botoes->addWidget(criaBotao(QStringLiteral("Exibir dados"), QStringLiteral("BtnExibirDados"), [this] { ExibeDados(); }));
    botoes->addStretch(1);
    l->addLayout(botoes);
    return pagina;
}

QWidget* TFrmCadImportacao::paginaConferencia() {
    const QString campo = QStringLiteral("sqlconferencia");
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(rotulo(QStringLiteral("Consulta executada na base de destino para conferência (executada a cada registro da origem):"),
                        pagina));
    EditorSql* e = criaEditor(campo);
    // The notes follow the conferência text as it is typed.
    connect(e, &QPlainTextEdit::textChanged, this, &TFrmCadImportacao::atualizaNotas);
    l->addWidget(e, 1);
    auto* botoes = new QHBoxLayout;
    // The column suffix in the name is what prepara matches by prefix.
    botoes->addWidget(criaBotao(QStringLiteral("Validar"), QStringLiteral("BtnValidar_") + campo, [this, campo] { Valida(campo); }));
    botoes->addWidget(criaBotao(QStringLiteral("ClipBoard"), QStringLiteral("BtnClipBoard_") + campo, [this, campo] { CopiaInstrucao(campo); }));
    botoes->addStretch(1);
    l->addLayout(botoes);
    return pagina;
}

// Builds one statement tab. Its kind box holds two items, so index 0 or 1 is the stored kind.
QWidget* TFrmCadImportacao::paginaInstrucao(const QString& campoSql, const QString& campoTipo, const QString& texto, bool insercao) {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* linhaTipo = new QHBoxLayout;
    auto* tipo = new QComboBox(this);
    tipo->setObjectName(QStringLiteral("campo_") + campoTipo);
    tipo->addItems({QStringLiteral("Única, independente da consulta de origem"),
                    QStringLiteral("Individual, uma para cada registro da consulta de origem")});
    tipo->installEventFilter(new SemDigitacao(tipo));
    tipos_.insert(campoTipo, tipo);
    auto* rotuloTipo = rotulo(QStringLiteral("Tipo:"), pagina);
    rotuloTipo->setBuddy(tipo);
    linhaTipo->addWidget(rotuloTipo);
    linhaTipo->addWidget(tipo, 1);
    l->addLayout(linhaTipo);
    // The kind chosen goes into the row at once; one that cannot be read shows nothing chosen.
    vincula([this, tipo, campoTipo] {
        const QVariant v = registro().valor(campoTipo);
        // The blocker keeps loading from firing currentIndexChanged, which would write the value
        // straight back into the row.
        const QSignalBlocker bloqueio(tipo);
        tipo->setCurrentIndex(!v.isNull() && (v.toInt() == 0 || v.toInt() == 1) ? v.toInt() : -1);
    });
    // A choice is written only while the row is being inserted or edited; -1 is stored as null.
    connect(tipo, &QComboBox::currentIndexChanged, this, [this, campoTipo](int i) {
        const Registro::Estado e = registro().estado();
        if (e == Registro::Estado::Inserindo || e == Registro::Estado::Editando)
            registro().define(campoTipo, i < 0 ? QVariant() : QVariant(i));
    });
    l->addWidget(rotulo(texto, pagina));
    l->addWidget(criaEditor(campoSql), 1);
    // The note is keyed by the kind column, which is how atualizaNotas finds it.
    auto* nota = rotulo(QString(), pagina);
    nota->setObjectName(QStringLiteral("Nota_") + campoTipo);
    nota->setWordWrap(true);
    notas_.insert(campoTipo, nota);
    l->addWidget(nota);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(criaBotao(QStringLiteral("Validar"), QStringLiteral("BtnValidar_") + campoSql, [this, campoSql] { Valida(campoSql); }));
    botoes->addWidget(criaBotao(QStringLiteral("Gerar Script"), QStringLiteral("BtnGerarScript_") + campoSql,
                                [this, campoSql] { GeraScript(campoSql); }));
    botoes->addWidget(criaBotao(QStringLiteral("ClipBoard"), QStringLiteral("BtnClipBoard_") + campoSql,
                                [this, campoSql] { CopiaInstrucao(campoSql); }));
    // Only the insertion tab gets "Gerar consulta", under the single name BtnGerarConsulta.
    if (insercao)
        botoes->addWidget(criaBotao(QStringLiteral("Gerar consulta"), QStringLiteral("BtnGerarConsulta"), [this] { GeraConsulta(); }));
    botoes->addStretch(1);
    l->addLayout(botoes);
    return pagina;
}

void TFrmCadImportacao::montaPaginas() {
    auto* topo = new QWidget(this);
    auto* g = grade(topo);
    g->setContentsMargins(0, 0, 0, 0);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 50));
    g->setColumnStretch(1, 1);
    corpo()->addWidget(topo);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    // The tab order set here is what DefinicoesImportacao::Origem, Insersao and AbaDoCampo index
    // into. Reordering the tabs changes where those calls land.
    paginas_->addTab(paginaOrigem(), QStringLiteral("Origem"));
    paginas_->addTab(paginaConferencia(), QStringLiteral("Conferência"));
    paginas_->addTab(paginaInstrucao(QStringLiteral("sqlalteracao"), QStringLiteral("idtipoalteracao"),
                                     QStringLiteral("Consulta para alteração:"), false),
                     QStringLiteral("Alteração"));
    paginas_->addTab(paginaInstrucao(QStringLiteral("sqlexclusao"), QStringLiteral("idtipoexclusao"),
                                     QStringLiteral("Consulta para exclusão:"), false),
                     QStringLiteral("Exclusão"));
    paginas_->addTab(paginaInstrucao(QStringLiteral("sqlinsersao"), QStringLiteral("idtipoinsersao"),
                                     QStringLiteral("Consulta de insersão:"), true),
                     QStringLiteral("Insersão"));
    corpo()->addWidget(paginas_, 1);
    // Called once every page and widget exists.
    fixaOrdem();
}
