// The fiscal notes list over 100,000 notes of 10 items (20,000 people, 30,000 properties), measured in one
// run against the floor of the same work in plain Qt: opening `TFrmNotas` as it opens for the user
// (filter bar on the last year, active and closed notes; the view's query run, first rows read, grid set
// up, window shown and painted) against a plain Qt SQL query fetching the same number of rows of `notas`
// into a plain model, shown in a bare dialog that holds only a grid set up as the list's.
#include "Aparencia.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"
#include "TFrmNotas.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNotas = 100000;
constexpr int kItensPorNota = 10;
constexpr int kPessoas = 20000;
constexpr int kPropriedades = 30000;
constexpr int kRodadas = 41;

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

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

// The floor: a dialog holding nothing but a grid set up as the list's, over a plain model.
struct JanelaMinima {
    QDialog dialogo;
    QTableView* grade = new QTableView(&dialogo);
    QStandardItemModel modelo;

    JanelaMinima() {
        auto* l = new QVBoxLayout(&dialogo);
        l->addWidget(grade);
        Aparencia::configuraGrade(grade);
        grade->setModel(&modelo);
        dialogo.resize(1100, 560);
    }

    // The plain query's first `linhas` rows into the model, then the dialog shown. The query is handed
    // back open, as the window keeps its own.
    QSqlQuery abre(int linhas) {
        QSqlQuery q = Sql::consulta();
        q.setForwardOnly(true);
        q.exec(QStringLiteral(
            "select id, numero, tipo, emissao, saida, idremetente, iddestinatario, valor, status "
            "from notas order by id desc"));
        modelo.clear();
        modelo.setColumnCount(9);
        for (int i = 0; i < linhas && q.next(); ++i) {
            QList<QStandardItem*> linha;
            for (int c = 0; c < 9; ++c)
                linha << new QStandardItem(q.value(c).toString());
            modelo.appendRow(linha);
        }
        grade->setColumnHidden(0, true);
        dialogo.show();
        QApplication::processEvents();
        return q;
    }
};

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
    JanelaMinima minima;
    QList<double> abrir, piso;
    int linhasLidas = 0;
    const auto abreJanela = [&] {
        QElapsedTimer t;
        t.start();
        janela.show();
        QApplication::processEvents();
        abrir << ms(t);
        linhasLidas = janela.modelo()->rowCount();
        janela.reject();
        QApplication::processEvents();
    };
    const auto abreMinima = [&] {
        QElapsedTimer t;
        t.start();
        QSqlQuery q = minima.abre(linhasLidas);
        piso << ms(t);
        q = QSqlQuery();
        minima.dialogo.hide();
        QApplication::processEvents();
    };
    // The first opening tells how many rows the window reads; it is not counted.
    abreJanela();
    abrir.clear();
    // Whatever runs right after a commit pays part of it, so the two take turns going first.
    for (int r = 0; r < kRodadas; ++r) {
        if (r % 2 == 0) {
            abreJanela();
            abreMinima();
        } else {
            abreMinima();
            abreJanela();
        }
    }
    const double ma = mediana(abrir), mp = mediana(piso);
    std::printf("abrir TFrmNotas (%d notas, %d lidas ao abrir):          mediana %.2f ms\n", kNotas,
                linhasLidas, ma);
    std::printf("consulta Qt em notas + diálogo só com a grade (%d linhas): mediana %.2f ms\n", linhasLidas,
                mp);
    std::printf("BENCH notes-list ratio=%.2f target=2\n", ma / mp);
    TDM::reinicia();
    return 0;
}
