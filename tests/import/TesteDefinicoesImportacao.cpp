/*
 * Exercises the import definition rules in DefinicoesImportacao against a test database: saving a
 * definition through a Registro with its checks in order, sealing of connection passwords and what
 * reaches the audit table, deletion of definitions and groups, and the ordering of group members.
 * Rows are seeded with importacao() and grupo(); Definicao holds a definition that passes every
 * check and is altered for each data row by a "campo=valor;..." string. Expected message boxes and
 * their answers are queued on banco.dialogos() before each call, and the tests check that none is
 * left unshown. membros() and auditoria() turn table contents into strings for comparison.
 */
#include "BancoTeste.h"
#include "DadosConexao.h"
#include "DefinicoesImportacao.h"
#include "Registro.h"
#include "SeloSenha.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

using namespace DefinicoesImportacao;

namespace {

// Inserts a definition straight into the table, skipping the save checks, with module COLMEIA and
// connection "9|||||" by default, and returns its id.
qint64 importacao(const QString& descricao, const QString& modulo = QStringLiteral("COLMEIA"),
                  const QString& conexao = QStringLiteral("9|||||")) {
    return Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, sqlorigem, sqlinsersao, idtipoinsersao, modulo) "
                                     "values (?, ?, 'select 1 from rdb$database', 'insert into x values (1)', 1, ?) returning id"),
                      {descricao, conexao, modulo}).toLongLong();
}

// Inserts a group straight into the table, in module COLMEIA by default.
qint64 grupo(const QString& descricao, const QString& modulo = QStringLiteral("COLMEIA")) {
    return Sql::valor(QStringLiteral("insert into grupo_importacao (descricao, modulo) values (?, ?) returning id"),
                      {descricao, modulo}).toLongLong();
}

// The group's members as "ordem:descricao", in order.
QStringList membros(qint64 g) {
    QStringList r;
    // Ordering by m.id after ordem keeps the output stable, so two members sharing an ordem would
    // both show with the same number.
    QSqlQuery q = Sql::executa(QStringLiteral("select m.ordem, i.descricao from itens_grupo_importacao m "
                                              "join importacoes i on i.id=m.idimportacao where m.idgrupo=? order by m.ordem, m.id"), {g});
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return r;
}

// Audit descriptions in insertion order, joined by a separator line; an empty table gives an empty
// string.
QString auditoria() {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao from acessos order by id"));
    while (q.next())
        r << Sql::texto(q.value(0));
    return r.join(QStringLiteral("\n---\n"));
}

// A definition that every check accepts, as the window hands it over.
struct Definicao {
    QVariantMap campos{{"descricao", "Pessoas"},
                       {"sqlorigem", "select id, nome from pessoas"},
                       {"sqlconferencia", ""},
                       {"sqlalteracao", ""},
                       {"sqlexclusao", ""},
                       {"sqlinsersao", "insert into x (id) values (<ID>)"},
                       {"idtipoinsersao", 1}};
    // "segredo" is the text senhaSelada looks for in the stored column and in the audit trail.
    DadosConexao conexao = DadosConexao::le(QStringLiteral("3|srv|SYSDBA|segredo|3050|/dados/base.fdb"));

    void aplica(const QString& muda) {
        // Pairs are split on ';' and each pair on its first '=', so a value can hold '=' (as in
        // "update x set a=1") but not ';'. Connection parts go to conexao, and any idtipo* field
        // given with no value becomes a null QVariant.
        for (const QString& par : muda.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString campo = par.section(QLatin1Char('='), 0, 0), valor = par.section(QLatin1Char('='), 1);
            if (campo == QLatin1String("tipo"))
                conexao.tipo = valor.toInt();
            else if (campo == QLatin1String("servidor"))
                conexao.servidor = valor;
            else if (campo == QLatin1String("usuario"))
                conexao.usuario = valor;
            else if (campo == QLatin1String("senha"))
                conexao.senha = valor;
            else if (campo == QLatin1String("porta"))
                conexao.porta = valor;
            else if (campo.startsWith(QLatin1String("idtipo")))
                campos[campo] = valor.isEmpty() ? QVariant() : QVariant(valor.toInt());
            else
                campos[campo] = valor;
        }
    }
    // Copies every field into the record, then saves with the connection passed separately.
    Resultado grava(Registro& r) const {
        for (auto i = campos.begin(); i != campos.end(); ++i)
            r.define(i.key(), i.value());
        return GravaImportacao(r, conexao);
    }
};

} // namespace

