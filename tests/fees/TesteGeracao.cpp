/*
 * Tests fee generation through GeracaoMensalidades: the per-associate routine with and without a
 * period, two connections making the same month, which people qualify, the run after login and the
 * screen actions. The login run reports to a ProgressoGravado installed for the slot's scope by
 * Instalado, which can also request a cancel at a chosen position. Screen actions are driven by
 * the scripted dialogs of BancoTeste, queued with espera and esperaPeriodo in the order they are
 * shown. Each slot ends by checking pendentes is zero, so every queued dialog was consumed.
 */
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Cenario.h"
#include "GeracaoMensalidades.h"
#include "Progresso.h"
#include "ConfigArquivo.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"
#include "Vencimentos.h"

#include <QTest>

namespace {

// Records what a long run shows, and presses "Cancela" at a chosen position.
class ProgressoGravado : public Progresso {
public:
    int inicios = 0;
    qint64 maximo = 0;
    // With the default -1 no cancel is requested unless a position of -1 is reported.
    qint64 cancelaEm = -1;
    QStringList mensagens;

    void inicia(const QString&, const QString& m, bool) override {
        ++inicios;
        mensagens << m;
    }
    void defineMensagem(const QString& m) override { mensagens << m; }
    void SetMax(qint64 m) override {
        // Clearing Cancelado here makes each run start uncancelled, whatever an earlier run left
        // in the session.
        maximo = m;
        sessao().Cancelado = false;
    }
    void SetPos(qint64 p) override {
        // Marks the session cancelled when the reported position equals cancelaEm; the run is
        // expected to notice the flag and stop.
        if (p == cancelaEm)
            sessao().Cancelado = true;
    }
    void termina() override {}
};

// Installs the progress reporter for its own scope and removes it on exit, so no later code is
// handed a reporter that no longer exists.
struct Instalado {
    explicit Instalado(Progresso* p) { Progresso::instala(p); }
    ~Instalado() { Progresso::instala(nullptr); }
};

} // namespace

// Making fees: the database routine, the run after login, and the fee screen's generation items.
class TesteGeracao : public QObject {
    Q_OBJECT

    static int mensalidades(qint64 idPessoa) {
        return Cenario::conta("select count(*) from mensalidades where idpessoa=?", {idPessoa});
    }

private slots:
    // Without dates: the months after the latest fee up to this month, or this month alone.
    void rotinaSemDatas() {
        BancoTeste banco;
        const QDate mes = Cenario::mesAtual();
        const qint64 atrasado = Cenario::associado("Atrasado", "20");
        // A fee three months back leaves the previous two months and this one to be made: 3, with
        // the latest reference this month.
        Cenario::mensalidade(atrasado, mes.addMonths(-3), mes.addMonths(-2).addDays(9));
        const qint64 novo = Cenario::associado("Novo", "20");
        QCOMPARE(GeracaoMensalidades::geraParaAssociado(atrasado), 3);
        QCOMPARE(Sql::valor("select max(referencia) from mensalidades where idpessoa=?", {atrasado}).toDate(), mes);
        // An associate with no fees gets this month only, and a second call finds nothing to do.
        QCOMPARE(GeracaoMensalidades::geraParaAssociado(novo), 1);
        QCOMPARE(GeracaoMensalidades::geraParaAssociado(novo), 0);
        // Each fee has its due date by the settings' day, off the weekend, and its receivable.
        QCOMPARE(Sql::valor("select vencimento from mensalidades where idpessoa=?", {novo}).toDate(),
                 VencimentoDaReferencia(mes, DiaDeVencimento()));
        // 1 + 3 receivables for atrasado and 1 for novo give 5.
        QCOMPARE(Cenario::conta("select count(*) from contas where idtipoorigem=1 and idpessoa in (?, ?)", {atrasado, novo}), 5);
    }

    // With dates: the months of the period only, whatever exists around them; never a second fee.
    void rotinaComPeriodo() {
        BancoTeste banco;
        const qint64 id = Cenario::associado("Ana", "20");
        Cenario::mensalidade(id, QDate(2022, 3, 1), QDate(2022, 4, 11));
        // The dates are given end first; the period still covers February to May 2022, March
        // already exists, so 3 are made and 4 exist.
        QCOMPARE(GeracaoMensalidades::geraParaAssociado(id, QDate(2022, 5, 31), QDate(2022, 2, 15)), 3);
        QCOMPARE(mensalidades(id), 4);
        QCOMPARE(Sql::valor("select min(referencia) from mensalidades where idpessoa=?", {id}).toDate(), QDate(2022, 2, 1));
        // January to June with February to May present leaves January and June: 2.
        QCOMPARE(GeracaoMensalidades::geraParaAssociado(id, QDate(2022, 1, 1), QDate(2022, 6, 1)), 2);
        // Same month of another year is another fee.
        QCOMPARE(GeracaoMensalidades::geraParaAssociado(id, QDate(2023, 3, 1), QDate(2023, 3, 1)), 1);
    }

