/*
 * Exercises Transportadoras against a test database. saiDocumento formats the typed CPF or CNPJ
 * and can switch a new record to the carrier that already holds it. The tests also cover grava's
 * refusals in order, the revival of a deleted carrier, phone formatting, deletion behind
 * confirmation and password, and one document kept under two concurrent connections. Each slot
 * seeds rows with plain inserts through transportadora() and queues the dialogs it expects before
 * calling in.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"
#include "Transportadoras.h"

#include <QTest>

// The carrier register: the document (CPF, CNPJ, alphanumeric CNPJ) formatted on leaving and switching a
// new carrier to the one that holds it, the save's checks in order, soft deletion.
class TesteTransportadoras : public QObject {
    Q_OBJECT

    static qint64 transportadora(int codigo, const QString& documento, const QString& nome, int status = 1) {
        // Inserts the row directly, with the document already formatted, skipping grava; status 0
        // marks a deleted carrier.
        return Cenario::insere(QStringLiteral("insert into transportadoras (codigo, cpfcnpj, nome, status) "
                                              "values (?, ?, ?, ?)"),
                               {codigo, documento, nome, status});
    }

private slots:
    void documento_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("CPF") << "12345678909" << "123.456.789-09" << "";
        QTest::newRow("CNPJ") << "44555666000181" << "44.555.666/0001-81" << "";
        // Letters are accepted in the alphanumeric CNPJ and upper-cased.
        QTest::newRow("CNPJ alfanumérico") << "12abc34501de35" << "12.ABC.345/01DE-35" << "";
        // An invalid document is left as typed, after the message.
        QTest::newRow("inválido") << "12345678900" << "12345678900" << "Documento inválido!";
        // An empty box is no error here; grava is where the document becomes required.
        QTest::newRow("em branco") << "" << "" << "";
    }
    void documento() {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        Registro r(QStringLiteral("transportadoras"));
        Transportadoras::preparaNovo(r);
        r.define(QStringLiteral("CPFCNPJ"), digitado.isEmpty() ? QVariant() : QVariant(digitado));
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        // 0 means no switch to another carrier; the record stays new.
        QCOMPARE(Transportadoras::saiDocumento(r), 0);
        QCOMPARE(r.texto(QStringLiteral("CPFCNPJ")), guardado);
        QCOMPARE(r.estado(), Registro::Estado::Inserindo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A new carrier given the document of a registered one becomes that carrier (the active one first);
    // a carrier being changed never switches.
    void documentoJaCadastrado() {
        BancoTeste banco;
        // Two carriers share the document, the deleted one first; the switch must pick the active
        // one.
        transportadora(1, QStringLiteral("44.555.666/0001-81"), QStringLiteral("Antiga"), 0);
        const qint64 ativa = transportadora(2, QStringLiteral("44.555.666/0001-81"), QStringLiteral("Ativa"));
        Registro r(QStringLiteral("transportadoras"));
        Transportadoras::preparaNovo(r);
        r.define(QStringLiteral("CPFCNPJ"), QStringLiteral("44555666000181"));
        banco.dialogos().espera(Botao::Ok, "Transportadora já cadastrado!");
        QCOMPARE(Transportadoras::saiDocumento(r), ativa);
        // The record now edits the found carrier: its id and stored fields are loaded.
        QCOMPARE(r.estado(), Registro::Estado::Editando);
        QCOMPARE(r.id(), ativa);
        QCOMPARE(r.texto(QStringLiteral("NOME")), QStringLiteral("Ativa"));
        // Leaving the box again on a record being edited switches nowhere and shows no dialog.
        r.define(QStringLiteral("CPFCNPJ"), QStringLiteral("44555666000181"));
        QCOMPARE(Transportadoras::saiDocumento(r), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    void verificacoes_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        // Code 0 with every field empty: the code's message comes first.
        QTest::newRow("código 0, antes de tudo") << 0 << "" << "" << "Informe o código!" << "CODIGO";
        // A missing document gets the same message as an invalid one.
        QTest::newRow("sem documento") << 9 << "" << "Nova" << "CPF/CNPJ inválido!" << "CPFCNPJ";
        QTest::newRow("documento inválido") << 9 << "12345678900" << "Nova" << "CPF/CNPJ inválido!" << "CPFCNPJ";
        QTest::newRow("sem nome") << 9 << "12345678909" << "  " << "Informe o nome!" << "NOME";
        // Code 1 with a valid, free document: the message names the carrier that holds the code.
        QTest::newRow("código tomado")
            << 1 << "12345678909" << "Nova" << "Já exite um outra transportadora (Nome: Rápido \"Sul\") com este mesmo código!"
            << "CODIGO";
        // Typed as digits only, the document still clashes with the formatted one stored, and the
        // message gives the holder's code unpadded.
        QTest::newRow("documento tomado")
            << 9 << "44555666000181" << "Nova"
            << "Já exite um outra transportadora (Nome: Rápido \"Sul\", código: 1) com este mesmo CPF/CNPJ!" << "CPFCNPJ";
        // Code 2 and this document belong only to the deleted carrier, so they are free.
        QTest::newRow("código e documento de uma excluída") << 2 << "98765432100" << "Nova" << "" << "";
    }
    void verificacoes() {
        QFETCH(int, codigo);
        QFETCH(QString, documento);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        BancoTeste banco;
        transportadora(1, QStringLiteral("44.555.666/0001-81"), QStringLiteral("Rápido \"Sul\""));
        transportadora(2, QStringLiteral("987.654.321-00"), QStringLiteral("Fechada"), 0);
        Registro r(QStringLiteral("transportadoras"));
        Transportadoras::preparaNovo(r);
        // The proposed code is 3, above the deleted carrier's 2.
        QCOMPARE(r.valor(QStringLiteral("CODIGO")).toInt(), 3);
        r.define(QStringLiteral("CODIGO"), codigo);
        r.define(QStringLiteral("CPFCNPJ"), documento.isEmpty() ? QVariant() : QVariant(documento));
        r.define(QStringLiteral("NOME"), nome);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = Transportadoras::grava(r);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from transportadoras")).toInt(), mensagem.isEmpty() ? 3 : 2);
        // A saved document is stored formatted.
        if (res.ok())
            QCOMPARE(Sql::valor(QStringLiteral("select cpfcnpj from transportadoras where id=?"), {res.id}).toString(),
                     QStringLiteral("987.654.321-00"));
    }

    // Saving a deleted carrier reached by its document brings it back.
    void excluidaVoltaAoGravar() {
        BancoTeste banco;
        const qint64 id = transportadora(4, QStringLiteral("44.555.666/0001-81"), QStringLiteral("Fechada"), 0);
        Registro r(QStringLiteral("transportadoras"));
        Transportadoras::preparaNovo(r);
        r.define(QStringLiteral("CPFCNPJ"), QStringLiteral("44555666000181"));
        banco.dialogos().espera(Botao::Ok, "Transportadora já cadastrado!");
        // Only the deleted carrier holds the document, yet the new record still switches to it.
        QCOMPARE(Transportadoras::saiDocumento(r), id);
        QCOMPARE(Transportadoras::grava(r).id, id);
        // Saving the found carrier sets its status back to 1, keeping the same id.
        QCOMPARE(Sql::valor(QStringLiteral("select status from transportadoras where id=?"), {id}).toInt(), 1);
    }

    void telefone_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado");
        // Ten digits split as area code, four and four; eleven digits as area code, five and four.
        QTest::newRow("fixo com DDD") << "3132145566" << "(31) 3214 5566";
        QTest::newRow("celular com DDD") << "31987654321" << "(31) 98765 4321";
        QTest::newRow("vazio") << "" << "";
    }
    void telefone() {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        BancoTeste banco;
        Registro r(QStringLiteral("transportadoras"));
        Transportadoras::preparaNovo(r);
        r.define(QStringLiteral("CONTATO"), digitado);
        // The field name is a parameter, so the same rule serves any phone box.
        Transportadoras::saiTelefone(r, QStringLiteral("CONTATO"));
        QCOMPARE(r.texto(QStringLiteral("CONTATO")), guardado);
    }

    void exclusao() {
        BancoTeste banco;
        const qint64 id = transportadora(1, QStringLiteral("44.555.666/0001-81"), QStringLiteral("Rápido \"Sul\""));
        banco.dialogos().espera(Botao::Nao, "Confirma a exclusão da transportadora \"Rápido \"Sul\"\"?");
        // Answering No refuses the deletion even though the password callback would accept.
        QVERIFY(!Transportadoras::exclui(id, [] { return true; }));
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão da transportadora \"Rápido \"Sul\"\"?");
        QVERIFY(Transportadoras::exclui(id, [] { return true; }));
        QCOMPARE(Sql::valor(QStringLiteral("select status from transportadoras where id=?"), {id}).toInt(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select descricao from acessos order by id desc")).toString(),
                 QStringLiteral("Excluiu transportadora \"Rápido \"Sul\"\""));
    }

    // Two workstations registering the same document at once: the database keeps one.
    void duasEstacoesMesmoDocumento() {
        BancoTeste banco;
        const auto rodadas = Cenario::duasEstacoes(
            banco.arquivoBanco(), QStringLiteral("insert into transportadoras (codigo, cpfcnpj, nome) values (?, ?, 'X')"),
            [](int rodada, int estacao) {
                // Codes never repeat: round 2 gives 5 and 6 for stations 0 and 1, so only the
                // document, "doc 2" for both, can clash.
                return QVariantList{rodada * 2 + estacao + 1, QStringLiteral("doc %1").arg(rodada)};
            },
            6);
        for (const QStringList& erros : rodadas)
            QCOMPARE(erros.count(QString()), 1);
    }
};

COLMEIA_TESTE(TesteTransportadoras)
#include "TesteTransportadoras.moc"
