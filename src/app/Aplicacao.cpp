/*
 * Application object that catches any exception leaving event delivery, logs it with the receiving
 * object's class name, and reports the event as not handled. `instalaTratamentoErros` covers
 * `std::terminate`, logging the current exception, when there is one, before aborting.
 */
#include "Aplicacao.h"

#include "Auditoria.h"

#include <exception>

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        GravaExcecao(std::current_exception(),
                     receptor ? QString::fromLatin1(receptor->metaObject()->className()) : QString());
        // The event counts as not handled and the event loop continues.
        return false;
    }
}

void Aplicacao::instalaTratamentoErros() {
    std::set_terminate([] {
        if (auto e = std::current_exception())
            GravaExcecao(e, QStringLiteral("terminate"));
        // The program still aborts after logging.
        std::abort();
    });
}
