#include "LinhaComando.h"

#include "Console.h"
#include "ComandoExportacao.h"
#include "ComandoRelatorio.h"
#include "ComandosReferencia.h"
#include "ComandosRelatorio.h"
#include "DialogosConsole.h"
#include "Erro.h"
#include "Esquema.h"
#include "Sessao.h"
#include "TDM.h"
#include "Versao.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace LinhaComando {

namespace {

DialogosConsole& console() {
    static DialogosConsole d;
    return d;
}

int ajuda(const QStringList&);

int versao(const QStringList&) {
    Console::saida() << "COLMEIA " << Versao::versao() << Qt::endl;
    return 0;
}

int esquema(const QStringList& args) {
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
    QStringList semOpcao = args;
    semOpcao.removeAll(QStringLiteral("--replace"));
    QString intervalo;
    if (semOpcao.size() > 1 && !ComandoRelatorio::leId(semOpcao[1], 1, intervalo) && !intervalo.isEmpty()) {
        Console::erro() << "Número de relatório " << intervalo << ": " << semOpcao[1] << Qt::endl;
        return 2;
    }
    return ComandosRelatorio::exporta(args, conecta);
}

// Words of `texto` in lines of at most `largura` characters (a longer word keeps a line of its own).
QStringList quebra(const QString& texto, qsizetype largura) {
    QStringList linhas;
    QString linha;
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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
    static const QList<Comando> lista = {
        {QStringLiteral("--help"), QStringLiteral("--help"), QStringLiteral("mostra esta ajuda"), ajuda},
        {QStringLiteral("--version"), QStringLiteral("--version"), QStringLiteral("mostra a versão do programa"), versao},
        {QStringLiteral("schema"), QStringLiteral("schema"),
         QStringLiteral("cria ou atualiza o banco de dados indicado nas configurações e mostra a versão do esquema"),
         esquema},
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
        {QStringLiteral("import-reference"), QStringLiteral("import-reference cnae|naturezas|municipios ARQUIVO..."),
         QStringLiteral("importa a tabela CNAE ou as naturezas jurídicas (arquivos da Receita Federal) ou os municípios "
                        "(CSV com código IBGE, nome e estado; o arquivo de estados em seguida, quando preciso)"),
         [](const QStringList& a) { return ComandosReferencia::importa(a, conecta); }},
    };
    return lista;
}

namespace {
// Two columns in 79 characters: the usage, and the description from one column on, on the usage's line
// when the usage is short, on the next one otherwise.
int ajuda(const QStringList&) {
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
        const qsizetype ocupado = (usos.size() == 1 ? 2 : 10) + usos.last().size();
        const QStringList textos = quebra(descricao, largura - coluna);
        for (qsizetype i = 0; i < textos.size(); ++i) {
            if (i == 0 && ocupado + 2 <= coluna)
                s << QString(coluna - ocupado, QLatin1Char(' '));
            else
                s << '\n' << QString(coluna, QLatin1Char(' '));
            s << textos[i];
        }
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
    return args.size() > 1;
}

int executa(const QStringList& args) {
    const QStringList resto = args.mid(1);
    for (const Comando& c : comandos())
        if (c.nome == resto.first() || (c.nome == QLatin1String("--help") && resto.first() == QLatin1String("-h")))
            return c.executa(resto);
    Console::erro() << "Comando desconhecido: " << resto.first() << "\nUse colmeia --help para ver os comandos." << Qt::endl;
    return 2;
}

bool conecta() {
    Sessao& s = sessao();
    s.dialogos = &console();
    s.encerra = [](int codigo) { std::exit(codigo); };
    Sessao::fixaLocale();
    s.PastaSistema = Sessao::resolvePastaSistema(QCoreApplication::applicationDirPath());
    if (const QString problema = Sessao::problemaPasta(s.PastaSistema); !problema.isEmpty()) {
        Console::erro() << problema << Qt::endl;
        return false;
    }
    s.leConfiguracao();
    try {
        dm().conecta();
        dm().abreConfiguracao();
    } catch (const ErroEsquema& e) {
        Console::erro() << e.texto() << Qt::endl;
        return false;
    } catch (const Erro& e) {
        Console::erro() << "Falha ao conectar ao banco de dados \"" << s.config.PathBanco << "\": " << e.texto() << Qt::endl;
        return false;
    }
    return true;
}

} // namespace LinhaComando
