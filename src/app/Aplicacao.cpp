#include "Aplicacao.h"

#include "Auditoria.h"
#include "Erro.h"

#include <QWidget>

#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace {

QString nomeClasse(const std::type_info& t) {
    int status = 0;
    char* n = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    const QString r = QString::fromLatin1(status == 0 && n ? n : t.name());
    std::free(n);
    return r;
}

// Records the exception being handled right now.
void registraExcecaoAtual(const QString& sender) {
    OcorrenciaErro o;
    o.sender = sender;
    try {
        throw;
    } catch (const Erro& e) {
        o.classe = nomeClasse(typeid(e));
        o.mensagem = e.texto();
    } catch (const std::exception& e) {
        o.classe = nomeClasse(typeid(e));
        o.mensagem = QString::fromUtf8(e.what());
    } catch (...) {
        o.classe = QStringLiteral("desconhecida");
        o.mensagem = QStringLiteral("Erro desconhecido");
    }
    GravaErro(o);
}

} // namespace

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        registraExcecaoAtual(receptor ? QString::fromLatin1(receptor->metaObject()->className()) : QString());
        return false;
    }
}

void Aplicacao::instalaTratamentoErros() {
    std::set_terminate([] {
        if (std::current_exception())
            registraExcecaoAtual(QStringLiteral("terminate"));
        std::abort();
    });
}
