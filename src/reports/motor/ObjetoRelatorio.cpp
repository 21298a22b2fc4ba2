/*
 * Implements the report object tree and decodes stored properties into it. Each parent owns its
 * children as unique_ptrs in a list, and each child's back pointer is kept in step by
 * adicionaFilho and retiraFilho. relatorio and fonte climb those pointers toward the root.
 * aplicaPropriedade turns one stored value at a time into a field, and CriaObjetoRelatorio maps a
 * stored kind number to its class.
 */
#include "ObjetoRelatorio.h"

#include "Relatorio.h"

#include <algorithm>

ObjetoRelatorio::ObjetoRelatorio(TipoObjeto tipo, const QString& nome) : nome(nome), tipo_(tipo) {}

ObjetoRelatorio::~ObjetoRelatorio() = default;

// Only these six kinds count as data-aware.
bool ObjetoRelatorio::ehDadosAware() const {
    switch (tipo_) {
    case TipoObjeto::TextoBD:
    case TipoObjeto::MemoBD:
    case TipoObjeto::TextoRicoBD:
    case TipoObjeto::ImagemBD:
    case TipoObjeto::ResultadoBD:
    case TipoObjeto::CodigoBarrasBD:
        return true;
    default:
        return false;
    }
}

ObjetoRelatorio& ObjetoRelatorio::adicionaFilho(std::unique_ptr<ObjetoRelatorio> filho) {
    // A child still listed under another parent is first taken out of that parent's list.
    if (filho->pai_)
        filho = filho->pai_->retiraFilho(filho.release());
    filho->pai_ = this;
    filhos_.push_back(std::move(filho));
    return *filhos_.back();
}

std::unique_ptr<ObjetoRelatorio> ObjetoRelatorio::retiraFilho(ObjetoRelatorio* filho) {
    auto it = std::find_if(filhos_.begin(), filhos_.end(), [&](const auto& f) { return f.get() == filho; });
    // When the object is not a child of this one, the result is an empty pointer and nothing
    // changes.
    if (it == filhos_.end())
        return {};
    std::unique_ptr<ObjetoRelatorio> r = std::move(*it);
    filhos_.erase(it);
    // The caller now owns the object, which no longer has a parent.
    r->pai_ = nullptr;
    return r;
}

void ObjetoRelatorio::removeFilhos() {
    // Deepest first, as the children may refer to their parents while going.
    for (auto& f : filhos_)
        f->removeFilhos();
    filhos_.clear();
}

Relatorio* ObjetoRelatorio::relatorio() {
    ObjetoRelatorio* o = this;
    while (o->pai_)
        o = o->pai_;
    // Returns null when the root is not the page, for example for a band not yet placed in a
    // report.
    return o->tipo_ == TipoObjeto::Relatorio ? static_cast<Relatorio*>(o) : nullptr;
}

FonteRelatorio ObjetoRelatorio::fonte() const {
    // Recurses to the root, so any unset attribute falls back through the parents to the defaults
    // in FonteRelatorio: Arial, 10 pt, black.
    FonteRelatorio f = pai_ ? pai_->fonte() : FonteRelatorio{};
    if (ajusteFonte.nome) f.nome = *ajusteFonte.nome;
    if (ajusteFonte.tamanho) f.tamanho = *ajusteFonte.tamanho;
    if (ajusteFonte.negrito) f.negrito = *ajusteFonte.negrito;
    if (ajusteFonte.italico) f.italico = *ajusteFonte.italico;
    if (ajusteFonte.sublinhado) f.sublinhado = *ajusteFonte.sublinhado;
    if (ajusteFonte.cor) f.cor = *ajusteFonte.cor;
    return f;
}

std::optional<double> ObjetoRelatorio::inteiro(const QString& s) {
    bool ok = false;
    // Only whole numbers are accepted. " 12 " gives 12.0, while "12.5" or an empty text give none.
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return double(v);
}

