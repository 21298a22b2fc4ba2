/*
 * Tests the chart of accounts on a fresh test database per case. It covers how
 * PlanoContas::proposta suggests the next code, how PlanoContas::grava and the database itself
 * reject malformed or repeated codes, and how PlanoContas::exclui confirms and rechecks use before
 * deleting. It also covers how PlanoContas::arvore links each item to its parent by index.
 * Fixtura::itemPlano writes items straight into the table. Expected dialogs are queued with espera
 * before the call that should raise them, and the queue must be empty afterwards.
 */
#include "BancoTeste.h"
#include "Fixtura.h"
#include "PlanoContas.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// The chart of accounts: proposed codes, the codes refused, deletion and the tree.
class TestePlanoContas : public QObject {
    Q_OBJECT

private slots:
    void proposta_data() {
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("pai");
        QTest::addColumn<QString>("proposto");   // empty: refused with the message
        QTest::addColumn<QString>("mensagem");

        const QString cheio = "O plano de contas já tem os seus dois grupos principais";
        QTest::newRow("primeiro item") << QStringList{} << "" << "01" << "";
        QTest::newRow("depois de 01") << QStringList{"01"} << "" << "02" << "";
        QTest::newRow("só 02 existe") << QStringList{"02"} << "" << "01" << "";
        QTest::newRow("depois de 02") << QStringList{"01", "02"} << "" << "" << cheio;
        QTest::newRow("primeiro filho") << QStringList{"01", "01.03"} << "01.03" << "01.03.01" << "";
        QTest::newRow("depois de 01.03.07") << QStringList{"01", "01.03", "01.03.02", "01.03.07", "01.03.07.05", "01.04.09"}
                                            << "01.03" << "01.03.08" << "";
        QTest::newRow("netos não contam") << QStringList{"01", "01.03", "01.03.07.05"} << "01.03" << "01.03.01" << "";
        QTest::newRow("depois de 99, o primeiro livre") << QStringList{"02", "02.01", "02.05", "02.99"} << "02" << "02.02"
                                                        << "";
    }

    // value_or turns a refusal into an empty string, so refused rows compare against "". A pending
    // count of 0 means each queued dialog was raised and answered.
    void proposta() {
        QFETCH(QStringList, existentes);
        QFETCH(QString, pai);
        QFETCH(QString, proposto);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        for (const QString& c : existentes)
            Fixtura::itemPlano(c);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        QCOMPARE(PlanoContas::proposta(pai).value_or(QString()), proposto);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A level holds 99 children: the proposal of a 100th is refused.
    void centesimoFilho() {
        // Children 01 to 99 leave neither a next number nor a gap, so proposta returns nothing and
        // shows the 99-subitem message.
        BancoTeste banco;
        Fixtura::itemPlano("01");
        Fixtura::itemPlano("01.03");
        for (int n = 1; n <= 99; ++n)
            Fixtura::itemPlano(QStringLiteral("01.03.%1").arg(n, 2, 10, QLatin1Char('0')));
        banco.dialogos().espera(Botao::Ok, "O item \"01.03\" do plano de contas já tem 99 subitens e não comporta outros!");
        QVERIFY(!PlanoContas::proposta("01.03").has_value());
    }

    // campo names the field a rejection points at, and an empty campo means the save must succeed.
    // idTipo is the type stored for a saved code: 1 under 01, 2 under 02. The repeated-code row
    // clashes with the "01" item that grava creates first.
    void grava_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("campo");       // empty: saved
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("idTipo");

        const QString forma = "O código do plano de contas deve começar por 01 (crédito) ou 02 (débito)";
        QTest::newRow("crédito") << "01.05" << "Doações" << "" << "" << 1;
        QTest::newRow("débito") << "02" << "Despesas" << "" << "" << 2;
        QTest::newRow("sem descrição") << "01.05" << "   " << "DESCRICAO" << "Informe a descrição do plano de contas!" << 0;
        QTest::newRow("grupo 03") << "03" << "Outros" << "CODIGO" << forma << 0;
        QTest::newRow("grupo 00") << "00" << "Outros" << "CODIGO" << forma << 0;
        QTest::newRow("nível de três dígitos") << "01.100" << "Outros" << "CODIGO" << forma << 0;
        QTest::newRow("nível 00") << "01.00" << "Outros" << "CODIGO" << forma << 0;
        QTest::newRow("nível de um dígito") << "01.5" << "Outros" << "CODIGO" << forma << 0;
        QTest::newRow("código repetido") << "01" << "Receitas de novo" << "CODIGO"
                                         << "Já existe um item do plano de contas com este código!" << 0;
    }

    // The row count taken before the save lets a rejected row prove nothing was written. A saved
    // row must be found by both the returned id and its code.
    void grava() {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        QFETCH(int, idTipo);
        BancoTeste banco;
        Fixtura::itemPlano("01", "Receitas");
        const qint64 antes = Sql::valor("select count(*) from plano_contas").toLongLong();
        Registro r("plano_contas");
        r.novo();
        r.define("DESCRICAO", descricao);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = PlanoContas::grava(r, codigo);
        QCOMPARE(res.campo, campo);
        if (campo.isEmpty())
            QCOMPARE(Sql::valor("select idtipo from plano_contas where id=? and codigo=?", {res.id, codigo}).toInt(), idTipo);
        else
            QCOMPARE(Sql::valor("select count(*) from plano_contas").toLongLong(), antes);
    }

