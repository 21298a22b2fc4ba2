/*
 * Tests the export and import of report definitions. Export turns the chosen name into a .zip
 * holding a .rel entry with the definition's table. Import unpacks it, checks it and writes the
 * report under new ids. A report with the same title and menu is replaced only after the user
 * agrees. The tests queue the expected dialog answers on BancoTeste before each call, then check
 * the store, the dialog log and the folders once the call returns.
 */
#include "BancoTeste.h"
#include "DefinicaoTeste.h"
#include "ObjetosRelatorio.h"
#include "Pacote.h"
#include "PacoteDados.h"
#include "RetratoPasta.h"
#include "Sql.h"
#include "TemporariaPropria.h"
#include "TesteMain.h"
#include "TrocaRelatorio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the single value the query returns as an integer; used here for row counts.
int contagem(const QString& sql, const QVariantList& binds = {}) {
    return Sql::valor(sql, binds).toInt();
}

// Writes raw bytes to a file, replacing what was there; the QVERIFY stops the calling test if the
// file cannot be opened.
void escreve(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// What the imported definition must be: the same, with every object renamed to its kind's prefix plus
// its new id (the page object "RLReport1") and every value that named an object naming the new name.
void comparaImportado(const DefinicaoTeste& origem, const DefinicaoTeste& destino) {
    QCOMPARE(destino.titulo, origem.titulo);
    QCOMPARE(destino.menu, origem.menu);
    QCOMPARE(destino.submenu, origem.submenu);
    QCOMPARE(destino.sql, origem.sql);
    QCOMPARE(destino.cabecalho, origem.cabecalho);
    // The module is not compared with the source: an import always lands in this program's module,
    // whatever the file says.
    QCOMPARE(destino.modulo, QStringLiteral("COLMEIA"));
    QCOMPARE(destino.atributos, origem.atributos);
    // Objects are compared by position, so the import must keep the exported order.
    QCOMPARE(destino.objetos.size(), origem.objetos.size());
    QHash<QByteArray, QByteArray> nomes;
    for (int i = 0; i < origem.objetos.size(); ++i) {
        const auto& o = origem.objetos[i];
        const auto& d = destino.objetos[i];
        QCOMPARE(d.tipo, o.tipo);
        QCOMPARE(d.ordem, o.ordem);
        // The page object (kind 0) keeps the fixed name; any other is its kind's prefix plus the
        // id it received here, e.g. new id 42 gives prefixo(tipo) + "42".
        const QString esperado = o.tipo == 0 ? QStringLiteral("RLReport1") : ObjetosRelatorio::prefixo(o.tipo) + QString::number(d.id);
        QCOMPARE(d.nome, esperado);
        // Old name to new name, so that property values that named an object can be translated in
        // the next loop.
        nomes.insert(o.nome.toLatin1(), d.nome.toLatin1());
    }
    for (int i = 0; i < origem.objetos.size(); ++i) {
        QMap<int, QByteArray> esperadas;
        for (auto it = origem.objetos[i].propriedades.cbegin(); it != origem.objetos[i].propriedades.cend(); ++it)
            esperadas.insert(it.key(), nomes.value(it.value(), it.value()));
        QCOMPARE(destino.objetos[i].propriedades, esperadas);
    }
}

} // namespace

