/*
 * Drives the import definition window built in montaPaginas. The fields are read into a
 * DadosConexao and saved through DefinicoesImportacao. The test, validation, script and
 * query-generation actions go to the functions in GanchosImportacao. Each action returns quietly
 * when its function is empty, and prepara disables the buttons of empty functions. The editors'
 * modified flags track unsaved SQL: a successful save clears them, and closing by rejection checks
 * them. TestaConexao and Valida call Gravar first and stop when it fails.
 */
#include "TFrmCadImportacao.h"

#include "DefinicoesImportacao.h"
#include "Dialogos.h"
#include "EditorSql.h"
#include "GanchosImportacao.h"
#include "Registro.h"
#include "Sessao.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>

namespace {

Dialogos& d() {
    return *sessao().dialogos;
}

// These are the editor column names this file uses; they are also the editores_ keys set in
// criaEditor.
const QString kOrigem = QStringLiteral("sqlorigem");
const QString kConferencia = QStringLiteral("sqlconferencia");
const QString kInsersao = QStringLiteral("sqlinsersao");

} // namespace

TFrmCadImportacao::TFrmCadImportacao(QWidget* parent)
    : JanelaEdicao(QStringLiteral("importacoes"), QStringLiteral("Importação de dados"), parent) {
    setObjectName(QStringLiteral("FrmCadImportacao"));
    setWindowTitle(QStringLiteral("Importação de dados"));
    montaPaginas();
    defineFocoInicial(caixa(QStringLiteral("descricao")));
    resize(820, 600);
}

QLineEdit* TFrmCadImportacao::campoConexao(const QString& nome) const {
    return conexao_.value(nome);
}

EditorSql* TFrmCadImportacao::editor(const QString& campo) const {
    return editores_.value(campo);
}

QComboBox* TFrmCadImportacao::tipoInstrucao(const QString& campo) const {
    return tipos_.value(campo);
}

QLabel* TFrmCadImportacao::nota(const QString& campo) const {
    return notas_.value(campo);
}

QPushButton* TFrmCadImportacao::botao(const QString& nome) const {
    return botoes_.value(nome);
}

// Every field but the password is trimmed. `tipo` is the combo index, which is -1 when nothing is
// chosen.
DadosConexao TFrmCadImportacao::conexao() const {
    DadosConexao c;
    c.tipo = tipo_->currentIndex();
    c.servidor = conexao_.value(DefinicoesImportacao::kServidor)->text().trimmed();
    c.usuario = conexao_.value(DefinicoesImportacao::kUsuario)->text().trimmed();
    c.senha = conexao_.value(DefinicoesImportacao::kSenha)->text();
    c.porta = conexao_.value(DefinicoesImportacao::kPorta)->text().trimmed();
    c.banco = conexao_.value(DefinicoesImportacao::kBanco)->text().trimmed();
    return c;
}

// Reads the live editor text rather than the stored row.
QString TFrmCadImportacao::texto(const QString& campo) const {
    return editores_.value(campo)->toPlainText();
}

// The conferência tab always validates with kind 1. Any other column maps to its kind box by text:
// "sqlalteracao" becomes "idtipoalteracao". A column with no kind box, such as "sqlorigem" (giving
// "idtipoorigem"), yields -1.
int TFrmCadImportacao::tipoDaAba(const QString& campo) const {
    if (campo == kConferencia)
        return 1;
    const QComboBox* tipo = tipos_.value(QString(campo).replace(QLatin1String("sql"), QLatin1String("idtipo")));
    return tipo ? tipo->currentIndex() : -1;
}

// A failure's `campo` names the offending column. When that column is an editor or kind box,
// AbaDoCampo picks its tab to bring forward and the widget gets focus; other columns leave the
// tabs as they are. After a successful save the modified flags are cleared, so done() no longer
// asks.
Resultado TFrmCadImportacao::gravaNoMotor() {
    const Resultado r = DefinicoesImportacao::GravaImportacao(registro(), conexao());
    if (!r.ok()) {
        // The editors and the statement kinds are the window's own widgets: their tab comes to front.
        QWidget* w = editores_.value(r.campo);
        if (!w)
            w = tipos_.value(r.campo);
        if (w) {
            paginas_->setCurrentIndex(DefinicoesImportacao::AbaDoCampo(r.campo));
            w->setFocus();
        }
        return r;
    }
    for (EditorSql* e : std::as_const(editores_))
        e->document()->setModified(false);
    return r;
}

