/*
 * Tests animal transit guides against a fresh BancoTeste database seeded through
 * CenarioDocumentos. Guides are saved through GuiasTransito::grava and lines through
 * ItensGTA::grava, each from a Registro opened on an empty result. A failed check returns a
 * Resultado naming the field, shows its message with Ok, and leaves no row behind. Deletion runs
 * the password callback before its confirmation and removes the guide's lines and only those. The
 * cgta and citens_gta views are read back for their formatted text.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "GuiasTransito.h"
#include "ItensGTA.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

namespace C = CenarioDocumentos;

// Animal transit guides: the checks of a save, the lines and their checks, deletion, the views.
class TesteGuias : public QObject {
    Q_OBJECT

private slots:
    void verificacoes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // Each row blanks one required field; the save must show that field's message and report
        // the same field name in res.campo.
        QTest::newRow("data e hora") << "DATAHORA" << "Informe a data e hora!";
        QTest::newRow("origem") << "IDORIGEM" << "Informe a origem!";
        QTest::newRow("destino") << "IDDESTINO" << "Informe o destino!";
        QTest::newRow("requerente") << "IDREQUERENTE" << "Informe o requerente!";
    }
    void verificacoes() {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        Registro r(QStringLiteral("gta"));
        r.abre(QStringLiteral("select * from gta where id=-1"));
        r.novo();
        r.define(QStringLiteral("DATAHORA"), QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
        // IDORIGEM takes a property id, while IDDESTINO and IDREQUERENTE take person ids.
        r.define(QStringLiteral("IDORIGEM"), C::propriedade(ana, QStringLiteral("Sítio Alegre")));
        r.define(QStringLiteral("IDDESTINO"), ana);
        r.define(QStringLiteral("IDREQUERENTE"), ana);
        // The guide starts complete and only the field under test is nulled, so the first failing
        // check is that one.
        r.define(campo, QVariant());
        const int acessos = C::conta(QStringLiteral("select count(*) from acessos"));
        banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = GuiasTransito::grava(r);
        QVERIFY(!res.ok());
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from gta")), 0);
        // A refused save writes neither a guide nor an audit row.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos")), acessos);
    }

    // A new line is a female "Bovino"; the checks come in the Part's order.
    void linhas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("quantidade zero") << "QUANTIDADE" << QVariant(0) << "Informe a quantidade!";
        QTest::newRow("sem quantidade") << "QUANTIDADE" << QVariant() << "Informe a quantidade!";
        // A nature id of 0 counts as missing, as do the sex code "X" and a species of only spaces.
        QTest::newRow("natureza") << "IDTIPONATUREZA" << QVariant(0) << "Informe a natureza / finalidade!";
        QTest::newRow("sexo") << "IDSEXO" << QVariant(QStringLiteral("X")) << "Informe o sexo!";
        QTest::newRow("especie") << "ESPECIE" << QVariant(QStringLiteral("  ")) << "Informe a espécie!";
        QTest::newRow("faixa etaria") << "FAIXAETARIA" << QVariant() << "Informe a faixa etária!";
        // An empty field means nothing is overridden. The save must succeed and res.campo must
        // come back empty.
        QTest::newRow("completa") << "" << QVariant() << "";
    }
    void linhas() {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 guia = C::guia(C::propriedade(ana, QStringLiteral("Sítio")), ana, ana);
        Registro r(QStringLiteral("itens_gta"));
        r.abre(QStringLiteral("select * from itens_gta where id=-1"));
        ItensGTA::preparaNovo(r, guia);
        // preparaNovo fills these defaults and links the line to the guide.
        QCOMPARE(r.texto(QStringLiteral("ESPECIE")), QStringLiteral("Bovino"));
        QCOMPARE(r.texto(QStringLiteral("IDSEXO")), QStringLiteral("F"));
        r.define(QStringLiteral("QUANTIDADE"), 12);
        r.define(QStringLiteral("IDTIPONATUREZA"), C::natureza(QStringLiteral("Engorda")));
        r.define(QStringLiteral("FAIXAETARIA"), QStringLiteral("12 a 24 meses"));
        if (!campo.isEmpty())
            r.define(campo, valor);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = ItensGTA::grava(r);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(res.campo, campo);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from itens_gta")), mensagem.isEmpty() ? 1 : 0);
        if (mensagem.isEmpty())
            QCOMPARE(Sql::valor(QStringLiteral("select sexo || ' ' || especie || ' ' || tiponatureza from citens_gta"))
                         .toString(),
                     QStringLiteral("Fêmea Bovino Engorda"));
    }

    // Deleting asks for the password first, then the question; a deleted guide leaves no lines, and the
    // other guides keep theirs.
    void exclusao_data() {
        QTest::addColumn<bool>("senha");
        QTest::addColumn<bool>("sim");
        QTest::newRow("confirmada") << true << true;
        // A failed password must stop before the question, so no dialog is queued for this row.
        QTest::newRow("senha cancelada") << false << true;
        QTest::newRow("Não") << true << false;
    }
    void exclusao() {
        QFETCH(bool, senha);
        QFETCH(bool, sim);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 sitio = C::propriedade(ana, QStringLiteral("Sítio"));
        const qint64 natureza = C::natureza(QStringLiteral("Abate"));
        // Two guides on the same property; the second has a line of its own that must survive.
        const qint64 guia = C::guia(sitio, ana, ana), outra = C::guia(sitio, ana, ana);
        for (int i = 1; i <= 3; ++i)
            C::animal(guia, i, natureza, QStringLiteral("Bovino"), QStringLiteral("M"), QStringLiteral("adulto"));
        C::animal(outra, 5, natureza, QStringLiteral("Suíno"), QStringLiteral("F"), QStringLiteral("leitão"));
        QStringList ordem;
        if (senha)
            banco.dialogos().espera(sim ? Botao::Sim : Botao::Nao, QStringLiteral("Confirma a exclusão da GTA selecionada?"));
        const bool excluiu = GuiasTransito::exclui(guia, [&] {
            // Records how many dialogs were shown when the password is asked. "senha:0" proves the
            // password comes before the question.
            ordem << QStringLiteral("senha:%1").arg(banco.dialogos().registros.size());
            return senha;
        });
        QCOMPARE(ordem, QStringList{QStringLiteral("senha:0")});
        QCOMPARE(excluiu, senha && sim);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from gta where id=?"), {guia}), excluiu ? 0 : 1);
        // All three lines of the deleted guide go with it; otherwise all three remain.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from itens_gta where idgta=?"), {guia}), excluiu ? 0 : 3);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from itens_gta where idgta=?"), {outra}), 1);
        // Only a completed deletion writes an audit row, with the "Excluiu GTA - ID: " prefix.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos where descricao like 'Excluiu GTA - ID: %'")),
                 excluiu ? 1 : 0);
    }

    // What the list and the printed guide read: "property (owner)", "city / UF".
    void visao() {
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana Lima"));
        const qint64 bia = C::pessoa(QStringLiteral("Bia Souza"));
        // Reads 0 when cidades has no rows, and the city checks below are then skipped.
        const qint64 cidade = Sql::valor(QStringLiteral("select first 1 codigo from cidades order by codigo")).toLongLong();
        // The origin is Ana's property, the destination is Bia and the requester is Ana.
        const qint64 guia = C::guia(C::propriedade(ana, QStringLiteral("Sítio Alegre")), bia, ana, QStringLiteral("123"));
        if (cidade > 0)
            Sql::executa(QStringLiteral("update gta set codcidade_destino=? where id=?"), {cidade, guia});
        QSqlQuery q = Sql::executa(QStringLiteral("select origem, destino, requerente, cidadeuf_destino, codigos from cgta"));
        QVERIFY(q.next());
        // A property-based origin is formatted as "property (owner)", while destination and
        // requester are the plain person names.
        QCOMPARE(q.value(0).toString(), QStringLiteral("Sítio Alegre (Ana Lima)"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Bia Souza"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Ana Lima"));
        if (cidade > 0)
            QVERIFY(q.value(3).toString().contains(QStringLiteral(" / ")));
        QCOMPARE(q.value(4).toString(), QStringLiteral("123"));
    }
};

COLMEIA_TESTE(TesteGuias)
#include "TesteGuias.moc"