class TesteDefinicoesImportacao : public QObject {
    Q_OBJECT

private slots:
    // The save checks in their order: the first that fails shows its message and names the field and tab.
    void grava_data() {
        QTest::addColumn<QString>("muda");   // campo=valor;... over a definition that every check accepts
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("aba");
        const QString barra = QStringLiteral("O caractere \"|\" não pode ser usado no servidor, no usuário, na senha ou na porta!");
        const QString tipoConsulta = QStringLiteral("Selecione o tipo de consulta!");
        // Both the blank description and the missing type are wrong here; the description check
        // runs first, so its message wins.
        QTest::newRow("descrição em branco antes do tipo") << "descricao=   ;tipo=-1" << "Informe a descrição para a importação!"
                                                           << "descricao" << int(SemAba);
        QTest::newRow("sem tipo antes da consulta") << "tipo=-1;sqlorigem=" << "Informe o tipo de conexão!" << "tipoconexao"
                                                    << int(Origem);
        // A "|" in the server, user, password or port is refused with the same message.
        QTest::newRow("| no servidor") << "servidor=a|b" << barra << "servidor" << int(Origem);
        QTest::newRow("| no usuário") << "usuario=|" << barra << "usuario" << int(Origem);
        QTest::newRow("| na senha") << "senha=se|nha" << barra << "senha" << int(Origem);
        QTest::newRow("| na porta") << "porta=30|50" << barra << "porta" << int(Origem);
        // Csv type with no query and an empty server, user, password and port is accepted.
        QTest::newRow("| no banco aceito") << "tipo=8;sqlorigem=;servidor=;usuario=;senha=;porta=" << "" << "" << 0;
        // With tipo 0 a blank or whitespace-only origin query is refused, while tipos 7, 8 and 2
        // below accept it empty or as a filter.
        QTest::newRow("access sem consulta") << "tipo=0;sqlorigem=  " << "Informe a consulta de origem para a importação!"
                                             << "sqlorigem" << int(Origem);
        QTest::newRow("xml sem consulta") << "tipo=7;sqlorigem=" << "" << "" << 0;
        QTest::newRow("csv sem consulta") << "tipo=8;sqlorigem=" << "" << "" << 0;
        QTest::newRow("dbf com filtro") << "tipo=2;sqlorigem=NOME = 'X'" << "" << "" << 0;
        QTest::newRow("origem que não é select") << "sqlorigem=delete from pessoas"
                                                 << "Somente consultas do tipo \"SELECT\" devem ser utilizadas para a consulta de origem!"
                                                 << "sqlorigem" << int(Origem);
        // Leading line and block comments are skipped before looking for SELECT, whatever its
        // case.
        QTest::newRow("select depois de comentários") << "sqlorigem=-- pessoas\n/* todas */ SELECT * from pessoas" << "" << "" << 0;
        // "selected" begins with the same letters but is not the word select, so it is refused.
        QTest::newRow("selected não é select") << "tipo=9;sqlorigem=selected from x"
                                               << "Somente consultas do tipo \"SELECT\" devem ser utilizadas para a consulta de origem!"
                                               << "sqlorigem" << int(Origem);
        QTest::newRow("conferência que não é select")
            << "sqlconferencia=update pessoas set nome=1"
            << "Somente consultas do tipo \"SELECT\" devem ser utilizadas para a consulta de conferência!" << "sqlconferencia"
            << int(Conferencia);
        // Alteração has a query but no idtipoalteracao, while exclusão has both, so the field
        // named is idtipoalteracao.
        QTest::newRow("alteração sem tipo, as outras completas")
            << "sqlalteracao=update x set a=1;sqlexclusao=delete from x;idtipoexclusao=0" << tipoConsulta << "idtipoalteracao"
            << int(Alteracao);
        // 5 is outside the accepted kinds and is refused like a missing kind.
        QTest::newRow("exclusão com tipo desconhecido") << "sqlexclusao=delete from x;idtipoexclusao=5" << tipoConsulta
                                                        << "idtipoexclusao" << int(Exclusao);
        QTest::newRow("inserção sem tipo") << "idtipoinsersao=" << tipoConsulta << "idtipoinsersao" << int(Insersao);
        QTest::newRow("inserção com tipo negativo") << "idtipoinsersao=-1" << tipoConsulta << "idtipoinsersao" << int(Insersao);
        // With none of the three statements given, the message names sqlalteracao on the Alteracao
        // tab.
        QTest::newRow("nenhuma instrução") << "sqlinsersao=  \n" << "Ao menos uma das consultas (alteração, exclusão ou insersão) devem ser definidas!"
                                           << "sqlalteracao" << int(Alteracao);
        // "Existente" was seeded in module OUTRO, and the padded " Existente " still clashes with
        // it: for definitions the check trims and spans modules.
        QTest::newRow("descrição de outro módulo") << "descricao= Existente " << "Já existe um modelo importação com esta descrição!"
                                                   << "descricao" << int(SemAba);
        // Quotes in the description are saved as they are.
        QTest::newRow("aspas na descrição") << "descricao=D'Avila \"x\"" << "" << "" << 0;
    }

