/*
 * Each slot opens its own BancoTeste database and checks one part of the storage layer. It covers
 * Portuguese text in a WIN1252 database, page size, character set and schema version, seeded
 * rights, the city list, and the formatdatetime and setavariavel routines. The connection slots
 * set sessao().config before calling ConectaBanco. They cover the embedded fallback that creates
 * the file, reading the settings row into the session, the dialog and settings hook when the row
 * has no name, and failures that leave files untouched.
 */
#include "BancoTeste.h"
#include "Esquema.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QFile>
#include <QTest>

// The connection, the embedded default, the schema and the settings row.
class TesteBanco : public QObject {
    Q_OBJECT
private slots:
    void textoPortuguesIdaEVolta() {
        BancoTeste banco;
        // Every accented letter here exists in WIN1252, so the octet length checked below equals
        // the character count.
        const QString texto = QStringLiteral("Ação, São João, Conceição, Pará");
        Sql::executa("update configuracoes set slogan=? where modulo='COLMEIA'", {texto});
        QCOMPARE(Sql::valor("select slogan from configuracoes where modulo='COLMEIA'").toString(), texto);
        // This literal is written into the SQL text rather than bound, so the conversion of
        // statement text is tested as well as the conversion of parameters.
        Sql::executa(QStringLiteral("update configuracoes set bairro='Ação São João' where modulo='COLMEIA'"));
        QCOMPARE(Sql::valor("select bairro from configuracoes where modulo='COLMEIA'").toString(),
                 QStringLiteral("Ação São João"));
        // Stored one byte per character: the database keeps WIN1252, the connection converts.
        QCOMPARE(Sql::valor("select octet_length(slogan) from configuracoes where modulo='COLMEIA'").toInt(),
                 int(texto.size()));
        // upper() must map accented letters as Qt does, for example ç to Ç and ã to Ã.
        QCOMPARE(Sql::valor("select upper(slogan) from configuracoes where modulo='COLMEIA'").toString(), texto.toUpper());
    }

    void esquema() {
        BancoTeste banco;
        QVERIFY(Sql::valor("select mon$page_size from mon$database").toInt() >= 8192);
        QCOMPARE(Sql::valor("select trim(rdb$character_set_name) from rdb$database").toString(), QStringLiteral("WIN1252"));
        QCOMPARE(Esquema::versaoBanco(dm().banco()), Esquema::versaoPrograma());
        // Applying again changes nothing.
        QCOMPARE(Esquema::atualiza(dm().banco()), Esquema::versaoPrograma());
        // versao_esquema holds one row per script, so a rerun that added rows would break this
        // count.
        QCOMPARE(Sql::valor("select count(*) from versao_esquema").toInt(), int(Esquema::scripts().size()));
    }

    void direitosSemeados() {
        BancoTeste banco;
        QVERIFY(Sql::existe("select id from tipo_nivel_acesso where formulario='*' and controle='*'"));
        QVERIFY(Sql::existe("select id from tipo_nivel_acesso where formulario='FrmSenha' and controle='Button1'"));
        QVERIFY(Sql::existe("select id from tipo_nivel_acesso where formulario='Form1' and controle='ransportadoras1'"));
    }

    void municipios() {
        BancoTeste banco;
        // An empty table skips the test rather than failing it.
        if (Sql::valor("select count(*) from cidades").toInt() == 0)
            QSKIP("a lista de municípios não foi instalada (scripts/install-deps.sh)");
        QVERIFY(Sql::valor("select count(*) from cidades").toInt() >= 5500);
        QCOMPARE(Sql::valor("select nome || '/' || uf from cidades where codigo=3550308").toString(),
                 QStringLiteral("São Paulo/SP"));
        QCOMPARE(Sql::valor("select nome || '/' || uf from cidades where codigo=1501402").toString(),
                 QStringLiteral("Belém/PA"));
    }

