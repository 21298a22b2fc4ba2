/*
 * Speaks to the Firebird services manager through the C client API. Each public operation encodes
 * its request as a services parameter buffer, and executa attaches, starts the request, drains the
 * output line by line and detaches. Backup, restore and validation also demand that the output end
 * with their expected closing line. daSessao picks the engine as the program's connection would
 * and falls back to the embedded engine when TDM allows it. MotorEmbutido::prepara runs before any
 * client-library call.
 */
#include "ServicosBanco.h"

#include "MotorEmbutido.h"
#include "Sessao.h"
#include "TDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ibase.h>

#include <cstdio>

namespace {

// fb_interpret advances p through the status vector, one message per call, and the messages are
// joined in order by " - ".
QString mensagem(const ISC_STATUS* status) {
    char buf[1024];
    const ISC_STATUS* p = status;
    QString msg;
    while (fb_interpret(buf, sizeof buf, &p))
        msg += (msg.isEmpty() ? QString() : QStringLiteral(" - ")) + QString::fromLocal8Bit(buf);
    return msg;
}

// Parameter blocks: one-byte tags; strings with a length of one byte (attach) or two (start); numbers
// of four bytes, least significant first.
void texto1(QByteArray& spb, char tag, const QByteArray& v) {
    spb += tag;
    // Lengths over 255 are cut, and the bytes with them, so the stored length always matches what
    // follows.
    spb += char(qMin<qsizetype>(v.size(), 255));
    spb += v.left(255);
}

void texto2(QByteArray& spb, char tag, const QByteArray& v) {
    spb += tag;
    // Little-endian two-byte length: a 300-byte path is written as 0x2C then 0x01.
    spb += char(v.size() & 0xff);
    spb += char((v.size() >> 8) & 0xff);
    spb += v;
}

void numero(QByteArray& spb, char tag, quint32 v) {
    spb += tag;
    // For example, 0x1234 becomes the bytes 34 12 00 00.
    for (int i = 0; i < 4; ++i)
        spb += char((v >> (8 * i)) & 0xff);
}

QByteArray caminho(const QString& c) {
    return QFile::encodeName(c);
}

// gbak's closing line is its last or, after a restore, followed by the line that puts the database
// online: it must be one of the last two lines with text.
bool terminaCom(const QStringList& linhas, const QString& fim) {
    // Blank lines are skipped and do not count; a non-blank line without fim counts once, so the
    // second non-blank line from the end is the last one looked at.
    int vistas = 0;
    for (auto it = linhas.crbegin(); it != linhas.crend() && vistas < 2; ++it) {
        if (it->trimmed().isEmpty())
            continue;
        if (it->contains(fim))
            return true;
        ++vistas;
    }
    return false;
}

} // namespace

ServicosBanco::ServicosBanco(const QString& servidor, int porta, const QString& usuario, const QString& senha)
    : servidor_(servidor.trimmed()), porta_(porta), usuario_(usuario), senha_(senha) {}

ServicosBanco ServicosBanco::daSessao() {
    const ConfigArquivo& c = sessao().config;
    const QString servidor = c.Servidor.trimmed();
    // Once connected, or with no server named, the connection's own choice decides: the embedded
    // engine if it uses one, the named server otherwise.
    if (dm().conectado() || servidor.isEmpty())
        return ServicosBanco(dm().embutido() || servidor.isEmpty() ? QString() : servidor, c.Port, c.usuarioConexao(),
                             c.senhaConexao());
    // Not connected: ask the server's services manager itself whether it answers.
    ServicosBanco s(servidor, c.Port, c.usuarioConexao(), c.senhaConexao());
    MotorEmbutido::prepara();
    QByteArray spb;
    spb += char(isc_spb_version);
    spb += char(isc_spb_current_version);
    texto1(spb, isc_spb_user_name, s.usuario_.toUtf8());
    texto1(spb, isc_spb_password, s.senha_.toUtf8());
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = 0;
    const QByteArray nome = s.nomeServico();
    // Only a refused attach matters here, and a successful one is detached at once. When
    // TDM::recorreAoEmbutido returns true, the server name is dropped and the embedded engine is
    // used.
    if (isc_service_attach(status, 0, nome.constData(), &svc, static_cast<unsigned short>(spb.size()), spb.constData())) {
        if (TDM::recorreAoEmbutido(servidor, mensagem(status)))
            s.servidor_.clear();
    } else {
        isc_service_detach(status, &svc);
    }
    return s;
}

