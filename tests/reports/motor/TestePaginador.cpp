/*
 * Runs the paginator over layouts built from text and CSV data and checks the prepared pages. The
 * tests cover golden output folders, each row printing once and in order under many page heights
 * and break settings, group footers, bands taller than a page, column grids, empty data, saving
 * and reloading, and chained reports. The helpers work as a chain: relatorioGrupos builds a
 * report, prepara paginates it into a new RelatorioPreparado, and textos flattens the text items
 * into a list that the tests search. The session clock is fixed for each test, so date and time
 * texts repeat from run to run.
 */
#include "Banda.h"
#include "Controle.h"
#include "DefinicaoTeste.h"
#include "Erro.h"
#include "Grupo.h"
#include "Paginador.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "SubDetalhe.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each call paginates into a new RelatorioPreparado, so separate runs never share pages.
std::unique_ptr<RelatorioPreparado> prepara(Relatorio& r) {
    auto p = std::make_unique<RelatorioPreparado>();
    Paginador(*p).prepara(r);
    return p;
}

// Texts of the text items, page by page, in reading order of the display list.
QStringList textos(const RelatorioPreparado& p) {
    QStringList r;
    for (int i = 0; i < p.numeroPaginas(); ++i) {
        const PaginaRelatorio pg = p.pagina(i);
        for (const ItemPagina& it : pg.itens)
            if (it.tipo == TipoItem::Texto)
                r << p.textoItem(it, pg);
    }
    return r;
}

// A layout of members by city (group), each with its dependents (sub-detail), for `n` members.
std::unique_ptr<Relatorio> relatorioGrupos(int n, int alturaPagina, const QString& extra = {}) {
    QString def = QStringLiteral(R"(RLReport1 0
  31 = 400
  20 = %1
RLBand1 1
  7 = btHeader
  20 = 20
RLLabel1 5 RLBand1
  9 = Cabeçalho
RLGroup1 3
  10 = CIDADE
  28 = 10
RLBand2 1 RLGroup1
  7 = btHeader
  20 = 18
RLDBText1 7 RLBand2
  10 = CIDADE
  27 = Cidade: 
RLBand3 1 RLGroup1
  7 = btDetail
  20 = 16
  28 = 20
RLDBText2 7 RLBand3
  10 = NOME
RLSubDetail1 4 RLGroup1
  42 = ID
  57 = IDPESSOA
  28 = 30
RLBand5 1 RLSubDetail1
  7 = btDetail
  20 = 15
RLDBText3 7 RLBand5
  10 = DEPENDENTE
  22 = 40
RLBand4 1 RLGroup1
  7 = btFooter
  20 = 18
  28 = 40
RLDBResult1 17 RLBand4
  10 = ID
  39 = riCount
  27 = Fim de 
RLDBText4 7 RLBand4
  10 = CIDADE
  22 = 100
RLBand6 1
  7 = btFooter
  20 = 18
  28 = 90
RLSystemInfo1 14 RLBand6
  39 = itPagePreview
  27 = Página # de #
)").arg(alturaPagina) + extra;
    auto r = DefinicaoTeste::deTexto(def);
    QString pessoas = QStringLiteral("ID;NOME;CIDADE\n");
    QString dependentes = QStringLiteral("IDPESSOA;DEPENDENTE\n");
    for (int i = 1; i <= n; ++i) {
        // Cities change every 7 people: (i - 1) / 7 + 1 puts people 1 to 7 in Cidade 1 and 8 to 14
        // in Cidade 2. Person i has i % 3 dependents, so person 3 has none and person 5 has two.
        pessoas += QStringLiteral("%1;Pessoa %1;Cidade %2\n").arg(i).arg((i - 1) / 7 + 1);
        for (int d = 1; d <= i % 3; ++d)
            dependentes += QStringLiteral("%1;Dependente %1.%2\n").arg(i).arg(d);
    }
    r->dados = DefinicaoTeste::csvTexto(pessoas);
    // The sub-detail gets its own cursor of all dependents. Its linked fields pick out each
    // person's rows.
    static_cast<SubDetalhe*>(r->localiza(QStringLiteral("RLSubDetail1")))->dados = DefinicaoTeste::csvTexto(dependentes);
    return r;
}

} // namespace

