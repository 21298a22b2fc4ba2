/*
 * Parses the ofx-import arguments, connects through the caller's callback, and checks that the
 * account id names an active row. It then hands the file to ImportacaoOFX and prints its summary.
 * Argument errors return 2 before any connection is tried. Account problems also return 2, after
 * the accounts are listed. Connection, import or Erro failures return 1.
 */
#include "ComandoImportacaoOFX.h"

#include "Console.h"
#include "Erro.h"
#include "ImportacaoOFX.h"
#include "Sql.h"

namespace ComandoImportacaoOFX {

namespace {

int usoErrado(const QString& motivo) {
    Console::erro() << motivo << "\nuso: colmeia " << uso() << Qt::endl;
    return 2;
}

// The active accounts, for the one who left out the account or named another.
int listaContas(const QString& motivo) {
    Console::erro() << motivo << Qt::endl;
    // Prints one tab-separated line per active account, ordered by bank, agency and account, or
    // "(nenhuma)" when the query gives no rows.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, banco, agencia, conta, descricao from ccontas_banco where status=1 "
                                              "order by banco, agencia, conta"));
    QTextStream& s = Console::saida();
    s << "Contas bancárias ativas (--conta ID):" << Qt::endl;
    bool alguma = false;
    while (q.next()) {
        alguma = true;
        s << q.value(0).toLongLong() << '\t' << Sql::texto(q.value(1)) << " / " << Sql::texto(q.value(2)) << " / "
          << Sql::texto(q.value(3)) << '\t' << Sql::texto(q.value(4)) << Qt::endl;
    }
    if (!alguma)
        s << "(nenhuma)" << Qt::endl;
    return 2;
}

} // namespace

QString uso() {
    return QStringLiteral("ofx-import ARQUIVO --conta ID [--simular]");
}

int executa(const QStringList& args, const std::function<bool()>& conecta) {
    QString arquivo, conta;
    bool temConta = false, simular = false;
    // The loop starts at index 1, so args[0] is never read as an option or a file. --conta takes
    // the next argument even if it begins with "--".
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--simular")) {
            simular = true;
        } else if (a == QLatin1String("--conta")) {
            if (i + 1 >= args.size())
                return usoErrado(QStringLiteral("Informe o número da conta depois de --conta."));
            conta = args[++i];
            temConta = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usoErrado(QStringLiteral("Opção desconhecida: ") + a);
        } else if (arquivo.isEmpty()) {
            arquivo = a;
        } else {
            return usoErrado(QStringLiteral("Informe um só arquivo."));
        }
    }
    if (arquivo.isEmpty())
        return usoErrado(QStringLiteral("Informe o arquivo OFX."));
    // conecta runs only after the arguments parse. When it returns false, the exit code is 1 with
    // no message printed here.
    if (!conecta())
        return 1;
    // An Erro from the account queries or the import ends with its text on the error stream and
    // exit 1.
    try {
        if (!temConta)
            return listaContas(QStringLiteral("Informe a conta bancária."));
        bool ok = false;
        // A non-numeric id such as "abc" fails toLongLong and lists the accounts, just as an
        // unknown or inactive id does.
        const qint64 id = conta.toLongLong(&ok);
        if (!ok || !Sql::existe(QStringLiteral("select id from contas_banco where id=? and status=1"), {id}))
            return listaContas(QStringLiteral("Conta bancária não encontrada: ") + conta);
        const ImportacaoOFX::Resultado r = ImportacaoOFX(Sql::banco()).importa(id, arquivo, simular);
        if (!r.ok) {
            Console::erro() << r.mensagem << Qt::endl;
            return 1;
        }
        Console::saida() << r.resumo() << Qt::endl;
        if (simular)
            Console::saida() << "Simulação: nada foi gravado." << Qt::endl;
        return 0;
    } catch (const Erro& e) {
        Console::erro() << e.texto() << Qt::endl;
        return 1;
    }
}

} // namespace ComandoImportacaoOFX