    // Two workstations making the same month at the same moment: the second one, whose transaction began
    // before the first committed, inserts nothing and fails nothing.
    void duasEstacoes() {
        BancoTeste banco;
        const qint64 id = Cenario::associado("Ana", "20");
        {
            ConexaoExtra conexao(banco.arquivoBanco());
            QVERIFY2(conexao.aberta(), qPrintable(conexao.erro()));
            QSqlDatabase outra = conexao.banco();
            // This transaction starts, and reads zero fees, before the main connection makes
            // January and commits.
            QVERIFY(outra.transaction());
            QCOMPARE(Sql::valor("select count(*) from mensalidades", {}, outra).toInt(), 0);
            QCOMPARE(GeracaoMensalidades::geraParaAssociado(id, QDate(2022, 1, 1), QDate(2022, 1, 1)), 1);
            // The second connection asks for January and February; it must skip January without
            // failing and insert only February.
            QCOMPARE(Sql::valor("select inseridos from geramensalidade(?, '2022-01-01', '2022-02-01', null, null, null, null)",
                                {id}, outra)
                         .toInt(),
                     1);
            QVERIFY(outra.commit());
        }
        QCOMPARE(mensalidades(id), 2);
        QCOMPARE(Cenario::conta("select count(*) from contas where idpessoa=?", {id}), 2);
    }

    // Only active associates get fees.
    void soAssociadosAtivos_data() {
        QTest::addColumn<bool>("associado");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("feitas");
        // Rows: an active associate (status 1) gets one fee; inactive (9), excluded (0) or
        // non-associate persons get none.
        QTest::newRow("associado ativo") << true << 1 << 1;
        QTest::newRow("associado inativo") << true << 9 << 0;
        QTest::newRow("associado excluído") << true << 0 << 0;
        QTest::newRow("não associado") << false << 1 << 0;
    }
    void soAssociadosAtivos() {
        QFETCH(bool, associado);
        QFETCH(int, status);
        QFETCH(int, feitas);
        BancoTeste banco;
        Cenario::Pessoa p;
        p.associado = associado;
        p.status = status;
        p.mensalidade = "20";
        const qint64 id = Cenario::pessoa(p);
        QCOMPARE(GeracaoMensalidades::geraParaAssociado(id, QDate(2022, 1, 1), QDate(2022, 1, 1)), feitas);
    }

