/*
 * Builds the report page object's view of its paper and its children. The paper, kept in portrait
 * millimetres, is turned by the orientation into a page size in pixels. A name search walks the
 * tree of children, and a reset restores the builder's starting values. Properties specific to a
 * report are applied here; every other property goes to ObjetoRelatorio.
 */
#include "Relatorio.h"

#include "Funcoes.h"
#include "Sessao.h"

#include <QFile>

Relatorio::Relatorio(const QString& nome) : ObjetoRelatorio(TipoObjeto::Relatorio, nome) {
    margemEsquerda = margemSuperior = margemDireita = margemInferior = 10;
}

QSizeF Relatorio::tamanhoPagina() const {
    // papel holds portrait sides, so landscape swaps them before converting. A4 in landscape gives
    // 297 x 210 mm, turned into pixels.
    QSizeF mm = papel;
    if (orientacao == Orientacao::Paisagem)
        mm.transpose();
    return {mmParaPx(mm.width()), mmParaPx(mm.height())};
}

ObjetoRelatorio* Relatorio::localiza(const QString& nome) {
    if (nome.compare(this->nome, Qt::CaseInsensitive) == 0)
        return this;
    // Depth-first search that checks each child before that child's own children, so the first
    // match in this order wins. Names are compared ignoring case.
    std::function<ObjetoRelatorio*(ObjetoRelatorio*)> busca = [&](ObjetoRelatorio* o) -> ObjetoRelatorio* {
        for (const auto& f : o->filhos()) {
            if (f->nome.compare(nome, Qt::CaseInsensitive) == 0)
                return f.get();
            if (auto* r = busca(f.get()))
                return r;
        }
        return nullptr;
    };
    return busca(this);
}

void Relatorio::limpa() {
    papel = {210, 297};
    papelPersonalizado = false;
    fundo.clear();
    orientacao = Orientacao::Paisagem;
    margemEsquerda = margemSuperior = margemDireita = margemInferior = 10;
    bordaInferior = bordaEsquerda = bordaDireita = bordaSuperior = false;
    ajusteFonte.negrito = false;
    ajusteFonte.italico = false;
    ajusteFonte.sublinhado = false;
    proximo.reset();
    tituloProximo.clear();
    removeFilhos();
}

bool Relatorio::aplicaPropriedade(int id, const QByteArray& bruto) {
    const QString valor = QString::fromUtf8(bruto);
    switch (id) {
    case Prop::Altura:
    case Prop::Largura: {
        auto v = inteiro(valor);
        // Values are report pixels. Non-numeric, zero or negative values are refused and leave the
        // paper unchanged.
        if (!v || *v <= 0)
            return false;
        // The stored size is the page as laid out, in the current orientation.
        const QSizeF pagina = tamanhoPagina();
        double w = pxParaMm(pagina.width()), h = pxParaMm(pagina.height());
        (id == Prop::Altura ? h : w) = pxParaMm(*v);
        // Example: A4 in landscape lays out as 297 x 210 mm. Setting Altura to 150 mm worth of
        // pixels gives 297 x 150, stored back as papel (150, 297) in portrait sides.
        papel = orientacao == Orientacao::Paisagem ? QSizeF(h, w) : QSizeF(w, h);
        papelPersonalizado = true;
        (id == Prop::Altura ? altura : largura) = *v;
        return true;
    }
    case Prop::Orientacao:
        if (auto o = NomesRelatorio::orientacao(valor)) { orientacao = *o; return true; }
        return false;
    case Prop::ArquivoPreparado: arquivoPreparado = valor.trimmed(); return true;
    case Prop::CampoPreparado: campoPreparado = valor.trimmed(); return true;
    case Prop::ProximoRelatorio: tituloProximo = valor; return true;
    case Prop::Progresso:
        // Any value but False, ignoring case and surrounding spaces, turns progress on, including
        // an empty value.
        exibeProgresso = valor.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
        return true;
    case Prop::Visualizar: visualizar = NomesRelatorio::flag(valor); return true;
    default:
        return ObjetoRelatorio::aplicaPropriedade(id, bruto);
    }
}
