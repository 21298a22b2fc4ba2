/*
 * Qt Test data-driven cases that check fiscal notes against a scratch database. They cover the
 * total the database keeps in notas.valor as item lines change, Notas::duplica, the unique note
 * number, the checks of Notas::grava, and two threads posting the same number at once. Each slot
 * builds its own BancoTeste and seeds it through the CenarioDocumentos helpers. Dialogs are queued
 * beforehand with espera, and afterwards pendentes must be back at 0, which shows each expected
 * message was shown. Totals are read back as text through total, so comparisons see the database's
 * own two-decimal form.
 */
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Erro.h"
#include "Cenario.h"
#include "ItensNota.h"
#include "Notas.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QSqlQuery>
#include <QTest>
#include <barrier>
#include <thread>

namespace C = CenarioDocumentos;

// Fiscal notes: the total the database keeps, the copy of a note, the unique number, the checks of a save.
class TesteNotas : public QObject {
    Q_OBJECT

    static QString total(qint64 idNota) {
        // Casts valor to varchar(20) so the test compares the database's text, e.g. 33.00, rather
        // than a floating value. The "nota excluida" row expects an empty string, so a note with
        // no row must come back as one.
        return Sql::valor(QStringLiteral("select cast(valor as varchar(20)) from notas where id=?"), {idNota})
            .toString();
    }

private slots:
    // Each step is applied to note %1 holding 2 x 10.50 and 3 x 4.00 (33.00), beside note %2 holding 1 x 7.00.
    void totais_data() {
        // passo is SQL with %1 for the note under test and %2 for the second note, and an empty
        // passo leaves the seeded data as is. esperado and outra are the totals expected on each
        // note afterwards, and empty means the note has no row.
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("outra");
        QTest::newRow("nada") << "" << "33.00" << "7.00";
        // Copies the note's first line with quantity 1 at 0.25, so 33.00 + 0.25 = 33.25.
        QTest::newRow("item novo") << "insert into itens_nota (idnota, iditem, quantidade, valor) "
                                      "select idnota, iditem, 1, 0.25 from itens_nota where idnota=%1 rows 1"
                                   << "33.25" << "7.00";
        // The 4.00 line goes from 3 to 5 units: 2 x 10.50 + 5 x 4.00 = 21.00 + 20.00 = 41.00.
        QTest::newRow("quantidade") << "update itens_nota set quantidade=5 where idnota=%1 and valor=4" << "41.00"
                                    << "7.00";
        // The 10.50 line drops to 1.10: 2 x 1.10 + 3 x 4.00 = 2.20 + 12.00 = 14.20.
        QTest::newRow("valor") << "update itens_nota set valor=1.10 where idnota=%1 and quantidade=2" << "14.20"
                               << "7.00";
        // Only the 3 x 4.00 line remains, so the total is 12.00.
        QTest::newRow("item excluido") << "delete from itens_nota where idnota=%1 and valor=10.50" << "12.00" << "7.00";
        // With no lines left the total reads 0.00, not null.
        QTest::newRow("todos excluidos") << "delete from itens_nota where idnota=%1" << "0.00" << "7.00";
        // Moving the 3 x 4.00 line takes 12.00 off one note and puts it on the other: 33.00 -
        // 12.00 = 21.00 and 7.00 + 12.00 = 19.00.
        QTest::newRow("item passa a outra nota") << "update itens_nota set idnota=%2 where idnota=%1 and valor=4"
                                                 << "21.00" << "19.00";
        // A value written straight into the column does not stick, and the total stays the sum of
        // the lines.
        QTest::newRow("total escrito a mao") << "update notas set valor=999 where id=%1" << "33.00" << "7.00";
        // Deleting the note leaves no row, hence the empty total, and the second note must keep
        // its 7.00.
        QTest::newRow("nota excluida") << "delete from notas where id=%1" << "" << "7.00";
    }
    void totais() {
        QFETCH(QString, passo);
        QFETCH(QString, esperado);
        QFETCH(QString, outra);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 nota = C::nota(10, C::natureza(QStringLiteral("Venda")), ana, ana);
        const qint64 segunda = C::nota(11, C::natureza(QStringLiteral("Compra")), ana, ana);
        // The same item, milho, sits on both notes, so the second note's 7.00 shows whether a
        // change leaks across notes.
        const qint64 milho = C::item(QStringLiteral("Milho"), 1);
        C::itemNota(nota, milho, QStringLiteral("2"), QStringLiteral("10.50"));
        C::itemNota(nota, C::item(QStringLiteral("Feijão"), 2), QStringLiteral("3"), QStringLiteral("4.00"));
        C::itemNota(segunda, milho, QStringLiteral("1"), QStringLiteral("7.00"));
        // passo is copied because QString::replace changes the string in place. Ids are plain
        // digits, so replacing %1 first cannot create or spoil a %2.
        if (!passo.isEmpty())
            Sql::executa(QString(passo).replace(QLatin1String("%1"), QString::number(nota)).replace(QLatin1String("%2"), QString::number(segunda)));
        QCOMPARE(total(nota), esperado);
        QCOMPARE(total(segunda), outra);
        // A note's lines go with it.
        if (esperado.isEmpty())
            QCOMPARE(C::conta(QStringLiteral("select count(*) from itens_nota where idnota=?"), {nota}), 0);
    }