    void grava() {
        QFETCH(QString, muda);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        QFETCH(int, aba);
        BancoTeste banco;
        // Seeded in another module, so a successful save brings the count to 2, while a refused
        // one leaves it at 1.
        importacao(QStringLiteral("Existente"), QStringLiteral("OUTRO"));
        Definicao d;
        d.aplica(muda);
        Registro r(QStringLiteral("importacoes"));
        r.novo();
        // A message is queued only for rows that expect a refusal.
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = d.grava(r);
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        const int n = Sql::valor(QStringLiteral("select count(*) from importacoes")).toInt();
        if (!mensagem.isEmpty()) {
            QVERIFY(!res.ok());
            // AbaDoCampo maps the named field to the tab the window would show.
            QCOMPARE(int(AbaDoCampo(campo)), aba);
            QCOMPARE(n, 1);
            return;
        }
        QVERIFY(res.ok());
        QCOMPARE(n, 2);
        // After a save the record moves from new to editing, so a later save changes the same row.
        QCOMPARE(r.estado(), Registro::Estado::Editando);
        QSqlQuery q = Sql::executa(QStringLiteral("select descricao, modulo from importacoes where id=?"), {res.id});
        QVERIFY(q.next());
        // Stored trimmed and with the session's module, not with the module seeded elsewhere.
        QCOMPARE(q.value(0).toString(), d.campos.value("descricao").toString().trimmed());
        QCOMPARE(q.value(1).toString(), sessao().modulo);
        QCOMPARE(LeDadosConexao(res.id), d.conexao);
    }

