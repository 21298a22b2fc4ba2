#include "BancoTeste.h"
#include "ExpandeSQL.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// The template expansion engine, with scripted prompts and no window.
class TesteExpandeSQL : public QObject {
    Q_OBJECT

    // A lookup answer that records what was asked and gives `valores`.
    static std::function<bool(Localizacao&)> responde(QStringList valores, QList<Localizacao>* pedidos = nullptr) {
        return [valores, pedidos](Localizacao& l) {
            if (pedidos)
                pedidos->append(l);
            l.Valores = valores;
            return true;
        };
    }
    static int quantos(const DialogosRoteiro& d, const QString& tipo) {
        int n = 0;
        for (const auto& r : d.registros)
            n += r.tipo == tipo;
        return n;
    }

private slots:
    void semMarcadores() {
        BancoTeste banco;
        const QStringList t{QStringLiteral("select *"), QStringLiteral("  from pessoas"), QString(),
                            QStringLiteral("where a < 3 and b > 2")};
        QCOMPARE(ExpandeSQL(t), t);
        QCOMPARE(ExpandeSQL(t, true), t);
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    void modulo_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("capitais") << "where modulo='<MODULO>'" << "where modulo='COLMEIA'";
        QTest::newRow("so minusculas") << "where modulo='<modulo>'" << "where modulo='<modulo>'";
        QTest::newRow("as duas formas") << "'<MODULO>' '<modulo>' '<Modulo>'" << "'COLMEIA' 'COLMEIA' 'COLMEIA'";
    }
    void modulo() {
        QFETCH(QString, modelo);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QCOMPARE(ExpandeSQL({modelo}), QStringList{esperado});
    }

    void contexto_data() {
        QTest::addColumn<QString>("marcador");
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<QString>("projeto");
        QTest::newRow("pessoa") << "<IDPESSOA>" << "11" << "1";
        QTest::newRow("propriedade") << "<IDPROPRIEDADE>" << "12" << "1";
        QTest::newRow("mensalidade") << "<IDMENSALIDADE>" << "13" << "1";
        QTest::newRow("os") << "<IDOS>" << "14" << "1";
        QTest::newRow("ordem de servico") << "<IDORDEMSERVICO>" << "14" << "1";
        QTest::newRow("conta a pagar") << "<IDCONTAPAGAR>" << "15" << "1";
        QTest::newRow("conta a receber") << "<IDCONTARECEBER>" << "16" << "1";
        QTest::newRow("caixa") << "<IDCAIXA>" << "17" << "1";
        QTest::newRow("protocolo") << "<IDPROTOCOLO>" << "18" << "1";
        QTest::newRow("nota") << "<IDNOTA>" << "19" << "1";
        QTest::newRow("fornecedor") << "<IDFORNECEDOR>" << "20" << "1";
        QTest::newRow("ref") << "<IDREF>" << "0" << "1";
        QTest::newRow("valref") << "<VALREF>" << "abc" << "1";
        // IDOS is replaced first, so a longer name that begins like it is never cut.
        QTest::newRow("minusculas tambem") << "<IDPESSOA> <idpessoa>" << "11 11" << "1 1";
    }
    void contexto() {
        QFETCH(QString, marcador);
        QFETCH(QString, execucao);
        QFETCH(QString, projeto);
        BancoTeste banco;
        ContextoAtual& c = sessao().contexto;
        c.IdPessoaAtual = 11;
        c.IdPropriedadeAtual = 12;
        c.IdMensalidadeAtual = 13;
        c.IdOSAtual = 14;
        c.IdContaPagarAtual = 15;
        c.IdContaReceberAtual = 16;
        c.IdCaixaAtual = 17;
        c.IdProtocoloAtual = 18;
        c.IdNotaAtual = 19;
        c.IdFornecedorAtual = 20;
        c.ValRefAtual = QStringLiteral("abc");
        QCOMPARE(ExpandeSQL({QStringLiteral("x=") + marcador}), QStringList{QStringLiteral("x=") + execucao});
        QCOMPARE(ExpandeSQL({QStringLiteral("x=") + marcador}, true), QStringList{QStringLiteral("x=") + projeto});
    }

