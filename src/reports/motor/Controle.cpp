/*
 * Creates report controls with the defaults of their kind, says which kinds print text, and
 * resolves the mask and content used for printing. It also applies stored properties:
 * aplicaPropriedade checks the control's kind for each property id, refuses with false the ids
 * that do not belong to it, and passes unknown ids to ObjetoRelatorio.
 */
#include "Controle.h"

#include "Funcoes.h"
#include "Sessao.h"

#include <QFile>

Controle::Controle(TipoObjeto tipo, const QString& nome) : ObjetoRelatorio(tipo, nome) {
    // Every kind starts in a 65 by 16 box.
    largura = 65;
    altura = 16;
    // As the report components start: texts fit their content, pictures and shapes keep their box.
    switch (tipo) {
    case TipoObjeto::Rotulo:
    case TipoObjeto::RotuloAngular:
    case TipoObjeto::TextoBD:
    case TipoObjeto::InfoSistema:
    case TipoObjeto::ResultadoBD:
    case TipoObjeto::Memo:
    case TipoObjeto::MemoBD:
    case TipoObjeto::TextoRico:
    case TipoObjeto::TextoRicoBD:
        autoAjuste = true;
        break;
    default:
        break;
    }
    if (tipo == TipoObjeto::InfoSistema)
        info = TipoInfo::Data;
}

// These are the same nine kinds the constructor sets to autoAjuste.
bool Controle::ehTexto() const {
    switch (tipo()) {
    case TipoObjeto::Rotulo:
    case TipoObjeto::RotuloAngular:
    case TipoObjeto::TextoBD:
    case TipoObjeto::Memo:
    case TipoObjeto::MemoBD:
    case TipoObjeto::TextoRico:
    case TipoObjeto::TextoRicoBD:
    case TipoObjeto::InfoSistema:
    case TipoObjeto::ResultadoBD:
        return true;
    default:
        return false;
    }
}

QString Controle::mascaraEfetiva() const {
    // While the currency mask is on, the stored mask is ignored. Example: DecimaisMonetarios 2
    // gives "R$ ,0.00", and 0 gives "R$ ,0.".
    if (!mascaraMoeda)
        return mascara;
    return QStringLiteral("R$ ,0.") + QString(sessao().DecimaisMonetarios, QLatin1Char('0'));
}

QString Controle::conteudoEfetivo() const {
    // The stored content is used when no file is named or the file cannot be opened. The file is
    // read again on every call.
    if (arquivoTexto.isEmpty())
        return conteudo;
    QFile f(Substitui(arquivoTexto, QStringLiteral("<PATH>"), sessao().PastaSistema));
    if (!f.open(QIODevice::ReadOnly))
        return conteudo;
    const QByteArray b = f.readAll();
    // Files written on the office's workstations are often in the Windows code page.
    QString t = QString::fromUtf8(b);
    // UTF-8 decoding that produced a replacement character is taken as a sign the bytes are not
    // UTF-8, and they are read as Latin-1 instead.
    if (t.contains(QChar::ReplacementCharacter))
        t = QString::fromLatin1(b);
    // The line break that ends a text file ends its last line; it does not start another one.
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

bool Controle::aplicaPropriedade(int id, const QByteArray& bruto) {
    // Text properties are read as UTF-8; the picture keeps the raw bytes.
    const QString valor = QString::fromUtf8(bruto);
    const TipoObjeto t = tipo();
    // True when this control's kind is one of those listed.
    auto em = [t](std::initializer_list<TipoObjeto> tipos) {
        for (TipoObjeto k : tipos)
            if (k == t)
                return true;
        return false;
    };
    using T = TipoObjeto;
    switch (id) {
    case Prop::Legenda: legenda = valor; return true;
    case Prop::CampoDados:
        // Only data-aware kinds take a field, and its name is stored trimmed.
        if (!ehDadosAware()) return false;
        campo = valor.trimmed();
        return true;
    case Prop::AlturaIntegral:
        if (!em({T::Memo, T::MemoBD, T::TextoRico, T::TextoRicoBD})) return false;
        alturaIntegral = NomesRelatorio::flag(valor);
        return true;
    case Prop::TextoPrefixo:
        if (!em({T::TextoBD, T::InfoSistema, T::ResultadoBD})) return false;
        prefixo = valor;
        return true;
    case Prop::Mascara:
        if (!em({T::TextoBD, T::ResultadoBD})) return false;
        mascara = valor;
        return true;
    case Prop::MascaraMoeda:
        if (!em({T::TextoBD, T::ResultadoBD})) return false;
        mascaraMoeda = NomesRelatorio::flag(valor);
        return true;
    case Prop::Angulo: {
        if (t != T::RotuloAngular) return false;
        // A blank angle resets to 0 and is accepted. A value that is not an integer is refused and
        // the previous angle stays.
        if (valor.trimmed().isEmpty()) { angulo = 0; return true; }
        auto v = inteiro(valor);
        if (!v) return false;
        angulo = int(*v);
        return true;
    }
    case Prop::Conteudo:
        if (!em({T::Memo, T::TextoRico})) return false;
        conteudo = valor;
        return true;
    case Prop::Figura:
        if (t != T::Imagem) return false;
        figura = bruto;
        return true;
    case Prop::Informacao:
        // The same id sets the information kind for system information and the aggregate kind for
        // DBResults. Any other kind refuses it.
        if (t == T::InfoSistema) {
            if (auto i = NomesRelatorio::tipoInfo(valor)) { info = *i; return true; }
        } else if (t == T::ResultadoBD) {
            if (auto r = NomesRelatorio::tipoResultado(valor)) { resultado = *r; return true; }
        }
        return false;
    case Prop::Simbologia:
        if (!em({T::CodigoBarras, T::CodigoBarrasBD})) return false;
        if (auto s = NomesRelatorio::simbologia(valor)) { simbologia = *s; return true; }
        return false;
    case Prop::LegendaBarras:
        if (!em({T::CodigoBarras, T::CodigoBarrasBD})) return false;
        if (auto l = NomesRelatorio::legendaBarras(valor)) { legendaBarras = *l; return true; }
        return false;
    case Prop::Forma:
        if (t != T::Desenho) return false;
        if (auto f = NomesRelatorio::formaDesenho(valor)) { forma = *f; return true; }
        return false;
    case Prop::Formula:
        if (!em({T::TextoBD, T::MemoBD, T::TextoRicoBD, T::ResultadoBD})) return false;
        formula = valor;
        return true;
    case Prop::ArquivoTexto:
        if (!em({T::Memo, T::TextoRico})) return false;
        arquivoTexto = valor.trimmed();
        return true;
    default:
        return ObjetoRelatorio::aplicaPropriedade(id, bruto);
    }
}
