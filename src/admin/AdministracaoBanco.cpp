/*
 * Carries out the database tools through the session. Backups and restores are each built as a
 * TrabalhoBackup and run by roda, either inside the installed progress window or directly, and the
 * result is read from the job's Sucesso. Restore and maintenance first count the other connections
 * and stop if there are any. A restore closes this program's connection for the job and connects
 * again afterwards. Maintenance chains a backup to a scratch file in the database's folder with a
 * restore from that file. A session without dialogs skips the confirmations in ExecutaRestauracao,
 * DerrubaConexoes and Manutencao, and shows no messages.
 */
#include "AdministracaoBanco.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "NomesBackup.h"
#include "OutrasConexoes.h"
#include "Progresso.h"
#include "ServicosBanco.h"
#include "Sessao.h"
#include "TDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AdministracaoBanco {

namespace {

Dialogos* dialogos() {
    return sessao().dialogos;
}

QString caminhoBanco() {
    return sessao().config.PathBanco;
}

// The folder of the database, as the server sees it, with its final separator.
QString pastaDoBanco() {
    const QString c = caminhoBanco();
    // Takes whichever separator comes last, so both styles work: "srv:C:\dados\banco.fdb" gives
    // "srv:C:\dados\". A path with neither separator gives an empty folder, and names built on it
    // stay bare.
    const qsizetype barra = std::max(c.lastIndexOf(QLatin1Char('/')), c.lastIndexOf(QLatin1Char('\\')));
    return barra < 0 ? QString() : c.left(barra + 1);
}

// With a window installed, the job runs inside it; otherwise it runs directly with an empty
// argument. Either way, the answer is whatever the job left in Sucesso.
bool roda(TrabalhoBackup& t) {
    if (janela())
        janela()(t);
    else
        t.executa({});
    return t.Sucesso;
}

} // namespace

// A function-local static, so there is one slot for the whole program. It stays empty until the
// program assigns it, and jobs run before then have no window.
std::function<void(TrabalhoBackup&)>& janela() {
    static std::function<void(TrabalhoBackup&)> j;
    return j;
}

// Compares in upper case. A blank Servidor also counts as the server. A Terminal "PC-SRV01" with
// Servidor "srv01" counts too, because the terminal's name contains the server's.
bool noServidor() {
    const Sessao& s = sessao();
    const QString servidor = s.config.Servidor.toUpper();
    return servidor.contains(QLatin1String("LOCALHOST")) || servidor.trimmed().isEmpty()
           || s.Terminal.toUpper().contains(servidor.trimmed());
}

// With messages off, the job is told to close its window when it finishes (FecharAoTerminar), and
// no result dialog follows.
bool ExecutaBackup(const QString& arquivo, bool mensagens) {
    TrabalhoBackup t;
    t.Restaurar = false;
    t.CaminhoBanco = caminhoBanco();
    t.FecharAoTerminar = !mensagens;
    t.ArquivoBackup = arquivo;
    const bool ok = roda(t);
    if (mensagens && dialogos())
        dialogos()->informacao(ok ? QStringLiteral("Backup executado com sucesso.") : QStringLiteral("Houve um erro ao executar o backup."));
    return ok;
}

bool ExecutaRestauracao(const QString& arquivo, bool mensagens) {
    if (mensagens && dialogos()
        && !dialogos()->pergunta(QStringLiteral("ATENÇÃO: a restauração de um arquivo de backup irá suprimir todas as informações "
                                                "gravadas após a geração do backup selecionado!\r\n\r\nConfirma a restauração do backup?")))
        return false;
    // Only alone: the others would lose their work, and the replacement refuses anyway while they are
    // attached.
    if (dm().conectado()) {
        // The count leaves out this connection, hence outras + 1 in the message: two other
        // connections are reported as 3 users.
        const int outras = OutrasConexoes::conta(dm().banco());
        if (outras > 0) {
            if (dialogos())
                dialogos()->informacao(QStringLiteral("Não é possível restaurar o backup neste momento! É necessário acesso exclusivo ao "
                                                      "banco de dados para este procedimento, no entanto, existe(m) ")
                                       + QString::number(outras + 1)
                                       + QStringLiteral(" usuário(s) conectado(s) ao banco de dados neste momento! Processo interrompido."));
            return false;
        }
    }
    TrabalhoBackup t;
    t.Restaurar = true;
    t.Sucesso = false;
    t.CaminhoBanco = caminhoBanco();
    t.FecharAoTerminar = !mensagens;
    t.ArquivoBackup = arquivo;
    // This program's own connection is closed before the job and reopened after it, whatever the
    // outcome. ConectaBanco's result is not checked here.
    dm().desconecta();
    const bool ok = roda(t);
    dm().ConectaBanco();
    if (mensagens && dialogos())
        dialogos()->informacao(ok ? QStringLiteral("Backup restaurado com sucesso.") : QStringLiteral("Houve um erro ao restaurar o backup."));
    return ok;
}

bool ManutencaoBanco() {
    // Reconnects first so the count of other attachments below runs on a fresh connection. If that
    // connection fails, nothing else is tried.
    dm().desconecta();
    if (!dm().ConectaBanco())
        return false;
    const int outras = OutrasConexoes::conta(dm().banco());
    if (outras > 0) {
        if (dialogos())
            dialogos()->informacao(
                QStringLiteral("Não é possível executar a manutenção da base de dados neste momento! É necessário acesso exclusivo ao "
                               "banco de dados para este procedimento, no entanto, existe(m) ")
                + QString::number(outras + 1)
                + QStringLiteral(" usuário(s) conectado(s) ao banco de dados neste momento! Processo interrompido."));
        return false;
    }
    // The scratch backup goes beside the database file, as the server names that path, because the
    // server is the one that writes it.
    const QString temporario = pastaDoBanco() + QStringLiteral("temp.fbk");
    if (!ExecutaBackup(temporario, false)) {
        if (dialogos())
            dialogos()->informacao(QStringLiteral("Houve uma falha ao tentar executar a manutenção da base de dados! Não foi possível criar "
                                                  "o arquivo temporário \"")
                                   + temporario + QStringLiteral("\" no servidor! Processo interrompido!"));
        return false;
    }
    // The restore repeats its own check of other connections while this program is connected, and
    // reconnects after its job.
    const bool ok = ExecutaRestauracao(temporario, false);
    // The temporary copy is the server's when the server is elsewhere; here it is removed.
    QFile::remove(temporario);
    // Reconnects only when the restore left the program without a connection.
    if (!dm().conectado())
        dm().ConectaBanco();
    return ok;
}

