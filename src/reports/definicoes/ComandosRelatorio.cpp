#include "ComandosRelatorio.h"

#include "Console.h"
#include "TrocaRelatorio.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

// Takes "--replace" out of the arguments; true when it was there.
bool substitui(QStringList& args) {
    // removeAll takes out every copy, so the flag may appear anywhere and any number of times.
    return args.removeAll(QStringLiteral("--replace")) > 0;
}

} // namespace

namespace ComandosRelatorio {

int exporta(const QStringList& argumentos, const std::function<bool()>& conecta) {
    QStringList args = argumentos;
    const bool substituir = substitui(args);
    bool ok = false;
    // args[0] is the command's name, so exactly three arguments are needed. With any other count
    // ok stays false and the usage text is shown.
    const qint64 id = args.size() == 3 ? args[1].toLongLong(&ok) : 0;
    if (!ok || id <= 0 || !args[2].endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
        Console::erro() << "uso: colmeia report-export ID ARQUIVO.zip [--replace]" << Qt::endl;
        return 2;
    }
    const QString pacote = QFileInfo(args[2]).absoluteFilePath();
    // The connection is made only after the arguments pass, so a usage error never connects.
    if (!conecta())
        return 1;
    TrocaRelatorio troca;
    troca.rel.todos = substituir;
    // The path loses its ".zip" and gains ".rel": "/tmp/a.ZIP" is passed as "/tmp/a.rel".
    if (troca.ExportaRelatorio(id, pacote.chopped(4) + QStringLiteral(".rel"))) {
        Console::saida() << "Relatório " << id << " exportado para " << pacote << Qt::endl;
        return 0;
    }
    if (troca.rel.recusado)
        Console::erro() << "O arquivo " << pacote << " já existe; use --replace para substituí-lo." << Qt::endl;
    else
        Console::erro() << "O relatório " << id << " não foi exportado." << Qt::endl;
    return 1;
}

int importa(const QStringList& argumentos, const std::function<bool()>& conecta) {
    QStringList args = argumentos;
    const bool substituir = substitui(args);
    if (args.size() != 2) {
        Console::erro() << "uso: colmeia report-import ARQUIVO.zip [--replace]" << Qt::endl;
        return 2;
    }
    const QString pacote = QFileInfo(args[1]).absoluteFilePath();
    // A missing file is reported before connecting.
    if (!QFileInfo(pacote).isFile()) {
        Console::erro() << "Arquivo não encontrado: " << pacote << Qt::endl;
        return 1;
    }
    if (!conecta())
        return 1;
    TrocaRelatorio troca;
    troca.rel.todos = substituir;
    if (troca.ImportarRelatorio(pacote)) {
        Console::saida() << "Relatório importado de " << pacote << " (id " << troca.idImportado() << ")" << Qt::endl;
        return 0;
    }
    if (troca.rel.recusado)
        Console::erro() << "Já existe um relatório com o mesmo título, menu e submenu; nada foi importado. "
                 "Use --replace para substituí-lo."
              << Qt::endl;
    else
        Console::erro() << "Houve um erro ao importar o relatório." << (troca.erro.isEmpty() ? QString() : QStringLiteral("\n") + troca.erro)
              << Qt::endl;
    return 1;
}

} // namespace ComandosRelatorio