    // In these formats nn means minutes, mm right after hh means minutes too, mmm and mmmm give
    // Portuguese month names, dddd gives the weekday, and quoted text is copied as it stands.
    void formatdatetime_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("mes e ano") << "mm/yyyy" << "2012-03-05" << "03/2012";
        QTest::newRow("mes abreviado") << "mmm/yyyy" << "2012-03-05" << "mar/2012";
        QTest::newRow("dia da semana") << "dddd" << "2012-03-05" << "segunda-feira";
        QTest::newRow("sabado") << "dddd" << "1900-01-06" << "sábado";
        QTest::newRow("domingo") << "dddd" << "1900-01-07" << "domingo";
        QTest::newRow("data") << "dd/mm/yyyy" << "2012-03-05 14:07:09" << "05/03/2012";
        QTest::newRow("hora") << "hh:nn:ss" << "2012-03-05 14:07:09" << "14:07:09";
        QTest::newRow("hora com mm") << "hh:mm" << "2012-03-05 14:07:09" << "14:07";
        QTest::newRow("literal") << "dd \"de\" mmmm" << "2012-12-25" << "25 de dezembro";
    }
    void formatdatetime() {
        QFETCH(QString, formato);
        QFETCH(QString, data);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QCOMPARE(Sql::valor("select formatdatetime(?, cast(? as timestamp)) from rdb$database", {formato, data}).toString(),
                 esperado);
        // A null timestamp gives null, not an empty string.
        QVERIFY(Sql::valor("select formatdatetime('dd', null) from rdb$database").isNull());
    }

    void setavariavel() {
        BancoTeste banco;
        // The value lives in the USER_SESSION context, so it is read back as text: 1 becomes "1".
        Sql::executa("execute procedure setavariavel ('ALTINTERNO', 1)");
        QCOMPARE(Sql::valor("select rdb$get_context('USER_SESSION', 'ALTINTERNO') from rdb$database").toString(), QStringLiteral("1"));
        Sql::executa("execute procedure setavariavel ('ALTINTERNO', 0)");
        QCOMPARE(Sql::valor("select rdb$get_context('USER_SESSION', 'ALTINTERNO') from rdb$database").toString(), QStringLiteral("0"));
    }

    // No server on the local port: the same file is opened embedded, created with the schema when missing,
    // and the module's settings row is appended with the default report header.
    void embutidoCriaBanco() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        Sessao& s = sessao();
        s.config.Servidor = "localhost";
        // Nothing listens on port 1 of localhost, so ConectaBanco must fall back to the embedded
        // engine on the same file.
        s.config.Port = 1;
        QVERIFY(!QFile::exists(banco.arquivoBanco()));
        QVERIFY(dm().ConectaBanco());
        QVERIFY(dm().embutido());
        QVERIFY(QFile::exists(banco.arquivoBanco()));
        QCOMPARE(Esquema::versaoBanco(dm().banco()), Esquema::versaoPrograma());
        Registro& r = dm().configuracao();
        // The new settings row is left in editing state.
        QCOMPARE(r.estado(), Registro::Estado::Editando);
        QCOMPARE(r.texto("MODULO"), QStringLiteral("COLMEIA"));
        QCOMPARE(r.texto("CABECALHO"), TDM::cabecalhoPadrao());
        QVERIFY(r.texto("CABECALHO").contains("<NomeInstituicao>"));
        // A new row enables cash control, and the session copies that setting.
        QCOMPARE(r.texto("CONTROLACAIXA"), QStringLiteral("True"));
        QVERIFY(s.ControlaCaixa);
        QCOMPARE(s.FormatoMonetario, QStringLiteral("#,##0.00"));
        QCOMPARE(Sql::valor("select count(*) from configuracoes").toInt(), 1);
        // The row is kept: connecting again does not append another.
        QVERIFY(dm().ConectaBanco());
        QCOMPARE(Sql::valor("select count(*) from configuracoes").toInt(), 1);
        // No dialog is shown while the database is created.
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    void configuracaoLidaDaLinha() {
        BancoTeste banco;
        // decimalmonetario=3 becomes three zeros after the point in the session's format. The name
        // is filled so that no "not configured" message appears.
        Sql::executa("update configuracoes set decimalmonetario=3, controlacaixa=null, nome='Sindicato' where modulo='COLMEIA'");
        sessao().config.Servidor.clear();
        QVERIFY(dm().ConectaBanco());
        QCOMPARE(sessao().FormatoMonetario, QStringLiteral("#,##0.000"));
        QCOMPARE(sessao().DecimaisMonetarios, 3);
        // A null cash-book control becomes "True".
        QCOMPARE(dm().configuracao().texto("CONTROLACAIXA"), QStringLiteral("True"));
        QVERIFY(sessao().ControlaCaixa);
        // A null decimalmonetario falls back to two decimals, and 'False' turns cash control off
        // in the session.
        Sql::executa("update configuracoes set decimalmonetario=null, controlacaixa='False' where modulo='COLMEIA'");
        QVERIFY(dm().ConectaBanco());
        QCOMPARE(sessao().FormatoMonetario, QStringLiteral("#,##0.00"));
        QVERIFY(!sessao().ControlaCaixa);
    }

    void semNomeAbreConfiguracoes() {
        BancoTeste banco;
        sessao().config.Servidor.clear();
        int aberturas = 0;
        // The hook replaces the settings window; it counts its calls and returns false.
        dm().abreConfiguracoes = [&] { ++aberturas; return false; };
        // The row's name is left empty here, which brings this message and one call of the hook,
        // yet the connection still succeeds.
        banco.dialogos().espera(Botao::Ok, "O sistema ainda não foi configurado!");
        QVERIFY(dm().ConectaBanco());
        QCOMPARE(aberturas, 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(dm().configuracao().estado(), Registro::Estado::Editando);
    }

    // A file that is not a database: a clear message, no crash, and the file left as it was.
    void arquivoQueNaoEBanco() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        const QByteArray lixo = QByteArray("isto não é um banco de dados\n").repeated(300);
        {
            QFile f(banco.arquivoBanco());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lixo);
        }
        sessao().config.Servidor.clear();
        int aberturas = 0;
        dm().abreConfiguracoes = [&] { ++aberturas; return false; };
        banco.dialogos().espera(Botao::Ok, "Houve uma falha ao conectar ao banco de dados! Verifique as configurações "
                                           "do sistema e tente novamente.");
        // The failure returns false and leaves conectado() false, and the settings hook is still
        // called once.
        QVERIFY(!dm().ConectaBanco());
        QVERIFY(!dm().conectado());
        QCOMPARE(aberturas, 1);
        QVERIFY(!dm().erroConexao().isEmpty());
        QFile f(banco.arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), lixo);
        // The reason is in the error log.
        QFile log(sessao().arquivoLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The error text must be non-empty and must appear verbatim in the log.
        QVERIFY(QString::fromUtf8(log.readAll()).contains(dm().erroConexao()));
    }

    void servidorRemotoInalcancavel() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        // With another machine named as the server, the embedded fallback seen in
        // embutidoCriaBanco must not take place.
        sessao().config.Servidor = "servidor-inexistente.invalid";
        banco.dialogos().espera(Botao::Ok, "Houve uma falha ao conectar");
        QVERIFY(!dm().ConectaBanco());
        // Never falls back to a local file when the server named is another machine.
        QVERIFY(!QFile::exists(banco.arquivoBanco()));
    }
};

COLMEIA_TESTE(TesteBanco)
#include "TesteBanco.moc"
