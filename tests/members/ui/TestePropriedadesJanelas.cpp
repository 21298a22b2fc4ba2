/*
 * Drives one person's properties list (TFrmPropriedades) and property editor (TFrmCadPropriedade),
 * with the product and neighbour sub-editors and the map button. Each test builds its data with
 * BancoTeste, Prepara and Cenario. Message boxes are queued on banco.dialogos() before the action
 * that shows them, and QuandoAbrir callbacks drive each editor when it opens. For the map test,
 * Navegador is made the QDesktopServices handler for https and file addresses, so addresses are
 * recorded rather than launched.
 */
#include "AjudaJanelas.h"
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Cenario.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadConfrontante.h"
#include "TFrmCadProdutoPropriedade.h"
#include "TFrmCadPropriedade.h"
#include "TFrmPessoas.h"
#include "TFrmPropriedades.h"
#include "TesteMain.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUrl>

using namespace AjudaJanelas;

// Receives the addresses the program opens in the browser.
class Navegador : public QObject {
    Q_OBJECT
public:
    // Every address passed to abre is kept in order, and the map test compares the first one with
    // the expected address.
    QList<QUrl> abertos;
public slots:
    // This is a slot because QDesktopServices::setUrlHandler calls the handler's method by its
    // name, passing the QUrl.
    void abre(const QUrl& url) { abertos << url; }
};

// A person's rural properties, their products and neighbours, and the map.
class TestePropriedadesJanelas : public QObject {
    Q_OBJECT

    static QLineEdit* caixa(TFrmCadPropriedade* c, const char* campo) {
        // The box is looked up by the object name campo_ plus the field name; the result is null
        // if there is no such widget or it is not a QLineEdit.
        return qobject_cast<QLineEdit*>(c->findChild<QWidget*>(QStringLiteral("campo_") + QString::fromLatin1(campo)));
    }

private slots:
    // The first property of a person is series 1; saving any property numbers the owner's series 1, 2,
    // 3 ... in their order, deleted ones included.
    void seriesRenumeradas() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        TFrmPropriedades f;
        // IdPessoa and NomePessoa are set before show(), and the window title is built from the
        // name.
        f.IdPessoa = ana;
        f.NomePessoa = QStringLiteral("Ana");
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Propriedades de Ana"));
        QuandoAbrir<TFrmCadPropriedade>([](TFrmCadPropriedade* c) {
            // A person's first property proposes series 1.
            QCOMPARE(caixa(c, "serie")->text(), QStringLiteral("1"));
            QCOMPARE(QApplication::focusWidget(), c->campo("CODIGO"));
            // These are the defaults of the size and Simples combos for a new property.
            QCOMPARE(c->findChild<QComboBox*>("campo_porte")->currentText(), QStringLiteral("Não classificada"));
            QCOMPARE(c->findChild<QComboBox*>("campo_simples")->currentText(), QStringLiteral("Não"));
            Digita(caixa(c, "nome"), "Sítio Boa Vista");
            Digita(caixa(c, "razao"), "Sítio Boa Vista Ltda");
            // The area is typed with a comma and stored as 12.5.
            Digita(caixa(c, "area"), "12,5");
            c->botaoConfirma()->click();
        });
        f.acao("ToolButton1")->trigger();
        QCOMPARE(Cenario::series(ana), QList<int>({1}));
        QCOMPARE(Sql::valor("select area from propriedades where idpessoa=?", {ana}).toDouble(), 12.5000);

        // Series left with gaps (a deleted property in between, rows from elsewhere).
        Cenario::propriedade(ana, "3", 1, 0, 4);
        // The last argument is the series: the editor below shows 9 for this row.
        const qint64 terceira = Cenario::propriedade(ana, "7", 2, 1, 9);
        f.atualizaEPosiciona(terceira);
        // Two rows are listed, the property saved above and this one; the other added row is not
        // listed.
        QCOMPARE(f.modelo()->rowCount(), 2);
        QCOMPARE(f.idAtual(), terceira);
        QuandoAbrir<TFrmCadPropriedade>([](TFrmCadPropriedade* c) {
            QCOMPARE(caixa(c, "serie")->text(), QStringLiteral("9"));
            c->botaoConfirma()->click();
        });
        f.acao("ToolButton2")->trigger();
        // Saving renumbers all three of Ana's properties as 1, 2, 3 in their order, the unlisted
        // one included, so 9 becomes 3.
        QCOMPARE(Cenario::series(ana), QList<int>({1, 2, 3}));
        QCOMPARE(f.idAtual(), terceira);
        QCOMPARE(f.modelo()->valor(f.linhaAtual(), "serie").toInt(), 3);

