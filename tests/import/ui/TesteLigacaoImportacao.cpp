#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "GanchosImportacao.h"
#include "LigacaoMotorImportacao.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// The import windows' buttons reach the real engine once it is plugged in.
class TesteLigacaoImportacao : public QObject {
    Q_OBJECT

private slots:
    void init() { LigaMotorImportacao(); }
    void cleanup() { ganchosImportacao() = GanchosImportacao(); }

    // "Gerar consulta" over a source with an integer ID and a text NOME: <ID> bare, '<NOME>' quoted.
    void geraConsulta() {
        BancoTeste banco;
        const auto sql = ganchosImportacao().geraConsulta(
            QStringLiteral("9|||||"),
            QStringLiteral("select cast(7 as integer) as id, cast('Ana' as varchar(20)) as nome from rdb$database"));
        QVERIFY(sql);
        QCOMPARE(*sql, QStringLiteral("INSERT INTO \n(\n  ID, \n  NOME\n)\nVALUES\n(\n  <ID>, \n  '<NOME>'\n)"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A source that cannot be read says so and gives nothing.
    void geraConsultaSemOrigem() {
        BancoTeste banco;
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao executar a consulta!"));
        QVERIFY(!ganchosImportacao().geraConsulta(QStringLiteral("9|||||"), QStringLiteral("select * from tabela_inexistente")));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Executar [F4]" asks, runs the definition and tells how many rows went in.
    void executa() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        Sql::executa(QStringLiteral("create table destino (n integer)"));
        const qint64 id = Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, sqlorigem, sqlinsersao, "
                                                    "idtipoinsersao, modulo) values ('Três linhas', '9|||||', "
                                                    "'select rdb$relation_id as n from rdb$relations where rdb$relation_id < 3', "
                                                    "'insert into destino (n) values (<N>)', 1, ?) returning id"),
                                     {sessao().modulo})
                              .toLongLong();
        const int linhas = Sql::valor(QStringLiteral("select count(*) from rdb$relations where rdb$relation_id < 3")).toInt();
        banco.dialogos()
            .espera(Botao::Sim, QStringLiteral("Confirma a execução da importação \"Três linhas\"?"))
            .espera(Botao::Ok, QStringLiteral("Importação executada com sucesso.\r\n\r\n") + QString::number(linhas)
                                   + QStringLiteral(" registros foram importados, alterados ou excluídos."));
        ganchosImportacao().executa(id);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from destino")).toInt(), linhas);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteLigacaoImportacao)
#include "TesteLigacaoImportacao.moc"