class TestePaginador : public QObject {
    Q_OBJECT
private slots:
    void init() {
        sessao().relogio.fixa(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    void cleanup() { sessao().relogio.solta(); }

    // Golden folders: a layout, its data and the pages expected, written out as text.
    void paginasEsperadas_data() {
        QTest::addColumn<QString>("pasta");
        const QDir casos(QStringLiteral(PASTA_CASOS));
        // Each subfolder that holds definicao.txt becomes one row, named after the folder.
        for (const QString& c : casos.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFile::exists(casos.filePath(c + QStringLiteral("/definicao.txt"))))
                QTest::newRow(qPrintable(c)) << casos.filePath(c);
    }
    void paginasEsperadas() {
        QFETCH(QString, pasta);
        auto r = DefinicaoTeste::le(pasta);
        auto p = prepara(*r);
        const QString obtido = p->paraTexto();
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("esperado.txt"));
        // With COLMEIA_GRAVA_ESPERADO set, the current output is written as the expected file
        // first, so the comparison below passes. Check the written file by hand before keeping it.
        if (qEnvironmentVariableIsSet("COLMEIA_GRAVA_ESPERADO")) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(obtido.toUtf8());
        }
        QFile f(arquivo);
        QVERIFY2(f.open(QIODevice::ReadOnly), "sem esperado.txt: rode com COLMEIA_GRAVA_ESPERADO=1 e confira");
        const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        const QStringList linhas = obtido.split(QLatin1Char('\n'));
        // Lines are compared one by one first, so a failure names the first differing line. The
        // line counts are compared after.
        for (int i = 0; i < std::min(esperado.size(), linhas.size()); ++i)
            QCOMPARE(linhas[i], esperado[i]);
        QCOMPARE(linhas.size(), esperado.size());
    }

    // Every member and every dependent prints exactly once and in order, whatever the page size.
    void cadaRegistroUmaVez_data() {
        QTest::addColumn<int>("registros");
        QTest::addColumn<int>("alturaPagina");
        QTest::addColumn<QString>("extra");
        QTest::newRow("uma página") << 5 << 1100 << QString();
        QTest::newRow("páginas curtas") << 60 << 260 << QString();
        QTest::newRow("página mínima") << 40 << 120 << QString();
        QTest::newRow("quebra por grupo") << 30 << 600 << QStringLiteral("RLGroup1 3\n  25 = pbBeforePrint\n");
        QTest::newRow("quebra após detalhe") << 12 << 600 << QStringLiteral("RLBand3 1\n  25 = pbAfterPrint\n");
        QTest::newRow("cópias carbono") << 10 << 300 << QStringLiteral("RLBand3 1\n  55 = 2\n");
    }
    void cadaRegistroUmaVez() {
        QFETCH(int, registros);
        QFETCH(int, alturaPagina);
        QFETCH(QString, extra);
        // "RLBand3 1" in extra re-opens an existing object only through its properties.
        QString ajuste;
        std::unique_ptr<Relatorio> r;
        // The extra text only chooses which property to set on the built report, because RLGroup1
        // and RLBand3 already exist in it.
        if (extra.startsWith(QLatin1String("RLGroup1"))) {
            r = relatorioGrupos(registros, alturaPagina);
            r->localiza(QStringLiteral("RLGroup1"))->aplicaPropriedade(25, "pbBeforePrint");
        } else if (extra.contains(QLatin1String("55"))) {
            r = relatorioGrupos(registros, alturaPagina);
            r->localiza(QStringLiteral("RLBand3"))->aplicaPropriedade(55, "2");
        } else if (!extra.isEmpty()) {
            r = relatorioGrupos(registros, alturaPagina);
            r->localiza(QStringLiteral("RLBand3"))->aplicaPropriedade(25, "pbAfterPrint");
        } else {
            r = relatorioGrupos(registros, alturaPagina);
        }
        // With 55 = 2 each detail prints twice, so each person is expected twice.
        const int copias = extra.contains(QLatin1String("55")) ? 2 : 1;
        auto p = prepara(*r);
        const QStringList t = textos(*p);
        QStringList pessoas, dependentes, cidades;
        for (const QString& s : t) {
            if (s.startsWith(QLatin1String("Pessoa "))) pessoas << s;
            if (s.startsWith(QLatin1String("Dependente "))) dependentes << s;
            if (s.startsWith(QLatin1String("Cidade: "))) cidades << s;
        }
        QStringList esperadas, esperados, esperadasCidades;
        for (int i = 1; i <= registros; ++i) {
            for (int c = 0; c < copias; ++c)
                esperadas << QStringLiteral("Pessoa %1").arg(i);
            for (int d = 1; d <= i % 3; ++d)
                esperados << QStringLiteral("Dependente %1.%2").arg(i).arg(d);
            // A city header is expected at persons 1, 8, 15 and so on.
            if ((i - 1) % 7 == 0)
                esperadasCidades << QStringLiteral("Cidade: Cidade %1").arg((i - 1) / 7 + 1);
        }
        QCOMPARE(pessoas, esperadas);
        QCOMPARE(dependentes, esperados);
        QCOMPARE(cidades, esperadasCidades);
        // Group footers count their own rows and name their own city.
        int fim = 0;
        for (const QString& s : t)
            if (s.startsWith(QLatin1String("Fim de ")))
                QCOMPARE(s, QStringLiteral("Fim de %1").arg(std::min(7, registros - 7 * fim++)));
        // This gives exactly one footer per city header.
        QCOMPARE(fim, esperadasCidades.size());
        // "Página # de #" counts right on every page.
        const int total = p->numeroPaginas();
        for (int i = 0; i < total; ++i) {
            const PaginaRelatorio pg = p->pagina(i);
            bool achou = false;
            for (const ItemPagina& it : pg.itens)
                if (p->textoItem(it, pg) == QStringLiteral("Página %1 de %2").arg(i + 1).arg(total))
                    achou = true;
            QVERIFY2(achou, qPrintable(QStringLiteral("página %1").arg(i + 1)));
        }
    }

