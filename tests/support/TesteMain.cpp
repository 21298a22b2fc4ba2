/*
 * Test classes register themselves through static initializers, and main runs them. With --classe
 * Name only that class runs, otherwise every registered one, each as a fresh object passed to
 * QTest with the remaining arguments.
 */
#include "TesteMain.h"

#include <QApplication>
#include <QList>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {
struct Entrada {
    QString nome;
    std::function<QObject*()> fabrica;
};
QList<Entrada>& registro() {
    // A function-local static is built on first use, so registrations made by static initializers
    // in other files find it ready.
    static QList<Entrada> r;
    return r;
}
} // namespace

void RegistraTeste(const char* nome, std::function<QObject*()> fabrica) {
    registro().append({QString::fromLatin1(nome), std::move(fabrica)});
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QStringList args = app.arguments();
    QString classe;
    // The option and its value are removed so that QTest never receives an argument it does not
    // know.
    const int i = args.indexOf(QStringLiteral("--classe"));
    if (i >= 0 && i + 1 < args.size()) {
        classe = args[i + 1];
        args.remove(i, 2);
    }
    int falhas = 0;
    bool achou = false;
    for (const Entrada& e : registro()) {
        if (!classe.isEmpty() && e.nome != classe)
            continue;
        achou = true;
        std::unique_ptr<QObject> t(e.fabrica());
        falhas += QTest::qExec(t.get(), args);
    }
    if (!achou) {
        std::fprintf(stderr, "classe de teste desconhecida: %s\n", qPrintable(classe));
        return 2;
    }
    return falhas == 0 ? 0 : 1;
}
