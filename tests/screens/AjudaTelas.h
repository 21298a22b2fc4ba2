#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

class JanelaLista;

// Runs `f` on the first visible window of type T that appears while the code under test is inside a
// modal loop (exec), so the test can fill and close it. Gives up silently after a few seconds; the
// caller's checks then fail. A window that `f` leaves open is closed as cancelled.
template <class T>
void QuandoAbrir(std::function<void(T*)> f) {
    auto* t = new QTimer;
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [t, f, tentativas] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* j = qobject_cast<T*>(w);
            if (j && j->isVisible()) {
                t->stop();
                t->deleteLater();
                QApplication::setActiveWindow(j);
                f(j);
                // A check that failed inside `f` must not leave the modal loop waiting forever.
                if (auto* d = qobject_cast<QDialog*>(j); d && d->isVisible())
                    d->reject();
                return;
            }
        }
        if (++*tentativas > 500) {
            t->stop();
            t->deleteLater();
        }
    });
    t->start(10);
}

// A logged-in user holding the rights (window, control) given; {"*", "*"} holds every right.
qint64 UsuarioComDireitos(const QList<std::pair<QString, QString>>& direitos);

// A logged-in user holding every right of the window `formulario` except `controle`, and no other right:
// a check made on the wrong control lets the action through.
qint64 UsuarioSemDireito(const QString& formulario, const QString& controle);

// Runs `f` and gives the class name of the window that opened modally meanwhile (closed at once as
// cancelled), or an empty text when none opened.
QString JanelaAbertaDurante(const std::function<void()>& f);

// Sets off an action of a list window as the user does: "F3" presses the key on the grid of the active
// window, "Cadastro/Excluir" picks that item of the "Cadastro" menu, anything else is the enabled button or
// menu item of that name.
void AcionaNaLista(JanelaLista& janela, const QString& acao);

// A table "lista_teste" (id, nome, numero, valor numeric(15,2), data) with `linhas` rows: nome "Nome
// 00001"..., numero = i % 100, valor = i / 100, data = 01/01/2012 + i % 30 days.
void CriaListaTeste(int linhas);