    // The group footer shows the group's last row, not the next group's first one.
    void rodapeDeGrupoMostraSeuGrupo() {
        auto r = relatorioGrupos(15, 2000);
        auto p = prepara(*r);
        const QStringList t = textos(*p);
        // Cidade 1 ends at person 7. The text after "Fim de 7" is the footer's CIDADE field, which
        // must still read Cidade 1 although the next row read belongs to Cidade 2.
        const int i = t.indexOf(QStringLiteral("Fim de 7"));
        QVERIFY(i > 0);
        QCOMPARE(t[i + 1], QStringLiteral("Cidade 1"));
        // and it sits after the last member and dependents of its city, before the next city
        QVERIFY(t.indexOf(QStringLiteral("Pessoa 7")) < i);
        QVERIFY(t.indexOf(QStringLiteral("Dependente 7.1")) < i);
        QVERIFY(t.indexOf(QStringLiteral("Cidade: Cidade 2")) > i);
    }

    // A memo taller than several pages is split between its lines, every line once; preparing ends.
    void bandaMaiorQueAPagina_data() {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("alturaPagina");
        QTest::newRow("três páginas") << 60 << 400;
        // A page of 100 is named shorter than one line, yet preparing must still end with each
        // line printed once.
        QTest::newRow("página menor que uma linha") << 5 << 100;
    }
    void bandaMaiorQueAPagina() {
        QFETCH(int, linhas);
        QFETCH(int, alturaPagina);
        auto r = DefinicaoTeste::deTexto(QStringLiteral(R"(RLReport1 0
  20 = %1
  31 = 300
RLBand1 1
  7 = btHeader
  20 = 16
RLLabel1 5 RLBand1
  9 = Topo
RLBand2 1
  7 = btDetail
RLMemo1 8 RLBand2
  31 = 250
)").arg(alturaPagina));
        QStringList texto;
        for (int i = 1; i <= linhas; ++i)
            texto << QStringLiteral("Linha %1").arg(i);
        // Lines are joined by "\n", one line per memo line.
        static_cast<Controle*>(r->localiza(QStringLiteral("RLMemo1")))->conteudo = texto.join(QLatin1Char('\n'));
        auto p = prepara(*r);
        QVERIFY(p->numeroPaginas() > 1);
        QStringList obtidas;
        for (const QString& s : textos(*p))
            if (s.startsWith(QLatin1String("Linha ")))
                obtidas << s;
        QCOMPARE(obtidas, texto);
        // No line is cut: every text item lies inside its page.
        for (int i = 0; i < p->numeroPaginas(); ++i) {
            const PaginaRelatorio pg = p->pagina(i);
            for (const ItemPagina& it : pg.itens)
                if (it.tipo == TipoItem::Texto && !(it.flags & FlagItem::Recorta))
                    QVERIFY(it.y + it.h <= pg.altura + 0.5);
        }
    }

    // Detail grids fill their cells row by row or column by column, every row once.
    void grade_data() {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("primeiraLinha");
        QTest::newRow("em linhas") << "goInRows" << "1 2 3";
        QTest::newRow("em colunas") << "goInColumns" << "1 10 19";
    }
    void grade() {
        QFETCH(QString, ordem);
        QFETCH(QString, primeiraLinha);
        auto r = DefinicaoTeste::deTexto(QStringLiteral(R"(RLReport1 0
  20 = 180
  31 = 300
  29 = 0
  8 = 0
RLDetailGrid1 2
  20 = 20
  41 = 3
  48 = %1
RLDBText1 7 RLDetailGrid1
  10 = N
)").arg(ordem));
        // With 40 rows in 3 columns, the expected first lines show the fill. In rows it starts 1 2
        // 3. In columns it starts 1 10 19, so 9 rows per column and 27 cells fit on page 1, and
        // the other 13 go to page 2.
        QString dados = QStringLiteral("N\n");
        for (int i = 1; i <= 40; ++i)
            dados += QString::number(i) + QLatin1Char('\n');
        r->dados = DefinicaoTeste::csvTexto(dados);
        auto p = prepara(*r);
        QCOMPARE(p->numeroPaginas(), 2);
        // Cells of the first line of page 1, left to right.
        const PaginaRelatorio pg = p->pagina(0);
        QMap<double, QString> linha;
        double topo = 1e9;
        // The top-most y on page 1 is found first. Items within 0.1 of it form the first line, and
        // keying them by x lets QMap order them left to right.
        for (const ItemPagina& it : pg.itens)
            topo = std::min<double>(topo, it.y);
        for (const ItemPagina& it : pg.itens)
            if (std::abs(it.y - topo) < 0.1)
                linha.insert(it.x, it.texto);
        QCOMPARE(QStringList(linha.values()).join(QLatin1Char(' ')), primeiraLinha);
        QStringList todos = textos(*p);
        // Sorted numerically, so each of 1 to 40 must appear exactly once, whatever order the
        // cells were placed in.
        std::sort(todos.begin(), todos.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QStringList esperado;
        for (int i = 1; i <= 40; ++i)
            esperado << QString::number(i);
        QCOMPARE(todos, esperado);
    }

    // A report with no rows prints its page bands and summary; one without data prints details once.
    void semDados() {
        // Zero people still give one page with the page header and no detail.
        auto r = relatorioGrupos(0, 500);
        auto p = prepara(*r);
        QCOMPARE(p->numeroPaginas(), 1);
        QVERIFY(textos(*p).contains(QStringLiteral("Cabeçalho")));
        QVERIFY(!textos(*p).join(QString()).contains(QLatin1String("Pessoa")));
        // With no data cursor at all, the detail band prints once.
        auto semCursor = DefinicaoTeste::deTexto(QStringLiteral("RLReport1 0\nRLBand1 1\n  7 = btDetail\nRLLabel1 5 RLBand1\n  9 = Uma vez\n"));
        QCOMPARE(textos(*prepara(*semCursor)), QStringList{QStringLiteral("Uma vez")});
    }

    // The prepared report saved to a file reads back the same; a damaged file is refused.
    void relatorioSalvo() {
        auto r = relatorioGrupos(20, 300);
        auto p = prepara(*r);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("r.rpt"));
        p->salva(arquivo);
        auto lido = RelatorioPreparado::carrega(arquivo);
        QCOMPARE(lido->paraTexto(), p->paraTexto());
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        // Cutting the saved file in half must make carrega throw Erro.
        b.truncate(b.size() / 2);
        f.resize(0);
        f.write(b);
        f.close();
        QVERIFY_THROWS_EXCEPTION(Erro, RelatorioPreparado::carrega(arquivo));
    }

    // A report chained after another: its own page numbers, after the first one's pages.
    void proximoRelatorio() {
        auto r = relatorioGrupos(10, 300);
        auto segundo = DefinicaoTeste::deTexto(QStringLiteral(
            "RLReport2 0\nRLBand1 1\n  7 = btFooter\nRLSystemInfo1 14 RLBand1\n  39 = itPagePreview\nRLBand2 1\n  7 = btDetail\nRLLabel1 5 RLBand2\n  9 = Segundo\n"));
        // The unique_ptr is moved into a shared_ptr, and clearing the second report's next ends
        // the chain.
        r->proximo = std::shared_ptr<Relatorio>(std::move(segundo));
        r->proximo->proximo = nullptr;
        auto p = prepara(*r);
        const PaginaRelatorio ultima = p->pagina(p->numeroPaginas() - 1);
        // The last page has segment 1, so it belongs to the chained report.
        QCOMPARE(ultima.segmento, 1);
        QVERIFY(textos(*p).contains(QStringLiteral("Página 1 de 1")));
        QVERIFY(textos(*p).contains(QStringLiteral("Segundo")));
    }
};

COLMEIA_TESTE(TestePaginador)
#include "TestePaginador.moc"
