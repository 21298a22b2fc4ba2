// The "Associações" lists of the query builder for a report whose fields come from 30 tables, measured in
// one run against the floor of the same work: one catalogue query reading the columns of those 30 tables
// and writing the same references. The builder learns each table's columns from the description of
// "select * from" the table, as it does for any query.
#include "ConstrutorConsulta.h"
#include "Esquema.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTabelas = 30;
constexpr int kColunas = 12;
constexpr int kRodadas = 41;

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString nomeTabela(int i) {
    return QStringLiteral("BENCH_T%1").arg(i, 2, 10, QLatin1Char('0'));
}

qint64 preparaBanco(const SessaoBench& bench) {
    bench.criaBanco();
    dm().conecta();
    dm().abreConfiguracao();
    for (int t = 1; t <= kTabelas; ++t) {
        QStringList colunas{QStringLiteral("ID integer")};
        for (int c = 1; c < kColunas; ++c)
            colunas << QStringLiteral("C%1 %2").arg(c).arg(c % 3 == 0 ? QStringLiteral("numeric(12,2)")
                                                                       : QStringLiteral("varchar(40)"));
        Sql::executa(QStringLiteral("create table ") + nomeTabela(t) + QStringLiteral(" (") +
                     colunas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    const qint64 rel = Sql::valor(QStringLiteral("insert into relatorios (titulo, modulo) values ('Bench', 'BENCH') "
                                                 "returning id"))
                           .toLongLong();
    for (int t = 1; t <= kTabelas; ++t)
        Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) "
                                    "values (?, 0, ?, ?)"),
                     {rel, t, QStringLiteral("\"%1\".\"C1\"").arg(nomeTabela(t))});
    Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) "
                                "values (?, 2, 1, ?)"),
                 {rel, nomeTabela(1)});
    return rel;
}

// The floor: the selected fields, then one catalogue query for the columns of all their tables.
QStringList piso(qint64 rel) {
    QSqlQuery campos = Sql::executa(
        QStringLiteral("select valor from relatributorelatorio where idtipo = 0 and idrelatorio = ? order by valor"),
        {rel});
    QStringList tabelas;
    while (campos.next()) {
        const QString v = Sql::texto(campos.value(0));
        const QString t = v.mid(1, v.indexOf(QLatin1String("\".\"")) - 1);
        if (!tabelas.contains(t))
            tabelas << t;
    }
    QStringList marcas;
    QVariantList binds;
    for (const QString& t : std::as_const(tabelas)) {
        marcas << QStringLiteral("?");
        binds << t;
    }
    QSqlQuery q = Sql::executa(QStringLiteral("select rdb$relation_name, rdb$field_name from rdb$relation_fields "
                                              "where rdb$relation_name in (") +
                                   marcas.join(QLatin1Char(',')) +
                                   QStringLiteral(") order by rdb$relation_name, rdb$field_position"),
                               binds);
    QStringList refs;
    while (q.next())
        refs << QLatin1Char('"') + q.value(0).toString().trimmed() + QStringLiteral("\".\"") +
                    q.value(1).toString().trimmed() + QLatin1Char('"');
    return refs;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    const qint64 rel = preparaBanco(bench);
    ConstrutorConsulta construtor(rel);
    // Both sides give the same list; the first round of each warms the caches and is not counted.
    const QStringList lista = construtor.VerTabelasAssociacoes().esquerda;
    if (lista != piso(rel) || lista.size() != kTabelas * kColunas) {
        std::printf("as listas diferem (%lld entradas)\n", static_cast<long long>(lista.size()));
        return 1;
    }
    QList<double> builder, catalogo;
    for (int r = 0; r < kRodadas; ++r) {
        // Taking turns, so that neither side always runs right after the other's commit.
        for (int lado = 0; lado < 2; ++lado) {
            const bool primeiro = (r + lado) % 2 == 0;
            QElapsedTimer t;
            t.start();
            if (primeiro)
                construtor.VerTabelasAssociacoes();
            else
                piso(rel);
            (primeiro ? builder : catalogo) << t.nsecsElapsed() / 1e6;
        }
    }
    const double mb = mediana(builder), mc = mediana(catalogo);
    std::printf("listas de \"Associações\" (%d tabelas, %d colunas cada): mediana %.2f ms\n", kTabelas, kColunas, mb);
    std::printf("uma consulta ao catálogo com as mesmas colunas:          mediana %.2f ms\n", mc);
    std::printf("BENCH query-builder-columns ratio=%.2f target=2\n", mb / mc);
    TDM::reinicia();
    return 0;
}
