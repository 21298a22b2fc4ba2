/*
 * Qt Test cases for protocols. They cover protocolo.valor kept by the database as the sum of its
 * documents, cascading deletes, Protocolos::proximoCodigo, the checks of Protocolos::grava, the
 * EdicaoProtocolo unit of work, clashes between two connections, deleting protocol types, refused
 * confirmations and the list query. Each slot builds its own BancoTeste and seeds it through
 * CenarioDocumentos, and several first call entra so a logged user exists. Expected dialogs are
 * queued with espera before the call, and pendentes must return to 0 afterwards. Counts of
 * protocolo, documentos_protocolo and acessos taken before and after show that refusals write
 * nothing.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "ConexaoExtra.h"
#include "DocumentosProtocolo.h"
#include "EdicaoProtocolo.h"
#include "Gravacao.h"
#include "Protocolos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"
#include "TiposProtocolo.h"

#include <QTest>

#include <barrier>
#include <thread>

namespace C = CenarioDocumentos;

// The protocol book: the value the database keeps, the checks of a save, the editor's unit of work, the
// code taken by another workstation, and the protocol types.
class TesteProtocolos : public QObject {
    Q_OBJECT

    static void entra(const QString& login) {
        // Inserts a user row for the login, with the name in upper case, and puts the login and
        // the new id in the session. Code under test that reads the logged user then finds a real
        // row.
        const qint64 id = Sql::valor(QStringLiteral("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', ?, ?) "
                                                    "returning id"),
                                     {login.toUpper(), login})
                              .toLongLong();
        sessao().UsuarioLogado = login;
        sessao().IdUsuarioLogado = id;
    }

    // Reads valor as varchar(20) so comparisons see the database's two-decimal text, e.g. 14.75.
    static QString valor(qint64 idProtocolo) {
        return Sql::valor(QStringLiteral("select cast(valor as varchar(20)) from protocolo where id=?"), {idProtocolo})
            .toString();
    }

private slots:
    // protocolo.valor is the sum of the documents, whatever changes them and whatever writes the column.
    void valorDosDocumentos_data() {
        // %1 and %2 stand for the two protocols, and %3 and %4 for documents A and B. valor1 and
        // valor2 are the values expected on each protocol afterwards.
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("valor1");
        QTest::addColumn<QString>("valor2");
        // A 10.50 + B 4.25 = 14.75 on the first protocol, and the second, with no documents, reads
        // 0.00 rather than null.
        QTest::newRow("inseridos") << "" << "14.75" << "0.00";
        // B goes to 5, so the value is 10.50 + 5.00 = 15.50.
        QTest::newRow("valor alterado") << "update documentos_protocolo set valor=5 where id=%4" << "15.50" << "0.00";
        // Without A, only B's 4.25 remains.
        QTest::newRow("documento excluido") << "delete from documentos_protocolo where id=%3" << "4.25" << "0.00";
        // When A moves, 4.25 stays and 10.50 arrives on the second protocol.
        QTest::newRow("documento movido") << "update documentos_protocolo set idprotocolo=%2 where id=%3" << "4.25"
                                          << "10.50";
        // A value written by hand is not kept, and the sum of the documents wins.
        QTest::newRow("valor escrito a mao") << "update protocolo set valor=99 where id=%1" << "14.75" << "0.00";
        QTest::newRow("todos excluidos") << "delete from documentos_protocolo where idprotocolo=%1" << "0.00" << "0.00";
    }
    void valorDosDocumentos() {
        QFETCH(QString, mudanca);
        QFETCH(QString, valor1);
        QFETCH(QString, valor2);
        BancoTeste banco;
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        const qint64 doc = C::tipoDocumento(QStringLiteral("Nota"));
        // p2 starts with no documents, so it shows whether a change leaks to another protocol.
        const qint64 p1 = C::protocolo(1, tipo), p2 = C::protocolo(2, tipo);
        const qint64 a = C::documento(p1, doc, QStringLiteral("A"), QStringLiteral("10.50"));
        const qint64 b = C::documento(p1, doc, QStringLiteral("B"), QStringLiteral("4.25"));
        // mudanca is copied because replace works in place. Ids are digits, so no replacement can
        // form another placeholder.
        if (!mudanca.isEmpty())
            Sql::executa(QString(mudanca)
                             .replace(QLatin1String("%1"), QString::number(p1))
                             .replace(QLatin1String("%2"), QString::number(p2))
                             .replace(QLatin1String("%3"), QString::number(a))
                             .replace(QLatin1String("%4"), QString::number(b)));
        QCOMPARE(valor(p1), valor1);
        QCOMPARE(valor(p2), valor2);
    }

    // A protocol's documents go with it.
    void documentosSaemComOProtocolo() {
        BancoTeste banco;
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        const qint64 doc = C::tipoDocumento(QStringLiteral("Nota"));
        const qint64 p1 = C::protocolo(1, tipo), p2 = C::protocolo(2, tipo);
        C::documento(p1, doc, QStringLiteral("A"), QStringLiteral("1"));
        C::documento(p2, doc, QStringLiteral("B"), QStringLiteral("2"));
        // Deleting p1 takes its document with it, while p2's document and its 2.00 stay.
        Sql::executa(QStringLiteral("delete from protocolo where id=?"), {p1});
        QCOMPARE(C::conta(QStringLiteral("select count(*) from documentos_protocolo")), 1);
        QCOMPARE(valor(p2), QStringLiteral("2.00"));
    }

    void proximoCodigo_data() {
        QTest::addColumn<int>("existentes");
        QTest::addColumn<qint64>("proximo");
        // With codes 1 through n taken, the next is n + 1, and with none it is 1.
        QTest::newRow("primeiro") << 0 << qint64(1);
        QTest::newRow("depois de sete") << 7 << qint64(8);
    }
    void proximoCodigo() {
        QFETCH(int, existentes);
        QFETCH(qint64, proximo);
        BancoTeste banco;
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        for (int i = 1; i <= existentes; ++i)
            C::protocolo(i, tipo);
        QCOMPARE(Protocolos::proximoCodigo(), proximo);
    }

    // Each check refuses with its message and field, and nothing is written: no protocol, no audit row.
    void verificacoes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("tipoExigente");
        QTest::addColumn<QString>("mensagem");
        // CODIGO 0 counts as missing.
        QTest::newRow("codigo") << "CODIGO" << QVariant(0) << false << "Informe o código do protocolo.";
        // DATA gets a null QVariant of type QDate rather than an untyped invalid one.
        QTest::newRow("data") << "DATA" << QVariant(QMetaType(QMetaType::QDate)) << false
                              << "Informe a data do protocolo.";
        QTest::newRow("tipo") << "IDTIPOPROTOCOLO" << QVariant(0) << false << "Informe o tipo de protocolo.";
        // These two rows create the type with its last two flags set, while the other rows leave
        // them off.
        QTest::newRow("usuario") << "IDUSUARIO" << QVariant(0) << true
                                 << "Informe o usuário (funcionário) responsável pelo protocolo.";
        QTest::newRow("pessoa") << "IDPESSOA" << QVariant(0) << true
                                << "Informe a pessoa (associado ou não associado) relacionada ao protocolo.";
        // Protocol 5 is seeded below, so CODIGO 5 clashes with it.
        QTest::newRow("codigo repetido") << "CODIGO" << QVariant(5) << false
                                         << "Já existe um outro protocolo com este mesmo código.";
    }
    void verificacoes() {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(bool, tipoExigente);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        entra(QStringLiteral("ana"));
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"), false, tipoExigente, tipoExigente);
        // This is the one protocol that exists, so the count below must stay at 1.
        C::protocolo(5, tipo);
        const int acessos = C::conta(QStringLiteral("select count(*) from acessos"));
        Registro r(QStringLiteral("protocolo"));
        r.abre(QStringLiteral("select * from protocolo where id=-1"));
        // preparaNovo must already fill CODIGO, DATA and IDUSUARIO with values that pass, since
        // each row breaks one field and expects the rest to pass.
        Protocolos::preparaNovo(r);
        r.define(QStringLiteral("IDTIPOPROTOCOLO"), tipo);
        r.define(QStringLiteral("IDPESSOA"), C::pessoa(QStringLiteral("Bia")));
        // Overwrites just the row's field on an otherwise valid record.
        r.define(campo, valor);
        banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = Protocolos::grava(r);
        QVERIFY(!res.ok());
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from protocolo")), 1);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos")), acessos);
    }

    // Everything saved inside the editor (the protocol, a document, a person registered on the spot, their
    // audit rows) stays only with an accepted "Confirma"; after a refused one, cancelling leaves nothing.
    void unidadeDeTrabalho_data() {
        QTest::addColumn<bool>("comDocumento");
        QTest::newRow("Confirma recusado, depois cancelado") << false;
        QTest::newRow("Confirma aceito") << true;
    }
    void unidadeDeTrabalho() {
        QFETCH(bool, comDocumento);
        BancoTeste banco;
        entra(QStringLiteral("ana"));
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega de documentos"));
        const qint64 doc = C::tipoDocumento(QStringLiteral("Nota"));
        const int acessos = C::conta(QStringLiteral("select count(*) from acessos"));

        // inicia opens the unit of work, and every save below, audit rows included, is kept or
        // dropped with it.
        EdicaoProtocolo edicao;
        edicao.inicia();
        Registro r(QStringLiteral("protocolo"));
        r.abre(QStringLiteral("select * from protocolo where id=-1"));
        Protocolos::preparaNovo(r);
        r.define(QStringLiteral("IDTIPOPROTOCOLO"), tipo);
        // The first save inserts the protocol, and edita then reopens the same record for a second
        // save that adds the person.
        QVERIFY(Protocolos::grava(r).ok());
        r.edita();
        Registro pessoa(QStringLiteral("pessoas"));
        pessoa.abre(QStringLiteral("select * from pessoas where id=-1"));
        pessoa.novo();
        pessoa.define(QStringLiteral("NOME"), QStringLiteral("Cadastrada no protocolo"));
        // The person is saved with its own audit row inside the same unit, so discarding must drop
        // it too.
        QVERIFY(GravaComAuditoria(pessoa, QStringLiteral("pessoas")).ok());
        r.define(QStringLiteral("IDPESSOA"), pessoa.id());
        QVERIFY(Protocolos::grava(r).ok());
        if (comDocumento) {
            Registro d(QStringLiteral("documentos_protocolo"));
            d.abre(QStringLiteral("select * from documentos_protocolo where id=-1"));
            // preparaNovo links the document to the protocol's id.
            DocumentosProtocolo::preparaNovo(d, r.id());
            d.define(QStringLiteral("IDTIPODOCUMENTO"), doc);
            d.define(QStringLiteral("VALOR"), QStringLiteral("7.30"));
            QVERIFY(DocumentosProtocolo::grava(d).ok());
        }
        // faltamDocumentos is true exactly when no document was added.
        QCOMPARE(Protocolos::faltamDocumentos(r), !comDocumento);
        // confirma keeps everything and descarta undoes all of it, and after either one the editor
        // is closed.
        if (comDocumento)
            edicao.confirma();
        else
            edicao.descarta();
        QVERIFY(!edicao.aberta());

        // After confirma one of each remains and audit rows were added. After descarta none remain
        // and the audit count is back where it started.
        const int n = comDocumento ? 1 : 0;
        QCOMPARE(C::conta(QStringLiteral("select count(*) from protocolo")), n);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from documentos_protocolo")), n);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from pessoas where nome='Cadastrada no protocolo'")), n);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos")) > acessos, comDocumento);
        // The saved document alone makes up the protocol's value of 7.30.
        if (comDocumento)
            QCOMPARE(valor(r.id()), QStringLiteral("7.30"));
    }

    // Two workstations creating protocols at once read the same next code; the second one is refused at
    // once with the message while the first still holds its editor open (waiting would never end here:
    // the first commits only after both have tried), and no code is ever stored twice.
    void duasEstacoesMesmoCodigo() {
        BancoTeste banco;
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"), false);
        constexpr int kRodadas = 12;
        // Each round passes this barrier three times: to start together, to post together, and to
        // commit together.
        std::barrier<> barreira(2);
        QStringList erros[2];
        int aceitos[2] = {0, 0};
        int recusados[2] = {0, 0};
        auto estacao = [&](int n) {
            ConexaoExtra conexao(banco.arquivoBanco());
            {
                const QSqlDatabase db = conexao.banco();
                try {
                    if (!conexao.aberta())
                        throw ErroBanco(conexao.erro());
                    for (int rodada = 0; rodada < kRodadas; ++rodada) {
                        barreira.arrive_and_wait();
                        // Each round runs in its own transaction on this thread's connection, and
                        // t goes out of scope at the end of the round.
                        Transacao t(db);
                        Registro r(QStringLiteral("protocolo"));
                        r.defineBanco(db);
                        r.abre(QStringLiteral("select * from protocolo where id=-1"));
                        r.novo();
                        // proximoCodigo takes db so the read runs inside this thread's
                        // transaction.
                        r.define(QStringLiteral("CODIGO"), Protocolos::proximoCodigo(db));
                        r.define(QStringLiteral("DATA"), QDate(2024, 5, 10));
                        r.define(QStringLiteral("IDTIPOPROTOCOLO"), tipo);
                        r.define(QStringLiteral("STATUS"), 1);
                        // Neither station posts until both have read their code.
                        barreira.arrive_and_wait();
                        // A clean post counts as accepted, the duplicate-code message counts as
                        // refused, and anything else counts as an error.
                        const std::optional<Falha> f = Protocolos::posta(r, db);
                        if (!f)
                            ++aceitos[n];
                        else if (f->mensagem == QStringLiteral("Já existe um outro protocolo com este mesmo código."))
                            ++recusados[n];
                        else
                            erros[n] << f->mensagem;
                        // The winner's commit waits until the loser has its answer, and the loser
                        // also commits, though its refused post left nothing to keep.
                        barreira.arrive_and_wait();
                        t.confirma();
                    }
                } catch (const Erro& e) {
                    erros[n] << e.texto();
                    // Dropping out lets the other station pass its remaining three waits per round
                    // alone.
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
        // Each round has one winner and one refusal, and the table ends with twelve protocols and
        // twelve distinct codes.
        QCOMPARE(aceitos[0] + aceitos[1], kRodadas);
        QCOMPARE(recusados[0] + recusados[1], kRodadas);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from protocolo")), kRodadas);
        QCOMPARE(C::conta(QStringLiteral("select count(distinct codigo) from protocolo")), kRodadas);
    }

    // A protocol open in one workstation's editor is refused at once to another one, and free again
    // once that editor ends.
    void protocoloAbertoEmOutraEstacao() {
        BancoTeste banco;
        const qint64 p = C::protocolo(1, C::tipoProtocolo(QStringLiteral("Entrega")));
        // A second connection plays the other workstation, and the default connection plays this
        // one.
        ConexaoExtra outra(banco.arquivoBanco());
        QVERIFY2(outra.aberta(), qPrintable(outra.erro()));
        {
            EdicaoProtocolo edicao;
            edicao.inicia();
            // Inside the editor, the reservation on the default connection succeeds.
            QVERIFY(Protocolos::reservaParaEdicao(p));
            Transacao t(outra.banco());
            // The other connection, in its own transaction, must get false rather than block,
            // since this same thread would otherwise wait on itself.
            QVERIFY(!Protocolos::reservaParaEdicao(p, outra.banco()));
        }
        // When the block closed, t and then the editor were destroyed, which ended the unit, so
        // the reservation is free.
        Transacao t(outra.banco());
        QVERIFY(Protocolos::reservaParaEdicao(p, outra.banco()));
        // The other connection can now write the row and commit, and the default connection then
        // reads the change.
        Sql::executa(QStringLiteral("update protocolo set responsavel='Outra' where id=?"), {p}, outra.banco());
        t.confirma();
        QCOMPARE(Sql::valor(QStringLiteral("select responsavel from protocolo where id=?"), {p}).toString(),
                 QStringLiteral("Outra"));
    }

    // A type that protocols use stays, with the database's message; a free one goes.
    void exclusaoDeTipo_data() {
        QTest::addColumn<bool>("emUso");
        QTest::newRow("em uso") << true;
        QTest::newRow("livre") << false;
    }
    void exclusaoDeTipo() {
        QFETCH(bool, emUso);
        BancoTeste banco;
        entra(QStringLiteral("ana"));
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Retirada"));
        if (emUso)
            C::protocolo(1, tipo);
        // Dialogs are queued in the order they appear: the confirmation first, then the refusal
        // when the type is in use.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão do tipo de protocolo selecionado?"));
        if (emUso)
            banco.dialogos().espera(Botao::Ok,
                                    QStringLiteral("Existem protocolos deste tipo! O tipo de protocolo não pode ser excluído!"));
        // The password callback always agrees, so only the type's use decides, and exclui returns
        // whether the type was deleted.
        QCOMPARE(TiposProtocolo::exclui(tipo, [] { return true; }), !emUso);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from tipo_protocolo")), emUso ? 1 : 0);
        // An audit row is written only when the type really goes.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos where descricao like 'Excluiu tipo de protocolo%'")),
                 emUso ? 0 : 1);
    }

    // A No or a cancelled password changes nothing and writes no audit row.
    void naoOuSenhaCancelada_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("senha");
        QTest::newRow("excluir: Não") << "excluir" << true;
        QTest::newRow("excluir: senha cancelada") << "excluir" << false;
        QTest::newRow("inativar: Não") << "inativar" << true;
        QTest::newRow("excluir documento: Não") << "documento" << true;
        QTest::newRow("excluir documento: senha cancelada") << "documento" << false;
    }
    void naoOuSenhaCancelada() {
        QFETCH(QString, acao);
        QFETCH(bool, senha);
        BancoTeste banco;
        entra(QStringLiteral("ana"));
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        const qint64 p = C::protocolo(1, tipo);
        const qint64 d = C::documento(p, C::tipoDocumento(QStringLiteral("Nota")), QStringLiteral("A"), QStringLiteral("3"));
        const int acessos = C::conta(QStringLiteral("select count(*) from acessos"));
        // When senha is true the password would pass, so the refusal must come from answering No.
        // When senha is false the dialog gets Yes and the password fails.
        const auto confirmaSenha = [senha] { return senha; };
        const Botao resposta = senha ? Botao::Nao : Botao::Sim;
        bool mudou = true;
        if (acao == QLatin1String("excluir")) {
            banco.dialogos().espera(resposta, QStringLiteral("Confirma a exclusão do protocolo selecionado?"));
            mudou = Protocolos::exclui(p, confirmaSenha);
        } else if (acao == QLatin1String("inativar")) {
            banco.dialogos().espera(resposta, QStringLiteral("Confirma a inativação do protocolo selecionado?"));
            // ativaOuInativa takes no password, so inactivating has only the No row.
            mudou = Protocolos::ativaOuInativa(p);
        } else {
            banco.dialogos().espera(resposta, QStringLiteral("Confirma a exclusão do documento selecionado?"));
            mudou = DocumentosProtocolo::exclui(d, confirmaSenha);
        }
        QVERIFY(!mudou);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // The protocol is still active, its document is still there, and no audit row was added.
        QCOMPARE(C::conta(QStringLiteral("select count(*) from protocolo where status=1")), 1);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from documentos_protocolo")), 1);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from acessos")), acessos);
    }

    // The list: the ticks and the filter, the person's value bound.
    void lista_data() {
        QTest::addColumn<bool>("ativos");
        QTest::addColumn<bool>("inativos");
        QTest::addColumn<int>("filtro");   // -1 none, 0 by date, 1 by person
        QTest::addColumn<QList<int>>("codigos");
        // Codes come back highest first.
        QTest::newRow("todos") << true << true << -1 << QList<int>{3, 2, 1};
        // Status 9 counts as inactive, so code 2 appears only among the inactive.
        QTest::newRow("ativos") << true << false << -1 << QList<int>{3, 1};
        QTest::newRow("inativos") << false << true << -1 << QList<int>{2};
        // Only code 3 carries the filtered date.
        QTest::newRow("por data") << true << true << 0 << QList<int>{3};
        // Ana holds codes 2 and 1, and both statuses show because both ticks are on.
        QTest::newRow("por pessoa") << true << true << 1 << QList<int>{2, 1};
    }
    void lista() {
        QFETCH(bool, ativos);
        QFETCH(bool, inativos);
        QFETCH(int, filtro);
        QFETCH(QList<int>, codigos);
        BancoTeste banco;
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        // Code 1 is Ana's and active, code 2 is Ana's with status 9, and code 3 has no person and
        // gets the date 2024-06-01.
        C::protocolo(1, tipo, ana);
        C::protocolo(2, tipo, ana, 9);
        const qint64 p3 = C::protocolo(3, tipo);
        Sql::executa(QStringLiteral("update protocolo set data='2024-06-01' where id=?"), {p3});
        FiltroProtocolo f;
        f.ativos = ativos;
        f.inativos = inativos;
        // filtrar turns filtering on and pagina picks its kind, so -1 becomes no filter on page 0.
        // data and idPessoa are set in every row, and the expected codes show that only the chosen
        // kind applies.
        f.filtrar = filtro >= 0;
        f.pagina = std::max(filtro, 0);
        f.data = QDate(2024, 6, 1);
        f.idPessoa = ana;
        // consultaLista hands back the SQL and its bind values, which are run exactly as given.
        const auto [sql, binds] = Protocolos::consultaLista(f);
        QSqlQuery q = Sql::executa(sql, binds);
        QList<int> lidos;
        // ccodigo is the name the list query gives the code column.
        while (q.next())
            lidos << q.value(QStringLiteral("ccodigo")).toInt();
        QCOMPARE(lidos, codigos);
    }
};

COLMEIA_TESTE(TesteProtocolos)
#include "TesteProtocolos.moc"