    // A copy: number 0, active, issued today, the same items and the total of the database; the source stays
    // as it was, whatever its status; a second copy waits with 0 beside the first.
    void duplicacao_data() {
        // 1, 9 and 0 are the statuses that the messages in numeroRepetido call Ativa, Fechada and
        // Cancelada.
        QTest::addColumn<int>("status");
        QTest::newRow("ativa") << 1;
        QTest::newRow("fechada") << 9;
        QTest::newRow("cancelada") << 0;
    }
    void duplicacao() {
        QFETCH(int, status);
        BancoTeste banco;
        // The clock is fixed so the copies' issue date can be compared with 2024-08-20, while the
        // source keeps the 2024-03-01 it was created with.
        sessao().relogio.fixa(QDateTime(QDate(2024, 8, 20), QTime(10, 0)));
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        // Ana and Bia differ, so the idremetente comparison below can tell which person the copy
        // kept.
        const qint64 fonte = C::nota(55, C::natureza(QStringLiteral("Venda")), ana, C::pessoa(QStringLiteral("Bia")),
                                     status);
        C::itemNota(fonte, C::item(QStringLiteral("Milho"), 1), QStringLiteral("2"), QStringLiteral("10.50"));
        C::itemNota(fonte, C::item(QStringLiteral("Feijão"), 2), QStringLiteral("3"), QStringLiteral("4.00"));
        // The three lines total 2 x 10.50 + 3 x 4.00 + 1 x 0.99 = 21.00 + 12.00 + 0.99 = 33.99,
        // which is expected on the source and on each copy.
        C::itemNota(fonte, C::item(QStringLiteral("Arroz"), 3), QStringLiteral("1"), QStringLiteral("0.99"));
        // Flattens a note's lines in id order into one item:quantity:value:rate string, so a
        // single comparison shows the copy has the same lines in the same order.
        const QString itens = QStringLiteral("select list(iditem || ':' || quantidade || ':' || valor || ':' || "
                                             "aliquota, ';') from (select * from itens_nota where idnota=? order by id)");
        const QString itensFonte = Sql::valor(itens, {fonte}).toString();
        // Audit rows are counted first so each copy can be shown to add exactly one.
        const int acessos = C::conta(QStringLiteral("select count(*) from acessos"));

        qint64 copias[2] = {0, 0};
        for (qint64& copia : copias) {
            // The confirmation is queued before each call, and pendentes back at 0 shows duplica
            // asked it.
            banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a duplicação da nota fiscal \"55\"?"));
            copia = Notas::duplica(fonte);
            QVERIFY(copia > 0);
            QCOMPARE(banco.dialogos().pendentes(), 0);
        }
        // Both copies carry number 0, so the database accepts a repeated 0 while numeroRepetido
        // shows it refuses other repeated numbers.
        QVERIFY(copias[0] != copias[1]);
        for (const qint64 copia : copias) {
            // Each copy starts again as number 0 and status 1 on the fixed date, keeps Ana as
            // sender, and leaves exercicio and endereco empty.
            QSqlQuery q = Sql::executa(QStringLiteral("select numero, status, emissao, idremetente, exercicio, endereco "
                                                      "from notas where id=?"),
                                       {copia});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QCOMPARE(q.value(1).toInt(), 1);
            QCOMPARE(q.value(2).toDate(), QDate(2024, 8, 20));
            QCOMPARE(q.value(3).toLongLong(), ana);
            QVERIFY(q.value(4).isNull());
            QVERIFY(q.value(5).isNull());
            QCOMPARE(Sql::valor(itens, {copia}).toString(), itensFonte);
            QCOMPARE(total(copia), QStringLiteral("33.99"));
        }
        // The source keeps its number, status, date, total and three lines, whatever status it
        // had.
        QSqlQuery f = Sql::executa(QStringLiteral("select numero, status, emissao from notas where id=?"), {fonte});
        QVERIFY(f.next());
        QCOMPARE(f.value(0).toInt(), 55);
        QCOMPARE(f.value(1).toInt(), status);
        QCOMPARE(f.value(2).toDate(), QDate(2024, 3, 1));
        QCOMPARE(total(fonte), QStringLiteral("33.99"));
        QCOMPARE(C::conta(QStringLiteral("select count(*) from itens_nota where idnota=?"), {fonte}), 3);
        // The two accepted copies added one audit row each.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos")), acessos + 2);

        // A No changes nothing.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a duplicação da nota fiscal \"55\"?"));
        // duplica answers 0 on a refusal, and the count stays at the source plus the two copies.
        QCOMPARE(Notas::duplica(fonte), qint64(0));
        QCOMPARE(C::conta(QStringLiteral("select count(*) from notas")), 3);
        // Releases the fixed clock so later code reads the real time again.
        sessao().relogio.solta();
    }

    // A number already held is refused whatever the other note's status, by the check and by the database.
    void numeroRepetido_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ativa") << 1 << "Ativa";
        QTest::newRow("fechada") << 9 << "Fechada";
        QTest::newRow("cancelada") << 0 << "Cancelada";
    }
    void numeroRepetido() {
        QFETCH(int, status);
        QFETCH(QString, texto);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 natureza = C::natureza(QStringLiteral("Venda"));
        // Note 7 takes the row's status, and note 8 is the one that will be changed to 7.
        C::nota(7, natureza, ana, ana, status);
        const qint64 outra = C::nota(8, natureza, ana, ana);
        // The message names the holder's status text, so each data row expects its own wording.
        const QString mensagem = QStringLiteral("Já existe uma outra nota fiscal (") + texto
                                 + QStringLiteral(") cadastrada com este mesmo número!");

        // A new note and a changed one.
        Registro nova(QStringLiteral("notas"));
        // The id=-1 query only serves to give the record the table's columns before preparaNovo
        // starts a new row.
        nova.abre(QStringLiteral("select * from notas where id=-1"));
        Notas::preparaNovo(nova);
        // The third letter picks the value: IDNATUREZA gets the nature, and IDREMETENTE and
        // IDDESTINATARIO get Ana.
        for (const char* campo : {"IDNATUREZA", "IDREMETENTE", "IDDESTINATARIO"})
            nova.define(QString::fromLatin1(campo), campo[2] == 'N' ? natureza : ana);
        nova.define(QStringLiteral("RESPONSAVEL"), QStringLiteral("Rui"));
        nova.define(QStringLiteral("NUMERO"), 7);
        Registro alterada(QStringLiteral("notas"));
        alterada.abrePorId(outra);
        alterada.edita();
        alterada.define(QStringLiteral("NUMERO"), 7);
        // The insert and the edit meet the same check, and each shows the message once and names
        // NUMERO.
        for (Registro* r : {&nova, &alterada}) {
            banco.dialogos().espera(Botao::Ok, mensagem);
            const Resultado res = Notas::grava(*r, true);
            QVERIFY(!res.ok());
            QCOMPARE(res.campo, QStringLiteral("NUMERO"));
            QCOMPARE(banco.dialogos().pendentes(), 0);
        }
        // Neither refused save wrote anything: there are still two notes, and note 8 kept its
        // number.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from notas")), 2);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from notas where numero=8")), 1);
        // Going around the application's check, the database itself refuses the repeated 7 with
        // ErroBanco.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa(QStringLiteral("update notas set numero=7 where id=?"), {outra}));

        // Its own number is no conflict, and the save keeps the note in edit mode when not closing.
        alterada.define(QStringLiteral("NUMERO"), 8);
        QVERIFY(Notas::grava(alterada, false).ok());
        QCOMPARE(alterada.estado(), Registro::Estado::Editando);
    }

    // The checks in their order: the first missing value is named, with its message, and nothing is written.
    void verificacoes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("numero zero") << "NUMERO" << QVariant(0) << "Informe o número da nota!";
        QTest::newRow("numero negativo") << "NUMERO" << QVariant(-3) << "Informe o número da nota!";
        QTest::newRow("tipo") << "TIPO" << QVariant(QStringLiteral(" ")) << "Informe o tipo da nota!";
        QTest::newRow("emissao") << "EMISSAO" << QVariant() << "Informe a data de emissão da nota!";
        QTest::newRow("natureza") << "IDNATUREZA" << QVariant(0) << "Informe a natureza da nota!";
        QTest::newRow("responsavel") << "RESPONSAVEL" << QVariant(QStringLiteral("  ")) << "Informe o responsável pela nota!";
        QTest::newRow("remetente") << "IDREMETENTE" << QVariant() << "Informe o remetente da nota!";
        QTest::newRow("destinatario") << "IDDESTINATARIO" << QVariant(0) << "Informe o destinatario da nota!";
    }
    void verificacoes() {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        Registro r(QStringLiteral("notas"));
        r.abre(QStringLiteral("select * from notas where id=-1"));
        // preparaNovo must already fill TIPO and EMISSAO with values that pass, since they are not
        // set here and every row but their own expects them valid.
        Notas::preparaNovo(r);
        // The fields set by hand make a record that would pass. The define after them then breaks
        // only the row's field, so the message shows which check fired.
        r.define(QStringLiteral("NUMERO"), 12);
        r.define(QStringLiteral("IDNATUREZA"), C::natureza(QStringLiteral("Venda")));
        r.define(QStringLiteral("RESPONSAVEL"), QStringLiteral("Rui"));
        r.define(QStringLiteral("IDREMETENTE"), ana);
        r.define(QStringLiteral("IDDESTINATARIO"), ana);
        r.define(campo, valor);
        // Audit rows are counted after the setup so a refused save can be shown to add none.
        const int acessos = C::conta(QStringLiteral("select count(*) from acessos"));
        banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = Notas::grava(r, true);
        QVERIFY(!res.ok());
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // No note and no audit row exist: a refused save writes nothing.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from notas")), 0);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos")), acessos);
    }

    // Two workstations saving notes with the same number at the same moment, round after round: one
    // note is saved, the other station is refused with the message and writes nothing.
    void duasEstacoesMesmoNumero() {
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 natureza = C::natureza(QStringLiteral("Venda"));
        constexpr int kRodadas = 12;
        const QString mensagem = QStringLiteral("Já existe uma outra nota fiscal (Ativa) cadastrada com este mesmo número!");
        // The barrier has two parties, so in each round both threads leave it together just before
        // posta.
        std::barrier<> barreira(2);
        // Each thread writes only to its own index n, and the main thread reads these arrays only
        // after both joins.
        QStringList erros[2];
        int aceitos[2] = {0, 0};
        int recusados[2] = {0, 0};
        auto estacao = [&](int n) {
            // Each thread opens its own connection to the test database file so the two act as
            // separate workstations.
            ConexaoExtra conexao(banco.arquivoBanco());
            {
                // db lives in an inner block so this handle is gone before conexao is destroyed,
                // because Qt warns when a connection is removed while a QSqlDatabase copy still
                // uses it.
                const QSqlDatabase db = conexao.banco();
                try {
                    // A failed open is turned into an error so it lands in erros and in the drop
                    // below.
                    if (!conexao.aberta())
                        throw ErroBanco(conexao.erro());
                    for (int rodada = 1; rodada <= kRodadas; ++rodada) {
                        Registro r(QStringLiteral("notas"));
                        // defineBanco makes the record read and post through this thread's
                        // connection instead of the default one.
                        r.defineBanco(db);
                        r.abre(QStringLiteral("select * from notas where id=-1"));
                        r.novo();
                        // Both stations use the round as the number, so every round is a clash on
                        // the same number.
                        r.define(QStringLiteral("NUMERO"), rodada);
                        r.define(QStringLiteral("TIPO"), QStringLiteral("S"));
                        r.define(QStringLiteral("EMISSAO"), QDate(2024, 3, 1));
                        r.define(QStringLiteral("IDNATUREZA"), natureza);
                        r.define(QStringLiteral("RESPONSAVEL"), QStringLiteral("Estação %1").arg(n));
                        r.define(QStringLiteral("IDREMETENTE"), ana);
                        r.define(QStringLiteral("IDDESTINATARIO"), ana);
                        r.define(QStringLiteral("STATUS"), 1);
                        barreira.arrive_and_wait();
                        // A clean post counts as accepted, the exact duplicate message on NUMERO
                        // counts as refused, and anything else counts as an error.
                        const std::optional<Falha> f = Notas::posta(r, db);
                        if (!f)
                            ++aceitos[n];
                        else if (f->mensagem == mensagem && f->campo == QStringLiteral("NUMERO"))
                            ++recusados[n];
                        else
                            erros[n] << f->mensagem;
                    }
                } catch (const Erro& e) {
                    erros[n] << e.texto();
                    // arrive_and_drop lowers the barrier's count so the other station's later
                    // waits don't block on a thread that has left.
                    barreira.arrive_and_drop();
                }
            }
        };
        std::thread a(estacao, 0);
        std::thread b(estacao, 1);
        a.join();
        b.join();
        QCOMPARE(erros[0].join(QLatin1Char('|')), QString());
        QCOMPARE(erros[1].join(QLatin1Char('|')), QString());
        // There are twelve rounds with one clash each, so twelve saves are accepted and twelve
        // refused in total, whichever station won each round.
        QCOMPARE(aceitos[0] + aceitos[1], kRodadas);
        QCOMPARE(recusados[0] + recusados[1], kRodadas);
        // Every saved note is complete, with a responsavel and Ana as sender.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from notas")), kRodadas);
        QCOMPARE(C::conta(QStringLiteral("select count(distinct numero) from notas")), kRodadas);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from notas where responsavel is null or idremetente<>?"),
                          {ana}),
                 0);
    }
};

COLMEIA_TESTE(TesteNotas)
#include "TesteNotas.moc"
