/*
 * Edits the query property (35) of a report object. The stored text is loaded into an EditorSql.
 * Executar runs the query inside a transaction, fills the grid and logs the outcome in the message
 * list. Salvar stores the text through AddPropriedade. done intercepts every close so that unsaved
 * edits can be saved first, and edita runs the dialog modally and reports whether a save happened.
 */
#include "TFrmSQL.h"

#include "Aparencia.h"
#include "ColunasConsulta.h"
#include "Dialogos.h"
#include "EditorSql.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "ObjetosRelatorio.h"
#include "Sessao.h"
#include "Sql.h"
#include "TentativaConsulta.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Dialogos& d() {
    return *sessao().dialogos;
}

constexpr int kConsulta = 35;

// What a cell of the grid shows: a text blob on one line, a binary one by its kind.
QString celula(const QVariant& v, const ColunaConsulta& c) {
    // A null cell shows as empty. A blob with a sub-type other than 1 shows as "(BLOB)". A
    // sub-type 1 blob shows its text with line breaks turned into spaces. CRLF is replaced first,
    // so "a\r\nb" becomes "a b" and not "a  b".
    if (v.isNull())
        return QString();
    if (c.blob() && c.subtipo != 1)
        return QStringLiteral("(BLOB)");
    QString t = Sql::texto(v);
    if (c.blob())
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t;
}

} // namespace

TFrmSQL::TFrmSQL(QWidget* parent) : QDialog(parent), dados_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("FrmSQL"));
    setWindowTitle(QStringLiteral("FrmSQL"));
    resize(860, 640);

    auto* barra = new QMenuBar(this);
    menu_ = barra->addMenu(QStringLiteral("Consulta"));
    QAction* executar = menu_->addAction(QStringLiteral("Executar"), this, &TFrmSQL::Executar);
    executar->setShortcut(Qt::Key_F9);
    // Adding the action to the dialog as well keeps F9 working wherever the focus is in the
    // window.
    addAction(executar);
    menu_->addAction(QStringLiteral("Salvar"), this, [this] { Salvar(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Sair"), this, &QDialog::reject);

    auto* linha = new QHBoxLayout;
    const auto botao = [&](const QString& texto, const QString& nome, QStyle::StandardPixmap icone,
                           const std::function<void()>& acao) {
        QPushButton* b = Aparencia::botao(texto, icone, this);
        b->setObjectName(nome);
        // With autoDefault off, pressing Enter does not press whichever button last had focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        linha->addWidget(b);
    };
    botao(QStringLiteral("Excutar [F9]"), QStringLiteral("BtnExecutar"), QStyle::SP_MediaPlay, [this] { Executar(); });
    botao(QStringLiteral("Salvar"), QStringLiteral("BtnSalvar"), QStyle::SP_DialogSaveButton, [this] { Salvar(); });
    botao(QStringLiteral("ClipBoard"), QStringLiteral("BtnClipBoard"), QStyle::SP_FileLinkIcon, [this] { ClipBoard(); });
    linha->addStretch(1);
    botao(QStringLiteral("Sair"), QStringLiteral("BtnSair"), QStyle::SP_DialogCloseButton, [this] { reject(); });

    editor_ = new EditorSql(this);
    editor_->setObjectName(QStringLiteral("Consulta"));
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("Grade"));
    Aparencia::configuraGrade(grade_);
    grade_->setModel(dados_);
    mensagens_ = new QListWidget(this);
    mensagens_->setObjectName(QStringLiteral("Mensagens"));

    auto* divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(editor_);
    divisor->addWidget(grade_);
    divisor->addWidget(mensagens_);
    divisor->setSizes({260, 240, 110});

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(barra);
    l->addLayout(linha);
    l->addWidget(divisor, 1);
}

// Any property other than 35 returns false without opening the dialog.
bool TFrmSQL::edita(qint64 idRelatorio, qint64 idObjeto, int propriedade, QWidget* pai) {
    Q_UNUSED(idRelatorio);
    if (propriedade != kConsulta)
        return false;
    TFrmSQL janela(pai);
    janela.defineObjeto(idObjeto);
    janela.exec();
    return janela.salvou();
}

void TFrmSQL::defineObjeto(qint64 idObjeto) {
    idObjeto_ = idObjeto;
    salvou_ = false;
    mensagens_->clear();
    dados_->clear();
    editor_->setPlainText(ObjetosRelatorio::texto(
        Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = ?"),
                   {idObjeto, kConsulta})
            .toByteArray()));
    // The document is marked unmodified after loading, so done asks about saving only after the
    // user changes the text.
    editor_->document()->setModified(false);
}

