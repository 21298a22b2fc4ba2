/*
 * Checks how stored property numbers and text values become model fields through
 * aplicaPropriedade, how objects are made by kind number and found by name, and how limpa resets a
 * report. It also checks how the paginator handles a report chained to itself and a run cancelled
 * through progresso. Each row of the propriedades table gives an object kind, a property number,
 * the stored value, whether the call reports the value as applied, and a key=value effect. The
 * propriedades slot reads that effect back from the matching member.
 */
#include "Banda.h"
#include "Controle.h"
#include "DefinicaoTeste.h"
#include "Grupo.h"
#include "Paginador.h"
#include "Relatorio.h"
#include "RelatorioPreparado.h"
#include "SubDetalhe.h"
#include "TesteMain.h"

#include <QTest>

// Stored properties turned into the model, as the builder applies them.
class TesteModelo : public QObject {
    Q_OBJECT
private slots:
    void propriedades_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("propriedade");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aplicada");
        QTest::addColumn<QString>("efeito");
        QTest::newRow("tipo de banda") << 1 << 7 << "btSummary" << true << "banda=5";
        // Band kind names are case-sensitive. btsummary is refused, and the kind stays 2, the
        // CabecalhoColuna set in propriedades.
        QTest::newRow("tipo de banda em outra caixa") << 1 << 7 << "btsummary" << false << "banda=2";
        // A flag takes "true" in any case, and any other text is applied as false.
        QTest::newRow("flag em minúsculas") << 5 << 15 << "true" << true << "negrito=1";
        QTest::newRow("flag qualquer outra") << 5 << 15 << "sim" << true << "negrito=0";
        // Auto-size is stricter than other flags. FALSE is taken, but "yes" is refused and the
        // default 1 stays.
        QTest::newRow("auto ajuste FALSE") << 5 << 6 << "FALSE" << true << "auto=0";
        QTest::newRow("auto ajuste yes não muda") << 5 << 6 << "yes" << false << "auto=1";
        // Colours are stored as 0xBBGGRR, so 255 is pure red, #ff0000.
        QTest::newRow("cor 0xBBGGRR") << 5 << 45 << "255" << true << "cor=#ff0000";
        // A non-integer is refused, and the position keeps 0.
        QTest::newRow("inteiro inválido") << 5 << 22 << "dez" << false << "esquerda=0";
        // Property 23 is a left margin only on bands (kind 1). On kind 5 it is refused.
        QTest::newRow("margem só em bandas") << 5 << 23 << "10" << false << "margem=0";
        QTest::newRow("margem de banda") << 1 << 23 << "10" << true << "margem=10";
        // Property 49 set to TRUE on kind 7 switches to the currency mask, read back through
        // mascaraEfetiva.
        QTest::newRow("máscara de moeda") << 7 << 49 << "TRUE" << true << "mascara=R$ ,0.00";
        // Kind 5 is a label (Rotulo in objetosEReinicio), so it takes no field and property 10 is
        // refused.
        QTest::newRow("campo em rótulo") << 5 << 10 << "NOME" << false << "campo=";
        // A blank angle is applied as 0, not refused.
        QTest::newRow("ângulo vazio") << 6 << 36 << " " << true << "angulo=0";
        QTest::newRow("informação") << 14 << 39 << "itPagePreview" << true << "info=5";
        QTest::newRow("resultado") << 17 << 39 << "riSum" << true << "resultado=9";
        // An unreadable copy count is still reported as applied and becomes 1. By contrast, the
        // unreadable column count below is refused.
        QTest::newRow("cópias inválidas") << 1 << 55 << "duas" << true << "copias=1";
        QTest::newRow("colunas vazias") << 2 << 41 << "" << false << "colunas=1";
        // Break fields are split at ";".
        QTest::newRow("campos de quebra") << 3 << 10 << "CIDADE;BAIRRO" << true << "quebra=CIDADE,BAIRRO";
        QTest::newRow("campos ligados") << 4 << 57 << "IDPESSOA" << true << "ligados=IDPESSOA";
        // Property 53 on a text control turns auto-size off as a side effect.
        QTest::newRow("apoio desliga auto ajuste") << 5 << 53 << "RLLabel9" << true << "auto=0";
        QTest::newRow("papel personalizado") << 0 << 31 << "500" << true << "pagina=500";
        // poLandscape turns the page, and its width reads back as 1123.
        QTest::newRow("paisagem") << 0 << 43 << "poLandscape" << true << "pagina=1123";
        QTest::newRow("visualizar") << 0 << 64 << "false" << true << "visualizar=0";
    }
    void propriedades() {
        QFETCH(int, tipo);
        QFETCH(int, propriedade);
        QFETCH(QString, valor);
        QFETCH(bool, aplicada);
        QFETCH(QString, efeito);
        // The casts below rely on kind 0 being Relatorio, 1 Banda, 3 Grupo and 4 SubDetalhe. c is
        // null for kinds that are not controls, and the table asks control keys only of control
        // kinds.
        auto o = CriaObjetoRelatorio(tipo, QStringLiteral("RLObjeto1"));
        QVERIFY(o);
        // Bands start as column headers (kind 2), so a refused band kind reads back as that
        // unchanged 2.
        if (tipo == 1)
            static_cast<Banda&>(*o).tipoBanda = TipoBanda::CabecalhoColuna;
        // Values go in as UTF-8 bytes, as the store keeps them.
        QCOMPARE(o->aplicaPropriedade(propriedade, valor.toUtf8()), aplicada);
        // efeito is split at its first "=" only, so the expected part may itself contain "=".
        const QString chave = efeito.section(QLatin1Char('='), 0, 0);
        const QString esperado = efeito.section(QLatin1Char('='), 1);
        QString obtido;
        auto* c = dynamic_cast<Controle*>(o.get());
        if (chave == QLatin1String("banda")) obtido = QString::number(int(static_cast<Banda&>(*o).tipoBanda));
        else if (chave == QLatin1String("negrito")) obtido = QString::number(o->fonte().negrito);
        else if (chave == QLatin1String("auto")) obtido = QString::number(o->autoAjuste);
        else if (chave == QLatin1String("cor")) obtido = QColor(o->fonte().cor).name();
        else if (chave == QLatin1String("esquerda")) obtido = QString::number(o->esquerda);
        else if (chave == QLatin1String("margem")) obtido = QString::number(o->margemEsquerda);
        else if (chave == QLatin1String("mascara")) obtido = c->mascaraEfetiva();
        else if (chave == QLatin1String("campo")) obtido = c->campo;
        else if (chave == QLatin1String("angulo")) obtido = QString::number(c->angulo);
        else if (chave == QLatin1String("info")) obtido = QString::number(int(c->info));
        else if (chave == QLatin1String("resultado")) obtido = QString::number(int(c->resultado));
        else if (chave == QLatin1String("copias")) obtido = QString::number(static_cast<Banda&>(*o).copias);
        else if (chave == QLatin1String("colunas")) obtido = QString::number(static_cast<Banda&>(*o).colunas);
        else if (chave == QLatin1String("quebra")) obtido = static_cast<Grupo&>(*o).camposQuebra.join(QLatin1Char(','));
        else if (chave == QLatin1String("ligados")) obtido = static_cast<SubDetalhe&>(*o).camposLigados.join(QLatin1Char(','));
        else if (chave == QLatin1String("pagina")) obtido = QString::number(qRound(static_cast<Relatorio&>(*o).tamanhoPagina().width()));
        else if (chave == QLatin1String("visualizar")) obtido = QString::number(static_cast<Relatorio&>(*o).visualizar);
        QCOMPARE(obtido, esperado);
    }

    // Kinds outside 0 to 19 make no object; the report's reset leaves it as the builder starts.
    void objetosEReinicio() {
        // Kinds 20 and -1 lie outside 0..19 and yield no object.
        QVERIFY(!CriaObjetoRelatorio(20));
        QVERIFY(!CriaObjetoRelatorio(-1));
        auto r = DefinicaoTeste::deTexto(QStringLiteral("RLReport1 0\n  43 = poPortrait\n  23 = 25\nRLBand1 1\nRLLabel1 5 RLBand1\n  9 = x\n"));
        // localiza ignores case.
        QCOMPARE(r->localiza(QStringLiteral("rllabel1"))->tipo(), TipoObjeto::Rotulo);
        QCOMPARE(r->localiza(QStringLiteral("RLReport1")), r.get());
        r->limpa();
        QVERIFY(r->filhos().empty());
        // limpa undoes the poPortrait and margin 25 set above: orientation goes back to landscape
        // and the left margin to 10.
        QCOMPARE(r->orientacao, Orientacao::Paisagem);
        QCOMPARE(r->margemEsquerda, 10.0);
        QVERIFY(!r->localiza(QStringLiteral("RLLabel1")));
    }

    // A chain that comes back to itself is printed once; cancelling keeps the pages done.
    void encadeamentoECancelamento() {
        auto r = std::make_shared<Relatorio>();
        auto& b = r->adiciona(std::make_unique<Banda>(QStringLiteral("B"), TipoBanda::Detalhe));
        // Each detail row breaks the page after printing, so 50 rows make 50 pages.
        b.aplicaPropriedade(Prop::QuebraPagina, "pbAfterPrint");
        b.adiciona(std::make_unique<Controle>(TipoObjeto::TextoBD)).campo = QStringLiteral("N");
        QString dados = QStringLiteral("N\n");
        for (int i = 1; i <= 50; ++i)
            dados += QString::number(i) + QLatin1Char('\n');
        r->dados = DefinicaoTeste::csvTexto(dados);
        // The report names itself as next. It must print once, not loop.
        r->proximo = r;
        RelatorioPreparado p;
        Paginador pag(p);
        pag.prepara(*r);
        QCOMPARE(p.numeroPaginas(), 50);
        QVERIFY(!pag.cancelado());
        RelatorioPreparado q;
        Paginador parado(q);
        // The callback receives the number of pages done, and returning false cancels the run. It
        // stops at 5, and those five pages are kept.
        parado.progresso = [](int paginas) { return paginas < 5; };
        parado.prepara(*r);
        QVERIFY(parado.cancelado());
        QCOMPARE(q.numeroPaginas(), 5);
        // Breaks the shared_ptr cycle made by r->proximo = r, so the report can be freed.
        r->proximo.reset();
    }
};

COLMEIA_TESTE(TesteModelo)
#include "TesteModelo.moc"
