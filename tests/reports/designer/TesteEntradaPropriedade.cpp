/*
 * Tests how EntradaPropriedade::de turns one property of a designer object into what the value
 * dialog offers: its form, the list of allowed items and the current number or text. Each row
 * stores a value, or none, on one object of a fixture that has a main query and a sub-detail with
 * its own query, then reads the entry through a DesignerRelatorio. Field lists come from the query
 * nearest the object, and a missing main query raises a warning that the last test scripts.
 */
#include "BancoTeste.h"
#include "DesignerRelatorio.h"
#include "EntradaPropriedade.h"
#include "FixturaDesigner.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

using namespace FixturaDesigner;

// Lets the Forma enum serve as a QTest data column.
Q_DECLARE_METATYPE(EntradaPropriedade::Forma)

namespace {

// A band with a result and a label, and a sub-detail with its own query holding a band with a text.
qint64 fixtura(const QString& sql) {
    const qint64 rel = relatorio(sql);
    objeto(rel, 1, QStringLiteral("RLBand1"), 1);
    objeto(rel, 4, QStringLiteral("RLSubDetail1"), 2);
    // The sub-detail's own query, in property 35, names its columns um and Dois; the entries list
    // them as UM and DOIS.
    propriedade(id(QStringLiteral("RLSubDetail1")), 35, QStringLiteral("select 1 as um, 'x' as Dois from rdb$database"));
    objeto(rel, 1, QStringLiteral("RLBand2"), 3, QStringLiteral("RLSubDetail1"));
    // The parent is written "rlband2" in lowercase, yet RLDBText1 is still found inside the
    // sub-detail and gets its fields.
    objeto(rel, 7, QStringLiteral("RLDBText1"), 4, QStringLiteral("rlband2"));
    objeto(rel, 17, QStringLiteral("RLDBResult1"), 5, QStringLiteral("RLBand1"));
    objeto(rel, 5, QStringLiteral("RLLabel1"), 6, QStringLiteral("RLBand1"));
    objeto(rel, 5, QStringLiteral("RLLabel2"), 7, QStringLiteral("RLBand2"));
    return rel;
}

} // namespace

class TesteEntradaPropriedade : public QObject {
    Q_OBJECT
private slots:
    // Numbers fall back when the stored text isn't one: 55 to 1 for "abc", 20 to 0 for blank or
    // missing. A stored value outside the list is put first; property 39 offers the summary kinds
    // to a result only, not to a label; property 10 lists the fields of the nearest query.
    void entrada_data() {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("guardado");  // "<nada>": no row
        QTest::addColumn<EntradaPropriedade::Forma>("forma");
        QTest::addColumn<QStringList>("itens");
        QTest::addColumn<QString>("atual");  // numbers: the number shown
        using F = EntradaPropriedade::Forma;
        QTest::newRow("cópias não numéricas") << "RLBand1" << 55 << "abc" << F::Numero << QStringList{} << "1";
        QTest::newRow("cópias") << "RLBand1" << 55 << "3" << F::Numero << QStringList{} << "3";
        QTest::newRow("altura em branco") << "RLBand1" << 20 << "" << F::Numero << QStringList{} << "0";
        QTest::newRow("altura sem valor") << "RLBand1" << 20 << "<nada>" << F::Numero << QStringList{} << "0";
        QTest::newRow("alinhamento guardado") << "RLLabel1" << 1 << "taCenter" << F::Lista
                                              << QStringList{"taLeftJustify", "taCenter", "taRightJustify"} << "taCenter";
        QTest::newRow("valor fora da lista mantido") << "RLLabel1" << 1 << "taJustify" << F::Lista
                                                     << QStringList{"taJustify", "taLeftJustify", "taCenter", "taRightJustify"}
                                                     << "taJustify";
        QTest::newRow("informação de um resultado") << "RLDBResult1" << 39 << "<nada>" << F::Lista
                                                    << QStringList{"riAverage", "riCount", "riFirst", "riFirstText", "riLast",
                                                                   "riLastText", "riMax", "riMin", "riSimple", "riSum"}
                                                    << "";
        QTest::newRow("informação de um rótulo") << "RLLabel1" << 39 << "<nada>" << F::Lista << QStringList{} << "";
        QTest::newRow("campo no sub-relatório") << "RLDBText1" << 10 << "<nada>" << F::Lista << QStringList{"UM", "DOIS"} << "";
        QTest::newRow("campo na banda principal") << "RLDBResult1" << 10 << "<nada>" << F::Lista
                                                  << QStringList{"CODIGO", "NOME"} << "";
        // RLLabel1's parent and siblings are RLBand1 and RLDBResult1; neither the label itself nor
        // RLLabel2 in another band is offered.
        QTest::newRow("segue: o pai e os irmãos") << "RLLabel1" << 53 << "<nada>" << F::Lista
                                                  << QStringList{"RLBand1", "RLDBResult1"} << "";
        QTest::newRow("legenda") << "RLLabel1" << 9 << "Total: R$" << F::Texto << QStringList{} << "Total: R$";
    }
    // The value dialog offers the legal values of the kind and opens on the stored one.
    void entrada() {
        QFETCH(QString, objeto);
        QFETCH(int, tipo);
        QFETCH(QString, guardado);
        QFETCH(EntradaPropriedade::Forma, forma);
        QFETCH(QStringList, itens);
        QFETCH(QString, atual);
        BancoTeste banco;
        const qint64 rel = fixtura(QStringLiteral("select 1 as codigo, 'a' as nome from rdb$database"));
        if (guardado != QLatin1String("<nada>"))
            propriedade(id(objeto), tipo, guardado);
        DesignerRelatorio d(rel);
        const EntradaPropriedade e = EntradaPropriedade::de(d, id(objeto), tipo);
        QCOMPARE(e.forma, forma);
        QCOMPARE(e.itens, itens);
        // numero is turned into text so one column checks both forms.
        QCOMPARE(forma == EntradaPropriedade::Forma::Numero ? QString::number(e.numero) : e.texto, atual);
    }

    // The main query not saved yet: the fields of a band on the page come with the warning, and none.
    void campoSemConsultaPrincipal() {
        BancoTeste banco;
        // With an empty main query, fields can only come from the sub-detail's own query.
        const qint64 rel = fixtura(QString());
        DesignerRelatorio d(rel);
        // The warning is queued once: only the lookup for the label in a page band may show it.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("A consulta principal ainda não foi criada ou salva!"));
        QVERIFY(EntradaPropriedade::de(d, id(QStringLiteral("RLLabel1")), 10).itens.isEmpty());
        // Inside the sub-detail its own query answers, without the warning.
        QCOMPARE(EntradaPropriedade::de(d, id(QStringLiteral("RLLabel2")), 10).itens, (QStringList{"UM", "DOIS"}));
    }
};

COLMEIA_TESTE(TesteEntradaPropriedade)
#include "TesteEntradaPropriedade.moc"
