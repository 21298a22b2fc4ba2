/*
 * Command-line entry for the dashboard export. It reads the options, builds a Painel for the
 * default or the given period, then asks the caller's `conecta` to open the database and writes
 * every table as an XLSX sheet. Exit codes: 2 for bad usage or a bad period, 1 when connecting or
 * writing fails, 0 on success.
 */
#include "ComandoPainel.h"

#include "Console.h"
#include "Erro.h"
#include "Painel.h"
#include "Sessao.h"

namespace ComandoPainel {

QString uso() {
    return QStringLiteral("painel --xlsx ARQUIVO [--periodo MM/AAAA-MM/AAAA]");
}

int executa(const QStringList& args, const std::function<bool()>& conecta) {
    QString arquivo, periodo;
    // Index 0 is the command name. Each option must be followed by a value; an unknown or
    // valueless option stops with code 2.
    for (int i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--xlsx") && temValor) {
            arquivo = args[++i];
        } else if (args[i] == QLatin1String("--periodo") && temValor) {
            periodo = args[++i];
        } else {
            Console::erro() << "uso: colmeia " << uso() << Qt::endl;
            return 2;
        }
    }
    if (arquivo.isEmpty()) {
        Console::erro() << "uso: colmeia " << uso() << Qt::endl;
        return 2;
    }
    // Without --periodo the export covers the twelve months ending in today's month; a valid
    // --periodo replaces that.
    const QDate hoje = sessao().relogio.hoje();
    Painel painel = Painel::padrao(hoje);
    if (!periodo.isEmpty()) {
        const auto p = Painel::lePeriodo(periodo);
        if (!p) {
            Console::erro() << "Período inválido: " << periodo << " (use MM/AAAA-MM/AAAA)" << Qt::endl;
            return 2;
        }
        painel = Painel(p->first, p->second, hoje);
    }
    // The connection is attempted only after the arguments are valid, so a usage error never
    // touches the database.
    if (!conecta())
        return 1;
    try {
        // A false return (cancelled) also exits with 1.
        return Painel::gravaXlsx(painel.tabelas(), arquivo) ? 0 : 1;
    } catch (const Erro& e) {
        Console::erro() << e.texto() << Qt::endl;
        return 1;
    }
}

} // namespace ComandoPainel