    // The password is sealed in the column and never reaches the audit trail; LeDadosConexao gives it back.
    void senhaSelada() {
        BancoTeste banco;
        Definicao d;
        Registro r(QStringLiteral("importacoes"));
        r.novo();
        QVERIFY(d.grava(r).ok());
        const QString gravado = Sql::valor(QStringLiteral("select dadosconexao from importacoes")).toString();
        QVERIFY(!gravado.contains(QLatin1String("segredo")));
        // Only the fourth field, the password, changes; the fields around it keep their text.
        QCOMPARE(gravado.section(QLatin1Char('|'), 0, 2), QStringLiteral("3|srv|SYSDBA"));
        QCOMPARE(gravado.section(QLatin1Char('|'), 4), QStringLiteral("3050|/dados/base.fdb"));
        QVERIFY(SeloSenha::selado(gravado.section(QLatin1Char('|'), 3, 3)));
        QCOMPARE(LeDadosConexao(r.id()).senha, QStringLiteral("segredo"));

        // Saved again unchanged: the same text, nothing to audit about the connection.
        QVERIFY(d.grava(r).ok());
        QCOMPARE(Sql::valor(QStringLiteral("select dadosconexao from importacoes")).toString(), gravado);

        // Password and server change together, so the connection differs from what is stored.
        d.aplica(QStringLiteral("senha=outro segredo;servidor=srv2"));
        QVERIFY(d.grava(r).ok());
        QCOMPARE(LeDadosConexao(r.id()).senha, QStringLiteral("outro segredo"));
        const QString trilha = auditoria();
        // The audit row shows the new connection with the password masked as six asterisks, and no
        // password text appears in the trail.
        QVERIFY2(trilha.contains(QLatin1String("3|srv2|SYSDBA|******|3050|/dados/base.fdb")), qPrintable(trilha));
        QVERIFY(!trilha.contains(QLatin1String("segredo")));
        QVERIFY(!trilha.contains(QLatin1String("$selo1$")));
    }

    // Older rows hold the password as typed: read as it is, sealed at the next save. A sealed password
    // that another key made is not shown and stays as it was while nothing replaces it.
    void senhasAntigas() {
        BancoTeste banco;
        // Seeded straight into the column, so the password sits in the clear, as older rows hold
        // it.
        const qint64 clara = importacao(QStringLiteral("Clara"), QStringLiteral("COLMEIA"), QStringLiteral("1|srv|sa|antiga|1433|base"));
        QCOMPARE(LeDadosConexao(clara).senha, QStringLiteral("antiga"));
        Registro r(QStringLiteral("importacoes"));
        r.abrePorId(clara);
        r.edita();
        // Saved back unchanged, the stored text no longer contains "antiga", but reading still
        // returns it.
        QVERIFY(GravaImportacao(r, LeDadosConexao(clara)).ok());
        const QString gravado = Sql::valor(QStringLiteral("select dadosconexao from importacoes where id=?"), {clara}).toString();
        QVERIFY(!gravado.contains(QLatin1String("antiga")));
        QCOMPARE(LeDadosConexao(clara).senha, QStringLiteral("antiga"));

        // A seal made with a different key, which LeDadosConexao cannot open.
        const QString alheia = QStringLiteral("1|srv|sa|") + SeloSenha::sela(QStringLiteral("x"), QStringLiteral("outra chave")) +
                               QStringLiteral("|1433|base");
        const qint64 outra = importacao(QStringLiteral("Outra chave"), QStringLiteral("COLMEIA"), alheia);
        const DadosConexao lida = LeDadosConexao(outra);
        QVERIFY(lida.senhaIlegivel);
        QCOMPARE(lida.senha, QString());
        QCOMPARE(lida.textoMascarado(), QStringLiteral("1|srv|sa|******|1433|base"));
        r.abrePorId(outra);
        r.edita();
        DadosConexao mudada = lida;
        // senhaIlegivel is cleared and only the server changes; senha stays empty.
        mudada.senhaIlegivel = false;
        mudada.servidor = QStringLiteral("srv2");
        QVERIFY(GravaImportacao(r, mudada).ok());
        // The stored text is the old one with only the server swapped, so the foreign seal is
        // kept.
        QCOMPARE(Sql::valor(QStringLiteral("select dadosconexao from importacoes where id=?"), {outra}).toString(),
                 QString(alheia).replace(QLatin1String("|srv|"), QLatin1String("|srv2|")));
    }

