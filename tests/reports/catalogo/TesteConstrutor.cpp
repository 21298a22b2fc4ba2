#include "BancoTeste.h"
#include "Banda.h"
#include "ConstrutorRelatorio.h"
#include "Controle.h"
#include "DestinoRelatorio.h"
#include "ExecutaRelatorio.h"
#include "Grupo.h"
#include "ObjetosRelatorio.h"
#include "Paginador.h"
#include "Relatorio.h"
#include "RelatorioBanco.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "Sql.h"
#include "SubDetalhe.h"
#include "TesteMain.h"

#include <QFile>
#include <QTest>

namespace {

// The model as text: name, kind and children, depth first.
QString arvore(const ObjetoRelatorio& o, int nivel = 0) {
    QString r = QString(nivel * 2, QLatin1Char(' ')) + o.nome + QLatin1Char('(') +
                QString::number(int(o.tipo())) + QStringLiteral(")\n");
    for (const auto& f : o.filhos())
        r += arvore(*f, nivel + 1);
    return r;
}

Controle* controle(Relatorio& r, const RelatorioBanco& d, const QString& nome) {
    return dynamic_cast<Controle*>(r.localiza(d.nomes.value(nome)));
}

bool monta(Relatorio& r, const RelatorioBanco& d, MontagemRelatorio& m) {
    return MontaRelatorio(r, d.id, m);
}

} // namespace

// The builder: stored objects and properties become the engine's model.
class TesteConstrutor : public QObject {
    Q_OBJECT
private slots:
    void nomeComponente_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("espacos") << "Log de erros"
                                 << "Logdeerros";
        QTest::newRow("acentos e travessao")
            << QStringLiteral("Relação de sócios – março") << "Relaodesciosmaro";
        QTest::newRow("digito inicial") << QStringLiteral("2ª via do recibo") << "2viadorecibo";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void nomeComponente() {
        QFETCH(QString, titulo);
        QFETCH(QString, nome);
        QCOMPARE(NomeComponente(titulo), nome);
    }

    // Parents by name: none or empty is the report; "RLReport1" (the stored page) is the report whatever
    // it is called when it runs; a missing parent, or one that comes later in the order, leaves the
    // object (and what it holds) out.
    void pais() {
        BancoTeste banco;
        const auto d = RelatorioBanco::cria("Pais", "", R"(RLReport1 0
Titulo 1
  7 = btTitle
Vazio 1
  7 = btDetail
  33 =
Pagina 1 RLReport1
  7 = btSummary
Antes 5 Depois
  9 = sem pai ainda
Depois 1
  7 = btFooter
Orfa 1 Inexistente
Filho 5 Orfa
Texto 5 Titulo
  9 = no titulo
Rotulo 5 Texto
)");
        Relatorio r(QStringLiteral("Pais"));
        MontagemRelatorio m;
        QVERIFY(monta(r, d, m));
        auto pai = [&](const QString& n) -> QString {
            ObjetoRelatorio* o = r.localiza(d.nomes.value(n));
            if (!o)
                return QStringLiteral("-");
            return o->pai() == &r ? QStringLiteral("relatorio") : o->pai()->nome;
        };
        QCOMPARE(pai("Titulo"), QStringLiteral("relatorio"));
        QCOMPARE(pai("Vazio"), QStringLiteral("relatorio"));
        QCOMPARE(pai("Pagina"), QStringLiteral("relatorio"));
        QCOMPARE(pai("Depois"), QStringLiteral("relatorio"));
        QCOMPARE(pai("Texto"), d.nomes.value("Titulo"));
        QCOMPARE(pai("Antes"), QStringLiteral("-"));
        QCOMPARE(pai("Orfa"), QStringLiteral("-"));
        QCOMPARE(pai("Filho"), QStringLiteral("-"));
        // A label holds nothing: what names it as parent is left out.
        QCOMPARE(pai("Rotulo"), QStringLiteral("-"));
        QCOMPARE(int(r.filhos().size()), 4);

        // Building again into the same report gives the same layout.
        const QString antes = arvore(r);
        MontagemRelatorio m2;
        QVERIFY(monta(r, d, m2));
        QCOMPARE(arvore(r), antes);
    }