        // Deleting the second asks and is a change of status; the series stay.
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão da propriedade \"Sítio Boa Vista\"?");
        // Row 0 is Sítio Boa Vista, the first property.
        f.posiciona(0);
        f.acao("ToolButton3")->trigger();
        QCOMPARE(f.modelo()->rowCount(), 1);
        // The list drops to one row while the table still holds all three properties, because
        // deletion changes status only.
        QCOMPARE(Cenario::conta("select count(*) from propriedades where idpessoa=?", {ana}), 3);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // Refusals show their tab and field; an invalid CNPJ is reported when left but does not block.
    void verificacoes() {
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        TFrmPropriedades f;
        f.IdPessoa = ana;
        f.show();
        // Three boxes are queued in order: one on leaving the CNPJ box, then one for each failed
        // Confirma.
        banco.dialogos()
            .espera(Botao::Ok, "Documento inválido!")
            .espera(Botao::Ok, "Informe o nome da propriedade!")
            .espera(Botao::Ok, "Informe a área total (em hectares) da propriedade!");
        QuandoAbrir<TFrmCadPropriedade>([](TFrmCadPropriedade* c) {
            Digita(caixa(c, "cnpj"), "11.222.333/0001-00");
            // The box keeps only the digits of what was typed.
            QCOMPARE(caixa(c, "cnpj")->text(), QStringLiteral("11222333000100"));
            Sai(caixa(c, "cnpj"));
            // Confirm is pressed from the fifth tab, to show that a refusal switches to the tab of
            // the failing field (tab 0 for the name).
            c->paginas()->setCurrentIndex(4);
            c->botaoConfirma()->click();
            QCOMPARE(c->paginas()->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), c->campo("NOME"));
            Digita(caixa(c, "nome"), "Chácara");
            Digita(caixa(c, "razao"), "Chácara");
            c->botaoConfirma()->click();
            // The area is checked after the name and razão.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(caixa(c, "area")));
            Digita(caixa(c, "area"), "2");
            c->botaoConfirma()->click();
        });
        f.acao("ToolButton1")->trigger();
        // The invalid CNPJ is saved as typed digits: it raised a box but did not block the save.
        QCOMPARE(Sql::valor("select cnpj from propriedades where idpessoa=?", {ana}).toString(), QStringLiteral("11222333000100"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // A product added to a property never saved saves the property first and belongs to it; the same
    // item twice is refused; neighbours likewise.
    void produtosEConfrontantes() {
        BancoTeste banco;
        Prepara();
        const qint64 mel =
            Sql::valor("insert into itens (codigo, descricao, unidade) values (1, 'Mel', 'kg') returning id").toLongLong();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        TFrmPropriedades f;
        f.IdPessoa = ana;
        f.show();
        QStringList iniciais;
        // Each call queues one answer for the search dialog. It records the dialog's initial text,
        // then picks Mel when Sql::existe holds for the dialog's list query, and -1 otherwise.
        const auto escolheMel = [&] {
            banco.dialogos().esperaLocaliza([&](Localizacao& loc) {
                iniciais << loc.TextoInicial;
                loc.IdSelecionado = Sql::existe(loc.ConsultaLista) ? mel : -1;
                return true;
            });
        };
        // Two searches are expected: one for the first product and one for the repeat.
        escolheMel();
        escolheMel();
        banco.dialogos().espera(Botao::Ok, "O item / produto informado já foi cadastrado anteriormente!");
        qint64 propriedade = 0;
        QuandoAbrir<TFrmCadPropriedade>([&](TFrmCadPropriedade* c) {
            Digita(caixa(c, "nome"), "Apiário");
            Digita(caixa(c, "razao"), "Apiário");
            Digita(caixa(c, "area"), "1,25");
            c->paginas()->setCurrentIndex(1);
            QuandoAbrir<TFrmCadProdutoPropriedade>([](TFrmCadProdutoPropriedade* p) {
                // Typing M into the item box starts the search with m as its initial text, and the
                // pick fills the item and its unit.
                QTest::keyClick(p->campoItem()->caixa(), Qt::Key_M);
                QCOMPARE(p->campoItem()->caixa()->text(), QStringLiteral("Mel"));
                QCOMPARE(p->campoUnidade()->text(), QStringLiteral("kg"));
                p->botaoConfirma()->click();
            });
            // F1 opens a new product on a property not yet saved. The property is saved first, so
            // it has an id and the product belongs to it.
            QTest::keyClick(c, Qt::Key_F1);
            propriedade = c->registro().id();
            QVERIFY(propriedade > 0);
            QCOMPARE(c->produtos()->rowCount(), 1);
            QCOMPARE(c->produtos()->valor(0, "descricao").toString(), QStringLiteral("Mel"));
            QuandoAbrir<TFrmCadProdutoPropriedade>([](TFrmCadProdutoPropriedade* p) {
                QTest::keyClick(p->campoItem()->caixa(), Qt::Key_M);
                p->botaoConfirma()->click();
                // The duplicate is refused and the product editor stays open.
                QVERIFY(p->isVisible());
            });
            // The ProdutosNovo button opens the same product editor as F1.
            c->findChild<QPushButton*>("ProdutosNovo")->click();
            QCOMPARE(c->produtos()->rowCount(), 1);

            c->paginas()->setCurrentIndex(2);
            QuandoAbrir<TFrmCadConfrontante>([](TFrmCadConfrontante* n) {
                // The surrounding spaces are trimmed on save, as the stored description below
                // shows.
                QTest::keyClicks(static_cast<QLineEdit*>(n->campo("DESCRICAO")), "  Fazenda Norte ");
                n->botaoConfirma()->click();
            });
            QApplication::setActiveWindow(c);
            QTest::keyClick(c, Qt::Key_F1);
            QCOMPARE(c->confrontantes()->rowCount(), 1);
            QCOMPARE(c->confrontantes()->valor(0, "descricao").toString(), QStringLiteral("Fazenda Norte"));
            Captura(c, "propriedade_aba3");
            c->paginas()->setCurrentIndex(1);
            Captura(c, "propriedade_aba2");
            // F3 deletes the selected product after this question.
            banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do item / produto \"Mel\" da lista de produção");
            QApplication::setActiveWindow(c);
            QTest::keyClick(c, Qt::Key_F3);
            QCOMPARE(c->produtos()->rowCount(), 0);
            // Cancel closes the editor, but what was already written stays: one property, one
            // neighbour in divisas, and no product rows.
            c->botaoCancela()->click();
        });
        f.acao("ToolButton1")->trigger();
        QCOMPARE(Cenario::conta("select count(*) from propriedades where idpessoa=?", {ana}), 1);
        QCOMPARE(Cenario::conta("select count(*) from divisas where idpropriedade=?", {propriedade}), 1);
        QCOMPARE(Cenario::conta("select count(*) from itens_propriedade"), 0);
        // Both searches started from m, the key typed.
        QCOMPARE(iniciais, QStringList({"m", "m"}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // "Exibir" opens the map service of the settings file (the engine's address by default) on the
    // coordinates typed; a latitude between -1 and 1 cannot be shown.
    void mapa_data() {
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("aberto");
        // The default service is the OpenStreetMap address, and a comma in a coordinate becomes a
        // dot in the address.
        QTest::newRow("padrão") << "" << "-19.9167" << "-43,9345" << ""
                                << "https://www.openstreetmap.org/?mlat=-19.9167&mlon=-43.9345#map=15/-19.9167/-43.9345";
        // <LATITUDE> and <LONGITUDE> in the configured address are replaced by the coordinates.
        QTest::newRow("serviço das configurações")
            << "https://mapas.example/?q=<LATITUDE>,<LONGITUDE>" << "-19,5" << "-44" << ""
            << "https://mapas.example/?q=-19.5,-44";
        // 0,5 lies between -1 and 1, so it is refused and nothing is opened.
        QTest::newRow("latitude zero") << "" << "0,5" << "-44" << "Informe a latitude!" << "";
        // An address that is not a web page is refused, and nothing reaches the file handler
        // registered below.
        QTest::newRow("serviço que não é página") << "file:///etc/passwd?<LATITUDE><LONGITUDE>" << "-19" << "-44"
                                                  << "O endereço do serviço de mapas informado nas configurações é inválido!"
                                                  << "";
    }
    void mapa() {
        QFETCH(QString, servico);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, mensagem);
        QFETCH(QString, aberto);
        BancoTeste banco;
        Prepara();
        // The setting is written only for rows that name a service; the other rows use the default
        // address.
        if (!servico.isEmpty()) {
            ArquivoIni ini(sessao().arquivoConfig());
            ini.define("Propriedades", "EnderecoMapa", servico);
            QVERIFY(ini.grava());
        }
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        Navegador navegador;
        // Both schemes route to Navegador, so any opened address, file included, would be recorded
        // and compared.
        QDesktopServices::setUrlHandler("https", &navegador, "abre");
        QDesktopServices::setUrlHandler("file", &navegador, "abre");
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        TFrmPropriedades f;
        f.IdPessoa = ana;
        f.show();
        QuandoAbrir<TFrmCadPropriedade>([&](TFrmCadPropriedade* c) {
            c->paginas()->setCurrentIndex(4);
            QTest::keyClicks(caixa(c, "latitude"), latitude);
            QTest::keyClicks(caixa(c, "longitude"), longitude);
            // The dot typed in the latitude does not stay as a dot in the box.
            QVERIFY(!caixa(c, "latitude")->text().contains('.'));
            c->botaoMapa()->click();
            Captura(c, "propriedade_aba5");
        });
        f.acao("ToolButton1")->trigger();
        // The handlers are removed before navegador goes out of scope at the end of the test.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");
        // An empty expected string means that nothing may have been opened.
        QCOMPARE(navegador.abertos.isEmpty() ? QString() : navegador.abertos.first().toString(), aberto);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.close();
    }

    // The editor's first and fourth tabs, for a look (the others are taken above).
    void capturas() {
        if (qEnvironmentVariableIsEmpty("COLMEIA_CAPTURAS"))
            QSKIP("COLMEIA_CAPTURAS não definida: nada a capturar");
        BancoTeste banco;
        Prepara();
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"));
        Cenario::propriedade(ana, "12.5", 3);
        Sql::executa("insert into tipo_natureza_juridica (codigo, descricao) values ('4120', 'Produtor Rural (Pessoa Física)')");
        // This updates every property row, which here is only Ana's, using the legal-nature code
        // inserted above.
        Sql::executa("update propriedades set codnatureza='4120', tel='(31) 3333 4444', caepf='123456789012'");
        TFrmPessoas p;
        p.show();
        QuandoAbrir<TFrmPropriedades>([](TFrmPropriedades* f) {
            Captura(f, "propriedades_lista");
            QuandoAbrir<TFrmCadPropriedade>([](TFrmCadPropriedade* c) {
                Captura(c, "propriedade_aba1");
                c->paginas()->setCurrentIndex(3);
                Captura(c, "propriedade_aba4");
            });
            f->acao("ToolButton2")->trigger();
            f->reject();
        });
        // ToolButton4 on the people list opens the current person's properties, and the callback
        // opens the editor, then closes the list with reject().
        p.acao("ToolButton4")->trigger();
        p.close();
    }
};

COLMEIA_TESTE(TestePropriedadesJanelas)
#include "TestePropriedadesJanelas.moc"
