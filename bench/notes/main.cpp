// The fiscal notes list over 100,000 notes of 10 items (20,000 people, 30,000 properties), measured in one
// run against the floor of the same work in plain Qt: opening `TFrmNotas` as it opens for the user
// (filter bar on the last year, active and closed notes; the view's query run, first rows read, grid set
// up, window shown and painted) against a plain Qt SQL query fetching the same number of rows of `notas`
// into a plain model, shown in a bare dialog that holds only a grid set up as the list's. The parts of an
// opening (the window's construction, its query alone, the list model's first read, the painting of its
// grid) are printed too.
// Then the note editor's sender lookup: its filter (typing in the search box) against the database running
// the equivalent "containing" query and returning its rows.
#include "ModeloLista.h"
#include "Notas.h"
#include "Sessao.h"
#include "AberturaLista.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"
#include "TFrmLoc.h"
#include "TFrmNotas.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

using AberturaLista::JanelaMinima;
using AberturaLista::mediana;
using AberturaLista::ms;

constexpr int kNotas = 100000;
constexpr int kItensPorNota = 10;
constexpr int kPessoas = 20000;
constexpr int kPropriedades = 30000;
constexpr int kRodadas = 41;


void preparaBanco(const SessaoBench& bench) {
    bench.criaBanco();
    dm().conecta();
    dm().abreConfiguracao();
    Sql::executa(
        QStringLiteral(
            "execute block (n integer = ?) as declare i integer = 0; begin while (i < n) do begin "
            "insert into pessoas (codigo, nome, endereco) values (:i + 1, "
            "decode(mod(:i, 7), 0, 'Ana', 1, 'Bruno', 2, 'Carla', 3, 'Daniel', 4, 'Elisa', 5, 'Fabio', "
            "'Gabriela') "
            "|| ' ' || decode(mod(:i / 7, 5), 0, 'Souza', 1, 'Lima', 2, 'Pereira', 3, 'Costa', 'Oliveira') "
            "|| ' ' || lpad(:i, 5, '0'), 'Rua ' || mod(:i, 50)); i = i + 1; end end"),
        {kPessoas});
    const qint64 p0 = Sql::valor(QStringLiteral("select min(id) from pessoas")).toLongLong();
    Sql::executa(
        QStringLiteral(
            "execute block (n integer = ?, p0 integer = ?, np integer = ?) as declare i integer = 0; "
            "begin while (i < n) do begin insert into propriedades (idpessoa, nome, razao, status) "
            "values (:p0 + mod(:i, :np), 'Sítio ' || :i, 'Sítio ' || :i, 1); i = i + 1; end end"),
        {kPropriedades, p0, kPessoas});
    Sql::executa(
        QStringLiteral("insert into tipo_natureza (descricao, cfop) values ('Venda de produção', '5101')"));
    Sql::executa(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < 10) do begin "
        "insert into itens (codigo, descricao, unidade) values (:i + 1, 'Produto ' || :i, 'KG'); "
        "i = i + 1; end end"));
    const qint64 natureza = Sql::valor(QStringLiteral("select min(id) from tipo_natureza")).toLongLong();
    const qint64 pr0 = Sql::valor(QStringLiteral("select min(id) from propriedades")).toLongLong();
    // Spread over the last two years: the list opens on the last one.
    Sql::executa(
        QStringLiteral(
            "execute block (n integer = ?, p0 integer = ?, np integer = ?, pr0 integer = ?, npr integer = ?, "
            "nat integer = ?) as declare i integer = 0; begin while (i < n) do begin "
            "insert into notas (numero, tipo, idnatureza, emissao, responsavel, idremetente, idpropriedade, "
            "iddestinatario, status) values (:i + 1, 'S', :nat, dateadd(-mod(:i, 730) day to current_date), "
            "'Responsável', :p0 + mod(mod(:i, :npr), :np), :pr0 + mod(:i, :npr), "
            ":p0 + mod(:i * 7, :np), decode(mod(:i, 10), 0, 9, 1, 0, 1)); i = i + 1; end end"),
        {kNotas, p0, kPessoas, pr0, kPropriedades, natureza});
    // The items go in with the total trigger off, then every total is computed once.
    Sql::executa(QStringLiteral("alter trigger itens_nota_valor inactive"));
    const qint64 n0 = Sql::valor(QStringLiteral("select min(id) from notas")).toLongLong();
    const qint64 i0 = Sql::valor(QStringLiteral("select min(id) from itens")).toLongLong();
    Sql::executa(
        QStringLiteral("execute block (n integer = ?, k integer = ?, n0 integer = ?, i0 integer = ?) as "
                       "declare i integer = 0; declare j integer; begin while (i < n) do begin j = 0; "
                       "while (j < k) do begin insert into itens_nota (idnota, iditem, quantidade, valor, "
                       "aliquota) values (:n0 + :i, :i0 + :j, 1 + mod(:i, 5), 1.25 + :j, 12); j = j + 1; end "
                       "i = i + 1; end end"),
        {kNotas, kItensPorNota, n0, i0});
    Sql::executa(QStringLiteral("alter trigger itens_nota_valor active"));
    Sql::executa(QStringLiteral("update notas set valor=0"));
    Sql::executa(QStringLiteral("set statistics index ix_itens_nota_nota"));
}

