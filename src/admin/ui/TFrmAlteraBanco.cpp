/*
 * Dialog that waits for other connections to leave and then applies an upgrade script through
 * `AlteracaoBanco::executa`. Its first show starts a single-shot timer. Each `verifica` refreshes
 * the user list and either runs `AlteraBanco` or rearms the timer. `DesconectarUsuarios` forces
 * the others off and runs at once when that worked. The flags `iniciado_`, `executando_` and
 * `concluido_` guard against re-entry and early closing. The window accepts itself once done or
 * once the connection is gone. `executaPacote` is the entry point: it checks the signature,
 * extracts the script, runs the dialog modally and deletes the package only when `rodou` is true.
 */
#include "TFrmAlteraBanco.h"

#include "AdministracaoBanco.h"
#include "AssinaturaFabricante.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "OutrasConexoes.h"
#include "Pacote.h"
#include "Sessao.h"
#include "TDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// In milliseconds: the first check comes one second after the window shows, later checks every
// five seconds.
constexpr int kPrimeiraVolta = 1000;
constexpr int kVolta = 5000;
} // namespace

TFrmAlteraBanco::TFrmAlteraBanco(const ScriptAlteracao& script, const QString& nome, QWidget* pai)
    : QDialog(pai), script_(script), nome_(nome) {
    setObjectName(QStringLiteral("FrmAlteraBanco"));
    setWindowTitle(QStringLiteral("Alterações do banco de dados..."));
    auto* g = new QGridLayout(this);
    linhas_ = new QPlainTextEdit(this);
    linhas_->setObjectName(QStringLiteral("Memo1"));
    linhas_->setReadOnly(true);
    linhas_->setLineWrapMode(QPlainTextEdit::NoWrap);
    linhas_->setPlainText(script_.linhas.join(QLatin1Char('\n')));
    usuarios_ = new QListWidget(this);
    usuarios_->setObjectName(QStringLiteral("ListBox1"));
    aguardar_ = new QCheckBox(QStringLiteral("aguardar até que outros usuários desconectem"), this);
    aguardar_->setObjectName(QStringLiteral("CheckBox1"));
    // Checked unless the script says `Desmarcada`, and locked when it says `Obrigatoria`, so
    // waiting cannot be switched off then.
    aguardar_->setChecked(script_.espera != ScriptAlteracao::Espera::Desmarcada);
    aguardar_->setEnabled(script_.espera != ScriptAlteracao::Espera::Obrigatoria);
    desconectar_ = new QPushButton(QStringLiteral("Desconectar usuários"), this);
    desconectar_->setObjectName(QStringLiteral("BtnDesconectar"));
    connect(desconectar_, &QPushButton::clicked, this, &TFrmAlteraBanco::DesconectarUsuarios);
    barra_ = new QProgressBar(this);
    barra_->setObjectName(QStringLiteral("ProgressBar1"));
    // The range is at least 1 so a script without blocks still has a bar that can fill.
    barra_->setRange(0, qMax<int>(1, int(script_.blocos.size())));
    barra_->setValue(0);
    rotulo_ = new QLabel(this);
    rotulo_->setObjectName(QStringLiteral("Label1"));
    g->addWidget(new QLabel(QStringLiteral("Script:"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Usuários conectados:"), this), 0, 1);
    g->addWidget(linhas_, 1, 0);
    g->addWidget(usuarios_, 1, 1);
    g->addWidget(aguardar_, 2, 0);
    g->addWidget(desconectar_, 2, 1);
    g->addWidget(rotulo_, 3, 0, 1, 2);
    g->addWidget(barra_, 4, 0, 1, 2);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    relogio_ = new QTimer(this);
    // Single-shot: each `verifica` decides whether to rearm, so no tick is queued while the script
    // runs.
    relogio_->setSingleShot(true);
    connect(relogio_, &QTimer::timeout, this, &TFrmAlteraBanco::verifica);
    resize(720, 440);
}

bool TFrmAlteraBanco::esperando() const { return iniciado_ && !concluido_; }

void TFrmAlteraBanco::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // `showEvent` runs on every show; `iniciado_` makes the announcement and the first timer
    // happen once.
    if (iniciado_)
        return;
    iniciado_ = true;
    rotulo_->setText(QStringLiteral("Aguardando que outros usuários desconectem..."));
    // Without session dialogs the message is skipped and the wait starts anyway.
    if (Dialogos* d = sessao().dialogos)
        d->informacao(QStringLiteral("Algumas alterações no banco de dados são necessárias!"));
    relogio_->start(kPrimeiraVolta);
}

void TFrmAlteraBanco::verifica() {
    // Needed because `processEvents` during the script can deliver a timer tick or a click here.
    if (concluido_ || executando_)
        return;
    // A lost connection closes the window as concluded without running the script, so `rodou_`
    // stays false.
    if (!dm().conectado()) {
        concluido_ = true;
        accept();
        return;
    }
    const int outras = OutrasConexoes::conta(dm().banco());
    usuarios_->clear();
    usuarios_->addItems(OutrasConexoes::lista(dm().banco()));
    // Someone the monitoring table does not show (-1) counts as someone.
    if (outras == 0 || !aguardar_->isChecked()) {
        AlteraBanco();
        return;
    }
    relogio_->start(kVolta);
}

void TFrmAlteraBanco::DesconectarUsuarios() {
    if (concluido_ || executando_)
        return;
    relogio_->stop();
    // This workstation's own connection is closed before the others are dropped and reopened
    // afterwards; if reopening fails, the window closes without running.
    dm().desconecta();
    const bool derrubou = AdministracaoBanco::DerrubaConexoes();
    if (derrubou)
        AdministracaoBanco::ReativaBanco();
    if (!dm().ConectaBanco()) {
        concluido_ = true;
        accept();
        return;
    }
    // When the others could not be dropped, the window goes back to waiting.
    if (!derrubou) {
        relogio_->start(kVolta);
        return;
    }
    AlteraBanco();
}

void TFrmAlteraBanco::AlteraBanco() {
    relogio_->stop();
    executando_ = true;
    aguardar_->setEnabled(false);
    desconectar_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // `bloco` is numbered from 1, so the bar shows the blocks already finished.
        // `processEvents` keeps the label and bar painted, which is why the other entry points
        // check `executando_`.
        resultado_ = AlteracaoBanco::executa(script_, nome_, dm().banco(), sessao().Terminal, [this](int bloco, const QString& texto) {
            rotulo_->setText(texto);
            barra_->setValue(bloco - 1);
            QApplication::processEvents();
        });
        barra_->setValue(barra_->maximum());
        // Set whenever `executa` returns without throwing, even with failed blocks or a script
        // already applied elsewhere.
        rodou_ = true;
    } catch (const Erro& e) {
        // A thrown error replaces the result with a single failure and leaves `rodou_` false, so
        // `executaPacote` keeps the package.
        resultado_ = {};
        resultado_.falhas << e.texto();
        GravaErro({objectName(), {}, QStringLiteral("TFrmAlteraBanco"), QStringLiteral("ErroBanco"), e.texto()}, false);
    }
    QApplication::restoreOverrideCursor();
    executando_ = false;
    // From here `esperando()` is false, so the window may close.
    concluido_ = true;
    relata();
    accept();
}

void TFrmAlteraBanco::relata() {
    Dialogos* d = sessao().dialogos;
    if (!d)
        return;
    // A script already applied elsewhere gets only this message.
    if (resultado_.jaAplicado) {
        d->informacao(QStringLiteral("Estas alterações do banco de dados já foram aplicadas por ") + resultado_.aplicadoPor
                      + QStringLiteral("."));
        return;
    }
    // The failure and unexecuted-command warnings are independent; both can appear.
    if (!resultado_.falhas.isEmpty())
        d->atencao(QStringLiteral("Alguns blocos de alterações do banco de dados falharam e foram desfeitos:\r\n\r\n")
                   + resultado_.falhas.join(QStringLiteral("\r\n")));
    if (!resultado_.naoExecutados.isEmpty())
        d->atencao(QString::number(resultado_.naoExecutados.size())
                   + QStringLiteral(" comando(s) após o último COMMIT do script não foram executados."));
}

void TFrmAlteraBanco::reject() {
    // Escape does nothing while the script is waiting or running.
    if (esperando())
        return;
    QDialog::reject();
}

void TFrmAlteraBanco::closeEvent(QCloseEvent* e) {
    if (esperando()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool TFrmAlteraBanco::executaPacote(const QString& pacote) {
    // A script changes every workstation's database: only the maker's, signed, runs.
    const QString assinatura = AssinaturaFabricante::arquivoAssinatura(pacote);
    // Checked before extraction; on failure the problem is logged and the package and its
    // signature stay in place.
    if (!AssinaturaFabricante::confereArquivo(pacote, assinatura)) {
        GravaErro({QStringLiteral("FrmAlteraBanco"), {}, QStringLiteral("TFrmAlteraBanco"), QStringLiteral("EAssinatura"),
                   QStringLiteral("Script de alterações do banco de dados sem assinatura válida do fabricante: ") + pacote},
                  false);
        return false;
    }
    const ArquivoExtraido arquivo = LePacote(pacote, true, false);
    if (arquivo.vazio())
        return false;
    QFile f(arquivo.caminho());
    if (!f.open(QIODevice::ReadOnly)) {
        if (Dialogos* d = sessao().dialogos)
            d->erro(QStringLiteral("Não foi possível ler o script de alterações do banco de dados: ") + f.errorString());
        return false;
    }
    const ScriptAlteracao script = ScriptAlteracao::le(f.readAll());
    // The window is titled from the name the package carried, not from the package path.
    TFrmAlteraBanco j(script, arquivo.nome(), QApplication::activeWindow());
    j.exec();
    const bool rodou = j.rodou();
    // The package is deleted only after a run, so a failed or abandoned one is offered again next
    // time.
    if (rodou) {
        QFile::remove(pacote);
        QFile::remove(assinatura);
    }
    return rodou;
}
