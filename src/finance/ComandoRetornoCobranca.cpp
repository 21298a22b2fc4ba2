/*
 * Parses cnab-return arguments, connects through the caller's callback, and passes the file to
 * RetornoCobranca. It prints one line per item that was not paid, then the summary. The exit code
 * is 2 for argument errors, before connecting. It is 1 when the connection fails, processing
 * fails, Erro is thrown or any item was refused, and 0 otherwise.
 */
#include "ComandoRetornoCobranca.h"

#include "Console.h"
#include "Erro.h"
#include "RetornoCobranca.h"
#include "Sessao.h"
#include "Sql.h"

namespace ComandoRetornoCobranca {

namespace {

int usoErrado(const QString& motivo) {
    Console::erro() << motivo << "\nuso: colmeia " << uso() << Qt::endl;
    return 2;
}

} // namespace

QString uso() { return QStringLiteral("cnab-return ARQUIVO [--simular]"); }

int executa(const QStringList& args, const std::function<bool()>& conecta) {
    QString arquivo;
    bool simular = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--simular"))
            simular = true;
        else if (a.startsWith(QLatin1String("--")))
            return usoErrado(QStringLiteral("Opção desconhecida: ") + a);
        else if (arquivo.isEmpty())
            arquivo = a;
        else
            return usoErrado(QStringLiteral("Informe um só arquivo."));
    }
    if (arquivo.isEmpty())
        return usoErrado(QStringLiteral("Informe o arquivo de retorno."));
    if (!conecta())
        return 1;
    try {
        const RetornoCobranca::Resultado r = RetornoCobranca(Sql::banco()).processa(arquivo, simular);
        if (!r.ok) {
            Console::erro() << r.mensagem << Qt::endl;
            return 1;
        }
        QTextStream& s = Console::saida();
        for (const RetornoCobranca::Item& i : r.itens) {
            // Paid items appear only in the summary. Every other situation gets a tab-separated
            // line with line number, nosso número, label, person and reason.
            if (i.situacao == RetornoCobranca::Situacao::Pago)
                continue;
            s << "Linha " << i.linha << '\t' << i.nossoNumero << '\t' << RetornoCobranca::rotulo(i.situacao) << '\t' << i.pessoa
              << '\t' << i.motivo << Qt::endl;
        }
        s << r.resumo() << Qt::endl;
        if (simular)
            s << "Simulação: nada foi gravado." << Qt::endl;
        // Refused items make the exit code 1, even though the item lines and the summary have
        // already been printed.
        return r.temRecusados() ? 1 : 0;
    } catch (const Erro& e) {
        Console::erro() << e.texto() << Qt::endl;
        return 1;
    }
}

} // namespace ComandoRetornoCobranca
