/*
 * The system settings dialog edits two stores. One is the local file settings in
 * `sessao().config`: server, database, port, login, backup, print margins and general flags. The
 * other is the database configuration record `dm().configuracao()`: institution, city, dues,
 * slips, PIX, report header and footer, coat of arms and office hours. The pages are built at
 * construction, and widgets are then reached by object name through `campo`, `marcador` and
 * `lista`. Each non-spontaneous showing reopens the record when it is not being edited, then
 * reloads both stores. `valida` checks the fields page by page and turns to the page of the first
 * failure. `abre` repeats the window until it is cancelled or the database is connected.
 */
#include "TFrmSetup.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "ChavePix.h"
#include "Dialogos.h"
#include "EditorCabecalho.h"
#include "Erro.h"
#include "Funcoes.h"
#include "NavegacaoCampos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TextoRtf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

namespace {

// Placeholders the report header must contain. `valida` looks for them case-insensitively and
// inserts whichever is absent.
const QString kMarcaNome = QStringLiteral("<NomeInstituicao>");
const QString kMarcaCnpj = QStringLiteral("<CNPJInstituicao>");

// Only the text "True", in any case, counts as true; a null value, "1" or "T" all give false.
bool verdadeiro(const QVariant& v) {
    return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Pairs of line-edit object name and record column, which `carregaRegistro` uses to fill each box;
// every box is blank when the record is not active.
const QList<std::pair<QString, QString>>& TFrmSetup::camposTexto() {
    static const QList<std::pair<QString, QString>> c{
        {QStringLiteral("EdtNome"), QStringLiteral("NOME")},
        {QStringLiteral("EdtEndereco"), QStringLiteral("ENDERECO")},
        {QStringLiteral("EdtNumero"), QStringLiteral("NUMERO")},
        {QStringLiteral("EdtBairro"), QStringLiteral("BAIRRO")},
        {QStringLiteral("EdtComplemento"), QStringLiteral("COMPLEMENTO")},
        {QStringLiteral("EdtCep"), QStringLiteral("CEP")},
        {QStringLiteral("EdtTelefone"), QStringLiteral("TELEFONE")},
        {QStringLiteral("EdtFax"), QStringLiteral("FAX")},
        {QStringLiteral("EdtEmail"), QStringLiteral("EMAIL")},
        {QStringLiteral("EdtSite"), QStringLiteral("SITE")},
        {QStringLiteral("EdtCedente"), QStringLiteral("CEDENTECODIGO")},
        {QStringLiteral("EdtCarteira"), QStringLiteral("CEDENTECARTEIRA")},
    };
    return c;
}

// A fixed date is prefixed so that `ConverteDataHora` reads a full date-time. For example, "08:30"
// becomes "01/01/2000 08:30" and only its time is kept. When the conversion yields nothing, so
// does `hora`.
std::optional<QTime> TFrmSetup::hora(const QLineEdit* caixa) {
    const auto dh = ConverteDataHora(QStringLiteral("01/01/2000 ") + caixa->text().trimmed());
    if (!dh)
        return std::nullopt;
    return dh->time();
}

TFrmSetup::TFrmSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSetup"));
    setWindowTitle(QStringLiteral("Configurações do sistema"));
    navegacao_ = new NavegacaoCampos(this);
    montaPaginas();
    auto* confirma = Aparencia::botao(QStringLiteral("Confirma"), QStyle::SP_DialogApplyButton, this);
    auto* cancela = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    confirma->setObjectName(QStringLiteral("Confirma"));
    cancela->setObjectName(QStringLiteral("Cancela"));
    connect(confirma, &QPushButton::clicked, this, &TFrmSetup::Confirma);
    connect(cancela, &QPushButton::clicked, this, &TFrmSetup::Cancela);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(confirma);
    lb->addWidget(cancela);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Configurações do sistema..."), this));
    l->addWidget(paginas_, 1);
    l->addSpacing(4);
    l->addLayout(lb);
    connect(paginas_, &QTabWidget::currentChanged, this, &TFrmSetup::paginaMudou);
    // Editing the due day sets `ajustaDecimais_`; `carregaRegistro` clears it on each load.
    connect(campo(QStringLiteral("EdtVencimento")), &QLineEdit::editingFinished, this,
            [this] { ajustaDecimais_ = true; });
    resize(920, 620);
}

TFrmSetup& TFrmSetup::instancia() {
    // `QPointer` turns null once `deleteLater` has run at quit, so a later call builds a new
    // window instead of using a deleted one.
    static QPointer<TFrmSetup> janela;
    if (!janela) {
        janela = new TFrmSetup;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

// Returns false at once when the window is already showing. Otherwise, when `exec` ends with
// `Cancelado` still true, it returns false; when it ends with `Cancelado` cleared but no
// connection (for example a wrong database path), the window is shown again.
bool TFrmSetup::abre() {
    TFrmSetup& j = instancia();
    // The connection routine asks for this window when it fails; while it is showing, it has been asked.
    if (j.isVisible())
        return false;
    Sessao& s = sessao();
    for (;;) {
        s.Cancelado = true;
        j.exec();
        if (s.Cancelado)
            return false;
        if (dm().conectado())
            return true;
    }
}

// These lookups search all descendants by object name, and the callers use the result directly.
// Each name passed must therefore match a widget built in the pages.
QLineEdit* TFrmSetup::campo(const QString& nome) const {
    return findChild<QLineEdit*>(nome);
}

QCheckBox* TFrmSetup::marcador(const QString& nome) const {
    return findChild<QCheckBox*>(nome);
}

QComboBox* TFrmSetup::lista(const QString& nome) const {
    return findChild<QComboBox*>(nome);
}

void TFrmSetup::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show, such as restoring from minimised, comes from the window system and skips
    // the reload, so values typed so far are kept.
    if (e->spontaneous())
        return;
    Registro& r = dm().configuracao();
    // The record is reopened only when it is connected and neither edited nor inserted, so an edit
    // in progress keeps its values. An `Erro` while opening is dropped, and the fields then load
    // from whatever state the record has.
    if (r.estado() != Registro::Estado::Editando && r.estado() != Registro::Estado::Inserindo &&
        dm().conectado()) {
        try {
            dm().abreConfiguracao();
        } catch (const Erro&) {
        }
    }
    paginas_->setCurrentIndex(Instituicao);
    carregaArquivo();
    carregaRegistro();
    campo(QStringLiteral("EdtNome"))->setFocus();
}

void TFrmSetup::carregaArquivo() {
    const ConfigArquivo& c = sessao().config;
    campo(QStringLiteral("EdtServidor"))->setText(c.Servidor);
    campo(QStringLiteral("EdtBanco"))->setText(c.PathBanco);
    campo(QStringLiteral("EdtPorta"))->setText(QString::number(c.Port));
    QCheckBox* padrao = marcador(QStringLiteral("CkLoginPadrao"));
    // Signals are blocked so `setChecked` does not trigger the slot. `loginPadraoMudou` is called
    // once directly, so the user and password boxes follow the loaded state even when the check
    // did not change.
    padrao->blockSignals(true);
    padrao->setChecked(c.LoginPadrao);
    padrao->blockSignals(false);
    loginPadraoMudou();
    marcador(QStringLiteral("CkBackup"))->setChecked(c.BackupAutomatico);
    campo(QStringLiteral("EdtCaminhoBackup"))->setText(c.PathBackupAutomatico);
    campo(QStringLiteral("EdtMargemSuperior"))->setText(QString::number(c.NFMarginTop));
    campo(QStringLiteral("EdtMargemEsquerda"))->setText(QString::number(c.NFMarginLeft));
    marcador(QStringLiteral("CkDraft"))->setChecked(c.Draft);
    marcador(QStringLiteral("CkConfirmaAcao"))->setChecked(c.ConfirmaAcao);
    marcador(QStringLiteral("CkExibeErros"))->setChecked(c.ExibeErros);
    const int i = campoPadrao_->findText(c.CampoPadrao);
    // A `CampoPadrao` not in the list falls back to "Item". If that is missing too, the index is
    // -1 and the box is empty, which `valida` rejects.
    campoPadrao_->setCurrentIndex(i >= 0 ? i : campoPadrao_->findText(QStringLiteral("Item")));
}

void TFrmSetup::carregaRegistro() {
    Registro& r = dm().configuracao();
    // Every read goes through this lambda, which gives a null `QVariant` when the record is
    // inactive. With no connection, the fields therefore load blanks and the defaults below.
    const auto valor = [&r](const char* c) {
        return r.ativo() ? r.valor(QString::fromLatin1(c)) : QVariant();
    };
    for (const auto& [caixa, coluna] : camposTexto())
        campo(caixa)->setText(r.ativo() ? r.texto(coluna) : QString());
    campo(QStringLiteral("EdtCnpj"))->setText(valor("CNPJ").toString());
    codCidade_ = valor("CODCIDADE");
    mostraCidade(codCidade_);
    // Checked unless the stored text begins with "False". A null value reads as an empty string,
    // so it comes out checked, the reverse of `verdadeiro`.
    marcador(QStringLiteral("CkControlaCaixa"))
        ->setChecked(
            !valor("CONTROLACAIXA").toString().startsWith(QLatin1String("False"), Qt::CaseInsensitive));
    const QVariant vencimento = valor("VENCIMENTO");
    campo(QStringLiteral("EdtVencimento"))->setText(vencimento.isNull() ? QString() : vencimento.toString());
    marcador(QStringLiteral("CkMultaJuros"))->setChecked(verdadeiro(valor("APLICAMULTAJUROS")));
    ajustaDecimais_ = false;

    // Bank accounts load only when the Boletos page is opened; clearing the flag here makes the
    // next visit reload them.
    contasCarregadas_ = false;
    conta_->clear();
    const qint64 ultimo = valor("CEDENTEULTIMODOCUMENTO").toLongLong();
    QLineEdit* eUltimo = campo(QStringLiteral("EdtUltimoBoleto"));
    eUltimo->setText(QString::number(ultimo));
    // Once slips have been issued their numbering is no longer the user's to change.
    eUltimo->setReadOnly(ultimo != 0);
    campo(QStringLiteral("EdtChavePix"))->setText(Sql::texto(valor("CHAVEPIX")));

    cabecalho_ = Sql::texto(valor("CABECALHO"));
    rodape_ = Sql::texto(valor("RODAPE"));
    textosAlterados_ = false;
    // An empty header is replaced by `TDM::cabecalhoPadrao()` and marked as changed, as if the
    // user had edited it.
    if (cabecalho_.trimmed().isEmpty()) {
        cabecalho_ = TDM::cabecalhoPadrao();
        textosAlterados_ = true;
    }
    // Index 0 is the header. Signals are blocked so `exibirMudou` does not store the previous
    // editor text over the `cabecalho_` just loaded.
    exibir_->blockSignals(true);
    exibir_->setCurrentIndex(0);
    exibir_->blockSignals(false);
    mostrando_ = 0;
    editor_->carrega(cabecalho_);

    marcador(QStringLiteral("CkUsaBrasao"))->setChecked(verdadeiro(valor("USABRASAO")));
    bool ok = false;
    const int posicao = valor("POSICAOBRASAO").toInt(&ok);
    // A position that is not numeric or falls outside 0 to 2 shows entry 0.
    posicaoBrasao_->setCurrentIndex(ok && posicao >= 0 && posicao <= 2 ? posicao : 0);
    bytesBrasao_ = valor("BRASAO").toByteArray();
    brasaoAlterado_ = false;
    mostraBrasao();

    const QTime inicio = valor("HORARIOINICIAL").toTime();
    const QTime fim = valor("HORARIOFINAL").toTime();
    // A null or invalid stored time shows as 08:00 for the start and 17:00 for the end.
    campo(QStringLiteral("EdtHoraInicial"))
        ->setText(inicio.isValid() ? inicio.toString(QStringLiteral("HH:mm")) : QStringLiteral("08:00"));
    campo(QStringLiteral("EdtHoraFinal"))
        ->setText(fim.isValid() ? fim.toString(QStringLiteral("HH:mm")) : QStringLiteral("17:00"));
}

// With the default login checked, the user and password boxes are disabled and emptied; otherwise
// they show the file values. `valida` skips disabled boxes.
void TFrmSetup::loginPadraoMudou() {
    const bool padrao = marcador(QStringLiteral("CkLoginPadrao"))->isChecked();
    QLineEdit* usuario = campo(QStringLiteral("EdtUsuario"));
    QLineEdit* senha = campo(QStringLiteral("EdtSenha"));
    usuario->setEnabled(!padrao);
    senha->setEnabled(!padrao);
    usuario->setText(padrao ? QString() : sessao().config.User);
    senha->setText(padrao ? QString() : sessao().config.Pass);
}

// The static flag guards re-entry: while the message box is up, focus leaves the CNPJ box and can
// call this again, and that nested call returns at once. An empty box is left alone. Valid text is
// replaced by its formatted form; invalid text is cleared before the notice.
void TFrmSetup::documentoSaiu() {
    static bool avisando = false;
    QLineEdit* e = campo(QStringLiteral("EdtCnpj"));
    const QString texto = e->text().trimmed();
    if (avisando || texto.isEmpty())
        return;
    const QString formatado = FormataDocumento(texto);
    if (!formatado.isEmpty()) {
        e->setText(formatado);
        return;
    }
    avisando = true;
    e->clear();
    sessao().dialogos->informacao(QStringLiteral("ATENÇÃO: número de documento inválido!"));
    avisando = false;
}

void TFrmSetup::LocalizaCidade(const QString& texto) {
    Localizacao loc;
    loc.ConsultaLista =
        QStringLiteral("select codigo as ID, nome as \"Cidade\", UF from cidades order by uf, nome");
    loc.Campo = QStringLiteral("Cidade");
    loc.ConfigColunas = {{0, false}, {400, false}, {40, false}};
    loc.TextoInicial = texto;
    // A cancelled lookup or an id of 0 or less leaves the city as it was.
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
        return;
    codCidade_ = loc.IdSelecionado;
    mostraCidade(codCidade_);
}

// Shows "name / UF" from the cities table. The text is empty when the code is null or below 1, the
// database is not connected, no row matches, or the query raises `Erro`.
void TFrmSetup::mostraCidade(const QVariant& codigo) {
    QString texto;
    if (!codigo.isNull() && codigo.toLongLong() >= 1 && dm().conectado()) {
        try {
            QSqlQuery q = Sql::executa(QStringLiteral("select codigo, nome, uf from cidades where codigo=?"),
                                       {codigo.toLongLong()});
            if (q.next())
                texto =
                    q.value(1).toString().trimmed() + QStringLiteral(" / ") + q.value(2).toString().trimmed();
        } catch (const Erro&) {
        }
    }
    cidade_->setText(texto);
}

void TFrmSetup::carregaContas() {
    // The flag is set first, so a query failure is not retried each time the page is opened. The
    // failure is written to the error log instead.
    contasCarregadas_ = true;
    conta_->clear();
    if (!dm().conectado())
        return;
    try {
        QSqlQuery q = Sql::executa(QStringLiteral("select id, (lpad(codbanco,4,'0') || ' ' || banco || ' / ' "
                                                  "|| agencia || ' / ' || conta) as descricao "
                                                  "from CCONTAS_BANCO where status=1 order by codbanco"));
        while (q.next())
            conta_->addItem(q.value(1).toString(), q.value(0));
    } catch (const Erro& e) {
        GravaErro({objectName(), QStringLiteral("CbConta"), QStringLiteral("TFrmSetup"),
                   QStringLiteral("ErroBanco"), e.texto()});
    }
    const QVariant atual = dm().configuracao().ativo()
                               ? dm().configuracao().valor(QStringLiteral("CEDENTEIDCONTA"))
                               : QVariant();
    // Each item carries its account id as data, so the stored `CEDENTEIDCONTA` selects the
    // matching item. A null value or an account not listed leaves no selection (-1).
    conta_->setCurrentIndex(atual.isNull() ? -1 : conta_->findData(atual.toLongLong()));
}

void TFrmSetup::paginaMudou(int pagina) {
    // The accounts load on the first visit to Boletos after each load; the coat of arms is redrawn
    // on every visit to Relatorios.
    if (pagina == Boletos && !contasCarregadas_)
        carregaContas();
    if (pagina == Relatorios)
        mostraBrasao();
}

// Stores the editor's RTF into the text it is showing only when it changed. It then marks the
// editor as kept, so a second call does not store the same text again.
void TFrmSetup::guardaTextoAtual() {
    if (!editor_->modificado())
        return;
    (mostrando_ == 0 ? cabecalho_ : rodape_) = editor_->rtf();
    textosAlterados_ = true;
    editor_->marcaGuardado();
}

void TFrmSetup::exibirMudou(int indice) {
    guardaTextoAtual();
    // Any index other than 1 counts as the header.
    mostrando_ = indice == 1 ? 1 : 0;
    editor_->carrega(mostrando_ == 0 ? cabecalho_ : rodape_);
}

QString TFrmSetup::textoCabecalho() const {
    // While the header is in the editor, its live plain text is used, so `valida` sees unstored
    // edits; otherwise the stored RTF is converted to plain text.
    return mostrando_ == 0 ? editor_->texto()->toPlainText() : TextoRtf::textoSimples(cabecalho_);
}

void TFrmSetup::localizaBanco() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Localizar banco de dados");
    p.filtro = QStringLiteral("Base de dados|*.fdb; *.gdb; *.fb");
    p.pasta = QFileInfo(campo(QStringLiteral("EdtBanco"))->text()).absolutePath();
    const QString arquivo = sessao().dialogos->abreArquivo(p);
    if (!arquivo.isEmpty())
        campo(QStringLiteral("EdtBanco"))->setText(QDir::toNativeSeparators(arquivo));
}

void TFrmSetup::localizaBackup() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Selecionar pasta - Selecione a pasta de destino dos backups automáticos");
    p.pasta = campo(QStringLiteral("EdtCaminhoBackup"))->text();
    QString pasta = sessao().dialogos->escolhePasta(p);
    if (pasta.isEmpty())
        return;
    pasta = QDir::toNativeSeparators(pasta);
    // Ensures the folder ends in a separator; for example "D:\copias" becomes "D:\copias\".
    if (!pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    campo(QStringLiteral("EdtCaminhoBackup"))->setText(pasta);
}

// Only printable keys without Ctrl or Alt are filtered, so Backspace, arrows and shortcuts always
// pass.
bool TFrmSetup::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        const bool imprimivel =
            !t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // A printable key in the city box opens the lookup with that character as its starting
        // text and is consumed, so the box itself is never typed into.
        if (alvo == cidade_ && imprimivel) {
            LocalizaCidade(t);
            return true;
        }
        const QString teclas = alvo->property("teclas").toString();
        if (!teclas.isEmpty() && imprimivel) {
            const QChar c = t.at(0);
            // Boxes carrying a "teclas" property accept only digits; those marked "margem" also
            // accept "-". Any other printable key is swallowed.
            const bool aceita = c.isDigit() || (teclas == QLatin1String("margem") && c == QLatin1Char('-'));
            if (!aceita)
                return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// Always returns false, so each check in `valida` can end with `return falha(...)`.
bool TFrmSetup::falha(Pagina pagina, QWidget* w, const QString& mensagem) {
    sessao().dialogos->informacao(mensagem);
    paginas_->setCurrentIndex(pagina);
    if (w)
        w->setFocus();
    return false;
}

bool TFrmSetup::valida() {
    QLineEdit* nome = campo(QStringLiteral("EdtNome"));
    QLineEdit* cnpj = campo(QStringLiteral("EdtCnpj"));
    QLineEdit* servidor = campo(QStringLiteral("EdtServidor"));
    QLineEdit* porta = campo(QStringLiteral("EdtPorta"));
    QLineEdit* banco = campo(QStringLiteral("EdtBanco"));
    QLineEdit* usuario = campo(QStringLiteral("EdtUsuario"));
    QLineEdit* senha = campo(QStringLiteral("EdtSenha"));
    QLineEdit* caminho = campo(QStringLiteral("EdtCaminhoBackup"));
    QLineEdit* inicio = campo(QStringLiteral("EdtHoraInicial"));
    QLineEdit* fim = campo(QStringLiteral("EdtHoraFinal"));
    QLineEdit* vencimento = campo(QStringLiteral("EdtVencimento"));

    if (nome->text().trimmed().isEmpty())
        return falha(Instituicao, nome, QStringLiteral("Informe o nome do instituição!"));
    // Either a valid CNPJ or a valid CPF is accepted in the same box.
    if (!ValidaCNPJ(cnpj->text()) && !ValidaCPF(cnpj->text()))
        return falha(Instituicao, cnpj, QStringLiteral("Informe um CPF \\ CNPJ válido!"));
    if (servidor->text().trimmed().isEmpty())
        return falha(BancoDados, servidor, QStringLiteral("Informe o nome do servidor de banco de dados!"));
    if (porta->text().trimmed().isEmpty())
        return falha(BancoDados, porta, QStringLiteral("Informe a porta de acesso ao servidor!"));
    if (banco->text().trimmed().isEmpty())
        return falha(BancoDados, banco,
                     QStringLiteral("Informe o caminho no servidor para o banco de dados!"));
    // The user and password are required only when enabled, that is, when the default login is
    // off.
    if (usuario->isEnabled() && usuario->text().trimmed().isEmpty())
        return falha(BancoDados, usuario,
                     QStringLiteral("Informe o nome de usuário para logar no servidor!"));
    if (senha->isEnabled() && senha->text().trimmed().isEmpty())
        return falha(BancoDados, senha, QStringLiteral("Informe a senha de usuário para logar no servidor!"));
    if (marcador(QStringLiteral("CkBackup"))->isChecked() && caminho->text().trimmed().isEmpty())
        return falha(Backup, caminho,
                     QStringLiteral("Selecione a pasta de destino para os backups automáticos!"));
    if (campoPadrao_->currentText().trimmed().isEmpty())
        return falha(Gerais, campoPadrao_, QStringLiteral("Informe o campo padrão para pesquisa de itens!"));
    const auto hInicio = hora(inicio);
    if (!hInicio)
        return falha(Gerais, inicio, QStringLiteral("Defina o horário inicial do expediente!"));
    const auto hFim = hora(fim);
    if (!hFim)
        return falha(Gerais, fim, QStringLiteral("Defina o horário final do expediente!"));
    // Equal times pass; only an end earlier than the start fails.
    if (*hFim < *hInicio)
        return falha(Gerais, fim,
                     QStringLiteral("O horário final do expediente deve ser posterior ao horário inicial!"));
    bool ok = false;
    const int dia = vencimento->text().trimmed().toInt(&ok);
    // Day 28 is the highest day that every month has; text that is not a number also fails here.
    if (!ok || dia < 1 || dia > 28)
        return falha(Mensalidades, vencimento,
                     QStringLiteral(
                         "A data padrão para vencimento das mensalidades deve ficar entre os dias 1 e 28!"));

    QLineEdit* pix = campo(QStringLiteral("EdtChavePix"));
    QString erroPix;
    // An empty PIX key is allowed; `ChavePix::le` supplies the message for an invalid one.
    if (!pix->text().trimmed().isEmpty() && !ChavePix::le(pix->text(), &erroPix))
        return falha(Boletos, pix, erroPix);

    const QString cabecalho = textoCabecalho();
    const bool semNome = !cabecalho.contains(kMarcaNome, Qt::CaseInsensitive);
    const bool semCnpj = !cabecalho.contains(kMarcaCnpj, Qt::CaseInsensitive);
    if (cabecalho.trimmed().isEmpty() || semNome || semCnpj) {
        // The header is fixed in the editor, so it must be the one showing.
        if (mostrando_ != 0)
            exibir_->setCurrentIndex(0);
        QTextEdit* texto = editor_->texto();
        if (cabecalho.trimmed().isEmpty()) {
            falha(Relatorios, texto, QStringLiteral("Defina o cabeçalho para os relatórios!"));
            // An empty header gets both placeholders, one per line, as a starting text.
            texto->setPlainText(kMarcaNome + QLatin1Char('\n') + kMarcaCnpj);
            return false;
        }
        falha(Relatorios, texto,
              semNome
                  ? QStringLiteral("O nome da instituição deve ser visível no cabeçalho dos relatórios!")
                  : QStringLiteral("O CNPJ da instituição deve ser visível no cabeçalho dos relatórios!"));
        // Only one placeholder is inserted, at the cursor. When both are missing, the name goes in
        // first and the next `Confirma` reports the CNPJ.
        texto->textCursor().insertText(semNome ? kMarcaNome : kMarcaCnpj);
        return false;
    }
    return true;
}