QByteArray ServicosBanco::nomeServico() const {
    if (embutido())
        return QByteArrayLiteral("service_mgr");
    // For example, server "srv" at port 3050 gives "srv/3050:service_mgr".
    return (servidor_ + QLatin1Char('/') + QString::number(porta_) + QStringLiteral(":service_mgr")).toUtf8();
}

ServicosBanco::Resultado ServicosBanco::executa(const QByteArray& pedido, const AoLer& aoLer) const {
    MotorEmbutido::prepara();
    Resultado r;
    QByteArray spb;
    spb += char(isc_spb_version);
    spb += char(isc_spb_current_version);
    texto1(spb, isc_spb_user_name, usuario_.toUtf8());
    texto1(spb, isc_spb_password, senha_.toUtf8());
    ISC_STATUS_ARRAY status{};
    isc_svc_handle svc = 0;
    const QByteArray nome = nomeServico();
    // A failed attach leaves no handle, so there is nothing to detach.
    if (isc_service_attach(status, 0, nome.constData(), &svc, static_cast<unsigned short>(spb.size()), spb.constData())) {
        r.erro = mensagem(status);
        return r;
    }
    if (isc_service_start(status, &svc, nullptr, static_cast<unsigned short>(pedido.size()), pedido.constData())) {
        r.erro = mensagem(status);
        isc_service_detach(status, &svc);
        return r;
    }
    // One line per query until the service has nothing more to say: an empty line not marked as
    // truncated. The service's own failure comes back in the status of the query that ends it.
    const char itens[] = {isc_info_svc_line};
    QByteArray buf(32000, '\0');  // the length travels in 16 bits
    bool fim = false;
    while (!fim) {
        if (isc_service_query(status, &svc, nullptr, 0, nullptr, sizeof itens, itens, static_cast<unsigned short>(buf.size()),
                              buf.data())) {
            r.erro = mensagem(status);
            break;
        }
        const char* p = buf.constData();
        const char* const final = p + buf.size();
        bool vazia = false;
        bool maisDados = false;
        // Each reply is a list of items closed by isc_info_end. A line item carries a two-byte
        // length read with isc_vax_integer, and a length running past the buffer stops the parse
        // of this reply.
        while (p < final && *p != isc_info_end) {
            const char item = *p++;
            if (item == isc_info_svc_line) {
                if (final - p < 2)
                    break;
                const int n = isc_vax_integer(p, 2);
                p += 2;
                if (n > final - p)
                    break;
                if (n == 0) {
                    vazia = true;
                } else {
                    const QString linha = QString::fromLocal8Bit(p, n);
                    r.linhas << linha;
                    if (aoLer)
                        aoLer(linha);
                }
                p += n;
            } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                maisDados = true;
            } else {
                // An item this loop does not know ends the parse of this reply, and the next query
                // carries on.
                break;
            }
        }
        // For example, a reply with one text line and no marker leaves vazia false, so another
        // query follows; one with an empty line and isc_info_truncated also continues.
        fim = vazia && !maisDados;
    }
    // A separate status vector keeps a detach error out of the result, so ok depends only on
    // errors seen before it.
    ISC_STATUS_ARRAY fecha{};
    isc_service_detach(fecha, &svc);
    r.ok = r.erro.isEmpty();
    return r;
}

ServicosBanco::Resultado ServicosBanco::backup(const QString& banco, const QString& arquivo, const AoLer& aoLer) const {
    QByteArray p;
    p += char(isc_action_svc_backup);
    texto2(p, isc_spb_dbname, caminho(banco));
    texto2(p, isc_spb_bkp_file, caminho(arquivo));
    p += char(isc_spb_verbose);
    numero(p, isc_spb_options, isc_spb_bkp_no_garbage_collect);
    Resultado r = executa(p, aoLer);
    r.ok = r.ok && terminaCom(r.linhas, kFimBackup);
    return r;
}