    // Whoever writes, the database keeps the codes to 01 and 02 and their levels to two digits.
    void bancoRecusaCodigo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("03") << "03";
        QTest::newRow("01.100") << "01.100";
        QTest::newRow("1.01") << "1.01";
    }

    // QFAIL is reached only when the insert did not throw. A rejection must come as ErroBanco
    // whose text contains "<|".
    void bancoRecusaCodigo() {
        QFETCH(QString, codigo);
        BancoTeste banco;
        try {
            Fixtura::itemPlano(codigo);
            QFAIL("accepted");
        } catch (const ErroBanco& e) {
            QVERIFY2(e.texto().contains("<|"), qPrintable(e.texto()));
        }
    }

    // "" leaves the item unused, "conta" attaches an account before the call, and "durante"
    // attaches one inside the password callback, after the question was answered.
    void exclui_data() {
        QTest::addColumn<QString>("uso");         // "", "conta", "conta por outro terminal"
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("excluido");

        const QString pergunta = "Confirma a exclusão do item selecionado do plano de contas?";
        const QString emUso = "Este item do plano de contas está sendo usado em contas e não pode ser excluído!";
        QTest::newRow("livre") << "" << QStringList{pergunta} << true;
        QTest::newRow("usado em conta") << "conta" << QStringList{emUso} << false;
        QTest::newRow("usado enquanto se confirmava") << "durante" << QStringList{pergunta, emUso} << false;
    }

    // Questions starting with "Confirma" are answered Sim, the rest Ok, in the order listed. In
    // the "durante" row, both the question and the in-use message must appear, so exclui has to
    // recheck use after the callback and not trust the check made before asking.
    void exclui() {
        QFETCH(QString, uso);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, excluido);
        BancoTeste banco;
        Fixtura::itemPlano("01", "Receitas");
        const qint64 item = Fixtura::itemPlano("01.03", "Serviços");
        Fixtura::itemPlano("01.03.01", "Análises");
        Fixtura::Conta c;
        c.idPlanoContas = item;
        if (uso == "conta")
            Fixtura::conta(c);
        for (const QString& m : mensagens)
            banco.dialogos().espera(m.startsWith("Confirma") ? Botao::Sim : Botao::Ok, m);
        // The account written between the question and the deletion stands for another workstation.
        const auto senha = [&] {
            if (uso == "durante")
                Fixtura::conta(c);
            return true;
        };
        QCOMPARE(PlanoContas::exclui("01.03", senha), excluido);
        QCOMPARE(Sql::existe("select id from plano_contas where id=?", {item}), !excluido);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (!excluido)
            return;
        // A successful deletion leaves its newest audit row naming the code and description.
        QVERIFY(Sql::valor("select descricao from acessos order by id desc").toString()
                == "Excluiu item de plano de contas: 01.03 - Serviços");
        // The child stays, and the tree hangs it under the root.
        const QList<ItemPlano> itens = PlanoContas::arvore();
        // Only 01 and 01.03.01 remain. With 01.03 gone, the child's parent code no longer exists,
        // so pai is -1 and it is not attached to 01.
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens[1].codigo, QStringLiteral("01.03.01"));
        QCOMPARE(itens[1].pai, -1);
    }

    // Each item hangs under the item whose code is its own without the last level.
    void arvore() {
        // Items are inserted out of order with their code as description. arvore returns them
        // sorted by code, and pai is an index into the same list, used here to read the parent's
        // code.
        BancoTeste banco;
        for (const char* c : {"02.01", "01", "01.01", "01.01.01", "02", "01.02"})
            Fixtura::itemPlano(c, c);
        const QList<ItemPlano> itens = PlanoContas::arvore();
        QStringList forma;
        for (const ItemPlano& i : itens)
            forma << i.codigo + "<" + (i.pai < 0 ? QStringLiteral("raiz") : itens[i.pai].codigo);
        QCOMPARE(forma, (QStringList{"01<raiz", "01.01<01", "01.01.01<01.01", "01.02<01", "02<raiz", "02.01<02"}));
        // texto is "code - description", and here both are "01.01.01".
        QCOMPARE(itens[2].texto(), QStringLiteral("01.01.01 - 01.01.01"));
        QCOMPARE(PlanoContas::tipoDoCodigo("01.01"), QStringLiteral("Crédito"));
        QCOMPARE(PlanoContas::tipoDoCodigo("02"), QStringLiteral("Débito"));
        // A space inside a level counts as 0, so "01.0 " becomes 01.00 and "01. 3" becomes 01.03.
        QCOMPARE(PlanoContas::normalizaCodigo("01.0 "), QStringLiteral("01.00"));
        QCOMPARE(PlanoContas::normalizaCodigo("01. 3"), QStringLiteral("01.03"));
    }
};

COLMEIA_TESTE(TestePlanoContas)
#include "TestePlanoContas.moc"
