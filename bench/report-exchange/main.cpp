// Report exchange: exporting a report of 2,000 objects and 20,000 properties to its packed .rel file and
// importing it back as a new report, against copying the same rows with plain INSERT ... SELECT
// statements in the same database.
#include "DialogosConsole.h"
#include "Esquema.h"
#include "ObjetosRelatorio.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"
#include "TrocaRelatorio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Bands and labels are created together by one execute block, so the object count includes the
// root RLReport1 inserted beforehand: 1 + 1999 = 2000.
constexpr int kObjetos = 2000;
constexpr int kPropriedadesPorObjeto = 10;
// Labels take parents among these bands only; objects with ordem 1 to 100 become bands.
constexpr int kBandas = 100;

// Returns the id of the new source report, committed in one transaction. The objects get names
// such as RLBand<id> or RLLabel<id>, and every object except the root gets ten properties.
qint64 criaRelatorio() {
    Transacao t;
    const qint64 id = Sql::valor(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo, sql) values "
                                                "('Grande', 'MenuPrincipal', '', 'COLMEIA', 'select * from pessoas') returning id"))
                          .toLongLong();
    // The root object has ordem 0. Bands look it up as their parent by that ordem.
    Sql::executa(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (?, 0, 0, 'RLReport1')"), {id});
    // Five field attributes with ordem 1 to 5 give relatributorelatorio rows for both the exchange
    // and the copy to carry.
    for (int k = 0; k < 5; ++k)
        Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) values (?, 0, ?, ?)"),
                     {id, k + 1, QStringLiteral("\"PESSOAS\".\"CAMPO%1\"").arg(k)});
    // Bands first, then labels inside them; every object with ten properties (parent, holder, texts).
    Sql::executa(QStringLiteral(
                     "execute block (r integer = ?, n integer = ?, b integer = ?, p integer = ?) as "
                     "declare i integer = 1; declare o integer; declare k integer; declare pai varchar(100); "
                     "begin "
                     "  while (i < n) do begin "
                     "    insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (:r, iif(:i <= :b, 1, 5), :i, "
                     "      '~' || :i) returning id into :o; "
                     "    update relobjetos set nome = iif(idtipo = 1, 'RLBand', 'RLLabel') || id where id = :o; "
                     "    select nome from relobjetos where idrelatorio = :r and ordem = iif(:i <= :b, 0, mod(:i, :b) + 1) "
                     "      into :pai; "
                     "    insert into relpropriedades (idobjeto, idtipo, valor) values (:o, 33, iif(:i <= :b, '', :pai)); "
                     "    k = 1; "
                     "    while (k < p) do begin "
                     "      insert into relpropriedades (idobjeto, idtipo, valor) values (:o, iif(:k = 1, 53, :k), "
                     "        iif(:k = 1, :pai, 'Valor ' || :k || ' do objeto ' || :i)); "
                     "      k = k + 1; "
                     "    end "
                     "    i = i + 1; "
                     "  end "
                     "end"),
                 {id, kObjetos, kBandas, kPropriedadesPorObjeto});
    // Twenty pictures among the labels.
    Sql::executa(QStringLiteral("update relpropriedades set valor = ? where idtipo = 9 and idobjeto in "
                                "(select first 20 id from relobjetos where idrelatorio = ? and idtipo = 5)"),
                 {QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(20000, 'j') + QByteArray("\xFF\xD9", 2), id});
    // Committing here keeps the objects and properties visible to the untimed counts that follow
    // and to every round.
    t.confirma();
    return id;
}

