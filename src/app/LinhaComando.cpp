/*
 * Command-line front end built around one table of commands (name, usage, description, handler).
 * `executa` searches that table by the first argument, and `ajuda` formats the same table as help.
 * `preparaSessao` sets the session up for console use: console dialogs, process exit on `encerra`,
 * the system folder and the settings. `conecta` adds the database connection on top. Most handlers
 * receive one of these two as a callback and call it themselves, so `--help` and `--version` need
 * neither. Handlers return the exit code; here 0 is success, 1 a failure and 2 a usage error.
 */
#include "LinhaComando.h"

#include "Console.h"
#include "ComandosBackup.h"
#include "ComandoExportacao.h"
#include "ComandoImportacao.h"
#include "ComandoImportacaoOFX.h"
#include "ComandoPainel.h"
#include "ComandoRetornoCobranca.h"
#include "ComandoRelatorio.h"
#include "ComandosReferencia.h"
#include "ComandosRelatorio.h"
#include "VerificacaoCaixa.h"
#include "DialogosConsole.h"
#include "Erro.h"
#include "Auditoria.h"
#include "Esquema.h"
#include "PreparaServidor.h"
#include "Sessao.h"
#include "TDM.h"
#include "Versao.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace LinhaComando {

namespace {

// One console dialog object for the whole process, created on first use; the session keeps a
// pointer to it, which a static keeps valid.
DialogosConsole& console() {
    static DialogosConsole d;
    return d;
}

// Declared ahead because the command table refers to `ajuda`, and `ajuda` reads the table.
int ajuda(const QStringList&);

int versao(const QStringList&) {
    Console::saida() << "COLMEIA " << Versao::versao() << Qt::endl;
    return 0;
}

int esquema(const QStringList& args) {
    // `args[0]` is the command name itself, since `executa` passes the arguments after the program
    // name; anything more is a usage error.
    if (args.size() > 1) {
        Console::erro() << "uso: colmeia schema" << Qt::endl;
        return 2;
    }
    if (!conecta())
        return 1;
    const int v = Esquema::versaoBanco(dm().banco());
    Console::saida() << "Banco de dados: " << sessao().config.PathBanco << (dm().embutido() ? " (embutido)" : "") << Qt::endl
          << "Versão do esquema: " << v << Qt::endl;
    return 0;
}

// The definition's export reads its own arguments; an id out of range is refused here first, as the
// report command refuses it.
int exportaRelatorio(const QStringList& args) {
    // `--replace` is removed wherever it appears, so the id is always at position 1.
    QStringList semOpcao = args;
    semOpcao.removeAll(QStringLiteral("--replace"));
    QString intervalo;
    // Only a refusal that fills `intervalo` is reported here; any other refusal is left to
    // `exporta`, which receives the untouched arguments.
    if (semOpcao.size() > 1 && !ComandoRelatorio::leId(semOpcao[1], 1, intervalo) && !intervalo.isEmpty()) {
        Console::erro() << "Número de relatório " << intervalo << ": " << semOpcao[1] << Qt::endl;
        return 2;
    }
    return ComandosRelatorio::exporta(args, conecta);
}

// The SYSDBA password comes from a file or a prompt, never from the command line, where other users
// of the machine could read it.
int preparaServidor(const QStringList& args) {
    QString arquivo;
    // Either the bare command or exactly the option with its file; every other shape exits with 2.
    if (args.size() == 3 && args[1] == QLatin1String("--sysdba-password-file")) {
        arquivo = args[2];
    } else if (args.size() != 1) {
        Console::erro() << "uso: colmeia server-setup [--sysdba-password-file ARQUIVO]" << Qt::endl;
        return 2;
    }
    // Only the session is prepared, not a connection, because this command creates the account and
    // the database itself.
    if (!preparaSessao())
        return 1;
    try {
        const QString senha = PreparaServidor::senhaSysdba(arquivo, sessao().dialogos);
        PreparaServidor(sessao().config, senha).executa([](const QString& l) { Console::saida() << l << Qt::endl; });
    } catch (const Erro& e) {
        // The extra detail exists only for a `Falha`. It goes to the error log on a new line after
        // the text, while the console shows just the text.
        const auto* falha = dynamic_cast<const PreparaServidor::Falha*>(&e);
        const QString detalhe = falha ? falha->detalhe() : QString();
        GravaErro({QString(), QString(), QStringLiteral("PreparaServidor"), QStringLiteral("EPreparacao"),
                   detalhe.isEmpty() ? e.texto() : e.texto() + QStringLiteral("\n") + detalhe},
                  false);
        Console::erro() << e.texto() << Qt::endl;
        return 1;
    }
    return 0;
}

// Words of `texto` in lines of at most `largura` characters (a longer word keeps a line of its own).
QStringList quebra(const QString& texto, qsizetype largura) {
    // Example with width 4 and "a bb ccc": "a bb" fits (1+1+2 = 4), adding "ccc" would need 8, so
    // the result is "a bb" and "ccc". Splitting is on single spaces with empty pieces skipped.
    QStringList linhas;
    QString linha;
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word is never split: when `linha` is empty, a word longer than the width is appended
        // anyway and becomes a line of its own.
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > largura) {
            linhas << linha;
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

} // namespace

const QList<Comando>& comandos() {
    // Built once on first call; its order is both the order of the help and the order of matching
    // in `executa`.
    static const QList<Comando> lista = {
        {QStringLiteral("--help"), QStringLiteral("--help"), QStringLiteral("mostra esta ajuda"), ajuda},
        {QStringLiteral("--version"), QStringLiteral("--version"), QStringLiteral("mostra a versão do programa"), versao},
        {QStringLiteral("schema"), QStringLiteral("schema"),
         QStringLiteral("cria ou atualiza o banco de dados indicado nas configurações e mostra a versão do esquema"),
         esquema},
        {QStringLiteral("server-setup"), QStringLiteral("server-setup [--sysdba-password-file ARQUIVO]"),
         QStringLiteral("prepara o servidor indicado nas configurações: cria a conta do banco de dados, dá a ela a "
                        "permissão de criar bancos, cria o banco e aplica o esquema (a senha do SYSDBA vem do arquivo, "
                        "de /etc/firebird/3.0/SYSDBA.password ou é perguntada)"),
         preparaServidor},
        {QStringLiteral("reports"), QStringLiteral("reports"),
         QStringLiteral("lista os relatórios cadastrados: número, título e menu"),
         [](const QStringList& a) { return ComandoRelatorio::lista(a, conecta); }},
        {QStringLiteral("report-export"), QStringLiteral("report-export ID ARQUIVO.zip [--replace]"),
         QStringLiteral("exporta a definição do relatório ID (--replace substitui o arquivo existente)"),
         exportaRelatorio},
        {QStringLiteral("report-import"), QStringLiteral("report-import ARQUIVO.zip [--replace]"),
         QStringLiteral("importa uma definição de relatório (--replace substitui o relatório existente)"),
         [](const QStringList& a) { return ComandosRelatorio::importa(a, conecta); }},
        {QStringLiteral("report"), ComandoRelatorio::uso(),
         QStringLiteral("gera o relatório ID em PDF, planilha, página da web ou texto; as perguntas da consulta são "
                        "respondidas pelas opções (--periodo, --data, --resposta \"Texto=valor\", --IDPESSOA 12...)"),
         [](const QStringList& a) { return ComandoRelatorio::executa(a, conecta); }},
        {QStringLiteral("export"), ComandoExportacao::uso(),
         QStringLiteral("gera os arquivos da exportação (ou, com --group, do grupo) indicada pelo número ou pela "
                        "descrição na PASTA; as perguntas da consulta são respondidas pelas opções, como em report"),
         [](const QStringList& a) { return ComandoExportacao::executa(a, conecta); }},
        {QStringLiteral("import"), ComandoImportacao::uso(),
         QStringLiteral("executa a importação (ou, com --group, o grupo) indicada pelo número ou pela descrição, sem login; "
                        "os registros com erro vão para a saída de erros e, com --log, para um arquivo na PASTA"),
         [](const QStringList& a) { return ComandoImportacao::executa(a, conecta); }},
        {QStringLiteral("ofx-import"), ComandoImportacaoOFX::uso(),
         QStringLiteral("importa o extrato OFX para a conta bancária ID, como \"Importar de arquivo OFX\" (--simular "
                        "mostra o que seria importado sem gravar); sem --conta lista as contas ativas"),
         [](const QStringList& a) { return ComandoImportacaoOFX::executa(a, conecta); }},
        {QStringLiteral("cnab-return"), ComandoRetornoCobranca::uso(),
         QStringLiteral("lê o arquivo de retorno CNAB 240 do banco do cedente e paga os boletos liquidados, como a janela "
                        "\"Retorno de cobrança\" (--simular mostra o resultado sem gravar); sai com 1 quando o banco "
                        "recusou algum registro"),
         [](const QStringList& a) { return ComandoRetornoCobranca::executa(a, conecta); }},
        {QStringLiteral("import-reference"), QStringLiteral("import-reference cnae|naturezas|municipios ARQUIVO..."),
         QStringLiteral("importa a tabela CNAE ou as naturezas jurídicas (arquivos da Receita Federal) ou os municípios "
                        "(CSV com código IBGE, nome e estado; o arquivo de estados em seguida, quando preciso)"),
         [](const QStringList& a) { return ComandosReferencia::importa(a, conecta); }},
        {QStringLiteral("backup"), QStringLiteral("backup ARQUIVO|PASTA"),
         QStringLiteral("gera um backup do banco de dados; numa pasta, com nome automático, removendo os backups "
                        "automáticos com mais de 30 dias"),
         [](const QStringList& a) { return ComandosBackup::backup(a, preparaSessao); }},
        {QStringLiteral("restore"), QStringLiteral("restore ARQUIVO BANCO [--replace]"),
         QStringLiteral("restaura um backup em BANCO (--replace substitui um banco existente, sem ninguém conectado)"),
         [](const QStringList& a) { return ComandosBackup::restaura(a, preparaSessao); }},
        {QStringLiteral("maintenance"), QStringLiteral("maintenance [--rebuild]"),
         QStringLiteral("limpa e valida o banco de dados (--rebuild: refaz o banco por backup e restauração)"),
         [](const QStringList& a) { return ComandosBackup::manutencao(a, preparaSessao); }},
        {QStringLiteral("painel"), ComandoPainel::uso(),
         QStringLiteral("grava os números do painel (mensalidades por mês, associados, caixa e vencimentos dos "
                        "próximos 30 dias) numa planilha, uma folha por quadro; o período padrão são os últimos 12 meses"),
         [](const QStringList& a) { return ComandoPainel::executa(a, conecta); }},
        {QStringLiteral("cash-check"), QStringLiteral("cash-check [DE [ATE]]"),
         QStringLiteral("confere o caixa sem alterá-lo: saldos por dia e tipo de pagamento, saldos negativos, contas "
                        "quitadas por lançamentos inexistentes e lançamentos que diferem de suas contas; termina com "
                        "código 1 quando encontra algo"),
         [](const QStringList& a) { return VerificacaoCaixa::comando(a, conecta); }},
    };
    return lista;
}

namespace {
// Two columns in 79 characters: the usage, and the description from one column on, on the usage's line
// when the usage is short, on the next one otherwise.
int ajuda(const QStringList&) {
    // Usage lines start at indent 2 and continue at indent 10, wrapped to 69 characters;
    // descriptions are wrapped to 51 characters from column 28.
    constexpr qsizetype largura = 79;
    constexpr qsizetype coluna = 28;
    QTextStream& s = Console::saida();
    s << "COLMEIA " << Versao::versao() << " - gestão de sindicatos e associações rurais\n\nUso:\n";
    QList<std::pair<QString, QString>> linhas{{QStringLiteral("colmeia"), QStringLiteral("abre o programa")}};
    for (const Comando& c : comandos())
        linhas.append({QStringLiteral("colmeia ") + c.uso, c.descricao});
    for (const auto& [uso, descricao] : std::as_const(linhas)) {
        const QStringList usos = quebra(uso, largura - 10);
        for (qsizetype i = 0; i < usos.size(); ++i)
            s << (i == 0 ? "  " : "          ") << usos[i] << (i + 1 < usos.size() ? "\n" : "");
        // Example: "colmeia --help" is 14 characters on one line, so 16 are taken. Since 16 + 2 <=
        // 28, 12 spaces follow and the description starts at column 28. A longer usage moves the
        // description to the next line, after 28 spaces.
        const qsizetype ocupado = (usos.size() == 1 ? 2 : 10) + usos.last().size();
        const QStringList textos = quebra(descricao, largura - coluna);
        for (qsizetype i = 0; i < textos.size(); ++i) {
            if (i == 0 && ocupado + 2 <= coluna)
                s << QString(coluna - ocupado, QLatin1Char(' '));
            else
                s << '\n' << QString(coluna, QLatin1Char(' '));
            s << textos[i];
        }
        // Each entry ends with its own newline, since the wrapped parts above add newlines only
        // between lines.
        s << '\n';
    }
    s << '\n'
      << quebra(QStringLiteral("A pasta do sistema (configurações COLMEIA.ini, log e banco padrão) é $COLMEIA_HOME, "
                               "ou a pasta do programa quando gravável."),
                largura)
             .join(QLatin1Char('\n'))
      << '\n';
    s.flush();
    return 0;
}
} // namespace

bool ehComando(const QStringList& args) {
    // Any argument after the program name counts as a command, even an unknown one; `executa`
    // reports those.
    return args.size() > 1;
}

int executa(const QStringList& args) {
    // Requires at least one argument after the program name, as `ehComando` checks, because
    // `first()` is read below.
    const QStringList resto = args.mid(1);
    for (const Comando& c : comandos())
        if (c.nome == resto.first() || (c.nome == QLatin1String("--help") && resto.first() == QLatin1String("-h")))
            return c.executa(resto);
    Console::erro() << "Comando desconhecido: " << resto.first() << "\nUse colmeia --help para ver os comandos." << Qt::endl;
    return 2;
}

// The same folder and settings the program uses, and dialogs on the console.
bool preparaSessao() {
    Sessao& s = sessao();
    s.dialogos = &console();
    // A session asking to end exits the process with the given code.
    s.encerra = [](int codigo) { std::exit(codigo); };
    Sessao::fixaLocale();
    s.PastaSistema = Sessao::resolvePastaSistema(QCoreApplication::applicationDirPath());
    // A problem with the system folder stops the command before any settings are read.
    if (const QString problema = Sessao::problemaPasta(s.PastaSistema); !problema.isEmpty()) {
        Console::erro() << problema << Qt::endl;
        return false;
    }
    s.leConfiguracao();
    return true;
}

bool conecta() {
    if (!preparaSessao())
        return false;
    Sessao& s = sessao();
    try {
        dm().conecta();
        dm().abreConfiguracao();
    } catch (const ErroEsquema& e) {
        Console::erro() << e.texto() << Qt::endl;
        return false;
    } catch (const Erro& e) {
        // The engine's own text goes to the error log; the user reads the reason.
        GravaErro({QString(), QString(), QStringLiteral("LinhaComando"), QStringLiteral("EConexao"),
                   dm().erroConexao().isEmpty() ? e.texto() : dm().erroConexao()},
                  false);
        // The console gets the database path and the error text, while the log above prefers the
        // engine's own connection text when there is one.
        Console::erro() << "Falha ao conectar ao banco de dados \"" << s.config.PathBanco << "\": " << e.texto() << Qt::endl;
        return false;
    }
    return true;
}

} // namespace LinhaComando