bool ObjetoRelatorio::aplicaPropriedade(int id, const QByteArray& bruto) {
    const QString valor = QString::fromUtf8(bruto);
    const bool ligado = NomesRelatorio::flag(valor);
    // Unlike ehContainer, kinds 0 to 4 here include the report page, so the page also takes
    // margins and a background.
    const bool container = int(tipo_) <= 4;
    switch (id) {
    case Prop::Alinhamento:
        if (auto a = NomesRelatorio::alinhamento(valor)) { alinhamento = *a; return true; }
        return false;
    case Prop::AncoraInferior: ancoraInferior = ligado; return true;
    case Prop::AncoraEsquerda: ancoraEsquerda = ligado; return true;
    case Prop::AncoraDireita: ancoraDireita = ligado; return true;
    case Prop::AncoraSuperior: ancoraSuperior = ligado; return true;
    case Prop::AutoAjuste:
        // Only TRUE and FALSE, in any case, are accepted. Anything else is refused and leaves the
        // flag as it was.
        if (valor.toUpper() == QLatin1String("TRUE")) autoAjuste = true;
        else if (valor.toUpper() == QLatin1String("FALSE")) autoAjuste = false;
        else return false;
        return true;
    case Prop::BordaInferior: bordaInferior = ligado; return true;
    case Prop::BordaEsquerda: bordaEsquerda = ligado; return true;
    case Prop::BordaDireita: bordaDireita = ligado; return true;
    case Prop::BordaSuperior: bordaSuperior = ligado; return true;
    case Prop::Negrito: ajusteFonte.negrito = ligado; return true;
    case Prop::Italico: ajusteFonte.italico = ligado; return true;
    case Prop::Sublinhado: ajusteFonte.sublinhado = ligado; return true;
    case Prop::NomeFonte:
        if (valor.trimmed().isEmpty()) return false;
        ajusteFonte.nome = valor.trimmed();
        return true;
    case Prop::TamanhoFonte:
        if (auto v = inteiro(valor); v && *v > 0) { ajusteFonte.tamanho = *v; return true; }
        return false;
    case Prop::CorFonte: {
        // Stored as 0xBBGGRR in decimal.
        bool ok = false;
        // For example, 255 gives red 255 and 16711680 (0xFF0000) gives blue 255. Bits above the
        // low 24 are ignored.
        const qlonglong c = valor.trimmed().toLongLong(&ok);
        if (!ok) return false;
        ajusteFonte.cor = qRgb(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
        return true;
    }
    case Prop::Altura:
        // Negative heights and widths become 0, while left and top positions may stay negative.
        if (auto v = inteiro(valor)) { altura = std::max(0.0, *v); return true; }
        return false;
    case Prop::Largura:
        if (auto v = inteiro(valor)) { largura = std::max(0.0, *v); larguraDefinida = true; return true; }
        return false;
    case Prop::Esquerda:
        if (auto v = inteiro(valor)) { esquerda = *v; return true; }
        return false;
    case Prop::Topo:
        if (auto v = inteiro(valor)) { topo = *v; return true; }
        return false;
    case Prop::MargemInferior:
    case Prop::MargemEsquerda:
    case Prop::MargemDireita:
    case Prop::MargemSuperior: {
        if (!container) return false;
        auto v = inteiro(valor);
        if (!v) return false;
        (id == Prop::MargemInferior ? margemInferior
         : id == Prop::MargemEsquerda ? margemEsquerda
         : id == Prop::MargemDireita ? margemDireita : margemSuperior) = std::max(0.0, *v);
        return true;
    }
    case Prop::Visivel: visivel = ligado; return true;
    case Prop::Encaixe:
        if (auto e = NomesRelatorio::encaixe(valor)) { encaixe = *e; return true; }
        return false;
    case Prop::Fundo:
        if (!container && tipo_ != TipoObjeto::Painel) return false;
        fundo = bruto;
        return true;
    case Prop::Apoio:
        // Setting a holder always turns auto-size off, and it is accepted even with an empty name.
        autoAjuste = false;
        nomeApoio = valor.trimmed();
        return true;
    case Prop::EstiloApoio:
        if (auto e = NomesRelatorio::estiloApoio(valor)) { estiloApoio = *e; return true; }
        return false;
    case Prop::AlturaMaxima:
    case Prop::LarguraMaxima:
    case Prop::AlturaMinima:
    case Prop::LarguraMinima: {
        auto v = inteiro(valor);
        if (!v) return false;
        (id == Prop::AlturaMaxima ? alturaMaxima
         : id == Prop::LarguraMaxima ? larguraMaxima
         : id == Prop::AlturaMinima ? alturaMinima : larguraMinima) = std::max(0.0, *v);
        return true;
    }
    default:
        // Any other number is refused and leaves the object unchanged.
        return false;
    }
}

#include "Banda.h"
#include "Controle.h"
#include "Grupo.h"
#include "SubDetalhe.h"

// Kinds 0 to 4 are the page, a band, a detail band, a group and a sub-detail. Kinds 5 to 19 become
// a Controle whose TipoObjeto is the stored number itself. A page with an empty name gets a
// default one.
std::unique_ptr<ObjetoRelatorio> CriaObjetoRelatorio(int tipo, const QString& nome) {
    switch (tipo) {
    case 0: return std::make_unique<Relatorio>(nome.isEmpty() ? QStringLiteral("RLReport1") : nome);
    case 1: return std::make_unique<Banda>(nome);
    case 2: return std::make_unique<Banda>(nome, TipoBanda::Detalhe, true);
    case 3: return std::make_unique<Grupo>(nome);
    case 4: return std::make_unique<SubDetalhe>(nome);
    default:
        if (tipo >= 5 && tipo <= 19)
            return std::make_unique<Controle>(TipoObjeto(tipo), nome);
        // Any other kind, negatives included, gives an empty pointer.
        return {};
    }
}
