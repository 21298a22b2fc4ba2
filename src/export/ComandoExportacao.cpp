/*
 * Runs an export definition or group from the command line. It parses the options, ensures the
 * target folder exists, connects, and then hands the run to MotorExportacao. While the run lasts,
 * the session's dialogs are swapped for a DialogosComando that answers the prompts from the
 * options. The result becomes an exit code: 2 for bad arguments, 1 for any failure, 0 only when
 * every step succeeds.
 */
#include "ComandoExportacao.h"

#include "ArquivoSaida.h"
#include "ComandoRelatorio.h"
#include "Console.h"
#include "DialogosComando.h"
#include "Erro.h"
#include "MotorExportacao.h"
#include "Sessao.h"
#include "Sql.h"
#include "TextoAnsi.h"

#include <QDir>
#include <QFileInfo>

namespace ComandoExportacao {

namespace {

// Prints the reason and the usage line to the error stream, then gives exit code 2.
int usoErrado(const QString& motivo) {
    Console::erro() << motivo << "\nuso: colmeia " << uso() << Qt::endl;
    return 2;
}

// The id of the definition or group named by `chave`: its id, or else its description in this module.
qint64 procura(const QString& chave, bool grupo) {
    const QString tabela = grupo ? QStringLiteral("grupo_exportacao") : QStringLiteral("exportacoes");
    QString intervalo;
    // A key that reads as an id is used only if a row with that id exists. Otherwise the lowest id
    // with that description in the session's module wins. No match yields a null value, which
    // becomes 0, and executa reports that as not found.
    if (const auto id = ComandoRelatorio::leId(chave, 1, intervalo))
        if (Sql::existe(QStringLiteral("select id from ") + tabela + QStringLiteral(" where id=?"), {*id}))
            return *id;
    return Sql::valor(QStringLiteral("select min(id) from ") + tabela + QStringLiteral(" where descricao=? and modulo=?"),
                      {chave, sessao().modulo}).toLongLong();
}

} // namespace

QString uso() {
    return QStringLiteral("export ID|NOME PASTA [--group] [--periodo dd/mm/aaaa dd/mm/aaaa] [--data dd/mm/aaaa] "
                          "[--resposta \"Texto=valor\"]...");
}

int executa(const QStringList& args, const std::function<bool()>& conecta) {
    DialogosComando dialogos;
    bool grupo = false;
    QStringList posicionais;
    // Starts at 1 because args[0] is the command's name. Options that lePergunta accepts are
    // consumed there, and a non-empty error means a malformed option.
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == QLatin1String("--group")) {
            grupo = true;
        } else if (QString erro; ComandoRelatorio::lePergunta(args, i, dialogos, erro)) {
            if (!erro.isEmpty())
                return usoErrado(erro);
        } else if (a.startsWith(QLatin1String("--"))) {
            return usoErrado(QStringLiteral("Opção desconhecida: ") + a);
        } else {
            posicionais << a;
        }
    }
    if (posicionais.size() != 2)
        return usoErrado(QStringLiteral("Informe a exportação (número ou descrição) e a pasta de destino."));
    // A relative folder is resolved against the current directory. mkpath also succeeds when the
    // folder already exists.
    const QString pasta = QFileInfo(posicionais[1]).absoluteFilePath();
    if (QFileInfo(pasta).exists() && !QFileInfo(pasta).isDir())
        return usoErrado(QStringLiteral("O destino não é uma pasta: ") + pasta);
    if (!QDir().mkpath(pasta)) {
        Console::erro() << "Não foi possível criar a pasta " << pasta << Qt::endl;
        return 1;
    }
    // The connection is made only after the arguments and folder have passed, so a usage error
    // never touches the database.
    if (!conecta())
        return 1;

    Sessao& s = sessao();
    Dialogos* anteriores = s.dialogos;
    // Prompts raised during the run go to the command-line dialogs. The previous dialogs are
    // restored after the try block, even when an Erro was thrown.
    s.dialogos = &dialogos;
    int codigo = 1;
    try {
        const qint64 id = procura(posicionais[0], grupo);
        if (id <= 0) {
            Console::erro() << (grupo ? "Grupo de exportações não encontrado: " : "Exportação não encontrada: ") << posicionais[0]
                            << Qt::endl;
        } else {
            MotorExportacao motor;
            motor.verificaAcesso = false;
            // The log is joined with CRLF. The console gets it with LF line ends, and the file in
            // the folder gets the CRLF text ANSI-encoded.
            motor.destinoLog = [&pasta](const QStringList& log) {
                const QString texto = log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
                Console::erro() << QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::flush;
                ArquivoSaida arquivo(QDir(pasta).filePath(QStringLiteral("log_erros_exportacao.txt")));
                arquivo.escreve(TextoAnsi::codifica(texto));
                arquivo.conclui();
            };
            const int falhas = motor.ExecutaExportacao(grupo, id, pasta);
            for (const QString& arquivo : motor.arquivos())
                Console::saida() << "Gravado: " << arquivo << Qt::endl;
            // Unanswered prompts are reported ahead of generation failures, and either one leaves
            // the exit code at 1.
            if (!dialogos.naoRespondidas.isEmpty()) {
                for (const QString& p : std::as_const(dialogos.naoRespondidas))
                    Console::erro() << "Pergunta sem resposta: " << ComandoRelatorio::comoPedir(p) << Qt::endl;
                Console::erro() << "A exportação não foi concluída." << Qt::endl;
            } else if (falhas != 0 || motor.cancelado()) {
                Console::erro() << "Houve um erro ao gerar o(s) arquivo(s)!" << Qt::endl;
            } else {
                codigo = 0;
            }
        }
    } catch (const Erro& e) {
        Console::erro() << "Erro ao exportar: " << e.texto() << Qt::endl;
    }
    s.dialogos = anteriores;
    return codigo;
}

} // namespace ComandoExportacao
