// What the settings window writes: the settings file, the settings row, the coat of arms; the
// connection test and the two closing buttons.
#include "TFrmSetup.h"

#include "ArquivoIni.h"
#include "Auditoria.h"
#include "ChavePix.h"
#include "Dialogos.h"
#include "EditorCabecalho.h"
#include "Erro.h"
#include "Funcoes.h"
#include "Registro.h"
#include "Sessao.h"
#include "TDM.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <utility>

namespace {

// Gives the value a box stores in a text column of the settings row. An unmasked box gives its
// trimmed text and a masked box its trimmed display text, mask characters included. An empty
// result, or a masked box where SoNumeros leaves nothing, becomes a null QVariant, so the column
// is stored as null. For example, an untouched phone box shows "(  )" after trimming, which is not
// empty, so only the SoNumeros check turns it into null.
QVariant valorDaCaixa(const QLineEdit* e) {
    const QString t = e->inputMask().isEmpty() ? e->text().trimmed() : e->displayText().trimmed();
    if (t.isEmpty() || (!e->inputMask().isEmpty() && SoNumeros(t).isEmpty()))
        return {};
    return t;
}

// The settings row keeps booleans as the text "True" or "False". gravaRegistro reads CONTROLACAIXA
// back by its "False" prefix, so these spellings have to match.
QString logico(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Converts the trimmed text to an int and falls back to padrao when the text is not a whole
// number. For example, " 3050 " gives 3050, while "" and "12a" both give padrao.
int inteiro(const QLineEdit* e, int padrao) {
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : padrao;
}

} // namespace

// Tries the database page's values on the live session without writing the settings file. On
// success it reports the connection, reopens the settings row and refills the boxes from it. On
// failure it puts back the six connection fields, so the session keeps the last settings that
// worked.
void TFrmSetup::Conectar() {
    Sessao& s = sessao();
    // This copy is taken before any edit, so it holds the values to restore if the attempt fails.
    const ConfigArquivo anterior = s.config;
    ConfigArquivo& c = s.config;
    c.Servidor = campo(QStringLiteral("EdtServidor"))->text().trimmed();
    c.PathBanco = campo(QStringLiteral("EdtBanco"))->text().trimmed();
    c.Port = inteiro(campo(QStringLiteral("EdtPorta")), c.Port);
    c.LoginPadrao = marcador(QStringLiteral("CkLoginPadrao"))->isChecked();
    // With the default login the session's user and password stay as they were, and the boxes are
    // ignored.
    if (!c.LoginPadrao) {
        c.User = campo(QStringLiteral("EdtUsuario"))->text().trimmed();
        c.Pass = campo(QStringLiteral("EdtSenha"))->text().trimmed();
    }
    // This window is the one the connection routine would open on a failure or an unnamed institution.
    auto gancho = std::exchange(dm().abreConfiguracoes, nullptr);
    const bool conectou = dm().ConectaBanco();
    dm().abreConfiguracoes = std::move(gancho);
    // Only the fields changed above are rolled back; the rest of the session config is left
    // untouched.
    if (!conectou) {
        c.Servidor = anterior.Servidor;
        c.PathBanco = anterior.PathBanco;
        c.Port = anterior.Port;
        c.LoginPadrao = anterior.LoginPadrao;
        c.User = anterior.User;
        c.Pass = anterior.Pass;
        return;
    }
    s.dialogos->informacao(QStringLiteral("Conexão estabelecida com sucesso."));
    // A failure to reopen the settings row is only logged through GravaErro, and carregaRegistro
    // still runs afterwards.
    try {
        dm().abreConfiguracao();
    } catch (const Erro& e) {
        GravaErro({objectName(), QStringLiteral("BtnConectar"), QStringLiteral("TFrmSetup"),
                   QStringLiteral("ErroBanco"), e.texto()});
    }
    carregaRegistro();
}

// The steps run in order: validate, copy the boxes into the session config, write the file, write
// the row, log the access, reconnect, then close as accepted. A failed file write stops before the
// row is touched. A failed row write stops after the file is already written, and the window stays
// open in both cases.
void TFrmSetup::Confirma() {
    if (!valida())
        return;
    Sessao& s = sessao();
    ConfigArquivo& c = s.config;
    c.Servidor = campo(QStringLiteral("EdtServidor"))->text().trimmed();
    c.PathBanco = campo(QStringLiteral("EdtBanco"))->text().trimmed();
    c.LoginPadrao = marcador(QStringLiteral("CkLoginPadrao"))->isChecked();
    if (!c.LoginPadrao) {
        c.User = campo(QStringLiteral("EdtUsuario"))->text().trimmed();
        c.Pass = campo(QStringLiteral("EdtSenha"))->text().trimmed();
    }
    c.PathBackupAutomatico = campo(QStringLiteral("EdtCaminhoBackup"))->text().trimmed();
    // The port keeps its previous value when the box does not hold a number.
    c.Port = inteiro(campo(QStringLiteral("EdtPorta")), c.Port);
    c.BackupAutomatico = marcador(QStringLiteral("CkBackup"))->isChecked();
    c.ExibeErros = marcador(QStringLiteral("CkExibeErros"))->isChecked();
    c.ConfirmaAcao = marcador(QStringLiteral("CkConfirmaAcao"))->isChecked();
    c.CampoPadrao = campoPadrao_->currentText();
    c.Draft = marcador(QStringLiteral("CkDraft"))->isChecked();
    // Both margins fall back to 10 when empty or not numeric, the same default the margin boxes
    // refill on leaving.
    c.NFMarginTop = inteiro(campo(QStringLiteral("EdtMargemSuperior")), 10);
    c.NFMarginLeft = inteiro(campo(QStringLiteral("EdtMargemEsquerda")), 10);

    if (!gravaArquivo()) {
        s.dialogos->informacao(QStringLiteral("Não foi possível gravar o arquivo de configurações \"") +
                               QDir::toNativeSeparators(s.arquivoConfig()) + QStringLiteral("\"!"));
        return;
    }
    try {
        gravaRegistro();
    } catch (const Erro& e) {
        GravaErro({objectName(), QStringLiteral("Confirma"), QStringLiteral("TFrmSetup"),
                   QStringLiteral("ErroBanco"), e.texto()});
        return;
    }
    GravaAcesso(QStringLiteral("Alterou configurações do sistema"));
    // This reconnects with the new settings while the configuration hook is cleared. The result is
    // not checked, because the file and row are already saved.
    auto gancho = std::exchange(dm().abreConfiguracoes, nullptr);
    dm().ConectaBanco();
    dm().abreConfiguracoes = std::move(gancho);
    // Cancelado set to false is how the session learns that the window was confirmed rather than
    // cancelled.
    s.Cancelado = false;
    accept();
}

// Writes the session config into the "Config" section of the settings file and returns the result
// of ini.grava(), which Confirma checks.
bool TFrmSetup::gravaArquivo() {
    const ConfigArquivo& c = sessao().config;
    const QString secao = QStringLiteral("Config");
    ArquivoIni ini(sessao().arquivoConfig());
    ini.define(secao, QStringLiteral("Servidor"), c.Servidor);
    ini.define(secao, QStringLiteral("PathBanco"), c.PathBanco);
    // User and Pass are written only without the default login. The password passes through
    // Embaralha with c.ChaveArquivo before it is stored.
    if (!c.LoginPadrao) {
        ini.define(secao, QStringLiteral("User"), c.User);
        ini.define(secao, QStringLiteral("Pass"), Embaralha(c.Pass, c.ChaveArquivo));
    }
    ini.defineInteiro(secao, QStringLiteral("Port"), c.Port);
    ini.define(secao, QStringLiteral("PathBackupAutomatico"), c.PathBackupAutomatico);
    ini.defineLogico(secao, QStringLiteral("BackupAutomatico"), c.BackupAutomatico);
    ini.defineLogico(secao, QStringLiteral("LoginPadrao"), c.LoginPadrao);
    ini.defineLogico(secao, QStringLiteral("ExibeErros"), c.ExibeErros);
    ini.define(secao, QStringLiteral("CampoPadrao"), c.CampoPadrao);
    ini.defineLogico(secao, QStringLiteral("ConfirmaAcao"), c.ConfirmaAcao);
    ini.defineLogico(secao, QStringLiteral("Draft"), c.Draft);
    ini.defineInteiro(secao, QStringLiteral("NFMarginTop"), c.NFMarginTop);
    ini.defineInteiro(secao, QStringLiteral("NFMarginLeft"), c.NFMarginLeft);
    return ini.grava();
}

// Does nothing when the settings row is not active. Otherwise it puts the row in edit mode if it
// is only being browsed, copies every box into its column, writes the row, logs a change of cash
// control and reopens the configuration.
void TFrmSetup::gravaRegistro() {
    Registro& r = dm().configuracao();
    if (!r.ativo())
        return;
    if (r.estado() == Registro::Estado::Navegando)
        r.edita();
    Sessao& s = sessao();
    for (const auto& [caixa, coluna] : camposTexto())
        r.define(coluna, valorDaCaixa(campo(caixa)));
    r.define(QStringLiteral("CNPJ"), FormataDocumento(campo(QStringLiteral("EdtCnpj"))->text()));
    // Only a positive city code is stored. A null code, or for example 0, is stored as null.
    r.define(QStringLiteral("CODCIDADE"),
             codCidade_.isNull() || codCidade_.toLongLong() < 1 ? QVariant() : codCidade_);
    // This reads the stored value, not the edited one. Anything that does not start with "False"
    // (case ignored) counts as controlled, including null or empty.
    const bool caixaAntes = !r.valorGravado(QStringLiteral("CONTROLACAIXA"))
                                 .toString()
                                 .startsWith(QLatin1String("False"), Qt::CaseInsensitive);
    const bool caixa = marcador(QStringLiteral("CkControlaCaixa"))->isChecked();
    r.define(QStringLiteral("CONTROLACAIXA"), logico(caixa));
    // An empty or non-numeric due-day box stores 0.
    r.define(QStringLiteral("VENCIMENTO"), campo(QStringLiteral("EdtVencimento"))->text().trimmed().toInt());
    r.define(QStringLiteral("APLICAMULTAJUROS"),
             logico(marcador(QStringLiteral("CkMultaJuros"))->isChecked()));
    // The default of 2 decimals applies only after the due-day box was left and only while the
    // stored value is 0 or less.
    if (ajustaDecimais_ && r.valor(QStringLiteral("DECIMALMONETARIO")).toInt() <= 0)
        r.define(QStringLiteral("DECIMALMONETARIO"), 2);
    // The account is written only once the list has been loaded and has a selection; otherwise the
    // stored account stays.
    if (contasCarregadas_ && conta_->currentIndex() >= 0)
        r.define(QStringLiteral("CEDENTEIDCONTA"), conta_->currentData());
    r.define(QStringLiteral("CEDENTEULTIMODOCUMENTO"), inteiro(campo(QStringLiteral("EdtUltimoBoleto")), 0));
    // Kept in the form the Pix directory uses, which is what the QR code must carry.
    const auto pix = ChavePix::le(campo(QStringLiteral("EdtChavePix"))->text());
    // A text that ChavePix::le yields nothing for is stored as null.
    r.define(QStringLiteral("CHAVEPIX"), pix ? QVariant(pix->valor()) : QVariant());
    // This is called before textosAlterados_, cabecalho_ and rodape_ are read below.
    guardaTextoAtual();
    if (textosAlterados_) {
        r.define(QStringLiteral("CABECALHO"), cabecalho_);
        // An empty footer is stored as null, while the header is stored as it is, even when empty.
        r.define(QStringLiteral("RODAPE"), rodape_.isEmpty() ? QVariant() : QVariant(rodape_));
    }
    r.define(QStringLiteral("USABRASAO"), logico(marcador(QStringLiteral("CkUsaBrasao"))->isChecked()));
    // With no selection (-1) the first position, 0, is stored.
    r.define(QStringLiteral("POSICAOBRASAO"),
             posicaoBrasao_->currentIndex() < 0 ? 0 : posicaoBrasao_->currentIndex());
    // The coat of arms is written only when it was changed, so an unchanged image is not
    // rewritten. A cleared image is stored as null.
    if (brasaoAlterado_)
        r.define(QStringLiteral("BRASAO"), bytesBrasao_.isEmpty() ? QVariant() : QVariant(bytesBrasao_));
    r.define(QStringLiteral("MODULO"), s.modulo);
    // An office-hours box with no valid time stores a null QTime.
    r.define(QStringLiteral("HORARIOINICIAL"),
             hora(campo(QStringLiteral("EdtHoraInicial"))).value_or(QTime()));
    r.define(QStringLiteral("HORARIOFINAL"), hora(campo(QStringLiteral("EdtHoraFinal"))).value_or(QTime()));
    r.grava();
    // The flags are cleared only after grava returns. If anything above throws, they stay set and
    // the next confirmation writes the texts and the image again.
    textosAlterados_ = false;
    brasaoAlterado_ = false;

    // The log entry compares against the value read before editing, so it appears only on a real
    // switch.
    if (caixa != caixaAntes)
        GravaAcesso(
            caixa ? QStringLiteral(
                        "Alterou regime de controle de caixa de \"não controlado\" para \"controlado\"")
                  : QStringLiteral(
                        "Alterou regime de controle de caixa de \"controlado\" para \"não controlado\""));
    s.ControlaCaixa = caixa;
    dm().abreConfiguracao();
}

// With no institution name, the user is asked whether to end the program. Answering no keeps the
// window open. Answering yes calls s.encerra(0) when it is set, and then the window closes as
// cancelled.
void TFrmSetup::Cancela() {
    Sessao& s = sessao();
    if (campo(QStringLiteral("EdtNome"))->text().trimmed().isEmpty()) {
        if (!s.dialogos->pergunta(
                QStringLiteral("O nome da instituição não foi informado! Finalizar a aplicação?")))
            return;
        if (s.encerra)
            s.encerra(0);
    }
    s.Cancelado = true;
    // The base reject is called directly, because this class's reject() calls Cancela and would
    // loop back here.
    QDialog::reject();
}

// Accept, reject and Esc all pass through here.
void TFrmSetup::done(int r) {
    // Whatever closes the window leaves the settings row as it was stored, still in edit mode.
    Registro& registro = dm().configuracao();
    if (registro.estado() == Registro::Estado::Editando) {
        // Cancelling and then editing again throws away unsaved column values, so the next opening
        // starts from what is stored.
        registro.cancela();
        registro.edita();
    }
    QDialog::done(r);
}

// The image is scaled to the label's size minus 6 pixels each way, keeping its proportions. For
// example, the 72×72 label gives 66×66. Bytes that do not load leave the label blank.
void TFrmSetup::mostraBrasao() {
    QPixmap p;
    if (!bytesBrasao_.isEmpty() && p.loadFromData(bytesBrasao_))
        brasao_->setPixmap(
            p.scaled(brasao_->size() - QSize(6, 6), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        brasao_->clear();
}

// Choosing no file offers to remove an existing coat of arms. A chosen file must have a .jpg or
// .jpeg extension and must decode as JPEG.
void TFrmSetup::LocalizaBrasao() {
    Dialogos& d = *sessao().dialogos;
    PedidoArquivo p;
    p.titulo = QStringLiteral("Localizar brasão");
    p.filtro = QStringLiteral("Imagens JPEG|*.jpg; *.jpeg");
    const QString arquivo = d.abreArquivo(p);
    if (arquivo.isEmpty()) {
        // The question appears only when there is an image to remove.
        if (!bytesBrasao_.isEmpty() && d.pergunta(QStringLiteral("Excluir o brasão existente?"))) {
            bytesBrasao_.clear();
            brasaoAlterado_ = true;
            mostraBrasao();
        }
        return;
    }
    const QString extensao = QFileInfo(arquivo).suffix().toLower();
    // The suffix is lowercased first, so for example "LOGO.JPG" is accepted.
    if (extensao != QLatin1String("jpg") && extensao != QLatin1String("jpeg")) {
        d.informacao(QStringLiteral("Somente imagens do tipo \"JPG\" podem ser utilizadas!"));
        return;
    }
    QByteArray bytes;
    QString erro;
    QImage imagem;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
    } else {
        bytes = f.readAll();
        // The image is decoded from the bytes already read, so the file is opened only once. The
        // decoded QImage serves only for the checks.
        QBuffer b(&bytes);
        QImageReader leitor(&b, "jpeg");
        imagem = leitor.read();
        if (imagem.isNull())
            erro = leitor.errorString();
    }
    // A null image covers both cases: a file that could not be opened (the error comes from QFile)
    // and bytes that did not decode (the error comes from the reader).
    if (imagem.isNull()) {
        d.informacao(QStringLiteral("Erro ao tentar importar a imagem!\r\n\r\n") + erro);
        return;
    }
    // A larger side asks first. For example, 120×80 asks, while 60×60 or 40×70 does not.
    if ((imagem.width() > 60 || imagem.height() > 60) &&
        !d.pergunta(
            QStringLiteral("A imagem selecionada tem uma resolução de ") + QString::number(imagem.width()) +
                QStringLiteral(" X ") + QString::number(imagem.height()) +
                QStringLiteral("! Uma imagem ideal para a logomarca deve ter uma resolução próxima de 60 X "
                               "60! Continuar?"),
            QStringLiteral("Confirmação"), true))
        return;
    // The file's raw bytes are kept, not re-encoded or scaled. brasaoAlterado_ makes gravaRegistro
    // write them.
    bytesBrasao_ = bytes;
    brasaoAlterado_ = true;
    mostraBrasao();
}
