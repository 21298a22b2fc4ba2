/*
 * Runs a report from the command line into a file, or lists the module's reports. executa first
 * parses the report id and options, refusing bad usage with code 2 before any connection is made.
 * It then connects and swaps the session's dialogs for the command's prompt answers, and the
 * installed report destination for one that writes the file. It runs the report and restores both.
 * If the run asks prompts the options did not answer, no file is written and each prompt is listed
 * with the option that would answer it. The exit code is 0 only when the file was written, and 1
 * for connection, lookup or run failures.
 */
#include "ComandoRelatorio.h"

#include "Console.h"
#include "DestinoRelatorio.h"
#include "DialogosComando.h"
#include "Erro.h"
#include "ExecutaRelatorio.h"
#include "RelatorioPreparado.h"
#include "SaidaHtml.h"
#include "SaidaPdf.h"
#include "SaidaTexto.h"
#include "SaidaXlsx.h"
#include "Sessao.h"
#include "Sql.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <limits>

namespace ComandoRelatorio {

namespace {

std::optional<QDate> data(const QString& texto) {
    // The padded form is tried first, then the unpadded one, so a single-digit day or month is
    // accepted too.
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(texto.trimmed(), QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// The placeholders of the rows the list windows are showing, as options ("--IDPESSOA 12"). Returns why
// the option is refused, or an empty text.
QString defineContexto(const QString& nome, const QString& valor) {
    ContextoAtual& c = sessao().contexto;
    // VALREF is kept as given, without the integer check the other names get.
    if (nome == QLatin1String("VALREF")) {
        c.ValRefAtual = valor;
        return {};
    }
    const QString recusada = QStringLiteral("--") + nome + QLatin1Char(' ') + valor;
    QString intervalo;
    // The value is checked before the name, so an unknown option with a non-numeric value is
    // refused the same way as a known one. A known name given 3000000000 reports the range
    // -2147483648 to 2147483647.
    const auto id = leId(valor, std::numeric_limits<qint32>::min(), intervalo);
    if (!id)
        return intervalo.isEmpty() ? QStringLiteral("Opção desconhecida ou valor inválido: ") + recusada
                                   : QStringLiteral("Valor ") + intervalo + QStringLiteral(": ") + recusada;
    // Two names, IDOS and IDORDEMSERVICO, set the same field.
    const std::pair<const char*, qint64*> ids[] = {
        {"IDREF", &c.IdRefAtual},
        {"IDPESSOA", &c.IdPessoaAtual},
        {"IDPROPRIEDADE", &c.IdPropriedadeAtual},
        {"IDMENSALIDADE", &c.IdMensalidadeAtual},
        {"IDOS", &c.IdOSAtual},
        {"IDORDEMSERVICO", &c.IdOSAtual},
        {"IDCONTAPAGAR", &c.IdContaPagarAtual},
        {"IDNOTA", &c.IdNotaAtual},
        {"IDCONTARECEBER", &c.IdContaReceberAtual},
        {"IDCAIXA", &c.IdCaixaAtual},
        {"IDPROTOCOLO", &c.IdProtocoloAtual},
        {"IDGTA", &c.IdGTAAtual},
        {"IDFORNECEDOR", &c.IdFornecedorAtual},
    };
    for (const auto& [n, campo] : ids)
        if (nome == QLatin1String(n)) {
            *campo = *id;
            return {};
        }
    return QStringLiteral("Opção desconhecida ou valor inválido: ") + recusada;
}

using Gravador = void (*)(const RelatorioPreparado&, const QString&, int, int);

// Writes what the run prepares, unless a prompt went unanswered.
class DestinoArquivo : public DestinoRelatorio {
public:
    DestinoArquivo(Gravador gravador, QString arquivo, const DialogosComando& dialogos)
        : gravador_(gravador), arquivo_(std::move(arquivo)), dialogos_(dialogos) {}

    void exibe(std::shared_ptr<RelatorioPreparado> relatorio, bool) override {
        // Writes at most once, and never while any prompt is unanswered. The page count kept is
        // that of the written report.
        if (!dialogos_.naoRespondidas.isEmpty() || gravado)
            return;
        gravador_(*relatorio, arquivo_, 1, 0);
        gravado = true;
        paginas = relatorio->numeroPaginas();
    }

    bool gravado = false;
    int paginas = 0;

private:
    Gravador gravador_;
    QString arquivo_;
    // Held by reference, so the dialogs object must outlive this destination, as it does in
    // executa, where it is declared first.
    const DialogosComando& dialogos_;
};

// Usage errors print the reason with the usage line and return 2, set apart from the 1 of run
// failures.
int usoErrado(const QString& motivo) {
    Console::erro() << motivo << "\nuso: colmeia " << uso() << Qt::endl;
    return 2;
}

} // namespace

QString uso() {
    return QStringLiteral("report ID --pdf|--xlsx|--html|--txt ARQUIVO [--periodo dd/mm/aaaa dd/mm/aaaa] "
                          "[--data dd/mm/aaaa] [--resposta \"Texto=valor\"]... [--IDPESSOA 12]...");
}

std::optional<qint64> leId(const QString& texto, qint64 minimo, QString& foraDoIntervalo) {
    // The pattern rejects anything that is not an optional sign followed by digits, such as "12a"
    // or a blank, and leaves foraDoIntervalo empty. Only a real number outside the range sets it.
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+$"));
    // The upper bound is the 32-bit maximum whatever minimo is, so "0" with minimo 1 gives "fora
    // do intervalo (1 a 2147483647)". A number too long for 64 bits fails toLongLong and is
    // reported the same way.
    const qint64 maximo = std::numeric_limits<qint32>::max();
    foraDoIntervalo.clear();
    const QString t = texto.trimmed();
    if (!inteiro.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 id = t.toLongLong(&ok);
    if (ok && id >= minimo && id <= maximo)
        return id;
    foraDoIntervalo = QStringLiteral("fora do intervalo (%1 a %2)").arg(minimo).arg(maximo);
    return std::nullopt;
}

// Turns an unanswered prompt's title into the option that would answer it, for the console
// message.
QString comoPedir(const QString& pergunta) {
    if (pergunta == QLatin1String("Data"))
        return QStringLiteral("Data (use --data dd/mm/aaaa)");
    if (pergunta == QStringLiteral("Período"))
        return QStringLiteral("Período (use --periodo dd/mm/aaaa dd/mm/aaaa)");
    return QLatin1Char('"') + pergunta + QStringLiteral("\" (use --resposta \"") + pergunta +
           QStringLiteral("=valor\")");
}

// Returns true whenever args[i] is one of its three options, even when erro is set, so the caller
// does not try the option as context. i is left on the option's last consumed argument.
bool lePergunta(const QStringList& args, int& i, DialogosComando& dialogos, QString& erro) {
    erro.clear();
    const QString a = args.value(i);
    const auto proximo = [&](int n) { return i + n < args.size(); };
    if (a == QLatin1String("--periodo")) {
        const auto inicio = proximo(2) ? data(args[i + 1]) : std::nullopt;
        const auto fim = proximo(2) ? data(args[i + 2]) : std::nullopt;
        if (!inicio || !fim || *fim < *inicio)
            erro = QStringLiteral("Período inválido: use --periodo dd/mm/aaaa dd/mm/aaaa.");
        else
            dialogos.periodo = std::make_pair(*inicio, *fim);
        // Two arguments are skipped even when they are missing; the caller's loop then ends with
        // the error already set.
        i += 2;
        return true;
    }
    if (a == QLatin1String("--data")) {
        const auto d = proximo(1) ? data(args[i + 1]) : std::nullopt;
        if (!d)
            erro = QStringLiteral("Data inválida: use --data dd/mm/aaaa.");
        dialogos.data = d;
        ++i;
        return true;
    }
    if (a == QLatin1String("--resposta")) {
        // With no argument left, the text is empty and i stays put, which reports the error below.
        const QString r = proximo(1) ? args[++i] : QString();
        const qsizetype igual = r.indexOf(QLatin1Char('='));
        // A missing '=' or an empty name is refused. The value is split at the first '=', so
        // "Cliente=A=B" answers "Cliente" with "A=B".
        if (igual <= 0)
            erro = QStringLiteral("Resposta inválida: use --resposta \"Texto=valor\".");
        else
            dialogos.respostas.insert(r.left(igual), r.mid(igual + 1));
        return true;
    }
    return false;
}

int executa(const QStringList& args, const std::function<bool()>& conecta) {
    QString intervalo;
    // args[0] is the command word, and the report id must be 1 or more.
    const auto lido = leId(args.value(1), 1, intervalo);
    if (!lido && !intervalo.isEmpty())
        return usoErrado(QStringLiteral("Número de relatório ") + intervalo + QStringLiteral(": ") +
                         args.value(1));
    if (!lido)
        return usoErrado(QStringLiteral("Informe o número do relatório."));
    const qint64 id = *lido;
    DialogosComando dialogos;
    Gravador gravador = nullptr;
    QString arquivo;
    QList<std::pair<QString, QString>> contexto;
    for (int i = 2; i < args.size(); ++i) {
        const QString a = args[i];
        const auto proximo = [&](int n) { return i + n < args.size(); };
        if (a == QLatin1String("--pdf") || a == QLatin1String("--xlsx") || a == QLatin1String("--html") ||
            a == QLatin1String("--txt")) {
            if (gravador)
                return usoErrado(QStringLiteral("Informe uma única saída."));
            if (!proximo(1))
                return usoErrado(QStringLiteral("Informe o arquivo de saída depois de ") + a +
                                 QLatin1Char('.'));
            gravador = a == QLatin1String("--pdf")    ? &SaidaPdf::grava
                       : a == QLatin1String("--xlsx") ? &SaidaXlsx::grava
                       : a == QLatin1String("--html") ? &SaidaHtml::grava
                                                      : &SaidaTexto::grava;
            // Resolved now to an absolute path against the current directory, before anything
            // runs.
            arquivo = QFileInfo(args[++i]).absoluteFilePath();
        } else if (QString erro; lePergunta(args, i, dialogos, erro)) {
            if (!erro.isEmpty())
                return usoErrado(erro);
        } else if (a.startsWith(QLatin1String("--")) && proximo(1)) {
            contexto.append({a.mid(2).toUpper(), args[++i]});
        } else {
            return usoErrado(QStringLiteral("Opção desconhecida: ") + a);
        }
    }
    if (!gravador)
        return usoErrado(QStringLiteral("Informe a saída: --pdf, --xlsx, --html ou --txt."));

    // Context is set before connecting, so a bad value fails with code 2 without any connection
    // attempt.
    for (const auto& [nome, valor] : contexto)
        if (const QString motivo = defineContexto(nome, valor); !motivo.isEmpty())
            return usoErrado(motivo);
    if (!conecta())
        return 1;

    Sessao& s = sessao();
    // The previous dialogs and destination are restored after the try block, so an Erro thrown by
    // the run restores them too.
    Dialogos* anteriores = s.dialogos;
    DestinoRelatorio* destinoAnterior = DestinoRelatorio::instalado();
    s.dialogos = &dialogos;
    DestinoArquivo destino(gravador, arquivo, dialogos);
    DestinoRelatorio::instala(&destino);
    int codigo = 1;
    try {
        const QVariant titulo = Sql::valor(QStringLiteral("select titulo from relatorios where id=?"), {id});
        if (!titulo.isValid()) {
            Console::erro() << "Relatório " << id << " não encontrado." << Qt::endl;
        } else {
            ExecucaoRelatorio execucao;
            // No access check is made for command-line runs.
            execucao.verificaAcesso = false;
            execucao.executa(titulo.toString(), id, true);
            // Unanswered prompts are reported first, because they are also the reason nothing was
            // written.
            if (!dialogos.naoRespondidas.isEmpty()) {
                for (const QString& p : std::as_const(dialogos.naoRespondidas))
                    Console::erro() << "Pergunta sem resposta: " << comoPedir(p) << Qt::endl;
                Console::erro() << "O relatório não foi gerado." << Qt::endl;
            } else if (destino.gravado) {
                Console::saida() << "Relatório \"" << titulo.toString() << "\" gravado em " << arquivo << " ("
                      << destino.paginas << (destino.paginas == 1 ? " página)" : " páginas)") << Qt::endl;
                codigo = 0;
            } else {
                // When nothing was written and no prompt went unanswered, the run's result tells
                // why.
                switch (execucao.resultado()) {
                case ExecucaoRelatorio::Resultado::Vazio:
                    Console::erro() << "O relatório não tem objetos; nada foi gerado." << Qt::endl;
                    break;
                case ExecucaoRelatorio::Resultado::Cancelado:
                    Console::erro() << "A geração do relatório foi cancelada." << Qt::endl;
                    break;
                case ExecucaoRelatorio::Resultado::SalvoExibido:
                    Console::erro() << "O relatório salvo que a definição indica não foi encontrado." << Qt::endl;
                    break;
                default:
                    Console::erro() << "O relatório não foi gerado." << Qt::endl;
                    break;
                }
            }
        }
    } catch (const Erro& e) {
        Console::erro() << "Erro ao gerar o relatório: " << e.texto() << Qt::endl;
    }
    DestinoRelatorio::instala(destinoAnterior);
    s.dialogos = anteriores;
    return codigo;
}

int lista(const QStringList& args, const std::function<bool()>& conecta) {
    if (args.size() > 1) {
        Console::erro() << "uso: colmeia reports" << Qt::endl;
        return 2;
    }
    if (!conecta())
        return 1;
    struct Linha {
        QString id, titulo, menu;
    };
    // The heading is the first row, so its widths count too, and a list holding only this row
    // means there are no reports.
    QList<Linha> linhas{{QStringLiteral("ID"), QStringLiteral("Título"), QStringLiteral("Menu")}};
    try {
        QSqlQuery q =
            Sql::executa(QStringLiteral("select id, titulo, menu, submenu from relatorios where modulo=? "
                                        "order by titulo, id"),
                         {sessao().modulo});
        while (q.next()) {
            QString menu = q.value(2).toString();
            // A non-empty submenu is appended after " > ".
            if (!q.value(3).toString().isEmpty())
                menu += QStringLiteral(" > ") + q.value(3).toString();
            linhas.append({q.value(0).toString(), q.value(1).toString(), menu});
        }
    } catch (const Erro& e) {
        Console::erro() << "Erro ao ler os relatórios: " << e.texto() << Qt::endl;
        return 1;
    }
    if (linhas.size() == 1) {
        Console::saida() << "Nenhum relatório cadastrado." << Qt::endl;
        return 0;
    }
    qsizetype largId = 0, largTitulo = 0;
    for (const Linha& l : std::as_const(linhas)) {
        largId = std::max(largId, l.id.size());
        largTitulo = std::max(largTitulo, l.titulo.size());
    }
    for (const Linha& l : std::as_const(linhas)) {
        // Ids are right-aligned and titles are padded to the widest one. Trailing spaces left by
        // an empty menu are trimmed.
        QString texto = l.id.rightJustified(largId) + QStringLiteral("  ") +
                        l.titulo.leftJustified(largTitulo) + QStringLiteral("  ") + l.menu;
        while (texto.endsWith(QLatin1Char(' ')))
            texto.chop(1);
        Console::saida() << texto << '\n';
    }
    // Rows end with a plain newline instead of Qt::endl, so one flush at the end writes them out.
    Console::saida().flush();
    return 0;
}

} // namespace ComandoRelatorio
