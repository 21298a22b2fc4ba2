/*
 * Helpers for the data-source tests. They drive a QComboBox as a user would, by mouse or by
 * typing, and read combo items and table rows back as plain strings. They also write report
 * attributes and people straight into the test database through Sql. The pick helpers record a
 * QVERIFY/QCOMPARE failure in the running test when the entry is missing or was not chosen.
 */
#include "AjudaFonte.h"

#include "Sql.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QTableWidget>
#include <QTest>

void escolheComMouse(QComboBox* lista, const QString& texto) {
    const int item = lista->findText(texto);
    // findText returns -1 when the entry is absent, and the failure message names the missing
    // text.
    QVERIFY2(item >= 0, qPrintable(texto));
    QTest::mouseClick(lista, Qt::LeftButton);
    QAbstractItemView* v = lista->view();
    // QTRY_VERIFY polls, with a timeout, until the popup view appears after the click.
    QTRY_VERIFY(v->isVisible());
    const QModelIndex i = v->model()->index(item, lista->modelColumn(), v->rootIndex());
    // A freshly opened list ignores a release that could still belong to the click that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // Scrolling comes first so visualRect gives an on-screen rectangle even for entries past the
    // visible part of the popup.
    v->scrollTo(i);
    const QPoint p = v->visualRect(i).center();
    QTest::mouseMove(v->viewport(), p);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    // The closed popup and the matching current text together prove that the click chose the
    // entry.
    QTRY_VERIFY(!v->isVisible());
    QCOMPARE(lista->currentText(), texto);
}

void escolheComTeclado(QComboBox* lista, const QString& prefixo) {
    lista->setFocus();
    QTest::keyClicks(lista, prefixo);
    // The check needs only a prefix match, because typing picks the first entry that starts with
    // the typed letters.
    QVERIFY2(lista->currentText().startsWith(prefixo), qPrintable(lista->currentText()));
}

QStringList itens(const QComboBox* lista) {
    QStringList l;
    for (int i = 0; i < lista->count(); ++i)
        l << lista->itemText(i);
    return l;
}

QStringList linhas(const QTableWidget* grade) {
    QStringList l;
    for (int r = 0; r < grade->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < grade->columnCount(); ++c)
            celulas << grade->item(r, c)->text();
        // Example: a row whose cells read "1" and "NOME" becomes "1|NOME".
        l << celulas.join(QLatin1Char('|'));
    }
    return l;
}

void gravaAtributos(qint64 relatorio, const QStringList& atributos) {
    // One counter per kind, so each numbered kind counts from 1 on its own.
    QHash<int, int> ordem;
    for (const QString& a : atributos) {
        // The kind is the text before the first '|'. The value is everything after it, including
        // any later '|'.
        const int tipo = a.section(QLatin1Char('|'), 0, 0).toInt();
        const bool ordenado = tipo == 0 || tipo == 2 || tipo == 5;
        Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) "
                                    "values (?, ?, ?, ?)"),
                     {relatorio, tipo, ordenado ? ++ordem[tipo] : 0, a.section(QLatin1Char('|'), 1)});
    }
}

qint64 pessoa(const QString& nome, const QString& nascimento) {
    return Sql::valor(QStringLiteral("insert into pessoas (nome, nascimento) values (?, ?) returning id"),
                      {nome, nascimento.isEmpty() ? QVariant() : QVariant(QDate::fromString(nascimento, Qt::ISODate))})
        .toLongLong();
}