void TFrmCadImportacao::prepara() {
    // Each test button is enabled only when its function in GanchosImportacao is set. The notes
    // are refreshed for the conferência text just loaded.
    paginas_->setCurrentIndex(DefinicoesImportacao::Origem);
    atualizaNotas();
    const GanchosImportacao& g = ganchosImportacao();
    botoes_.value(QStringLiteral("BtnTestarConexao"))->setEnabled(bool(g.testaConexao));
    botoes_.value(QStringLiteral("BtnTestarConsulta"))->setEnabled(bool(g.testaConsulta));
    botoes_.value(QStringLiteral("BtnExibirDados"))->setEnabled(bool(g.exibeDados));
    botoes_.value(QStringLiteral("BtnGerarConsulta"))->setEnabled(bool(g.geraConsulta));
    // The per-tab buttons carry the column in their name, for example "BtnValidar_sqlalteracao",
    // so they are matched by prefix. Validar and ClipBoard share validaConsulta.
    for (auto i = botoes_.cbegin(); i != botoes_.cend(); ++i) {
        if (i.key().startsWith(QLatin1String("BtnValidar_")) || i.key().startsWith(QLatin1String("BtnClipBoard_")))
            i.value()->setEnabled(bool(g.validaConsulta));
        else if (i.key().startsWith(QLatin1String("BtnGerarScript_")))
            i.value()->setEnabled(bool(g.geraScript));
    }
}

// The notes appear only when the conferência query is not blank. Alteração and exclusão run when
// it returns rows; insersão runs when it returns nothing.
void TFrmCadImportacao::atualizaNotas() {
    const bool conferencia = !texto(kConferencia).trimmed().isEmpty();
    const auto nota = [&](const char* campo, const char* instrucao, const char* retorno) {
        notas_.value(QLatin1String(campo))->setText(
            conferencia ? QStringLiteral("A consulta de conferência foi definida e somente quando retornar \"%1\" a consulta de %2 será executada.")
                              .arg(QString::fromUtf8(retorno), QString::fromUtf8(instrucao))
                        : QString());
    };
    nota("idtipoalteracao", "alteração", "um ou mais registros");
    nota("idtipoexclusao", "exclusão", "um ou mais registros");
    nota("idtipoinsersao", "insersão", "vazio");
}

bool TFrmCadImportacao::editoresAlterados() const {
    for (const EditorSql* e : editores_)
        if (e->document()->isModified())
            return true;
    return false;
}

// This applies only to rejection of a visible window with unsaved editor text. On "yes" a failed
// save keeps the window open; on "no" the window closes and the text is discarded.
void TFrmCadImportacao::done(int r) {
    if (r == QDialog::Rejected && isVisible() && editoresAlterados()) {
        if (d().pergunta(QStringLiteral("Salvar as alterações?"), QStringLiteral("Confirmação"), true) && !Gravar())
            return;
    }
    JanelaEdicao::done(r);
}

// The filter is installed on the database field in paginaOrigem. F12 there opens the file lookup
// and is consumed.
bool TFrmCadImportacao::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == conexao_.value(DefinicoesImportacao::kBanco) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F12) {
        LocalizaBanco();
        return true;
    }
    return JanelaEdicao::eventFilter(alvo, evento);
}

// The file filter follows the connection type. Types not listed have no file to pick and do
// nothing. The dialog starts in the folder of the path already typed.
void TFrmCadImportacao::LocalizaBanco() {
    QString filtro;
    switch (tipo_->currentIndex()) {
    case DadosConexao::Access: filtro = QStringLiteral("Banco de dados Access|*.mdb|"); break;
    case DadosConexao::Dbf: filtro = QStringLiteral("Banco de dados DBF (DBASE / PARADOX / FOXPRO)|*.dbf|"); break;
    case DadosConexao::Firebird15:
    case DadosConexao::Firebird20:
    case DadosConexao::Firebird21:
    case DadosConexao::Firebird25: filtro = QStringLiteral("Banco de dados Firebir|*.FDB; *.GDB|"); break;
    case DadosConexao::Xml: filtro = QStringLiteral("Banco de dados XML|*.xml|"); break;
    case DadosConexao::Csv: filtro = QStringLiteral("Arquivos CSV|*.csv|"); break;
    default: return;
    }
    QLineEdit* banco = conexao_.value(DefinicoesImportacao::kBanco);
    const QString arquivo = d().abreArquivo({QStringLiteral("Abrir"), filtro, QFileInfo(banco->text()).path(), {}});
    if (!arquivo.isEmpty())
        banco->setText(arquivo);
}

