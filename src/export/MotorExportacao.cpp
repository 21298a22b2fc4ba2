/*
 * Runs one definition or each definition of a group, picking the writer from the file kind stored
 * with it, and then reports the run's error log. A call is refused while another run is active or
 * when the access check fails. Otherwise the per-run state is cleared and the writers run in turn,
 * sharing log_, cancelado_ and arquivos_ through this object. ofereceLog runs last and hands the
 * log to destinoLog or offers it to the user.
 */
#include "MotorExportacao.h"

#include "Acesso.h"
#include "ArquivoSaida.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "ExecutaRelatorio.h"
#include "ExpandeSQL.h"
#include "Sessao.h"
#include "TextoAnsi.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Keeps the run state single: the log, counts and remembered period belong to one run at a time.
bool emExecucao = false;

// Sets the flag on construction and clears it on destruction, so it falls on every return or
// exception that leaves ExecutaExportacao.
class MarcaExecucao {
public:
    MarcaExecucao() { emExecucao = true; }
    ~MarcaExecucao() { emExecucao = false; }
};

} // namespace

int MotorExportacao::ExecutaExportacao(bool grupo, qint64 id, const QString& pasta) {
    Sessao& s = sessao();
    // Checked before any state is cleared, so a refused call leaves the active run's log and
    // counts as they were.
    if (emExecucao)
        return kRecusada;
    if (verificaAcesso && !VerificaAcessoExportacao()) {
        s.dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return kRecusada;
    }
    MarcaExecucao marca;
    log_.clear();
    errosNulos_ = 0;
    cancelado_ = false;
    arquivos_.clear();
    s.PeriodoInicial = QDate();
    s.PeriodoFinal = QDate();

    QList<std::pair<qint64, int>> definicoes;
    {
        QSqlQuery q = grupo ? Sql::executa(QStringLiteral(
                                  "select exportacoes.id, exportacoes.idtipoarquivo from itens_grupo_exportacao "
                                  "inner join exportacoes on exportacoes.id=itens_grupo_exportacao.idexportacao "
                                  "where idgrupo=? order by exportacoes.descricao"), {id}, db_)
                            : Sql::executa(QStringLiteral("select id, idtipoarquivo from exportacoes where id=?"), {id}, db_);
        while (q.next())
            definicoes.append({q.value(0).toLongLong(), q.value(1).toInt()});
    }
    int falhas = 0;
    for (const auto& [definicao, tipo] : std::as_const(definicoes)) {
        bool ok = false;
        try {
            // Kinds 1 and 2 share the TXT/CSV writer; an unknown kind is logged and counts as a
            // failure since ok stays false. A group of three where only the second fails returns
            // 1.
            switch (tipo) {
            case 0: ok = GeraXMLDatapacket(definicao, pasta); break;
            case 1:
            case 2: ok = GeraArquivoTexto(definicao, pasta); break;
            case 3: ok = GeraXMLUTF8(definicao, pasta); break;
            default:
                log_ << QStringLiteral("Tipo de arquivo desconhecido (%1) na exportação %2.").arg(tipo).arg(definicao)
                     << QString(100, QLatin1Char('-'));
                break;
            }
        } catch (const Erro& e) {
            OcorrenciaErro o;
            o.classe = QStringLiteral("Erro");
            o.mensagem = e.texto();
            GravaErro(o);
            log_ << QStringLiteral("Erro ao gerar o arquivo de exportação!") << QString() << e.texto() << QString()
                 << QString(100, QLatin1Char('-'));
        }
        if (!ok)
            ++falhas;
        if (cancelado_)
            break;
    }
    ofereceLog();
    return falhas;
}

bool MotorExportacao::VerificaAcessoExportacao() {
    return VerificaAcesso(QStringLiteral("Form1"), QStringLiteral("Form1_Importacao_Exportacao"));
}

// A blank source yields an empty text rather than nullopt; an empty result from ExpandeSQL is
// taken as a cancelled prompt.
std::optional<QString> MotorExportacao::expande(const QString& sql) {
    if (sql.trimmed().isEmpty())
        return QString();
    const QStringList linhas = ExpandeSQL(sql.split(QLatin1Char('\n')));
    if (linhas.isEmpty()) {
        cancelado_ = true;
        return std::nullopt;
    }
    return linhas.join(QLatin1Char('\n'));
}

bool MotorExportacao::ehSelect(const QString& sql) {
    // Only the first six characters after trimming are compared, ignoring case: "  select * from
    // t" passes, a statement starting with WITH does not.
    return sql.trimmed().left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

void MotorExportacao::ofereceLog() {
    if (log_.isEmpty())
        return;
    if (destinoLog) {
        destinoLog(log_);
        return;
    }
    Sessao& s = sessao();
    if (!s.dialogos->pergunta(QStringLiteral("Houveram erros durante o processo de exportação! Gostaria de visualizar o LOG de erros?"),
                              QStringLiteral("Confirmação"), true))
        return;
    // Lines are joined and ended with CR LF, then encoded by TextoAnsi before writing.
    const QString texto = log_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    try {
        ArquivoSaida arquivo(s.PastaSistema + QStringLiteral("log_erros_exportacao.txt"));
        arquivo.escreve(TextoAnsi::codifica(texto));
        arquivo.conclui();
        const QVariant relatorio = Sql::valor(QStringLiteral("select id from relatorios where titulo='Log de erros' and modulo=?"),
                                              {s.modulo}, db_);
        // The report is run only when it exists for the session's module; otherwise, or when
        // writing threw, control falls through to the clipboard and the notice.
        if (relatorio.isValid()) {
            ExecutaRelatorio(QStringLiteral("Log de erros"), relatorio.toLongLong(), true);
            return;
        }
    } catch (const Erro& e) {
        s.dialogos->erro(e.texto());
    }
    // Only a GUI application gets the clipboard copy; a console run still shows the notice.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(texto);
    s.dialogos->informacao(QStringLiteral(
        "O relatório \"Log de erros\" não foi encontrado! Verifique no gerador de relatórios a existência do mesmo! "
        "As informações do log de erros estão disponíveis na \"memória de transferência\" e podem ser utilizadas "
        "através da função \"colar\" de qualquer editor de textos."));
}
