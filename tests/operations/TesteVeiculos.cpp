/*
 * Exercises Veiculos against a test database. It covers grava's refusals in order, uniqueness of
 * code, plate and RENAVAM among active vehicles, and the single stored form that normalizaPlaca
 * gives a plate. It also covers typed texts kept intact, deletion behind confirmation and
 * password, and a unique plate enforced by the database under two concurrent connections. Slots
 * seed rows with plain inserts through veiculo() and queue each expected dialog before the call
 * that shows it.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"
#include "Veiculos.h"

#include <QTest>

// The vehicle register: the save's checks in order, uniqueness among the active vehicles (codes,
// plates, RENAVAM), plates in one form, soft deletion.
class TesteVeiculos : public QObject {
    Q_OBJECT

    static qint64 veiculo(int codigo, const QString& placa, qint64 renavam, int status = 1) {
        // A direct insert without grava's checks or plate normalisation, so the plate must be
        // passed in its stored form; status 0 marks a deleted vehicle.
        return Cenario::insere(QStringLiteral("insert into veiculos (codigo, placa, renavam, status) values (?, ?, ?, ?)"),
                               {codigo, placa, renavam, status});
    }

private slots:
    void verificacoes_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<qint64>("renavam");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        // Code 0 and no plate: the code is checked first.
        QTest::newRow("código 0, antes da placa") << 0 << "" << qint64(0) << "Informe o código do veículo!" << "CODIGO";
        QTest::newRow("sem placa") << 5 << "" << qint64(0) << "Informe a placa do veículo!" << "PLACA";
        // Code and plate are both taken: the code's message wins and names the holder's plate.
        QTest::newRow("código tomado, antes da placa")
            << 1 << "ABC 1234" << qint64(0) << "Já existe um veículo (placa ABC 1234) cadastrado com este mesmo código!"
            << "CODIGO";
        QTest::newRow("placa tomada") << 5 << "ABC 1234" << qint64(0)
                                      << "Já existe um veículo (código 000001) cadastrado com esta mesma placa!" << "PLACA";
        // The plate is normalised before it is compared, so "abc1234" clashes with "ABC 1234".
        QTest::newRow("placa tomada, digitada sem espaço")
            << 5 << "abc1234" << qint64(0) << "Já existe um veículo (código 000001) cadastrado com esta mesma placa!"
            << "PLACA";
        QTest::newRow("RENAVAM tomado") << 5 << "XYZ 9876" << qint64(12345678901)
                                        << "Já existe um veículo (código 000001) cadastrado com este mesmo RENAVAM!"
                                        << "RENAVAM";
        // RENAVAM 0 is not checked for uniqueness: vehicle 3 also has 0.
        QTest::newRow("sem RENAVAM, como o outro") << 5 << "XYZ 9876" << qint64(0) << "" << "";
        // Every value of the deleted vehicle 2 is free again.
        QTest::newRow("código, placa e RENAVAM de um excluído") << 2 << "DEF 5678" << qint64(555) << "" << "";
        QTest::newRow("placa Mercosul") << 5 << "bra 2e19" << qint64(0) << "" << "";
    }
    void verificacoes() {
        QFETCH(int, codigo);
        QFETCH(QString, placa);
        QFETCH(qint64, renavam);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        BancoTeste banco;
        veiculo(1, QStringLiteral("ABC 1234"), 12345678901);
        veiculo(3, QStringLiteral("GHI 0001"), 0);
        veiculo(2, QStringLiteral("DEF 5678"), 555, 0);
        Registro r(QStringLiteral("veiculos"));
        Veiculos::preparaNovo(r);
        // The proposed code 4 is one above the highest, 3.
        QCOMPARE(r.valor(QStringLiteral("CODIGO")).toInt(), 4);
        r.define(QStringLiteral("CODIGO"), codigo);
        r.define(QStringLiteral("PLACA"), placa.isEmpty() ? QVariant() : QVariant(placa));
        r.define(QStringLiteral("RENAVAM"), renavam);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = Veiculos::grava(r);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // A refusal leaves the three seeded rows; a save adds one.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from veiculos")).toInt(), mensagem.isEmpty() ? 4 : 3);
        if (res.ok())
            QCOMPARE(Sql::valor(QStringLiteral("select placa from veiculos where id=?"), {res.id}).toString(),
                     Veiculos::normalizaPlaca(placa));
    }

    void placa_data() {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("com espaço") << "ABC 1234" << "ABC 1234";
        // The missing space is inserted after the three letters, and the letters are upper-cased.
        QTest::newRow("sem espaço, minúsculas") << "abc1234" << "ABC 1234";
        QTest::newRow("Mercosul") << "BRA2E19" << "BRA 2E19";
        // Whitespace alone becomes empty.
        QTest::newRow("em branco") << "  " << "";
    }
    void placa() {
        QFETCH(QString, digitada);
        QFETCH(QString, guardada);
        QCOMPARE(Veiculos::normalizaPlaca(digitada), guardada);
    }

    // Make and state are stored as typed (the state in capitals), quotes and all.
    void textosComoDigitados() {
        BancoTeste banco;
        Registro r(QStringLiteral("veiculos"));
        Veiculos::preparaNovo(r);
        // No code is set, so the proposed one, 1 in the empty table, is saved, and ccodigo shows
        // it as 000001.
        r.define(QStringLiteral("PLACA"), QStringLiteral("ABC 1234"));
        r.define(QStringLiteral("UF"), QStringLiteral("mg"));
        r.define(QStringLiteral("MARCA"), QStringLiteral("Ford \"F-4000\" d'Oeste"));
        const Resultado res = Veiculos::grava(r);
        QVERIFY(res.ok());
        QSqlQuery q = Sql::executa(QStringLiteral("select marca, uf, ccodigo from cveiculos where id=?"), {res.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Ford \"F-4000\" d'Oeste"));
        // The state is upper-cased while the make keeps its case and both kinds of quote.
        QCOMPARE(q.value(1).toString(), QStringLiteral("MG"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("000001"));
    }

    // Deleting asks first, then the password; the vehicle stays, with status 0.
    void exclusao_data() {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("senha");
        QTest::newRow("não") << false << true;
        QTest::newRow("senha recusada") << true << false;
        QTest::newRow("sim") << true << true;
    }
    void exclusao() {
        QFETCH(bool, confirma);
        QFETCH(bool, senha);
        BancoTeste banco;
        const qint64 id = veiculo(1, QStringLiteral("ABC 1234"), 0);
        banco.dialogos().espera(confirma ? Botao::Sim : Botao::Nao, "Confirma a exclusão do veículo de placa \"ABC 1234\"?");
        bool pediuSenha = false;
        // The password callback records that it ran, so the test can prove it is asked only after
        // a Yes.
        const bool excluiu = Veiculos::exclui(id, [&] {
            pediuSenha = true;
            return senha;
        });
        QCOMPARE(excluiu, confirma && senha);
        QCOMPARE(pediuSenha, confirma);
        QCOMPARE(Sql::valor(QStringLiteral("select status from veiculos where id=?"), {id}).toInt(), excluiu ? 0 : 1);
        // The access log gets its line only when the vehicle was deleted.
        QCOMPARE(Sql::existe(QStringLiteral("select 1 from acessos where descricao=?"),
                             {QStringLiteral("Excluiu veículo de placa \"ABC 1234\"")}),
                 excluiu);
    }

    // Two workstations registering the same plate at once: the database keeps one.
    void duasEstacoesMesmaPlaca() {
        BancoTeste banco;
        const auto rodadas = Cenario::duasEstacoes(
            banco.arquivoBanco(), QStringLiteral("insert into veiculos (codigo, placa) values (?, ?)"),
            [](int rodada, int estacao) {
                // Codes never repeat; plates repeat only within a round: "AAA 1000" in round 0,
                // "AAA 1001" in round 1, and so on.
                return QVariantList{rodada * 2 + estacao + 1, QStringLiteral("AAA %1").arg(1000 + rodada)};
            },
            6);
        for (const QStringList& erros : rodadas) {
            QCOMPARE(erros.count(QString()), 1);
            // The refusal must name the UX_VEICULOS_PLACA_ATIVA index, so the database itself
            // enforces the plate rule on raw inserts.
            QVERIFY2(erros.join(QString()).contains(QLatin1String("UX_VEICULOS_PLACA_ATIVA"), Qt::CaseInsensitive),
                     qPrintable(erros.join(QStringLiteral(" | "))));
        }
    }
};

COLMEIA_TESTE(TesteVeiculos)
#include "TesteVeiculos.moc"