    void exclui_data() {
        QTest::addColumn<Botao>("resposta");
        QTest::newRow("sim") << Botao::Sim;
        QTest::newRow("não") << Botao::Nao;
    }

    // Removing a definition asks, audits and closes the gap it leaves in every group that held it.
    void exclui() {
        QFETCH(Botao, resposta);
        BancoTeste banco;
        const qint64 a = importacao(QStringLiteral("A")), b = importacao(QStringLiteral("B")), c = importacao(QStringLiteral("C"));
        const qint64 g1 = grupo(QStringLiteral("G1")), g2 = grupo(QStringLiteral("G2"));
        for (qint64 i : {a, b, c})
            QVERIFY(AdicionaMembro(g1, i) > 0);
        QVERIFY(AdicionaMembro(g2, b) > 0);
        QVERIFY(AdicionaMembro(g2, c) > 0);
        banco.dialogos().espera(resposta, QStringLiteral("Confirma a exclusão da importação \"B\"?"));
        // ExcluiImportacao returns true only when the answer is Sim.
        QCOMPARE(ExcluiImportacao(b), resposta == Botao::Sim);
        // The confirmation's default button is Nao.
        QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        if (resposta == Botao::Sim) {
            // B held order 2 in G1 and order 1 in G2; the members after it move up, so G1 becomes
            // 1:A 2:C and G2 becomes 1:C.
            QCOMPARE(membros(g1), (QStringList{"1:A", "2:C"}));
            QCOMPARE(membros(g2), (QStringList{"1:C"}));
            QCOMPARE(auditoria(), QStringLiteral("Excluiu importação de dados [B]"));
        } else {
            QCOMPARE(membros(g1), (QStringList{"1:A", "2:B", "3:C"}));
            QCOMPARE(auditoria(), QString());
        }
        banco.dialogos().espera(resposta, QStringLiteral("Confirma a exclusão do grupo de importações \"G1\"?"));
        QCOMPARE(ExcluiGrupo(g1), resposta == Botao::Sim);
        // The group's items are gone only when the group deletion is confirmed.
        QCOMPARE(Sql::existe(QStringLiteral("select id from itens_grupo_importacao where idgrupo=?"), {g1}), resposta != Botao::Sim);
        if (resposta == Botao::Sim)
            QVERIFY2(auditoria().endsWith(QStringLiteral("Excluiu grupo de importações [G1]")), qPrintable(auditoria()));
    }

