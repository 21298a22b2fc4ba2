/*
 * Runs stored reports from a test database through ExecucaoRelatorio and checks the prepared
 * pages, mostly through the per-page text that TextoPdf extracts. Each slot builds its data with
 * Sql::executa and stores a report (query plus template text) with RelatorioBanco::cria. It then
 * runs the report through roda, which returns the RelatorioPreparado a DestinoTeste received; runs
 * that must stop are checked through resultado() instead. Session state such as the logged-in
 * user, institution, period, settings and cancel flag is set before the run, which reads it.
 * Dialogs the run raises are queued in banco.dialogos() beforehand and must all be used.
 */
#include "BancoTeste.h"
#include "Banda.h"
#include "Controle.h"
#include "ExecutaRelatorio.h"
#include "ObjetosRelatorio.h"
#include "Progresso.h"
#include "Relatorio.h"
#include "RelatorioBanco.h"
#include "RelatorioPreparado.h"
#include "SaidaPdf.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The institution's name and CNPJ, looked for in the header of the printed pages.
const QString kNome = QStringLiteral("Sindicato dos Produtores de Vila Nova");
const QString kCnpj = QStringLiteral("12.345.678/0001-95");

// People in three towns, each with up to two dependents.
void criaPessoas(int total) {
    Sql::executa(
        QStringLiteral("create table teste_pessoas (id integer, nome varchar(40), cidade varchar(40))"));
    Sql::executa(
        QStringLiteral("create table teste_dependentes (id integer, idpessoa integer, nome varchar(40))"));
    const QStringList cidades{QStringLiteral("Araxá"), QStringLiteral("Bambuí"),
                              QStringLiteral("Campo Belo")};
    int dep = 0;
    // Towns are assigned by (i-1)*3/total. With 12 people, 1–4 get Araxá, 5–8 Bambuí and 9–12
    // Campo Belo; with 150 people each town gets 50. Names are zero-padded to three digits, as in
    // "Pessoa 007".
    for (int i = 1; i <= total; ++i) {
        Sql::executa(
            QStringLiteral("insert into teste_pessoas values (?, ?, ?)"),
            {i, QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0')), cidades[(i - 1) * 3 / total]});
        // Person i gets i % 3 dependents: person 1 gets one, person 2 two, person 3 none. dep
        // numbers the dependents across all people.
        for (int k = 1; k <= i % 3; ++k)
            Sql::executa(QStringLiteral("insert into teste_dependentes values (?, ?, ?)"),
                         {++dep, i, QStringLiteral("Dep %1.%2").arg(i).arg(k)});
    }
}

// Template shared by registrosEmOrdemComCabecalho and progresso: a title band with fixed text and
// a detail band printing NOME. With 150 rows it fills several pages.
const QString kLista = QStringLiteral(R"(RLReport1 0
  43 = poPortrait
Titulo 1
  7 = btTitle
  20 = 30
TituloTexto 5 Titulo
  9 = Lista de pessoas
Detalhe 1
  7 = btDetail
  20 = 18
  28 = 40
Nome 7 Detalhe
  10 = NOME
)");

std::shared_ptr<RelatorioPreparado> roda(qint64 id, const QString& titulo = QStringLiteral("Relatório")) {
    // The destination must exist while executa runs so it can receive the prepared report.
    // value(0) gives a null pointer when nothing arrived, and the tests read that as "no pages".
    DestinoTeste destino;
    ExecucaoRelatorio e;
    e.executa(titulo, id, true);
    return destino.recebidos.value(0);
}

int conta(const QString& texto, const QString& oque) {
    return int(texto.count(oque));
}

} // namespace

// Running stored reports to their pages: rows, groups, sub-details, the institution header and the
// page footer, rights and the checks that stop a run.
class TesteExecucao : public QObject {
    Q_OBJECT
private slots:
    // Every row exactly once and in order; "Página k de n" on each page; the institution's name and
    // CNPJ in the header of every page.
    void registrosEmOrdemComCabecalho() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        // 150 rows are enough for at least three pages, which is checked below.
        criaPessoas(150);
        const auto d =
            RelatorioBanco::cria("Lista de pessoas", "select id, nome from teste_pessoas order by id", kLista,
                                 "MenuPessoas", "", true);
        const auto prep = roda(d.id, "Lista de pessoas");
        QVERIFY(prep);
        const QStringList paginas = TextoPdf(*prep);
        // TextoPdf yields one string per page, matching the prepared page count.
        QCOMPARE(paginas.size(), prep->numeroPaginas());
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        const QString tudo = paginas.join(QLatin1Char('\n'));
        qsizetype pos = 0;
        // Each name must appear exactly once and strictly after the previous one, so no row is
        // lost, repeated or out of order across page breaks.
        for (int i = 1; i <= 150; ++i) {
            const QString nome = QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0'));
            QCOMPARE(conta(tudo, nome), 1);
            const qsizetype p = tudo.indexOf(nome);
            QVERIFY2(p > pos, qPrintable(nome));
            pos = p;
        }
        // The title text appears once in the whole output, not once per page.
        QCOMPARE(conta(tudo, QStringLiteral("Lista de pessoas")), 1);
        for (int i = 0; i < paginas.size(); ++i) {
            QVERIFY2(paginas[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size())),
                     qPrintable(paginas[i]));
            QVERIFY(paginas[i].contains(kNome));
            QVERIFY(paginas[i].contains(kCnpj));
            // The header is above the rows and the footer below them.
            QVERIFY(paginas[i].indexOf(kNome) < paginas[i].indexOf(QLatin1String("Pessoa")));
            QVERIFY2(paginas[i].indexOf(QLatin1String("Pessoa")) <
                         paginas[i].indexOf(QStringLiteral("Página")),
                     qPrintable(paginas[i]));
        }
    }

    // A group per town with its header and count, and each person's dependents right under the person.
    void gruposESubDetalhes() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        criaPessoas(12);
        const auto d = RelatorioBanco::cria("Por cidade",
                                            "select id, nome, cidade from teste_pessoas order by cidade, id",
                                            R"(RLReport1 0
  43 = poPortrait
G 3
  10 = CIDADE
  28 = 10
Cab 1 G
  7 = btHeader
  20 = 20
CabTexto 7 Cab
  10 = CIDADE
  27 = Cidade: 
Det 1 G
  7 = btDetail
  20 = 16
  28 = 20
Nome 7 Det
  10 = NOME
Sub 4 G
  28 = 40
  35 = select idpessoa, nome from teste_dependentes order by id
  42 = ID
  57 = IDPESSOA
SubDet 1 Sub
  7 = btDetail
  20 = 16
SubNome 7 SubDet
  22 = 40
  10 = NOME
  27 = dependente 
Rod 1 G
  7 = btFooter
  20 = 20
  28 = 60
Total 17 Rod
  10 = ID
  39 = riCount
  27 = Total da cidade: 
Resumo 1
  7 = btSummary
  28 = 200
Geral 17 Resumo
  10 = ID
  39 = riCount
  27 = Total geral: 
)",
                                            "", "", true);
        const auto prep = roda(d.id);
        QVERIFY(prep);
        const QString texto = TextoPdf(*prep).join(QLatin1Char('\n'));
        // Only lines with these markers are kept, with spacing squeezed, so group headers, people,
        // dependents and totals compare as one ordered list.
        QStringList linhas;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (l.contains(QLatin1String("Cidade:")) || l.contains(QLatin1String("Pessoa")) ||
                l.contains(QLatin1String("dependente")) || l.contains(QLatin1String("Total")))
                linhas << l.simplified();
        QStringList esperado;
        const QStringList cidades{QStringLiteral("Araxá"), QStringLiteral("Bambuí"),
                                  QStringLiteral("Campo Belo")};
        // For 12 people each town holds four. The expected list is the town header, each person
        // followed by that person's dependents, then "Total da cidade: 4", and finally "Total
        // geral: 12".
        for (int c = 0; c < 3; ++c) {
            esperado << QStringLiteral("Cidade: ") + cidades[c];
            for (int i = c * 4 + 1; i <= c * 4 + 4; ++i) {
                esperado << QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0'));
                for (int k = 1; k <= i % 3; ++k)
                    esperado << QStringLiteral("dependente Dep %1.%2").arg(i).arg(k);
            }
            esperado << QStringLiteral("Total da cidade: 4");
        }
        esperado << QStringLiteral("Total geral: 12");
        QCOMPARE(linhas, esperado);
    }

    // The right ("FrmRelatorios", the report's menu; "SemMenu" for reports in no menu).
    void direitos() {
        BancoTeste banco;
        DefineInstituicao(kNome, kCnpj);
        // The new user bia gets only the FrmRelatorios access kind for MenuPessoas and becomes the
        // logged-in user.
        const qint64 usuario =
            Sql::valor(QStringLiteral("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', "
                                      "'Bia', 'bia') returning id"))
                .toLongLong();
        Sql::executa(
            QStringLiteral(
                "insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' "
                "from tipo_nivel_acesso where formulario='FrmRelatorios' and controle='MenuPessoas'"),
            {usuario});
        sessao().IdUsuarioLogado = usuario;
        const auto pessoas =
            RelatorioBanco::cria("De pessoas", "", "RLReport1 0\nB 1\nL 5 B\n  9 = ok\n", "MenuPessoas");
        const auto solto = RelatorioBanco::cria("Solto", "", "RLReport1 0\nB 1\nL 5 B\n  9 = ok\n");
        // The report in MenuPessoas runs without any prompt.
        QVERIFY(roda(pessoas.id));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a este nível!"));
        ExecucaoRelatorio e;
        // Solto is in no menu, so it needs the "SemMenu" right, which bia lacks. The queued
        // message is shown, executa returns false and the result is Recusado.
        QVERIFY(!e.executa(QStringLiteral("Solto"), solto.id, false));
        QCOMPARE(int(e.resultado()), int(ExecucaoRelatorio::Resultado::Recusado));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The header template must show the institution's name and CNPJ, whether or not the report prints
    // the header.
    void modeloDoCabecalho_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("mensagem");
        // A template with only the CNPJ tag fails on the name.
        QTest::newRow("sem nome") << "{\\rtf1 <CNPJInstituicao>\\par }"
                                  << "A visibilidade do nome da instituição";
        QTest::newRow("sem cnpj") << "{\\rtf1 <NomeInstituicao>\\par }"
                                  << "A visibilidade do CNPJ da instituição";
        // An empty template fails on the name first.
        QTest::newRow("vazio") << ""
                               << "A visibilidade do nome da instituição";
        // The name tag is split by a bold group yet no message is expected, so the tags are found
        // in the template's text and not in its raw RTF.
        QTest::newRow("marcas partidas pela formatação")
            << "{\\rtf1 <Nome{\\b Instituicao}> <CNPJInstituicao>}"
            << "";
    }
    void modeloDoCabecalho() {
        QFETCH(QString, modelo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        LoginComTudo();
        Sql::executa(QStringLiteral("update configuracoes set cabecalho=?"), {modelo});
        // The settings are reloaded so the run uses the new header template.
        dm().abreConfiguracao();
        const auto d = RelatorioBanco::cria("Qualquer", "", "RLReport1 0\nB 1\nL 5 B\n  9 = ok\n");
        // An empty message means the run must succeed with no dialog queued.
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const auto prep = roda(d.id);
        // The run yields pages exactly when no message was expected.
        QCOMPARE(bool(prep), mensagem.isEmpty());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // What makes a run end without pages: no objects and no header, a cancelled prompt; a bad query
    // raises the database's error.
    void semPaginas() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        const auto vazio = RelatorioBanco::cria("Vazio", "", "");
        ExecucaoRelatorio e;
        // A report with no objects and no header ends as Vazio.
        e.executa(QStringLiteral("Vazio"), vazio.id, true);
        QCOMPARE(int(e.resultado()), int(ExecucaoRelatorio::Resultado::Vazio));
        // The same with the header: the header and the footer print.
        Sql::executa(QStringLiteral("update relatorios set cabecalho='True' where id=?"), {vazio.id});
        const auto soCabecalho = roda(vazio.id);
        QVERIFY(soCabecalho);
        QVERIFY2(TextoPdf(*soCabecalho).value(0).contains(QStringLiteral("Página 1 de 1")),
                 qPrintable(soCabecalho->paraTexto()));

        const auto periodo = RelatorioBanco::cria("Período",
                                                  "select * from rdb$database where current_date between "
                                                  "<DATA INICIAL> and <DATA FINAL>",
                                                  "RLReport1 0\nB 1\nL 5 B\n  9 = ok\n");
        // An empty period start makes the run ask for the period. Answering with nullopt cancels
        // the prompt, and the run ends as Cancelado.
        sessao().PeriodoInicial = QDate();
        banco.dialogos().esperaPeriodo(std::nullopt);
        e.executa(QStringLiteral("Período"), periodo.id, true);
        QCOMPARE(int(e.resultado()), int(ExecucaoRelatorio::Resultado::Cancelado));

        const auto ruim =
            RelatorioBanco::cria("Ruim", "select * from tabela_que_nao_existe", "RLReport1 0\nB 1\n");
        // A query on an unknown table raises ErroBanco out of executa instead of setting a result
        // code.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, e.executa(QStringLiteral("Ruim"), ruim.id, true));
        // No report is stored under this id, so executa returns false and the result is
        // NaoEncontrado.
        QVERIFY(!e.executa(QStringLiteral("Inexistente"), 999999, true));
        QCOMPARE(int(e.resultado()), int(ExecucaoRelatorio::Resultado::NaoEncontrado));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The coat of arms by `posicaobrasao`, and the header text beside or under it.
    void brasao_data() {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<double>("imgEsquerda");
        QTest::addColumn<double>("textoEsquerda");
        QTest::addColumn<double>("textoTopo");
        // A4 portrait, margins of 10 mm: the band is 718.1 pixels wide; the picture is 60 x 40.
        const double largura = mmParaPx(190);
        QTest::newRow("esquerda") << 0 << 8.0 << 80.0 << 8.0;
        QTest::newRow("centro") << 1 << double(int(largura) / 2 - 30) << 8.0 << 56.0;
        QTest::newRow("direita") << 2 << largura - 60 - 8 << 8.0 << 8.0;
    }
    void brasao() {
        QFETCH(int, posicao);
        QFETCH(double, imgEsquerda);
        QFETCH(double, textoEsquerda);
        QFETCH(double, textoTopo);
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        Sql::executa(QStringLiteral("update configuracoes set usabrasao='True', posicaobrasao=?, brasao=?"),
                     {posicao, ImagemTeste(60, 40)});
        dm().abreConfiguracao();
        const auto d =
            RelatorioBanco::cria("Com brasão", "", "RLReport1 0\n  43 = poPortrait\n", "", "", true);
        // Called with false, executa returns the built report, whose first child is the header
        // band holding the picture and then the text.
        auto r = ExecucaoRelatorio().executa(QStringLiteral("Com brasão"), d.id, false);
        QVERIFY(r);
        const ObjetoRelatorio& cabecalho = *r->filhos().front();
        QCOMPARE(int(static_cast<const Banda&>(cabecalho).tipoBanda), int(TipoBanda::Cabecalho));
        const auto& img = static_cast<const Controle&>(*cabecalho.filhos()[0]);
        const auto& texto = static_cast<const Controle&>(*cabecalho.filhos()[1]);
        QCOMPARE(int(img.tipo()), int(TipoObjeto::Imagem));
        QCOMPARE(img.esquerda, imgEsquerda);
        QCOMPARE(img.topo, 8.0);
        QCOMPARE(texto.esquerda, textoEsquerda);
        QCOMPARE(texto.topo, textoTopo);
        const double largura = mmParaPx(190);
        // Text width: beside a left picture it is 718.1 - 92; under a centered one it is the full
        // width less 8 on each side; beside a right picture it stops 12 short of the picture.
        QCOMPARE(texto.largura, posicao == 0   ? largura - 80 - 12
                                : posicao == 1 ? largura - 16
                                               : largura - 8 - 60 - 12);
        QVERIFY(!texto.mesclaCampos);
        // And it prints: the picture and the texts.
        const auto prep = roda(d.id);
        QVERIFY(prep);
        QCOMPARE(prep->numeroImagens(), 1);
        bool achou = false;
        for (const ItemPagina& i : prep->pagina(0).itens)
            if (i.tipo == TipoItem::Imagem) {
                // Page coordinates add the 10 mm left margin to the position within the band,
                // within one pixel.
                QVERIFY2(qAbs(i.x - (imgEsquerda + mmParaPx(10))) < 1, qPrintable(QString::number(i.x)));
                achou = true;
            }
        QVERIFY(achou);
        QVERIFY(TextoPdf(*prep).value(0).contains(kCnpj));
        // When COLMEIA_CAPTURAS names a folder, one PDF per position is written there for
        // inspection.
        if (const QString pasta = qEnvironmentVariable("COLMEIA_CAPTURAS"); !pasta.isEmpty())
            SaidaPdf::grava(*prep, QStringLiteral("%1/brasao_%2.pdf").arg(pasta).arg(posicao));
    }

    // Names that would break rich text stay as typed: the values are text in the document.
    void nomeComCaracteresDeMarcacao() {
        BancoTeste banco;
        LoginComTudo();
        // The name contains braces, an RTF control word and a tag, and must print exactly as
        // given.
        DefineInstituicao(QStringLiteral("Associação {Rural} \\par de <CNPJInstituicao>"), kCnpj);
        const auto d = RelatorioBanco::cria("Marcação", "", "RLReport1 0\n", "", "", true);
        const auto prep = roda(d.id);
        QVERIFY(prep);
        const QString pagina = TextoPdf(*prep).value(0);
        QVERIFY2(pagina.contains(QStringLiteral("Associação {Rural} \\par de <CNPJInstituicao>")),
                 qPrintable(pagina));
        // The CNPJ appears only once, so the <CNPJInstituicao> inside the name is left as text and
        // not replaced.
        QCOMPARE(conta(pagina, kCnpj), 1);
    }

    // "Nota fiscal" takes its top and left margins from the settings file; other reports keep theirs.
    void margensDaNotaFiscal() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        // These settings are read only for the report titled "Nota fiscal".
        sessao().config.NFMarginTop = 25;
        sessao().config.NFMarginLeft = 4;
        const auto nota = RelatorioBanco::cria("Nota fiscal", "", "RLReport1 0\n  29 = 12\nB 1\n");
        const auto outro = RelatorioBanco::cria("Nota fiscal 2", "", "RLReport1 0\n  29 = 12\nB 1\n");
        auto r = ExecucaoRelatorio().executa(QStringLiteral("Nota fiscal"), nota.id, false);
        // The settings override the template's top margin of 12, and the left margin becomes 4.
        QCOMPARE(r->margemSuperior, 25.0);
        QCOMPARE(r->margemEsquerda, 4.0);
        auto o = ExecucaoRelatorio().executa(QStringLiteral("Nota fiscal 2"), outro.id, false);
        // Another title keeps the template's top of 12 and a left margin of 10, although the
        // template sets no left margin.
        QCOMPARE(o->margemSuperior, 12.0);
        QCOMPARE(o->margemEsquerda, 10.0);
    }

    // The progress window while preparing, unless the report turns it off (58); its "Cancela" stops the
    // run without showing anything.
    void progresso() {
        // Stub progress window. It records the title and each message; SetMax clears the session's
        // cancel flag at the start of a run; SetPos raises the flag once the position reaches
        // cancelaEm, where 0 means never.
        struct ProgressoTeste : Progresso {
            QStringList mensagens;
            int cancelaEm = 0;
            void inicia(const QString& titulo, const QString&, bool) override { mensagens << titulo; }
            void defineMensagem(const QString& m) override { mensagens << m; }
            void SetMax(qint64) override { sessao().Cancelado = false; }
            void SetPos(qint64 p) override {
                if (cancelaEm && p >= cancelaEm)
                    sessao().Cancelado = true;
            }
            void termina() override {}
        } progresso;
        // The stub must be installed before the runs and is removed at the end of the slot.
        Progresso::instala(&progresso);
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        criaPessoas(150);
        const auto d =
            RelatorioBanco::cria("Lista", "select id, nome from teste_pessoas order by id", kLista);
        QVERIFY(roda(d.id));
        QCOMPARE(progresso.mensagens.value(0), QStringLiteral("Preparando o relatório..."));
        // The 150 rows reach a third page, which shows up in the progress messages.
        QVERIFY(progresso.mensagens.contains(QStringLiteral("Preparando o relatório - página 3")));
        progresso.mensagens.clear();
        progresso.cancelaEm = 2;
        ExecucaoRelatorio e;
        // This destination proves nothing is delivered when the run is cancelled.
        DestinoTeste destino;
        e.executa(QStringLiteral("Lista"), d.id, true);
        QCOMPARE(int(e.resultado()), int(ExecucaoRelatorio::Resultado::Cancelado));
        QVERIFY(destino.recebidos.isEmpty());
        progresso.mensagens.clear();
        progresso.cancelaEm = 0;
        // Property 58 set to False turns the progress window off, so no messages are recorded at
        // all.
        AddPropriedade(d.ids.value("RLReport1"), 58, QStringLiteral("False"));
        QVERIFY(roda(d.id));
        QVERIFY(progresso.mensagens.isEmpty());
        Progresso::instala(nullptr);
    }

    // Print time: pictures from a field, and the alternate shading of a band (white and silver by turns).
    void imagensEZebrado() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        Sql::executa(QStringLiteral("create table teste_fotos (id integer, foto blob sub_type binary)"));
        for (int i = 1; i <= 6; ++i)
            Sql::executa(QStringLiteral("insert into teste_fotos values (?, ?)"),
                         {i, i == 3 ? QVariant() : QVariant(ImagemTeste(10 + i, 12))});
        const auto d =
            RelatorioBanco::cria("Fotos", "select id, foto from teste_fotos order by id", R"(RLReport1 0
Det 1
  7 = btDetail
  20 = 20
  24 = true
Foto 13 Det
  10 = FOTO
  6 = TRUE
Id 7 Det
  22 = 40
  10 = ID
)");
        const auto prep = roda(d.id);
        QVERIFY(prep);
        // One picture per row that has one, each kept once.
        QCOMPARE(prep->numeroImagens(), 5);
        int imagens = 0;
        for (const ItemPagina& i : prep->pagina(0).itens)
            imagens += i.tipo == TipoItem::Imagem;
        QCOMPARE(imagens, 5);
        // Six detail rows shaded by turns give three silver backgrounds.
        QCOMPARE(int(prep->paraTexto().count(QLatin1String("fundo #c0c0c0"))), 3);
    }

    // Property 64 off sends the report to the printer instead of the preview.
    void visualizarOuImprimir() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        const auto d = RelatorioBanco::cria("Direto", "", "RLReport1 0\n  64 = FALSE\nB 1\n");
        DestinoTeste destino;
        // DestinoTeste records one preview flag per run: false while property 64 is FALSE, then
        // true after it is changed to true.
        ExecutaRelatorio(QStringLiteral("Direto"), d.id, true);
        Sql::executa(QStringLiteral("update relpropriedades set valor=? where idtipo=64"),
                     {QByteArray("true")});
        ExecutaRelatorio(QStringLiteral("Direto"), d.id, true);
        QCOMPARE(destino.visualizacoes, (QList<bool>{false, true}));
    }

    // The stored reports of a new installation: the export error log shows its file; the access kinds
    // by window print with no prompt.
    void relatoriosDaInstalacao() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(kNome, kCnpj);
        const qint64 log =
            Sql::valor(QStringLiteral("select id from relatorios where titulo='Log de erros'")).toLongLong();
        QVERIFY(log > 0);
        // The file the stored "Log de erros" report reads sits in the test database folder; its 90
        // CRLF-terminated lines must each print exactly once.
        QFile f(banco.pasta() + QStringLiteral("log_erros_exportacao.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 90; ++i)
            f.write(QStringLiteral("Linha %1: registro rejeitado\r\n")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .toLatin1());
        f.close();
        const auto prepLog = roda(log, QStringLiteral("Log de erros"));
        QVERIFY(prepLog);
        const QString textoLog = TextoPdf(*prepLog).join(QLatin1Char('\n'));
        for (int i = 1; i <= 90; ++i)
            QCOMPARE(conta(textoLog, QStringLiteral("Linha %1:").arg(i, 2, 10, QLatin1Char('0'))), 1);
        QVERIFY(textoLog.contains(kCnpj));

        QFile::remove(f.fileName());
        // Without the file, the run shows a not-found message but still produces pages.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("log_erros_exportacao.txt\" não foi encontrado!"));
        QVERIFY(roda(log, QStringLiteral("Log de erros")));

        const qint64 acessos =
            Sql::valor(QStringLiteral("select id from relatorios where titulo='Tipos de acesso do sistema' "
                                      "and menu='MenuPrincipal'"))
                .toLongLong();
        const auto prep = roda(acessos, QStringLiteral("Tipos de acesso do sistema"));
        QVERIFY(prep);
        const QStringList paginas = TextoPdf(*prep);
        const QString texto = paginas.join(QLatin1Char('\n'));
        // The grand total printed in the report must equal the row count of tipo_nivel_acesso.
        const int total = Sql::valor(QStringLiteral("select count(*) from tipo_nivel_acesso")).toInt();
        QVERIFY2(texto.contains(QStringLiteral("Total de tipos de acesso: %1").arg(total)),
                 qPrintable(texto.right(400)));
        const int form1 =
            Sql::valor(QStringLiteral("select count(*) from tipo_nivel_acesso where formulario='Form1'"))
                .toInt();
        // Finds the group header for the window Form1, ending its line, and then expects that
        // window's count after it.
        const qsizetype janela = texto.indexOf(QRegularExpression(QStringLiteral("Janela: Form1\\s*\\n")));
        QVERIFY(janela >= 0);
        QVERIFY(texto.indexOf(QStringLiteral("Tipos de acesso nesta janela: %1").arg(form1), janela) >
                janela);
        // The last page's footer reads "Página n de n", with n the page count.
        QVERIFY(paginas.last().contains(QStringLiteral("Página %1 de %1").arg(paginas.size())));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteExecucao)
#include "TesteExecucao.moc"