// Takes the value at index size/2 after sorting. With the three rounds below that is index 1, the
// middle time, so the list must not be empty.
double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The table and condition are pasted into the text and only `id` is bound, so `condicao` must hold
// exactly one placeholder.
int contagem(const QString& tabela, const QString& condicao, qint64 id) {
    return Sql::valor(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao), {id}).toInt();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    bench.criaBanco();
    // The .rel files of all rounds are written into the bench's temporary directory.
    const QTemporaryDir& dir = bench.dir;
    dm().conecta();

    QElapsedTimer preparo;
    preparo.start();
    const qint64 origem = criaRelatorio();
    std::printf("relatório criado em %.0f ms\n", preparo.nsecsElapsed() / 1e6);
    // Properties are counted through their objects, since relpropriedades refers to objects and
    // not to reports.
    const int propriedades = Sql::valor(QStringLiteral("select count(*) from relpropriedades p join relobjetos o on "
                                                       "o.id = p.idobjeto where o.idrelatorio = ?"), {origem}).toInt();
    std::printf("relatório de origem: %d objetos, %d propriedades\n",
                contagem(QStringLiteral("relobjetos"), QStringLiteral("idrelatorio = ?"), origem), propriedades);

    QList<double> troca, exporta, copia;
    // Each round writes its own file (grande0.rel, grande1.rel, grande2.rel), so no import reads a
    // file from an earlier round.
    for (int rodada = 0; rodada < 3; ++rodada) {
        const QString rel = dir.filePath(QStringLiteral("grande%1.rel").arg(rodada));
        TrocaRelatorio t;
        QElapsedTimer c;
        c.start();
        // An export failure ends the run with status 1 and prints nothing.
        if (!t.ExportaRelatorio(origem, rel))
            return 1;
        const double e = c.nsecsElapsed() / 1e6;
        // The copy must arrive as a new report: the original changes its title meanwhile (not timed).
        Sql::executa(QStringLiteral("update relatorios set titulo = ? where id = ?"), {QStringLiteral("Grande %1").arg(rodada), origem});
        c.restart();
        // The import reads back the file just written, through the packing of the same
        // TrocaRelatorio instance.
        if (!t.ImportarRelatorio(t.rel.pacote(rel))) {
            std::fprintf(stderr, "importação falhou: %s\n", qPrintable(t.erro));
            return 1;
        }
        const double i = c.nsecsElapsed() / 1e6;
        Sql::executa(QStringLiteral("update relatorios set titulo = ? where id = ?"), {QStringLiteral("Importado %1").arg(rodada), t.idImportado()});
        Sql::executa(QStringLiteral("update relatorios set titulo = 'Grande' where id = ?"), {origem});
        std::printf("rodada %d: exportação %.0f ms, importação %.0f ms\n", rodada + 1, e, i);
        std::fflush(stdout);
        // The imported report must have every object, 2000. Otherwise the timing would not be
        // comparable and the run fails.
        if (contagem(QStringLiteral("relobjetos"), QStringLiteral("idrelatorio = ?"), t.idImportado()) != kObjetos)
            return 1;
        exporta << e;
        // The exchange time is export plus import. The untimed retitling between them is left out.
        troca << e + i;

        // The baseline copy is timed as a single transaction, commit included.
        c.restart();
        {
            Transacao tr;
            const qint64 novo = Sql::valor(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho) "
                                                          "values (?, 'MenuPrincipal', '', 'COLMEIA', (select sql from relatorios "
                                                          "where id = ?), 'True') returning id"),
                                           {QStringLiteral("Cópia %1").arg(rodada), origem})
                                    .toLongLong();
            Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) "
                                        "select ?, idtipo, ordem, valor from relatributorelatorio where idrelatorio = ?"),
                         {novo, origem});
            // Each copied object is temporarily named '~c' followed by its source id. This gives
            // the property copy a way to find the new object for each source object.
            Sql::executa(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) "
                                        "select ?, idtipo, ordem, '~c' || id from relobjetos where idrelatorio = ?"),
                         {novo, origem});
            // The join on n.nome is not limited to the new report, so it relies on no other object
            // carrying a '~c' name at this point.
            Sql::executa(QStringLiteral("insert into relpropriedades (idobjeto, idtipo, valor) "
                                        "select n.id, p.idtipo, p.valor from relpropriedades p "
                                        "join relobjetos o on o.id = p.idobjeto "
                                        "join relobjetos n on n.nome = '~c' || o.id where o.idrelatorio = ?"),
                         {origem});
            // Renaming the copies to 'C' plus their id removes the '~c' names. Without this, the
            // next round's join would also match copies from earlier rounds and duplicate
            // properties.
            Sql::executa(QStringLiteral("update relobjetos set nome = 'C' || id where idrelatorio = ?"), {novo});
            tr.confirma();
        }
        copia << c.nsecsElapsed() / 1e6;
    }
    // The ratio compares exchange medians against plain-copy medians, three rounds each.
    const double mt = mediana(troca), me = mediana(exporta), mc = mediana(copia);
    std::printf("exportação (consulta, arquivo .rel, pacote AES):  mediana %.0f ms\n", me);
    std::printf("exportação + importação (relatório novo):         mediana %.0f ms\n", mt);
    std::printf("cópia com INSERT ... SELECT no mesmo banco:       mediana %.0f ms\n", mc);
    std::printf("BENCH report-exchange ratio=%.2f target=5\n", mt / mc);
    TDM::reinicia();
    return 0;
}