    // Group saves: description required, unique within the module only.
    void gravaGrupo_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("em branco") << "  " << "Informe a descrição para o grupo de importações!";
        // " Mensal ", once trimmed, matches the Mensal already in this module.
        QTest::newRow("repetida") << " Mensal " << "Já existe um grupo de importações cadastrado com esta descrição!";
        // "Anual" exists only in module OUTRO, so it is accepted here.
        QTest::newRow("só em outro módulo") << "Anual" << "";
    }

    void gravaGrupo() {
        QFETCH(QString, descricao);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        grupo(QStringLiteral("Mensal"));
        grupo(QStringLiteral("Anual"), QStringLiteral("OUTRO"));
        Registro r(QStringLiteral("grupo_importacao"));
        r.novo();
        r.define(QStringLiteral("descricao"), descricao);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = GravaGrupo(r);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (res.ok()) {
            QCOMPARE(r.texto(QStringLiteral("modulo")), sessao().modulo);
            QCOMPARE(r.texto(QStringLiteral("descricao")), descricao.trimmed());
            // Saved again as a change of the same row: no clash with itself.
            QVERIFY(GravaGrupo(r).ok());
        } else {
            QCOMPARE(res.campo, QStringLiteral("descricao"));
        }
    }

    // Members keep the orders 1..n through every move and removal; a move never duplicates an order.
    void movimentos_data() {
        QTest::addColumn<QStringList>("passos");   // "acima B", "abaixo A", "exclui C", "troca A D"
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("acima do segundo") << QStringList{"acima B"} << QStringList{"1:B", "2:A", "3:C"};
        // Moving the first member up or the last one down leaves the order unchanged.
        QTest::newRow("acima do primeiro") << QStringList{"acima A"} << QStringList{"1:A", "2:B", "3:C"};
        QTest::newRow("abaixo do último") << QStringList{"abaixo C"} << QStringList{"1:A", "2:B", "3:C"};
        // Two moves down carry A past B and then past C.
        QTest::newRow("primeiro até o fim") << QStringList{"abaixo A", "abaixo A"} << QStringList{"1:B", "2:C", "3:A"};
        QTest::newRow("exclui o segundo") << QStringList{"exclui B"} << QStringList{"1:A", "2:C"};
        // After A is removed, B and C hold 1 and 2; moving B down gives 1:C 2:B, and moving it up
        // restores 1:B 2:C.
        QTest::newRow("exclui e move") << QStringList{"exclui A", "abaixo B", "acima B"} << QStringList{"1:B", "2:C"};
        // The member keeps order 2 while its definition changes from B to D.
        QTest::newRow("troca mantém o lugar") << QStringList{"troca B D"} << QStringList{"1:A", "2:D", "3:C"};
    }

    void movimentos() {
        QFETCH(QStringList, passos);
        QFETCH(QStringList, esperado);
        BancoTeste banco;
        QHash<QString, qint64> def, membro;
        const qint64 g = grupo(QStringLiteral("G"));
        for (const QString n : {"A", "B", "C", "D"})
            def[n] = importacao(n);
        // AdicionaMembro returns the new member's id, kept by name for the steps below.
        for (const QString n : {"A", "B", "C"})
            membro[n] = AdicionaMembro(g, def[n]);
        for (const QString& p : passos) {
            // Steps are a verb and one or two names separated by spaces; anything other than
            // acima, abaixo or troca is treated as a removal.
            const QStringList x = p.split(QLatin1Char(' '));
            if (x[0] == QLatin1String("acima"))
                Acima(membro[x[1]]);
            else if (x[0] == QLatin1String("abaixo"))
                Abaixo(membro[x[1]]);
            else if (x[0] == QLatin1String("troca"))
                QVERIFY(AlteraMembro(membro[x[1]], def[x[2]]));
            else {
                // Each removal asks with this text, and Sim is queued so that it goes ahead.
                banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da importação \"%1\" do grupo \"G\"?").arg(x[1]));
                QVERIFY(ExcluiMembro(membro[x[1]]));
            }
        }
        QCOMPARE(membros(g), esperado);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A definition is in a group once: adding or replacing with one already there is refused.
    void membroRepetido() {
        BancoTeste banco;
        const qint64 g = grupo(QStringLiteral("G")), a = importacao(QStringLiteral("A")), b = importacao(QStringLiteral("B"));
        QVERIFY(AdicionaMembro(g, a) > 0);
        const qint64 mb = AdicionaMembro(g, b);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Esta importação já foi adicionada a este grupo!"));
        // A repeated definition is refused with 0 instead of a member id.
        QCOMPARE(AdicionaMembro(g, a), 0);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Esta importação já foi adicionada a este grupo!"));
        QVERIFY(!AlteraMembro(mb, a));
        // Replacing a member with the definition it already holds is allowed.
        QVERIFY(AlteraMembro(mb, b));
        QCOMPARE(membros(g), (QStringList{"1:A", "2:B"}));
        // Answering Nao keeps the member, and ExcluiMembro returns false.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a exclusão da importação \"A\" do grupo \"G\"?"));
        QVERIFY(!ExcluiMembro(Sql::valor(QStringLiteral("select id from itens_grupo_importacao where idimportacao=?"), {a}).toLongLong()));
        QCOMPARE(membros(g), (QStringList{"1:A", "2:B"}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteDefinicoesImportacao)
#include "TesteDefinicoesImportacao.moc"