    void colunaDaCondicao_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("like") << "select * from pessoas where pessoas.nome like '<?>%'" << "PESSOAS" << "NOME"
                              << "select * from pessoas where pessoas.nome like 'Ana%'";
        QTest::newRow("maior ou igual, nao igual") << "where pessoas.datacadastro >= '<?>'" << "PESSOAS"
                                                   << "DATACADASTRO" << "where pessoas.datacadastro >= 'Ana'";
        QTest::newRow("diferente") << "and p.status<><?>" << "P" << "STATUS" << "and p.status<>Ana";
        QTest::newRow("sem ponto") << "where cidades nome = '<?>'" << "CIDADES" << "NOME"
                                   << "where cidades nome = 'Ana'";
        QTest::newRow("sem operador") << "algo '<?>'" << "" << "" << "algo 'Ana'";
    }
    void colunaDaCondicao() {
        QFETCH(QString, linha);
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QList<Localizacao> pedidos;
        banco.dialogos().esperaLocaliza(responde({QStringLiteral("Ana"), QStringLiteral("outra coluna")}, &pedidos));
        QCOMPARE(ExpandeSQL({linha}), QStringList{esperado});
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].Tabela, tabela);
        QCOMPARE(pedidos[0].Campo, coluna);
        QVERIFY(pedidos[0].ConsultaLista.isEmpty());
        QCOMPARE(ExpandeSQL({linha}, true), QStringList{QString(linha).remove(QStringLiteral("<?>"))});
    }

    void valoresPorLinha() {
        BancoTeste banco;
        QList<Localizacao> pedidos;
        banco.dialogos()
            .esperaLocaliza(responde({QStringLiteral("D'Ávila")}, &pedidos))
            .esperaLocaliza(responde({QStringLiteral("7")}, &pedidos));
        const QStringList r = ExpandeSQL({QStringLiteral("where p.nome >= '<?>' and p.nome <= '<?>'"),
                                          QStringLiteral("and c.id = <?>")});
        // One question per line; the quote of a picked value stays inside its literal.
        QCOMPARE(r, (QStringList{QStringLiteral("where p.nome >= 'D''Ávila' and p.nome <= 'D''Ávila'"),
                                 QStringLiteral("and c.id = 7")}));
        QCOMPARE(pedidos.size(), 2);
        QCOMPARE(pedidos[1].Tabela, QStringLiteral("C"));
        QCOMPARE(pedidos[1].Campo, QStringLiteral("ID"));
    }

    void cancelarTerminaSemPerguntarMais() {
        BancoTeste banco;
        banco.dialogos().esperaLocaliza([](Localizacao& l) { l.IdSelecionado = -1; return false; });
        QVERIFY(ExpandeSQL({QStringLiteral("where p.nome = '<?>'"), QStringLiteral("and d = <DATA>")}).isEmpty());
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("data")), 0);

        banco.dialogos().limpa();
        banco.dialogos().esperaData(std::nullopt);
        QVERIFY(ExpandeSQL({QStringLiteral("d = <DATA> and <DATA INICIAL>")}).isEmpty());
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("periodo")), 0);
        QVERIFY(!sessao().DataInformada);

        banco.dialogos().limpa();
        banco.dialogos().esperaPeriodo(std::nullopt);
        QVERIFY(ExpandeSQL({QStringLiteral("between <DATA INICIAL> and <DATA FINAL>")}).isEmpty());
        QVERIFY(!sessao().PeriodoInicial.isValid());
    }

    void dataLembrada() {
        BancoTeste banco;
        sessao().relogio.fixa(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
        banco.dialogos().esperaData(QDate(2011, 12, 31));
        QCOMPARE(ExpandeSQL({QStringLiteral("d=<DATA> or e=<data>")}), QStringList{QStringLiteral("d='2011-12-31' or e='2011-12-31'")});
        QCOMPARE(banco.dialogos().registros.last().texto, QStringLiteral("05/03/2012"));
        QVERIFY(sessao().DataInformada);
        // Until the caller clears the flag, the date is not asked again.
        QCOMPARE(ExpandeSQL({QStringLiteral("d=<DATA>")}), QStringList{QStringLiteral("d='2011-12-31'")});
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("data")), 1);
        QCOMPARE(ExpandeSQL({QStringLiteral("d=<DATA>")}, true), QStringList{QStringLiteral("d='2012-03-05'")});
    }

    void periodoPerguntadoUmaVez() {
        BancoTeste banco;
        sessao().relogio.fixa(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
        banco.dialogos().esperaPeriodo(std::make_pair(QDate(2012, 2, 1), QDate(2012, 1, 15)));
        const QStringList t{QStringLiteral("between <DATA INICIAL>"), QStringLiteral("and <DATA FINAL>")};
        const QStringList esperado{QStringLiteral("between '2012-02-01'"), QStringLiteral("and '2012-01-15'")};
        QCOMPARE(ExpandeSQL(t), esperado);
        // Offered from 1 January of this year to tomorrow.
        QCOMPARE(banco.dialogos().registros.last().texto, QStringLiteral("01/01/2012 - 06/03/2012"));
        QCOMPARE(ExpandeSQL({QStringLiteral("x <= <DATA FINAL>")}), QStringList{QStringLiteral("x <= '2012-01-15'")});
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("periodo")), 1);
        sessao().PeriodoInicial = QDate();
        banco.dialogos().esperaPeriodo(std::make_pair(QDate(2010, 1, 1), QDate(2010, 1, 2)));
        QCOMPARE(ExpandeSQL({QStringLiteral("<DATA INICIAL>")}), QStringList{QStringLiteral("'2010-01-01'")});
        QCOMPARE(ExpandeSQL(t, true), (QStringList{QStringLiteral("between '2012-03-05'"), QStringLiteral("and '2012-03-05'")}));
    }

    void respostasLivres_data() {
        QTest::addColumn<std::optional<QString>>("resposta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("data") << std::optional<QString>(QStringLiteral("05/03/2012")) << "x=2012-03-05 y=2012-03-05";
        QTest::newRow("texto") << std::optional<QString>(QStringLiteral("abc")) << "x=abc y=abc";
        QTest::newRow("aspas ficam no literal") << std::optional<QString>(QStringLiteral("a' or '1'='1"))
                                                << "x=a'' or ''1''=''1 y=a'' or ''1''=''1";
        QTest::newRow("cancelada") << std::optional<QString>() << "x= y=";
    }
    void respostasLivres() {
        QFETCH(std::optional<QString>, resposta);
        QFETCH(QString, esperado);
        BancoTeste banco;
        banco.dialogos().esperaTexto(resposta, QStringLiteral("Data de referência")).esperaTexto(QStringLiteral("9"), QStringLiteral("Outro"));
        QCOMPARE(ExpandeSQL({QStringLiteral("x=<[Data de referência]> y=<[Data de referência]>"), QStringLiteral("z=<[Outro]>")}),
                 (QStringList{esperado, QStringLiteral("z=9")}));
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("texto")), 2);
        QCOMPARE(banco.dialogos().registros.first().titulo, QStringLiteral("Informação"));
        QCOMPARE(ExpandeSQL({QStringLiteral("x=<[Data de referência]>")}, true), QStringList{QStringLiteral("x=01/01/1900")});
    }

    void subconsultas_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("multipla");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("IN em capitais") << "where ID IN (" << true << "where ID IN ('a', \n'b')";
        QTest::newRow("in em minusculas") << "where id in (" << false << "where id in (a)";
        QTest::newRow("igual") << "where id = (" << false << "where id = (a)";
    }
    void subconsultas() {
        QFETCH(QString, antes);
        QFETCH(bool, multipla);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QList<Localizacao> pedidos;
        const QStringList valores = multipla ? QStringList{QStringLiteral("'a', "), QStringLiteral("'b'")}
                                             : QStringList{QStringLiteral("a"), QStringLiteral("b")};
        banco.dialogos().esperaLocaliza(responde(valores, &pedidos));
        const QString modelo = antes + QStringLiteral("<select id from pessoas>)");
        QCOMPARE(ExpandeSQL({modelo}).join(QLatin1Char('\n')), esperado);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].ConsultaLista, QStringLiteral("select id from pessoas"));
        QCOMPARE(pedidos[0].MultiSelecao, multipla);
        QCOMPARE(ExpandeSQL({modelo}, true), QStringList{antes + QStringLiteral("-1)")});
    }

    void subconsultaRepetidaPerguntaUmaVez() {
        BancoTeste banco;
        banco.dialogos().esperaLocaliza(responde({QStringLiteral("5")}));
        QCOMPARE(ExpandeSQL({QStringLiteral("a=<SELECT id FROM t> or b=<SELECT id FROM t>")}),
                 QStringList{QStringLiteral("a=5 or b=5")});
        banco.dialogos().esperaLocaliza([](Localizacao&) { return false; });
        QVERIFY(ExpandeSQL({QStringLiteral("a=<SELECT id FROM t>")}).isEmpty());
    }

    void demaisMarcadores() {
        BancoTeste banco;
        dm().configuracao().define(QStringLiteral("decimalmonetario"), 3);
        QCOMPARE(ExpandeSQL({QStringLiteral("round(x, <DECIMALMONETARIO>)")}), QStringList{QStringLiteral("round(x, 3)")});
        sessao().contexto.SQLTemp.clear();
        QCOMPARE(ExpandeSQL({QStringLiteral("<SQLTEMP>")}),
                 QStringList{QStringLiteral("SELECT '' AS DESCRICAO FROM RDB$DATABASE")});
        QGuiApplication::clipboard()->setText(QStringLiteral("O'Brien"));
        QCOMPARE(ExpandeSQL({QStringLiteral("'<CLIPBOARD>'")}), QStringList{QStringLiteral("'O\"Brien'")});
    }

    // Each step works on the result of the ones before it.
    void ordemDosPassos() {
        BancoTeste banco;
        sessao().contexto.IdPessoaAtual = 42;
        banco.dialogos().esperaLocaliza(responde({QStringLiteral("<IDPESSOA>")}));
        QCOMPARE(ExpandeSQL({QStringLiteral("where p.x = '<?>'")}), QStringList{QStringLiteral("where p.x = '42'")});
        sessao().contexto.SQLTemp = QStringLiteral("select <MODULO> from t");
        QCOMPARE(ExpandeSQL({QStringLiteral("<SQLTEMP>")}), QStringList{QStringLiteral("select <MODULO> from t")});
    }

    void validaConsulta_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("valida");
        QTest::newRow("valida") << "select * from tipo_profissao where id = <IDPESSOA> and descricao <> '<[Nome]>'"
                                << true;
        QTest::newRow("com subconsulta") << "select * from tipo_profissao where id in (<select id from tipo_profissao>)"
                                         << true;
        QTest::newRow("tabela inexistente") << "select * from nao_existe" << false;
        QTest::newRow("sintaxe") << "selec 1 from rdb$database" << false;
    }
    void validaConsulta() {
        QFETCH(QString, sql);
        QFETCH(bool, valida);
        BancoTeste banco;
        if (!valida)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta inválida!\r\n\r\n"));
        QCOMPARE(ValidaConsulta({sql}), valida);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (!valida)
            QCOMPARE(banco.dialogos().registros.last().titulo, QStringLiteral("Atenção"));
    }

    void validarNaoAlteraDados() {
        BancoTeste banco;
        QVERIFY(ValidaConsulta({QStringLiteral("insert into tipo_profissao (descricao) values ('<MODULO>')")}));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from tipo_profissao")).toInt(), 0);
    }
};

COLMEIA_TESTE(TesteExpandeSQL)
#include "TesteExpandeSQL.moc"