QPushButton* TFrmSQL::botao(const QString& nome) const {
    return findChild<QPushButton*>(nome);
}

void TFrmSQL::mensagem(const QString& texto) {
    // Newest first, each followed by an empty line.
    mensagens_->insertItem(0, QString());
    mensagens_->insertItem(0, texto);
}

void TFrmSQL::Executar() {
    const QString texto = editor_->toPlainText();
    if (texto.trimmed().isEmpty()) {
        d().informacao(QStringLiteral("A consulta ainda não foi gerada!"));
        return;
    }
    // The text reaches ValidaConsulta as a list of lines split on "\n". A failed expansion returns
    // without touching the grid.
    if (!ValidaConsulta(texto.split(QLatin1Char('\n')))) {
        d().informacao(QStringLiteral("Erro ao validar a consulta!"));
        return;
    }
    const std::optional<QString> sql = TentativaConsulta::expande(texto);
    if (!sql)
        return;
    dados_->clear();
    // Tried, never committed: a query that changes data leaves nothing behind.
    Transacao t;
    try {
        // The columns read from daConsulta set the headers, and each value is then read by
        // position, so the grid assumes those columns follow the query's select order.
        const QList<ColunaConsulta> colunas = ColunasConsulta::daConsulta(*sql);
        QSqlQuery q = Sql::executa(*sql);
        QStringList titulos;
        for (const ColunaConsulta& c : colunas)
            titulos << c.nome;
        dados_->setColumnCount(int(colunas.size()));
        dados_->setHorizontalHeaderLabels(titulos);
        int linhas = 0;
        while (q.next()) {
            QList<QStandardItem*> itens;
            for (int i = 0; i < colunas.size(); ++i)
                itens << new QStandardItem(celula(q.value(i), colunas[i]));
            dados_->appendRow(itens);
            ++linhas;
        }
        Aparencia::ajustaColunas(grade_);
        mensagem(QStringLiteral("Comando executado com sucesso. ") + QString::number(linhas) +
                 QStringLiteral(" registros retornados."));
    } catch (const Erro& e) {
        // Rows already added are cleared, and the error text goes into the message list instead of
        // a dialog.
        dados_->clear();
        mensagem(e.texto());
    }
}

bool TFrmSQL::Salvar() {
    // The grid is cleared even when the save then fails. A failure returns false, which keeps done
    // from closing the window.
    dados_->clear();
    if (AddPropriedade(idObjeto_, kConsulta, editor_->toPlainText()) < 0) {
        d().erro(QStringLiteral("A consulta não foi salva!"));
        return false;
    }
    editor_->document()->setModified(false);
    salvou_ = true;
    d().informacao(QStringLiteral("Consulta salva com sucesso."));
    return true;
}

void TFrmSQL::ClipBoard() {
    TentativaConsulta::copia(editor_->toPlainText());
}

void TFrmSQL::done(int r) {
    // Leaving with unsaved text would lose it without a word.
    if (isVisible() && editor_->document()->isModified() &&
        d().pergunta(QStringLiteral("Salvar as alterações feitas na consulta?"), QStringLiteral("Confirmação"), true) &&
        !Salvar())
        return;
    QDialog::done(r);
}