class TesteTrocaRelatorio : public QObject {
    Q_OBJECT
private slots:
    // A report exported from one database and imported into another is the same definition, under new
    // ids and names, with parent and holder references following the renamed objects.
    void entreBancos() {
        // The archive lives outside both databases, so it outlives the first BancoTeste and its
        // closing scope.
        QTemporaryDir fora;
        const QString rel = fora.filePath(QStringLiteral("socios.rel"));
        DefinicaoTeste origem;
        {
            // The exporting database exists only inside this block; its report is read into origem
            // before it goes.
            BancoTeste a;
            const qint64 id = CriaRelatorioTeste();
            CorrigeNomes(id);
            origem = DefinicaoTeste::le(id);
            QVERIFY(TrocaRelatorio().ExportaRelatorio(id, rel));
            // No dialog is expected, because no archive exists yet to replace.
            QCOMPARE(a.dialogos().registros.size(), 0);
        }
        // Only the .zip remains beside the chosen path; the .rel written for packing does not.
        QVERIFY(!QFile::exists(rel));
        QCOMPARE(NomeNoPacote(fora.filePath(QStringLiteral("socios.zip"))), QStringLiteral("socios.rel"));

        BancoTeste b;
        // Other rows first, so the ids in this database differ from the exporting one's.
        for (int i = 0; i < 3; ++i)
            CriaRelatorioTeste(QStringLiteral("Ocupa %1").arg(i));
        TrocaRelatorio troca;
        QVERIFY(troca.ImportarRelatorio(fora.filePath(QStringLiteral("socios.zip"))));
        QCOMPARE(b.dialogos().registros.size(), 0);
        const DefinicaoTeste destino = DefinicaoTeste::le(troca.idImportado());
        // This proves the ids really changed, so comparaImportado is checking renamed objects and
        // not a verbatim copy.
        QVERIFY(destino.objetos.first().id != origem.objetos.first().id);
        comparaImportado(origem, destino);
        // The unpacked definition must not be left in the program folder.
        QVERIFY(!QFile::exists(b.pasta() + QStringLiteral("socios.rel")));
    }