    // Flags in any case; enumerated names only as stored; automatic size only "TRUE"/"FALSE"; texts in
    // Windows-1252; unknown kinds make nothing; the catalogue order applies a holder after automatic size.
    void valores() {
        BancoTeste banco;
        const auto d = RelatorioBanco::cria("Valores", "", QStringLiteral(R"(RLReport1 0
  43 = poPortrait
  31 = 400
  20 = 300
Banda 1
  7 = btdetail
Rotulo 5 Banda
  19 = true
  15 = True
  1 = tacenter
  6 = yes
  9 = Relação – ç
Dados 7 Banda
  6 = FALSE
  1 = taRightJustify
  10 = NOME
Seguidor 5 Banda
  6 = TRUE
  53 = Rotulo
Estranho 25 Banda
)"));
        Relatorio r;
        MontagemRelatorio m;
        QVERIFY(monta(r, d, m));
        auto* banda = static_cast<Banda*>(r.localiza(d.nomes.value("Banda")));
        QCOMPARE(int(banda->tipoBanda), int(TipoBanda::Detalhe)); // "btdetail" is not a band type: unchanged
        Controle* rotulo = controle(r, d, "Rotulo");
        QCOMPARE(rotulo->fonte().sublinhado, true);
        QCOMPARE(rotulo->fonte().negrito, true);
        QCOMPARE(int(rotulo->alinhamento), int(Alinhamento::Esquerda));
        QCOMPARE(rotulo->autoAjuste, true); // "yes" leaves it as it was
        QCOMPARE(rotulo->legenda, QStringLiteral("Relação – ç"));
        Controle* dados = controle(r, d, "Dados");
        QCOMPARE(dados->autoAjuste, false);
        QCOMPARE(int(dados->alinhamento), int(Alinhamento::Direita));
        QCOMPARE(dados->campo, QStringLiteral("NOME"));
        Controle* seguidor = controle(r, d, "Seguidor");
        QCOMPARE(seguidor->autoAjuste, false);
        QCOMPARE(seguidor->nomeApoio, d.nomes.value("Rotulo"));
        QVERIFY(!r.localiza(d.nomes.value("Estranho")));
        // Page size after the orientation: a custom portrait paper of 400 x 300 pixels.
        QCOMPARE(int(r.orientacao), int(Orientacao::Retrato));
        QVERIFY(r.papelPersonalizado);
        QCOMPARE(qRound(r.tamanhoPagina().width()), 400);
        QCOMPARE(qRound(r.tamanhoPagina().height()), 300);
    }

    // Sub-detail queries are expanded when built: with the prompts at run time, with dummy values in
    // the designer's own report; a cancelled prompt ends the build.
    void consultasDosSubDetalhes() {
        BancoTeste banco;
        const auto d = RelatorioBanco::cria("Sub", "", R"(RLReport1 0
Sub 4
  35 = select * from pessoas where id = <IDPESSOA> and nascimento < <DATA>
  42 = ID
  57 = IDPESSOA
)");
        sessao().contexto.IdPessoaAtual = 7;
        Relatorio r;
        MontagemRelatorio m;
        banco.dialogos().esperaData(QDate(2024, 3, 5));
        QVERIFY(monta(r, d, m));
        auto* s = static_cast<SubDetalhe*>(r.localiza(d.nomes.value("Sub")));
        QCOMPARE(s->sql, QStringLiteral("select * from pessoas where id = 7 and nascimento < '2024-03-05'"));
        QCOMPARE(s->camposMestre, QStringList{"ID"});
        QCOMPARE(s->camposLigados, QStringList{"IDPESSOA"});

        MontagemRelatorio design;
        design.design = true;
        Relatorio r2;
        QVERIFY(monta(r2, d, design));
        QVERIFY(static_cast<SubDetalhe*>(r2.localiza(d.nomes.value("Sub")))
                    ->sql.contains(QLatin1String("id = 1 and")));

        sessao().DataInformada = false;
        banco.dialogos().esperaData(std::nullopt);
        MontagemRelatorio cancelada;
        Relatorio r3;
        QVERIFY(!monta(r3, d, cancelada));
        QVERIFY(cancelada.cancelada);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Pictures: valid bytes go in; anything else shows the stored message and leaves no picture.
    void imagens() {
        BancoTeste banco;
        const auto d = RelatorioBanco::cria("Imagens", "", R"(RLReport1 0
Banda 1
Boa 12 Banda
Ruim 12 Banda
)");
        d.propriedade("Boa", 38, ImagemTeste(20, 10));
        d.propriedade("Ruim", 38, QByteArray("isto não é uma imagem"));
        d.propriedade("Banda", 44, QByteArray("\xFF\xD8 quebrado"));
        banco.dialogos().espera(Botao::Ok,
                                QStringLiteral("Erro ao carregar a imagem de background!\r\n\r\n"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao carregar a imagem!\r\n\r\n"));
        Relatorio r;
        MontagemRelatorio m;
        QVERIFY(monta(r, d, m));
        QCOMPARE(controle(r, d, "Boa")->figura, ImagemTeste(20, 10));
        QVERIFY(controle(r, d, "Ruim")->figura.isEmpty());
        QVERIFY(r.localiza(d.nomes.value("Banda"))->fundo.isEmpty());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A page object naming a saved report shows it instead of building; a missing file shows nothing,
    // a damaged one says so; a field of the report's own query may hold the saved report.
    void relatoriosSalvos() {
        BancoTeste banco;
        DestinoTeste destino;
        RelatorioPreparado salvo;
        salvo.titulo = QStringLiteral("Guardado");
        PaginaRelatorio p;
        p.largura = 300;
        p.altura = 200;
        salvo.adicionaPagina(p);
        const QString arquivo = banco.pasta() + QStringLiteral("guardado.rpt");
        salvo.salva(arquivo);
        QFile ruim(banco.pasta() + QStringLiteral("ruim.rpt"));
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        ruim.write("nada disso");
        ruim.close();

        struct Caso {
            QString valor;
            int exibidos;
            QString mensagem;
        };
        const QList<Caso> casos{
            {arquivo, 1, {}},
            {banco.pasta() + QStringLiteral("sumiu.rpt"), 0, {}},
            {ruim.fileName(), 0, QStringLiteral("Não foi possível carregar o relatório!\r\n\r\n")}};
        for (const Caso& c : casos) {
            destino.recebidos.clear();
            Sql::executa(QStringLiteral("delete from relatorios"));
            const auto d = RelatorioBanco::cria(
                "Salvo", "", QStringLiteral("RLReport1 0\n  50 = %1\nBanda 1\n").arg(c.valor));
            if (!c.mensagem.isEmpty())
                banco.dialogos().espera(Botao::Ok, c.mensagem);
            Relatorio r;
            MontagemRelatorio m;
            QVERIFY(!monta(r, d, m));
            QVERIFY(m.relatorioSalvo);
            QVERIFY(r.filhos().empty());
            QCOMPARE(destino.recebidos.size(), c.exibidos);
            if (c.exibidos)
                QCOMPARE(destino.recebidos.first()->titulo, QStringLiteral("Guardado"));
        }

        Sql::executa(QStringLiteral("create table teste_salvos (id integer, arquivo blob sub_type binary)"));
        Sql::executa(QStringLiteral("insert into teste_salvos values (1, ?)"), {salvo.serializa()});
        Sql::executa(QStringLiteral("insert into teste_salvos values (2, ?)"), {QByteArray("estragado")});
        for (int id : {1, 2, 3}) {
            destino.recebidos.clear();
            Sql::executa(QStringLiteral("delete from relatorios"));
            const auto d = RelatorioBanco::cria(
                "Do campo", QStringLiteral("select arquivo from teste_salvos where id=%1").arg(id),
                "RLReport1 0\n  51 = ARQUIVO\n");
            if (id == 2)
                banco.dialogos().espera(Botao::Ok,
                                        QStringLiteral("Verifique se o relatório foi criado anteriormente."));
            Relatorio r;
            MontagemRelatorio m;
            QVERIFY(!monta(r, d, m));
            QCOMPARE(destino.recebidos.size(), id == 1 ? 1 : 0);
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The report printed after this one is built in the same run; a chain that comes back to a report
    // already in it stops there; with the designer open it is not built.
    void proximoRelatorio() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(QStringLiteral("Sindicato"), QStringLiteral("00.000.000/0001-91"));
        RelatorioBanco::cria("Primeiro", "", "RLReport1 0\n  56 = Segundo\nB 1\nL 5 B\n  9 = um\n");
        RelatorioBanco::cria("Segundo", "", "RLReport1 0\n  56 = Primeiro\nB 1\nL 5 B\n  9 = dois\n");
        const auto so = RelatorioBanco::cria("Sozinho", "", "RLReport1 0\n  56 = Sozinho\nB 1\n");
        const qint64 primeiro =
            Sql::valor(QStringLiteral("select id from relatorios where titulo='Primeiro'")).toLongLong();
        ExecucaoRelatorio e;
        auto r = e.executa(QStringLiteral("Primeiro"), primeiro, false);
        QVERIFY(r);
        QCOMPARE(r->nome, QStringLiteral("Primeiro"));
        QVERIFY(r->proximo);
        QCOMPARE(r->proximo->nome, QStringLiteral("Segundo"));
        QVERIFY(!r->proximo->proximo);
        auto s = e.executa(QStringLiteral("Sozinho"), so.id, false);
        QVERIFY(s && !s->proximo);

        DestinoRelatorio::designerAberto = true;
        auto semProximo = ExecucaoRelatorio().executa(QStringLiteral("Primeiro"), primeiro, false);
        DestinoRelatorio::designerAberto = false;
        QVERIFY(semProximo && !semProximo->proximo);

        // Both print, each with its own pages.
        RelatorioPreparado prep;
        Paginador(prep).prepara(*r);
        QCOMPARE(prep.numeroPaginas(), 2);
        QVERIFY(prep.paraTexto().contains(QLatin1String("um")));
        QVERIFY(prep.paraTexto().contains(QLatin1String("dois")));
    }

    // Text from a file ("<PATH>" is the program folder): a missing one is reported unless the designer
    // is open.
    void arquivoDeTexto() {
        BancoTeste banco;
        QFile f(banco.pasta() + QStringLiteral("modelo.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Texto do arquivo\r\nsegunda linha\r\n");
        f.close();
        const auto d = RelatorioBanco::cria("Arquivo", "", R"(RLReport1 0
Banda 1
Existe 8 Banda
  59 = <PATH>modelo.txt
Falta 8 Banda
  59 = <path>falta.txt
)");
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O arquivo de origem \"") + banco.pasta() +
                                               QStringLiteral("falta.txt\" não foi encontrado!"));
        Relatorio r;
        MontagemRelatorio m;
        QVERIFY(monta(r, d, m));
        // The line break that ends the file starts no empty line.
        QCOMPARE(controle(r, d, "Existe")->conteudoEfetivo(),
                 QStringLiteral("Texto do arquivo\r\nsegunda linha"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        DestinoRelatorio::designerAberto = true;
        Relatorio r2;
        MontagemRelatorio m2;
        QVERIFY(monta(r2, d, m2));
        DestinoRelatorio::designerAberto = false;
    }

    // Groups take their break fields; bands, groups and sub-details keep their page breaks; the page
    // keeps its margins, and the reset brings back the defaults.
    void containers() {
        BancoTeste banco;
        const auto d = RelatorioBanco::cria("Containers", "", R"(RLReport1 0
  23 = 15
  29 = 20
  64 = false
  58 = False
G 3
  10 = CIDADE;UF
  25 = pbBeforePrint
Cab 1 G
  7 = btHeader
  24 = TRUE
  55 = x
Grade 2
  41 = 3
  48 = goInColumns
Sub 4
  62 = 120
  8 = 3
)");
        Relatorio r;
        MontagemRelatorio m;
        QVERIFY(monta(r, d, m));
        auto* g = static_cast<Grupo*>(r.localiza(d.nomes.value("G")));
        QCOMPARE(g->camposQuebra, (QStringList{"CIDADE", "UF"}));
        QCOMPARE(int(g->quebraPagina), int(QuebraPagina::Antes));
        auto* cab = static_cast<Banda*>(r.localiza(d.nomes.value("Cab")));
        QVERIFY(cab->sombreamentoAlternado);
        QCOMPARE(cab->copias, 1);
        auto* grade = static_cast<Banda*>(r.localiza(d.nomes.value("Grade")));
        QCOMPARE(grade->colunas, 3);
        QCOMPARE(int(grade->ordemGrade), int(OrdemGrade::EmColunas));
        auto* sub = static_cast<SubDetalhe*>(r.localiza(d.nomes.value("Sub")));
        QCOMPARE(sub->alturaMinima, 120.0);
        QCOMPARE(sub->margemInferior, 3.0);
        QCOMPARE(r.margemEsquerda, 15.0);
        QCOMPARE(r.margemSuperior, 20.0);
        QCOMPARE(r.margemDireita, 10.0);
        QVERIFY(!r.visualizar);
        QVERIFY(!r.exibeProgresso);
        LimpaRelatorio(r);
        QVERIFY(r.filhos().empty());
        QVERIFY(r.visualizar);
        QCOMPARE(r.margemEsquerda, 10.0);
        QCOMPARE(int(r.orientacao), int(Orientacao::Paisagem));
    }
};

COLMEIA_TESTE(TesteConstrutor)
#include "TesteConstrutor.moc"
