/*
 * Runs the import-reference command: it checks the arguments and the files, connects through the
 * given callback, imports CNAE, legal-nature or municipality files through ImportaReferencia and
 * prints the counts for each file. It returns 2 on bad usage, 1 on a missing file, a failed
 * connection or an Erro, and 0 otherwise.
 */
#include "ComandosReferencia.h"

#include "Console.h"
#include "Erro.h"
#include "ImportaReferencia.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

void relata(const QString& arquivo, const ImportaReferencia::Contagem& c) {
    Console::saida() << arquivo << ": " << c.inseridos << " incluídos, " << c.atualizados << " atualizados, " << c.inalterados
          << " inalterados";
    if (c.ignorados > 0)
        Console::saida() << ", " << c.ignorados << " linhas ignoradas";
    Console::saida() << Qt::endl;
}

} // namespace

namespace ComandosReferencia {

int importa(const QStringList& args, const std::function<bool()>& conecta) {
    const QString tipo = args.value(1);
    const QStringList arquivos = args.mid(2);
    const bool municipios = tipo == QLatin1String("municipios");
    // Example: `municipios a.csv b.csv` takes b.csv as the states file; a third file, an unknown
    // type or no file at all prints the usage and returns 2.
    if ((tipo != QLatin1String("cnae") && tipo != QLatin1String("naturezas") && !municipios) || arquivos.isEmpty()
        || (municipios && arquivos.size() > 2)) {
        Console::erro() << "uso: colmeia import-reference cnae|naturezas ARQUIVO...\n"
                 "     colmeia import-reference municipios ARQUIVO [ARQUIVO_DE_ESTADOS]"
              << Qt::endl;
        return 2;
    }
    // Every file is checked before conecta, so a wrong path fails without opening a connection.
    for (const QString& a : arquivos)
        if (!QFileInfo(a).isFile()) {
            Console::erro() << "Arquivo não encontrado: " << a << Qt::endl;
            return 1;
        }
    if (!conecta())
        return 1;
    try {
        if (municipios) {
            relata(arquivos[0], ImportaReferencia::importaMunicipios(arquivos[0], arquivos.value(1)));
        } else {
            // Each file is reported right after its import; an Erro stops the loop, and the
            // reports already printed for earlier files remain.
            for (const QString& a : arquivos)
                relata(a, tipo == QLatin1String("cnae") ? ImportaReferencia::importaCNAE(a)
                                                        : ImportaReferencia::importaNaturezas(a));
        }
    } catch (const Erro& e) {
        Console::erro() << e.texto() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace ComandosReferencia
