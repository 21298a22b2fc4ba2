#include "BancoTeste.h"
#include "ExecutaRelatorio.h"
#include "RelatorioBanco.h"
#include "RelatorioPreparado.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

namespace {

// Three letters to merge: a plain one, one whose name holds its own tag, one with rich text.
void criaCartas() {
    Sql::executa(
        QStringLiteral("create table teste_cartas (id integer, nome varchar(40), endereco varchar(40), "
                       "obs blob sub_type text, rico blob sub_type text)"));
    const QString rico = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\f0 trecho {\\i rico}\r\n\\par }\r\n");
    const QList<QVariantList> linhas{
        {1, QStringLiteral("Ana"), QStringLiteral("Rua 1"), QStringLiteral("linha um\r\nlinha dois"), rico},
        {2, QStringLiteral("Bia <NOME> Souza"), QStringLiteral("Rua 2"), QStringLiteral("sem nada"), rico},
        {3, QStringLiteral("Caio"), QStringLiteral("Rua 3"), QStringLiteral("Observação de <nome>"), rico},
    };
    for (const QVariantList& l : linhas)
        Sql::executa(QStringLiteral("insert into teste_cartas values (?, ?, ?, ?, ?)"), l);
}

} // namespace

// Field tags in memos and rich texts, filled with the row being printed.
class TesteMescla : public QObject {
    Q_OBJECT
private slots:
    void camposNosModelos() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(QStringLiteral("Associação"), QStringLiteral("00.000.000/0001-91"));
        criaCartas();
        const auto d = RelatorioBanco::cria(
            "Cartas", "select id, nome, endereco, obs, rico from teste_cartas order by id",
            QStringLiteral(R"(RLReport1 0
  43 = poPortrait
Det 1
  7 = btDetail
  20 = 150
Carta 8 Det
  31 = 600
  37 = Carta para <nome>, que mora na <ENDERECO>.\nObs: <OBS>|
Partida 8 Det
  28 = 40
  31 = 600
  37 = Partida <NO\nME> fim
Painel 16 Det
  28 = 75
  20 = 20
  31 = 600
NoPainel 8 Painel
  31 = 500
  37 = Painel <NOME> intacto
Rico 10 Det
  28 = 100
  31 = 600
  37 = {\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0 Prezado(a) <Nome>: <RICO> Atenciosamente.\par }
Resumo 1
  7 = btSummary
  20 = 20
  28 = 200
Ultimo 9 Resumo
  31 = 600
  10 = OBS
)"));
        DestinoTeste destino;
        ExecucaoRelatorio().executa(QStringLiteral("Cartas"), d.id, true);
        QCOMPARE(destino.recebidos.size(), 1);
        const QString texto = TextoPdf(*destino.recebidos.first()).join(QLatin1Char('\n'));
        QStringList linhas;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty() && !l.contains(QLatin1String("Associa")) &&
                !l.contains(QLatin1String("0001-91")))
                linhas << l.simplified();
        const QStringList esperado{
            // Tags in any case; a multi-line value goes in as one line.
            QStringLiteral("Carta para Ana, que mora na Rua 1."),
            QStringLiteral("Obs: linha umlinha dois|"),
            // A tag split across two lines is not a tag.
            QStringLiteral("Partida <NO"),
            QStringLiteral("ME> fim"),
            // A memo in a panel finds no data: its text stays as it is.
            QStringLiteral("Painel <NOME> intacto"),
            // A rich-text value joins the template without its outer group.
            QStringLiteral("Prezado(a) Ana: trecho rico"),
            QStringLiteral("Atenciosamente."),
            // A value holding its own tag prints the escaped tag.
            QStringLiteral("Carta para Bia <[NOME]> Souza, que mora na Rua 2."),
            QStringLiteral("Obs: sem nada|"),
            QStringLiteral("Partida <NO"),
            QStringLiteral("ME> fim"),
            QStringLiteral("Painel <NOME> intacto"),
            QStringLiteral("Prezado(a) Bia <[NOME]> Souza: trecho rico"),
            QStringLiteral("Atenciosamente."),
            QStringLiteral("Carta para Caio, que mora na Rua 3."),
            QStringLiteral("Obs: Observação de <nome>|"),
            QStringLiteral("Partida <NO"),
            QStringLiteral("ME> fim"),
            QStringLiteral("Painel <NOME> intacto"),
            QStringLiteral("Prezado(a) Caio: trecho rico"),
            QStringLiteral("Atenciosamente."),
            // A data memo in the summary, after the last row: the last row's value, merged.
            QStringLiteral("Observação de Caio"),
        };
        QVERIFY2(linhas == esperado, qPrintable(linhas.join(QLatin1Char('\n'))));
    }
};

COLMEIA_TESTE(TesteMescla)
#include "TesteMescla.moc"