    // The login run does nothing, and shows nothing, when every associate who has his fees made
    // automatically already has this month's.
    void loginSemNadaAFazer() {
        BancoTeste banco;
        const QDate mes = Cenario::mesAtual();
        const qint64 a = Cenario::associado("Ana", "20");
        const qint64 b = Cenario::associado("Bia", "20");
        // Both automatic associates already have this month's fee; the manual and inactive people
        // have none and must not trigger the run.
        Cenario::mensalidade(a, mes, mes.addMonths(1).addDays(9));
        Cenario::mensalidade(b, mes, mes.addMonths(1).addDays(9));
        Cenario::Pessoa manual;
        manual.nome = "Sem geração automática";
        manual.geraMensalidade = false;
        manual.mensalidade = "20";
        const qint64 c = Cenario::pessoa(manual);
        Cenario::Pessoa ex;
        ex.nome = "Inativo";
        ex.status = 9;
        ex.mensalidade = "20";
        Cenario::pessoa(ex);
        ProgressoGravado progresso;
        Instalado instalado(&progresso);
        QCOMPARE(GeracaoMensalidades::GeraMensalidadesAssociados(), 0);
        QCOMPARE(progresso.inicios, 0);
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 2);
        QCOMPARE(mensalidades(c), 0);
    }

    // When one associate lacks this month's fee, every automatic associate gets what he lacks.
    void loginFazOQueFalta() {
        BancoTeste banco;
        const QDate mes = Cenario::mesAtual();
        const qint64 emDia = Cenario::associado("Ana", "20");
        // Ana is up to date, Bia misses the last two months and Caio has no fee: 2 + 1 = 3 made,
        // while Dora is skipped.
        Cenario::mensalidade(emDia, mes, mes.addMonths(1).addDays(9));
        const qint64 atrasado = Cenario::associado("Bia", "20");
        Cenario::mensalidade(atrasado, mes.addMonths(-2), mes.addMonths(-1).addDays(9));
        const qint64 novo = Cenario::associado("Caio", "20");
        Cenario::Pessoa manual;
        manual.nome = "Dora";
        manual.geraMensalidade = false;
        manual.mensalidade = "20";
        const qint64 semGeracao = Cenario::pessoa(manual);
        ProgressoGravado progresso;
        Instalado instalado(&progresso);
        QCOMPARE(GeracaoMensalidades::GeraMensalidadesAssociados(), 3);
        QCOMPARE(progresso.inicios, 1);
        QCOMPARE(progresso.maximo, 3);
        // The reporter shows one message per associate being processed.
        QVERIFY(progresso.mensagens.contains("Gerando mensalidades para Bia"));
        QCOMPARE(mensalidades(emDia), 1);
        QCOMPARE(mensalidades(atrasado), 3);
        QCOMPARE(mensalidades(novo), 1);
        QCOMPARE(mensalidades(semGeracao), 0);
        // A second run has nothing left to make.
        QCOMPARE(GeracaoMensalidades::GeraMensalidadesAssociados(), 0);
    }

    // "Cancela" stops the run; what was made is kept.
    void loginCancelado() {
        BancoTeste banco;
        for (const char* nome : {"A", "B", "C", "D"})
            Cenario::associado(nome, "20");
        ProgressoGravado progresso;
        // Cancelling at position 3 makes the run report 2 fees and leave those 2 stored.
        progresso.cancelaEm = 3;
        Instalado instalado(&progresso);
        QCOMPARE(GeracaoMensalidades::GeraMensalidadesAssociados(), 2);
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 2);
    }

    // "Gerar mensalidades para todos os associados" makes the chosen period, also starting this month.
    void todosOsAssociados() {
        BancoTeste banco;
        const qint64 a = Cenario::associado("Ana", "20");
        const qint64 b = Cenario::associado("Bia", "20");
        Cenario::mensalidade(a, QDate(2030, 2, 1), QDate(2030, 3, 11));
        const QDate hoje = Cenario::hoje();
        auto& d = banco.dialogos();
        // Scripted dialogs: OK on the prompt, the period from today to one month ahead, then OK on
        // the result message; two months for each of two associates give 4.
        d.espera(Botao::Ok, "Informe o período inicial e final para a geração das mensalidades.")
            .esperaPeriodo(std::pair{hoje, hoje.addMonths(1)})
            .espera(Botao::Ok, "4 nova(s) mensalidade(s) foi(ram) inserida(s).");
        QCOMPARE(GeracaoMensalidades::geraTodosAssociados(), 4);
        QCOMPARE(mensalidades(a), 3);
        QCOMPARE(mensalidades(b), 2);
        // January to March 2030: Ana already has February, so she gets 2 and Bia 3, giving 5.
        d.espera(Botao::Ok).esperaPeriodo(std::pair{QDate(2030, 1, 10), QDate(2030, 3, 5)}).espera(Botao::Ok, "5 nova(s)");
        QCOMPARE(GeracaoMensalidades::geraTodosAssociados(), 5);
        // Cancelling the period dialog makes the action return -1 without making anything.
        d.espera(Botao::Ok).esperaPeriodo(std::nullopt);
        QCOMPARE(GeracaoMensalidades::geraTodosAssociados(), -1);
        QCOMPARE(d.pendentes(), 0);
    }

    void associadoAtual() {
        BancoTeste banco;
        auto& d = banco.dialogos();
        d.espera(Botao::Ok, "Selecione um associado antes de cadastrar mensalidades!!");
        // An id of 0 means no associate is selected: a warning is shown and -1 returned.
        QCOMPARE(GeracaoMensalidades::geraAssociadoAtual(0), -1);
        const qint64 a = Cenario::associado("Ana", "20");
        // The period 2030-01-10 to 2030-03-05 covers January to March, so 3 fees are made.
        d.espera(Botao::Ok).esperaPeriodo(std::pair{QDate(2030, 1, 10), QDate(2030, 3, 5)}).espera(Botao::Ok, "3 nova(s)");
        QCOMPARE(GeracaoMensalidades::geraAssociadoAtual(a), 3);
        QCOMPARE(d.pendentes(), 0);
    }

    // Loading the fee list of an associate without recent fees offers to make them.
    void ofereceAoCarregar() {
        BancoTeste banco;
        auto& d = banco.dialogos();
        const qint64 a = Cenario::associado("Ana", "20");
        // With no fees at all the offer is made; answering No makes nothing.
        d.espera(Botao::Nao, "Ainda não foram geradas mensalidades para o associado selecionado!");
        QCOMPARE(GeracaoMensalidades::ofereceGeracao(a), 0);
        const QDate mes = Cenario::mesAtual();
        // The latest fee is two months back, so answering Yes makes last month and this one: 2.
        Cenario::mensalidade(a, mes.addMonths(-2), mes.addMonths(-1).addDays(9));
        d.espera(Botao::Sim, "A referência da última mensalidade gerada para o associado selecionado foi \"")
            .espera(Botao::Ok, "2 nova(s) mensalidade(s) foi(ram) inserida(s).");
        QCOMPARE(GeracaoMensalidades::ofereceGeracao(a), 2);
        QCOMPARE(GeracaoMensalidades::ofereceGeracao(a), 0);   // up to date: no question
        QCOMPARE(d.pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteGeracao)
#include "TesteGeracao.moc"