    // Whatever name the save box gives, the container is that name's .zip holding the .rel entry, and
    // it imports back.
    void nomeEscolhido_data() {
        QTest::addColumn<QString>("escolhido");
        // Each row is a name as the save box could return it: no extension, a single letter, or
        // ending in .rel or .zip.
        QTest::newRow("sem extensão") << QStringLiteral("relatorio");
        QTest::newRow("curto") << QStringLiteral("r");
        QTest::newRow(".rel") << QStringLiteral("relatorio.rel");
        QTest::newRow(".zip") << QStringLiteral("relatorio.zip");
    }
    void nomeEscolhido() {
        QFETCH(QString, escolhido);
        QTemporaryDir fora;
        BancoTeste banco;
        const qint64 id = CriaRelatorioTeste();
        TrocaRelatorio troca;
        QVERIFY(troca.ExportaRelatorio(id, fora.filePath(escolhido)));
        // Everything before the first dot, e.g. "relatorio.rel" becomes "relatorio" and "r" stays
        // "r".
        const QString base = escolhido.section(QLatin1Char('.'), 0, 0);
        // Exactly one file is left: the archive, and no loose .rel.
        QCOMPARE(QDir(fora.path()).entryList(QDir::Files), QStringList{base + QStringLiteral(".zip")});
        const QString pacote = fora.filePath(base + QStringLiteral(".zip"));
        QCOMPARE(NomeNoPacote(pacote), base + QStringLiteral(".rel"));
        troca.rel.resposta = Botao::Sim;
        QVERIFY2(troca.ImportarRelatorio(pacote), qPrintable(troca.erro));
        // A replacement keeps the existing report's id rather than creating a new one.
        QCOMPARE(troca.idImportado(), id);
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    // The exchange file is the ten-field table, the report row first; text travels as Windows-1252.
    void formatoDoArquivo() {
        BancoTeste banco;
        const qint64 id = CriaRelatorioTeste();
        // tabela() gives the in-memory exchange table without writing a file.
        const PacoteDados t = TrocaRelatorio().tabela(id);
        QStringList nomes;
        for (const CampoPacote& c : t.campos)
            nomes << c.nome;
        QCOMPARE(nomes, (QStringList{"Tipo", "ID", "Titulo", "Menu", "SubMenu", "IDPai", "IDTipo", "Ordem", "Valor", "Cabecalho"}));
        // One report row followed by the rows for its parts, as CriaRelatorioTeste builds them.
        QCOMPARE(t.linhas.size(), 1 + 3 + 7 + 14);
        // Field 0 is Tipo; the report row has Tipo 0.
        QCOMPARE(t.linhas[0].valores[0].toInt(), 0);
        QCOMPARE(t.linhas[0].valores[2].toString(), QStringLiteral("Relação de sócios – março"));
        // Field 8 (Valor) carries the query as bytes, not as Unicode text.
        QCOMPARE(t.linhas[0].valores[8].toByteArray(), QByteArray("select * from pessoas where nome like 'Jo\xE3o%' -- \xE7"));
        // Field 9 (Cabecalho) travels as a boolean, although the definition stores it as text
        // ("False").
        QCOMPARE(t.linhas[0].valores[9], QVariant(false));
        QCOMPARE(t.linhas[1].valores[8].toByteArray(), QByteArray("\"PESSOAS\".\"NOME\""));
        // Field 2 (Titulo) is filled only on the report row.
        QVERIFY(!t.linhas[1].valores[2].isValid());
        QCOMPARE(t.linhas.last().valores[0].toInt(), 3);
        // The last row has Tipo 3, and its Ordem (field 7) is null.
        QVERIFY(!t.linhas.last().valores[7].isValid());
    }

    // A report without objects travels with its row and attributes and arrives without objects.
    void semObjetos() {
        QTemporaryDir fora;
        BancoTeste banco;
        const qint64 id = CriaRelatorioTeste();
        // Removing the objects before export makes the file hold only the report row and its
        // attributes.
        Sql::executa(QStringLiteral("delete from relobjetos where idrelatorio = ?"), {id});
        const QString rel = fora.filePath(QStringLiteral("vazio.rel"));
        TrocaRelatorio troca;
        QVERIFY(troca.ExportaRelatorio(id, rel));
        // With the original gone there is nothing to replace, so import creates a report without
        // asking.
        Sql::executa(QStringLiteral("delete from relatorios where id = ?"), {id});
        QVERIFY(troca.ImportarRelatorio(fora.filePath(QStringLiteral("vazio.zip"))));
        QCOMPARE(contagem(QStringLiteral("select count(*) from relobjetos where idrelatorio = ?"), {troca.idImportado()}), 0);
        // The three attributes CriaRelatorioTeste gives the report still arrive.
        QCOMPARE(contagem(QStringLiteral("select count(*) from relatributorelatorio where idrelatorio = ?"), {troca.idImportado()}), 3);
    }

    // A file written elsewhere with no menu or sub-menu (nulls) gives a report with empty ones; fields are
    // found by name whatever their order.
    void menuNulo() {
        QTemporaryDir fora;
        BancoTeste banco;
        PacoteDados t;
        // Field names are upper case and out of the exported order, and Menu, SubMenu, Ordem and
        // Cabecalho are absent altogether.
        t.adicionaCampo(QStringLiteral("ID"), TipoCampo::Inteiro32);
        t.adicionaCampo(QStringLiteral("TIPO"), TipoCampo::Inteiro32);
        t.adicionaCampo(QStringLiteral("TITULO"), TipoCampo::Texto, 100);
        t.adicionaCampo(QStringLiteral("IDPAI"), TipoCampo::Inteiro32);
        t.adicionaCampo(QStringLiteral("IDTIPO"), TipoCampo::Inteiro32);
        t.adicionaCampo(QStringLiteral("VALOR"), TipoCampo::Memo);
        // Row ID 7 is the report (Tipo 0); row 8 is an object (Tipo 2) of kind 5 whose IDPai is 7;
        // row 9 is a property (Tipo 3) of kind 9 whose IDPai is 8.
        t.adicionaLinha().valores = {7, 0, QStringLiteral("Avulso"), 0, 0, QStringLiteral("select 1 from rdb$database")};
        t.adicionaLinha().valores = {8, 2, QVariant(), 7, 5, QStringLiteral("Rotulo")};
        t.adicionaLinha().valores = {9, 3, QVariant(), 8, 9, QStringLiteral("Ação")};
        const QString rel = fora.filePath(QStringLiteral("avulso.rel"));
        t.gravaArquivo(rel);
        QVERIFY(GravaPacote(rel, fora.filePath(QStringLiteral("avulso.zip")), true));
        TrocaRelatorio troca;
        QVERIFY2(troca.ImportarRelatorio(fora.filePath(QStringLiteral("avulso.zip"))), qPrintable(troca.erro));
        const DefinicaoTeste d = DefinicaoTeste::le(troca.idImportado());
        QCOMPARE(d.titulo, QStringLiteral("Avulso"));
        QCOMPARE(d.menu, QString());
        QCOMPARE(d.submenu, QString());
        // A file without a Cabecalho field gives the stored text "False".
        QCOMPARE(d.cabecalho, QStringLiteral("False"));
        QCOMPARE(d.objetos.size(), 1);
        // The object's name is rebuilt from its kind's prefix and its new id, whatever name the
        // file gave.
        QCOMPARE(d.objetos[0].nome, QStringLiteral("RLLabel%1").arg(d.objetos[0].id));
        QCOMPARE(ObjetosRelatorio::texto(d.objetos[0].propriedades.value(9)), QStringLiteral("Ação"));
    }

    void substituicao_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("importa");
        QTest::newRow("sim") << int(Botao::Sim) << true;
        QTest::newRow("não") << int(Botao::Nao) << false;
        QTest::newRow("todos") << int(Botao::SimParaTodos) << true;
    }
    // The same title, menu and sub-menu: after "yes" the report keeps its id and gets the file's
    // objects; after "no" nothing changes; after "all" the rest of the batch does not ask.
    void substituicao() {
        QFETCH(int, resposta);
        QFETCH(bool, importa);
        QTemporaryDir fora;
        BancoTeste banco;
        SemRelatorios();
        const qint64 id = CriaRelatorioTeste();
        TrocaRelatorio troca;
        QVERIFY(troca.ExportaRelatorio(id, fora.filePath(QStringLiteral("r.rel"))));
        // The objects of kind 12 and the query are changed after export, so a replacement shows as
        // the object returning and the query losing "mudou".
        Sql::executa(QStringLiteral("delete from relobjetos where idrelatorio = ? and idtipo = 12"), {id});
        Sql::executa(QStringLiteral("update relatorios set sql = 'mudou' where id = ?"), {id});
        banco.dialogos().espera(Botao(resposta), QStringLiteral("ATENÇÃO: já existe um relatório com este mesmo título "
                                                                "(Relação de sócios – março) e para o mesmo menu (MenuPessoas)!"
                                                                "\r\n\r\nSubstituir o relatório existente?"));
        const QString pacote = fora.filePath(QStringLiteral("r.zip"));
        // The answer queued above is the only one, so the import must ask exactly once.
        QCOMPARE(troca.ImportarRelatorio(pacote), importa);
        QCOMPARE(troca.rel.recusado, !importa);
        // Either way, one report remains: a replacement never adds a row.
        QCOMPARE(contagem(QStringLiteral("select count(*) from relatorios")), 1);
        QCOMPARE(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {id}).toString() == QLatin1String("mudou"), !importa);
        QCOMPARE(contagem(QStringLiteral("select count(*) from relobjetos where idrelatorio = ? and idtipo = 12"), {id}), importa ? 1 : 0);
        if (importa)
            QCOMPARE(troca.idImportado(), id);
        // After "all", the same import runs again without a queued answer; the dialog log still
        // holds only the first question.
        if (resposta == int(Botao::SimParaTodos)) {
            QVERIFY(troca.ImportarRelatorio(pacote));
            QCOMPARE(banco.dialogos().registros.size(), 1);
        }
        // No unpacked .rel is left in the program folder, whatever the answer.
        QVERIFY(!QFile::exists(banco.pasta() + QStringLiteral("r.rel")));
    }

    // An existing archive is replaced only after "yes"; "no" writes nothing.
    void exportaSobreArquivo() {
        QTemporaryDir fora;
        BancoTeste banco;
        const qint64 id = CriaRelatorioTeste();
        const QString pacote = fora.filePath(QStringLiteral("r.zip"));
        escreve(pacote, "antigo");
        TrocaRelatorio troca;
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Substituir o arquivo existente?"));
        // The .rel path is given, but the existing .zip is what triggers the question.
        QVERIFY(!troca.ExportaRelatorio(id, fora.filePath(QStringLiteral("r.rel"))));
        QVERIFY(troca.rel.recusado);
        QCOMPARE(QFileInfo(pacote).size(), 6);
        QVERIFY(!QFile::exists(fora.filePath(QStringLiteral("r.rel"))));
        // One answer serves both exports below: after "all", the second export replaces the
        // archive without asking.
        banco.dialogos().espera(Botao::SimParaTodos, QStringLiteral("Substituir o arquivo existente?"));
        QVERIFY(troca.ExportaRelatorio(id, fora.filePath(QStringLiteral("r.rel"))));
        QVERIFY(troca.ExportaRelatorio(id, fora.filePath(QStringLiteral("r.rel"))));
        QCOMPARE(NomeNoPacote(pacote), QStringLiteral("r.rel"));
    }

    void falhas_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("outro tipo") << QStringLiteral("exportacao.exp") << QByteArray("x")
                                    << QStringList{QStringLiteral("O arquivo selecionado não se refere a um relatório!")};
        // Six arbitrary bytes that cannot be read as a table.
        QTest::newRow("relatório danificado") << QStringLiteral("ruim.rel") << QByteArray("\x96\x19\xE0\xBD\x01\x00", 6)
                                              << QStringList{QStringLiteral("Houve um erro ao tentar abrir o arquivo de relatório!\r\n\r\n")};
        // A well-formed table with only Tipo and ID: it opens, but the first required field it
        // lacks is IDPai.
        PacoteDados semLinha;
        semLinha.adicionaCampo(QStringLiteral("Tipo"), TipoCampo::Inteiro32);
        semLinha.adicionaCampo(QStringLiteral("ID"), TipoCampo::Inteiro32);
        QTest::newRow("sem os campos") << QStringLiteral("campos.rel") << semLinha.grava(PacoteDados::Formato::Binario)
                                       << QStringList{QStringLiteral("O arquivo não tem o campo IDPai.")};
    }
    // Files that are not report definitions are refused with the system's messages; nothing is stored,
    // the unpacked file is removed and the program folder is left as it was.
    void falhas() {
        QFETCH(QString, entrada);
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, mensagens);
        QTemporaryDir fora;
        BancoTeste banco;
        TemporariaPropria tmp;
        SemRelatorios();
        const QString arquivo = fora.filePath(entrada);
        escreve(arquivo, conteudo);
        QVERIFY(GravaPacote(arquivo, fora.filePath(QStringLiteral("p.zip")), true));
        for (const QString& m : mensagens)
            banco.dialogos().espera(Botao::Ok, m);
        QVERIFY(!TrocaRelatorio().ImportarRelatorio(fora.filePath(QStringLiteral("p.zip"))));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(contagem(QStringLiteral("select count(*) from relatorios")), 0);
        QVERIFY(!QFile::exists(banco.pasta() + entrada));
        // An empty listing means the unpacked file was removed even though the import failed.
        QCOMPARE(RetratoPasta(tmp.path()), QStringList());
    }

    // A file of the user's under the name the definition travels as, beside the archive, is neither
    // overwritten nor removed; the archive still holds the definition under that name.
    void arquivoDoUsuarioAoLado() {
        QTemporaryDir fora;
        BancoTeste banco;
        TemporariaPropria tmp;
        const qint64 id = CriaRelatorioTeste();
        const QString rel = fora.filePath(QStringLiteral("socios.rel"));
        escreve(rel, "meu arquivo");
        TrocaRelatorio troca;
        // The archive does not exist yet, so this first export asks nothing and must leave the
        // user's socios.rel as it was.
        QVERIFY(troca.ExportaRelatorio(id, rel));
        // Now the archive exists, so the second export asks about replacing it.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Substituir o arquivo existente?"));
        QVERIFY(troca.ExportaRelatorio(id, rel));
        QFile f(rel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The user's file still holds its own bytes after both exports.
        QCOMPARE(f.readAll(), QByteArray("meu arquivo"));
        QCOMPARE(NomeNoPacote(fora.filePath(QStringLiteral("socios.zip"))), QStringLiteral("socios.rel"));
        QCOMPARE(RetratoPasta(tmp.path()), QStringList());
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Substituir o relatório existente?"));
        // The report still exists here, so import asks and, after "Sim", replaces it under the
        // same id.
        QVERIFY2(troca.ImportarRelatorio(fora.filePath(QStringLiteral("socios.zip"))), qPrintable(troca.erro));
        QCOMPARE(troca.idImportado(), id);
        QCOMPARE(RetratoPasta(tmp.path()), QStringList());
    }
};

COLMEIA_TESTE(TesteTrocaRelatorio)
#include "TesteTrocaRelatorio.moc"