struct Partes {
    double construir = 0;
    double consulta = 0;
    double modelo = 0;
    double gradeLista = 0;
    double dialogoMinimo = 0;
};

// Painting a widget as it stands, off the screen.
double pinta(QWidget* w) {
    QPixmap px(w->size());
    QElapsedTimer t;
    t.start();
    w->render(&px);
    return ms(t);
}

// Where an opening goes: building the window (done once by the program), the list's own query alone
// reading the rows the window reads, and the list model's first read of that query.
Partes medePartes(TFrmNotas& janela, JanelaMinima& minima, int linhas) {
    const auto [sql, binds] = Notas::consultaLista(janela.filtro());
    QList<double> construir, consulta, modelo;
    // Describing the columns costs the driver queries of its own; the model keeps them, so this does too.
    int campos = 0;
    {
        QSqlQuery q = Sql::consulta();
        q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        q.exec();
        campos = q.record().count();
    }
    // Apart from the rest: the window going away ends work the next query would otherwise pay for.
    for (int r = 0; r < kRodadas; ++r) {
        QElapsedTimer t;
        t.start();
        {
            TFrmNotas outra;
        }
        construir << ms(t);
    }
    for (int r = 0; r < kRodadas; ++r) {
        QElapsedTimer t;
        t.start();
        {
            QSqlQuery q = Sql::consulta();
            q.setForwardOnly(true);
            q.prepare(sql);
            for (const QVariant& v : binds)
                q.addBindValue(v);
            q.exec();
            for (int i = 0; i < linhas && q.next(); ++i)
                for (int c = 0; c < campos; ++c)
                    q.value(c);
        }
        consulta << ms(t);

        t.restart();
        {
            ModeloLista m;
            m.defineMemorizaColunas(true);
            m.defineConsulta(sql, binds);
            m.definePrimeiraLeitura(linhas);
            m.abre();
        }
        modelo << ms(t);
    }
    // Painting the list's grid (its rows as shown) against painting the whole floor dialog.
    QList<double> grade, dialogo;
    janela.show();
    QApplication::processEvents();
    minima.abre(linhas);
    for (int r = 0; r < kRodadas; ++r) {
        grade << pinta(janela.grade());
        dialogo << pinta(&minima.dialogo);
    }
    minima.dialogo.hide();
    janela.reject();
    QApplication::processEvents();
    return {mediana(construir), mediana(consulta), mediana(modelo), mediana(grade), mediana(dialogo)};
}

