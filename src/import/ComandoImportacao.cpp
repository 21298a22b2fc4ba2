/*
 * Implements the command-line "import" command. executa parses the options and connects through
 * the caller's conecta. It resolves a definition or group by id or by description, then runs each
 * definition through MotorImportacao with access checks turned off. During the run the session's
 * dialogs are swapped for console ones and restored at the end. Engine logs go to stderr and, with
 * --log, into one text file in that folder. The exit code is 0 when every definition ran fully, 1
 * on run failures and 2 on wrong usage.
 */
#include "ComandoImportacao.h"

#include "ArquivoSaida.h"
#include "Console.h"
#include "DialogosConsole.h"
#include "Erro.h"
#include "MotorImportacao.h"
#include "Sessao.h"
#include "Sql.h"
#include "TextoAnsi.h"

#include <QDir>
#include <QFileInfo>

namespace ComandoImportacao {

namespace {

int usoErrado(const QString& motivo) {
    // Wrong usage prints the reason and the syntax to stderr and returns 2, which keeps it apart
    // from the 1 used for failed runs.
    Console::erro() << motivo << "\nuso: colmeia " << uso() << Qt::endl;
    return 2;
}

// The id of the definition or group named by `chave`: its id, or else its description in this module.
qint64 procura(const QString& chave, bool grupo) {
    const QString tabela = grupo ? QStringLiteral("grupo_importacao") : QStringLiteral("importacoes");
    bool ok = false;
    // A key that parses as an existing id from 1 to 2147483647 is used as the id. Any other key,
    // such as "42" with no row 42, is looked up as a description in the session's module.
    const qint64 id = chave.toLongLong(&ok);
    if (ok && id > 0 && id <= 2147483647
        && Sql::existe(QStringLiteral("select id from ") + tabela + QStringLiteral(" where id=?"), {id}))
        return id;
    // min(id) picks the lowest id when descriptions repeat. No match gives a null value, which
    // toLongLong turns into 0, meaning not found.
    return Sql::valor(QStringLiteral("select min(id) from ") + tabela + QStringLiteral(" where descricao=? and modulo=?"),
                      {chave, sessao().modulo})
        .toLongLong();
}

// The source file a definition names, when it is of a file kind and the file is not there.
QString arquivoFaltando(qint64 id) {
    const DadosConexao d = DadosConexao::le(
        Sql::texto(Sql::valor(QStringLiteral("select dadosconexao from importacoes where id=?"), {id})));
    // Only file-kind connections are checked, with d.banco as the path. The result is empty when
    // the file exists or the source is not a file.
    return d.ehArquivo() && !QFileInfo(d.banco).isFile() ? d.banco : QString();
}

} // namespace

QString uso() {
    return QStringLiteral("import ID|NOME [--group] [--log PASTA]");
}

int executa(const QStringList& args, const std::function<bool()>& conecta) {
    bool grupo = false;
    QString pastaLog;
    QStringList posicionais;
    // args[0] is skipped; parsing starts after it.
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == QLatin1String("--group")) {
            grupo = true;
        } else if (a == QLatin1String("--log")) {
            // --log takes the next argument as its folder, and a missing argument is a usage
            // error.
            if (++i >= args.size())
                return usoErrado(QStringLiteral("Informe a pasta do log depois de --log."));
            // The folder is made absolute against the current directory while parsing.
            pastaLog = QFileInfo(args[i]).absoluteFilePath();
        } else if (a.startsWith(QLatin1String("--"))) {
            return usoErrado(QStringLiteral("Opção desconhecida: ") + a);
        } else {
            posicionais << a;
        }
    }
    if (posicionais.size() != 1)
        return usoErrado(QStringLiteral("Informe a importação (número ou descrição)."));
    // The log folder is created before connecting, so a bad path fails with 1 without touching the
    // database.
    if (!pastaLog.isEmpty() && !QDir().mkpath(pastaLog)) {
        Console::erro() << "Não foi possível criar a pasta " << pastaLog << Qt::endl;
        return 1;
    }
    if (!conecta())
        return 1;

    Sessao& s = sessao();
    DialogosConsole dialogos;
    // The previous dialogs are put back after the try block, also when an Erro was caught.
    Dialogos* anteriores = s.dialogos;
    s.dialogos = &dialogos;
    int codigo = 1;
    try {
        const qint64 id = procura(posicionais[0], grupo);
        QList<std::pair<qint64, QString>> definicoes;
        if (id > 0 && grupo) {
            // Group members come in their stored order. The left join keeps a member whose
            // definition is gone, with a null description.
            QSqlQuery q = Sql::executa(QStringLiteral("select idimportacao, descricao from itens_grupo_importacao left join "
                                                      "importacoes on importacoes.id=itens_grupo_importacao.idimportacao "
                                                      "where idgrupo=? order by ordem"),
                                       {id});
            while (q.next())
                definicoes.append({q.value(0).toLongLong(), q.value(1).toString()});
        } else if (id > 0) {
            definicoes.append({id, Sql::valor(QStringLiteral("select descricao from importacoes where id=?"), {id}).toString()});
        }
        // An id of 0 means nothing was found, and codigo stays 1.
        if (id <= 0) {
            Console::erro() << (grupo ? "Grupo de importações não encontrado: " : "Importação não encontrada: ") << posicionais[0]
                            << Qt::endl;
        } else {
            bool tudo = true;
            qint64 total = 0;
            QStringList logs;
            for (const auto& [definicao, descricao] : std::as_const(definicoes)) {
                // A missing source file is reported and that definition is skipped. The others
                // still run, but the overall result becomes failure.
                const QString faltando = arquivoFaltando(definicao);
                if (!faltando.isEmpty()) {
                    Console::erro() << "Arquivo de origem não encontrado: " << faltando << " (importação \"" << descricao
                                    << "\")" << Qt::endl;
                    tudo = false;
                    continue;
                }
                MotorImportacao motor;
                motor.verificaAcesso = false;
                // The engine's log lines are echoed to stderr with LF line ends. They are also
                // collected under a heading per definition for the log file. The captured
                // references outlive the motor, which is local to this iteration.
                motor.destinoLog = [&logs, &descricao](const QStringList& log) {
                    const QString texto = log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
                    Console::erro() << "Importação \"" << descricao << "\":\n"
                                    << QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::flush;
                    logs << QStringLiteral("Importação \"%1\":").arg(descricao) << log;
                };
                const qint64 n = motor.ExecutaImportacao(definicao);
                // A negative count means the run failed, and that definition adds nothing to the
                // total.
                if (n < 0) {
                    Console::erro() << "Erro ao importar \"" << descricao << "\"!" << Qt::endl;
                    tudo = false;
                    continue;
                }
                total += n;
                // Even a run that returned a count fails overall if it had failures or was
                // cancelled.
                if (motor.falhas() > 0 || motor.cancelado())
                    tudo = false;
            }
            // The total is printed even when some definitions failed.
            Console::saida() << total << " registros foram importados, alterados ou excluídos." << Qt::endl;
            if (!logs.isEmpty() && !pastaLog.isEmpty()) {
                // The name holds day, month, year, hour and minute, so two runs in the same minute
                // get the same name.
                const QString nome = QStringLiteral("Erros_importacao_")
                                     + s.relogio.agora().toString(QStringLiteral("dd_MM_yyyy_HH_mm")) + QStringLiteral(".txt");
                ArquivoSaida arquivo(QDir(pastaLog).filePath(nome));
                // The whole log is written in one go, with CRLF line ends, through
                // TextoAnsi::codifica.
                arquivo.escreve(TextoAnsi::codifica(logs.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
                arquivo.conclui();
                Console::erro() << "Log de erros: " << QDir(pastaLog).filePath(nome) << Qt::endl;
            }
            if (!tudo)
                Console::erro() << "Nem todos os registros foram importados." << Qt::endl;
            // A group with no members leaves tudo true and total 0, so it exits with 0.
            codigo = tudo ? 0 : 1;
        }
    } catch (const Erro& e) {
        Console::erro() << "Erro ao importar: " << e.texto() << Qt::endl;
    }
    s.dialogos = anteriores;
    return codigo;
}

} // namespace ComandoImportacao