void TFrmCadImportacao::TestaConexao() {
    const GanchosImportacao& g = ganchosImportacao();
    if (!g.testaConexao || !Gravar())
        return;
    // An empty string from the function means the connection worked.
    const QString erro = g.testaConexao(conexao().texto(), texto(kOrigem));
    if (erro.isEmpty())
        d().informacao(QStringLiteral("Conexão estabelecida com sucesso."));
    else
        d().informacao(QStringLiteral("Houve um erro ao conectar com a base de origem!\r\n\r\n") + erro);
}

void TFrmCadImportacao::TestaConsulta() {
    if (const auto& f = ganchosImportacao().testaConsulta)
        f(conexao().texto(), texto(kOrigem));
}

void TFrmCadImportacao::ExibeDados() {
    const auto& f = ganchosImportacao().exibeDados;
    if (!f)
        return;
    const DadosConexao c = conexao();
    // A source query is required unless the type is DBF or the connection waives it. An XML source
    // must also be an existing file; if not, the Origem tab and the database field get focus.
    if (texto(kOrigem).trimmed().isEmpty() && c.tipo != DadosConexao::Dbf && !c.dispensaConsulta()) {
        d().informacao(QStringLiteral("A fonte de dados ainda não foi definida!"));
        return;
    }
    if (c.tipo == DadosConexao::Xml && !QFileInfo(c.banco).isFile()) {
        d().informacao(QStringLiteral("O arquivo de fonte de dados não foi encontrado!"));
        paginas_->setCurrentIndex(DefinicoesImportacao::Origem);
        conexao_.value(DefinicoesImportacao::kBanco)->setFocus();
        return;
    }
    f(c.texto(), texto(kOrigem));
}

void TFrmCadImportacao::Valida(const QString& campo) {
    const auto& f = ganchosImportacao().validaConsulta;
    if (!f || !Gravar())
        return;
    const bool conferencia = campo == kConferencia;
    // For the statement tabs the conferência query is passed too; it is empty when validating the
    // conferência query itself. The fourth argument is false here, and CopiaInstrucao passes true.
    if (f(tipoDaAba(campo), conexao().texto(), texto(kOrigem), false, texto(campo), conferencia ? QString() : texto(kConferencia)))
        d().informacao(QStringLiteral("Consulta válida."));
    else
        d().atencao(QStringLiteral("Consulta inválida."));
}

void TFrmCadImportacao::CopiaInstrucao(const QString& campo) {
    // This uses the same function with the flag set and no conferência query. It does not save
    // first, and the result is ignored.
    if (const auto& f = ganchosImportacao().validaConsulta)
        f(tipoDaAba(campo), conexao().texto(), texto(kOrigem), true, texto(campo), QString());
}

void TFrmCadImportacao::GeraScript(const QString& campo) {
    const Registro& r = registro();
    if (const auto& f = ganchosImportacao().geraScript)
        f(r.estado() == Registro::Estado::Inserindo ? 0 : r.id(), texto(campo));
}

void TFrmCadImportacao::GeraConsulta() {
    const auto& f = ganchosImportacao().geraConsulta;
    if (!f)
        return;
    const DadosConexao c = conexao();
    if (texto(kOrigem).trimmed().isEmpty() && !c.dispensaConsulta()) {
        d().informacao(QStringLiteral("A fonte de dados ainda não foi definida!"));
        return;
    }
    EditorSql* insercao = editores_.value(kInsersao);
    // Existing insertion text is only overwritten after confirmation.
    if (!insercao->toPlainText().trimmed().isEmpty() &&
        !d().pergunta(QStringLiteral("ATENÇÃO: a consulta existente será excluída! Confirma a geração da nova consulta?")))
        return;
    const std::optional<QString> consulta = f(c.texto(), texto(kOrigem));
    // An empty result from the function leaves the editor untouched.
    if (!consulta)
        return;
    // As typed: one step of undo, and a change that "Salvar as alterações?" knows about.
    QTextCursor cursor(insercao->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(*consulta);
    paginas_->setCurrentIndex(DefinicoesImportacao::Insersao);
    insercao->setFocus();
}