ServicosBanco::Resultado ServicosBanco::backupSeguro(const QString& banco, const QString& arquivo, const AoLer& aoLer) const {
    // When this machine cannot see the folder, the file lives on the server side and cannot be
    // renamed here, so the backup goes straight to its name.
    if (!QFileInfo(arquivo).absoluteDir().exists())
        return backup(banco, arquivo, aoLer);
    // For "x.fbk" the run writes "x.fbk.parcial", and a leftover from an earlier run is removed
    // first.
    const QString parcial = arquivo + QStringLiteral(".parcial");
    QFile::remove(parcial);
    Resultado r = backup(banco, parcial, aoLer);
    if (r.ok && std::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(arquivo).constData()) != 0) {
        r.ok = false;
        r.erro = QStringLiteral("Não foi possível gravar o backup em \"") + arquivo + QStringLiteral("\".");
    }
    if (!r.ok)
        QFile::remove(parcial);
    return r;
}

ServicosBanco::Resultado ServicosBanco::restaura(const QString& arquivo, const QString& banco, bool substitui,
                                                 const AoLer& aoLer) const {
    // Even a refused restore attaches to the file it finds there; a file this process can see is
    // refused without the engine touching it.
    if (!substitui && embutido() && QFileInfo::exists(banco)) {
        Resultado r;
        r.erro = QStringLiteral("O banco de dados \"") + banco + QStringLiteral("\" já existe.");
        return r;
    }
    QByteArray p;
    p += char(isc_action_svc_restore);
    texto2(p, isc_spb_bkp_file, caminho(arquivo));
    texto2(p, isc_spb_dbname, caminho(banco));
    p += char(isc_spb_verbose);
    // isc_spb_res_create refuses an existing file, and isc_spb_res_replace overwrites it.
    numero(p, isc_spb_options, substitui ? isc_spb_res_replace : isc_spb_res_create);
    Resultado r = executa(p, aoLer);
    r.ok = r.ok && terminaCom(r.linhas, kFimRestauracao);
    return r;
}

ServicosBanco::Resultado ServicosBanco::varre(const QString& banco) const {
    QByteArray p;
    p += char(isc_action_svc_repair);
    texto2(p, isc_spb_dbname, caminho(banco));
    // The sweep has no closing line to check, so its result is the service's error alone.
    numero(p, isc_spb_options, isc_spb_rpr_sweep_db);
    return executa(p, {});
}

ServicosBanco::Resultado ServicosBanco::valida(const QString& banco) const {
    QByteArray p;
    p += char(isc_action_svc_validate);
    texto2(p, isc_spb_dbname, caminho(banco));
    Resultado r = executa(p, {});
    // The validation lists what it found and still ends normally: it succeeds only when it reached its
    // end and counted no error on the way.
    static const QRegularExpression erros(QStringLiteral("\\b\\d+ errors? found"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& l : std::as_const(r.linhas))
        if (erros.match(l).hasMatch())
            r.ok = false;
    if (!terminaCom(r.linhas, QStringLiteral("Validation finished")))
        r.ok = false;
    return r;
}

ServicosBanco::Resultado ServicosBanco::desliga(const QString& banco, bool forca) const {
    QByteArray p;
    p += char(isc_action_svc_properties);
    texto2(p, isc_spb_dbname, caminho(banco));
    p += char(isc_spb_prp_shutdown_mode);
    p += char(isc_spb_prp_sm_single);
    // The four-byte number is the wait in seconds, here 0, so the attachments variant fails at
    // once rather than waiting for others to leave.
    numero(p, forca ? isc_spb_prp_force_shutdown : isc_spb_prp_attachments_shutdown, 0);
    return executa(p, {});
}

ServicosBanco::Resultado ServicosBanco::religa(const QString& banco) const {
    QByteArray p;
    p += char(isc_action_svc_properties);
    texto2(p, isc_spb_dbname, caminho(banco));
    // Normal online mode undoes the single-user shutdown that desliga leaves.
    p += char(isc_spb_prp_online_mode);
    p += char(isc_spb_prp_sm_normal);
    return executa(p, {});
}