// The note editor's sender lookup (people and their properties) filtered by typing in its search box,
// against the database running the same query with "containing" on the name and returning its rows.
std::pair<double, double> medeRemetentes() {
    TFrmLoc loc;
    QList<double> filtrar, banco;
    int achadas = 0, achadasBanco = 0;
    const QStringList textos{QStringLiteral("souza 00"), QStringLiteral("carla"), QStringLiteral("99"),
                             QStringLiteral("lima 0123")};
    QString sqlBanco = Notas::consultaRemetentes();
    sqlBanco.replace(QStringLiteral("where p.status=1"), QStringLiteral("where p.status=1 and p.nome containing ?"));
    if (!sqlBanco.contains(QLatin1String("containing")))
        std::printf("a consulta de remetentes mudou: o filtro do banco não pôde ser montado\n");
    loc.ConsultaLista = Notas::consultaRemetentes();
    loc.Campo = QStringLiteral("Nome");
    loc.show();
    const int linhas = loc.modelo()->rowCount();
    int colunas = 0;
    {
        QSqlQuery q = Sql::consulta();
        q.prepare(sqlBanco);
        q.addBindValue(QString());
        q.exec();
        colunas = q.record().count();
    }
    for (int r = 0; r < kRodadas; ++r) {
        for (const QString& texto : textos) {
            loc.busca()->clear();
            QElapsedTimer t;
            t.start();
            loc.busca()->setText(texto);
            filtrar << ms(t);
            achadas = loc.modelo()->rowCount();

            t.restart();
            QSqlQuery q = Sql::consulta();
            q.setForwardOnly(true);
            q.prepare(sqlBanco);
            q.addBindValue(texto);
            q.exec();
            achadasBanco = 0;
            while (q.next()) {
                for (int c = 0; c < colunas; ++c)
                    q.value(c);
                ++achadasBanco;
            }
            banco << ms(t);
        }
    }
    loc.Cancela();
    const double mf = mediana(filtrar), mb = mediana(banco);
    std::printf("filtro da localização de remetentes (%d linhas carregadas): mediana %.2f ms (última busca: %d "
                "linhas)\n",
                linhas, mf, achadas);
    std::printf("banco com \"containing\" devolvendo as linhas:             mediana %.2f ms (última busca: %d "
                "linhas)\n",
                mb, achadasBanco);
    return {mf, mb};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SessaoBench bench;
    QElapsedTimer preparo;
    preparo.start();
    preparaBanco(bench);
    std::printf("banco preparado em %.1f s\n", preparo.elapsed() / 1000.0);

    // The program creates the window once and shows it again and again; so does this.
    TFrmNotas janela;
    JanelaMinima minima(QStringLiteral("select id, numero, tipo, emissao, saida, idremetente, iddestinatario, valor, status "
                                       "from notas order by id desc"),
                        9, QSize(1100, 560));
    const AberturaLista::Medidas m = AberturaLista::mede(janela, minima, kRodadas);
    const double ma = m.janela, mp = m.piso;
    const int linhasLidas = m.linhasLidas;
    const Partes partes = medePartes(janela, minima, linhasLidas);
    std::printf("construir TFrmNotas:                                    mediana %.2f ms\n", partes.construir);
    std::printf("consulta da lista em cnotas, %d linhas lidas:            mediana %.2f ms\n", linhasLidas,
                partes.consulta);
    std::printf("primeira leitura do modelo da lista:                    mediana %.2f ms\n", partes.modelo);
    std::printf("pintar a grade da lista:                                mediana %.2f ms\n", partes.gradeLista);
    std::printf("pintar o diálogo só com a grade:                        mediana %.2f ms\n", partes.dialogoMinimo);
    std::printf("abrir TFrmNotas (%d notas, %d lidas ao abrir):          mediana %.2f ms\n", kNotas,
                linhasLidas, ma);
    std::printf("consulta Qt em notas + diálogo só com a grade (%d linhas): mediana %.2f ms\n", linhasLidas,
                mp);
    const auto [mf, mb] = medeRemetentes();
    std::printf("BENCH notes-list ratio=%.2f target=2\n", ma / mp);
    std::printf("BENCH sender-lookup ratio=%.2f target=1.0\n", mf / mb);
    TDM::reinicia();
    return 0;
}