bool DerrubaConexoes() {
    if (dialogos()
        && !dialogos()->pergunta(QStringLiteral("ATENÇÃO: o procedimento de \"shutdown\" deve ser utilizado com extrema cautela, pois "
                                                "pode ocasionar problemas com a base de dados!\r\n\r\nConfirma o procedimento?")))
        return false;
    // Passes the database path with true to desliga; only the returned ok is reported.
    return ServicosBanco::daSessao().desliga(caminhoBanco(), true).ok;
}

bool ReativaBanco() {
    return ServicosBanco::daSessao().religa(caminhoBanco()).ok;
}

void GerarBackup() {
    Dialogos* d = dialogos();
    const QString nome = NomesBackup::doDia(sessao().relogio.hoje());
    bool feito = false;
    // On the server, the user picks any file. A name with no suffix gets ".fbk" ("copia" becomes
    // "copia.fbk"), while "copia.bak" is kept as is. Without dialogs the choice comes back empty
    // and nothing happens.
    if (noServidor()) {
        PedidoArquivo p;
        p.titulo = QStringLiteral("Salvar backup");
        p.filtro = QStringLiteral("Arquivos de backup|*.fbk");
        p.sugerido = nome;
        QString arquivo = d ? d->salvaArquivo(p) : QString();
        if (arquivo.isEmpty())
            return;
        if (QFileInfo(arquivo).suffix().isEmpty())
            arquivo += QStringLiteral(".fbk");
        feito = ExecutaBackup(arquivo, true);
    } else {
        // From a terminal no choice is offered: the file is named for today and placed in the
        // database's folder on the server, and the user is only told where.
        const QString arquivo = pastaDoBanco() + nome;
        if (d)
            d->informacao(QStringLiteral("ATENÇÃO: o backup sempre é executado no servidor e no momento você esta tentando criar um "
                                         "backup em um terminal de rede! O backup será criado como \"")
                          + arquivo + QStringLiteral("\" no servidor!"));
        feito = ExecutaBackup(arquivo, true);
    }
    // The access log records the backup only when it succeeded.
    if (feito)
        GravaAcesso(QStringLiteral("Gerou backup"));
}

void RestaurarBackup() {
    Dialogos* d = dialogos();
    if (!d)
        return;
    PedidoArquivo p;
    p.titulo = QStringLiteral("Restaurar backup");
    p.filtro = QStringLiteral("Arquivos de backup|*.fbk");
    const QString arquivo = d->abreArquivo(p);
    if (arquivo.isEmpty())
        return;
    // The existence check looks at the path as seen from this machine.
    if (!QFileInfo::exists(arquivo)) {
        d->informacao(QStringLiteral("Arquivo de backup não encontrado!"));
        return;
    }
    ExecutaRestauracao(arquivo, true);
}

void Manutencao() {
    Dialogos* d = dialogos();
    const Sessao& s = sessao();
    // Without dialogs, maintenance runs with no confirmation and no final message.
    if (d) {
        const bool sim = noServidor()
                             ? d->pergunta(QStringLiteral("Confirma a execução da manutenção da base de dados?"))
                             : d->pergunta(QStringLiteral("ATENÇÃO: é aconselhável que o processo de manutenção da base de dados seja feito no "
                                                          "servidor (")
                                               + s.config.Servidor
                                               + QStringLiteral(")! Neste momento você esta tentando executar a manutenção em um terminal "
                                                                "de acesso (")
                                               + s.Terminal + QStringLiteral("). Confirma a manutenção?"),
                                           QStringLiteral("Confirmação"));
        if (!sim)
            return;
    }
    const bool ok = ManutencaoBanco();
    if (d)
        d->informacao(ok ? QStringLiteral("Manutenção executada com sucesso.") : QStringLiteral("Falha ao executar a manutenção da base de dados."));
}

void BackupAutomatico() {
    const Sessao& s = sessao();
    // The backup is written by whoever runs the database: only when that is this machine can the folder
    // be made and pruned here.
    const ServicosBanco servicos = ServicosBanco::daSessao();
    // Skips when the database is neither embedded nor on this machine, since mkpath and poda below
    // work on local paths.
    if (!servicos.embutido() && !noServidor())
        return;
    Andamento andamento(QString(), QStringLiteral("ATENÇÃO: aguarde, gerando backup automático.."));
    andamento.maximo(0);
    // Converts to '/' separators and ensures a trailing one, so "D:\bk" becomes "D:/bk/" before
    // the file name is appended.
    QString pasta = QDir::fromNativeSeparators(s.config.PathBackupAutomatico);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    QDir().mkpath(pasta);
    const QString arquivo = pasta + NomesBackup::automatico(s.relogio.agora());
    // Old backups are pruned, relative to today, only after this one succeeded, so a failed run
    // leaves earlier copies in place.
    if (ExecutaBackup(arquivo, false))
        NomesBackup::poda(pasta, s.relogio.hoje());
}

} // namespace AdministracaoBanco
