/*
 * Checks that the settings row's header template shows the institution's name and CNPJ, and builds
 * the header and footer bands that carry it. Settings are read through campo, which yields empty
 * text when the row is inactive or lacks the field. adiciona computes the printable width once and
 * lays out the coat of arms, the filled template and the page counter against that width.
 */
#include "CabecalhoInstituicao.h"

#include "Banda.h"
#include "Controle.h"
#include "Relatorio.h"
#include "TDM.h"
#include "TextoRtf.h"

#include <QBuffer>
#include <QImageReader>

namespace CabecalhoInstituicao {

namespace {

const QString kNome = QStringLiteral("<NomeInstituicao>");
const QString kCnpj = QStringLiteral("<CNPJInstituicao>");

// An inactive settings row or an absent field reads as empty, which makes pendencia report the
// name as missing.
QString campo(const QString& nome) {
    Registro& cfg = dm().configuracao();
    return cfg.ativo() && cfg.temCampo(nome) ? cfg.texto(nome) : QString();
}

// Works on a copy because QBuffer needs a non-const array. Only the image header is read for the
// size, and unreadable bytes give an empty size.
QSize tamanhoImagem(const QByteArray& bytes) {
    QByteArray copia = bytes;
    QBuffer buf(&copia);
    QImageReader leitor(&buf);
    return leitor.canRead() ? leitor.size() : QSize();
}

} // namespace

QString pendencia() {
    const QString modelo = campo(QStringLiteral("CABECALHO"));
    // The name is checked before the CNPJ, so a template lacking both reports only the name.
    if (!TextoRtf::contemMarca(modelo, kNome))
        return QStringLiteral(
            "A visibilidade do nome da instituição é necessária para impressão de relatórios! "
            "Verifique as configurações no \"Setup\" do sistema, aba \"Relatórios\".");
    if (!TextoRtf::contemMarca(modelo, kCnpj))
        return QStringLiteral(
            "A visibilidade do CNPJ da instituição é necessária para impressão de relatórios! "
            "Verifique as configurações no \"Setup\" do sistema, aba \"Relatórios\".");
    return {};
}

// The bands are nameless, so no stored object can take them for its parent.
void adiciona(Relatorio& r) {
    const double largura = r.tamanhoPagina().width() - mmParaPx(r.margemEsquerda) - mmParaPx(r.margemDireita);

    auto cabecalho = std::make_unique<Banda>(QString(), TipoBanda::Cabecalho);
    cabecalho->autoAjuste = true;
    cabecalho->bordaInferior = true;
    cabecalho->margemInferior = 2;
    Banda& banda = r.adiciona(std::move(cabecalho));

    // The coat of arms, at its own size; when it is not shown the text takes the whole width.
    Registro& cfg = dm().configuracao();
    const QByteArray brasao = cfg.ativo() && cfg.temCampo(QStringLiteral("BRASAO"))
                                  ? cfg.valor(QStringLiteral("BRASAO")).toByteArray()
                                  : QByteArray();
    const QSize tamanho = tamanhoImagem(brasao);
    // The coat of arms is shown only when USABRASAO reads "True" in any case and the bytes form a
    // readable image of non-empty size.
    const bool comBrasao =
        campo(QStringLiteral("USABRASAO")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 &&
        !brasao.isEmpty() && !tamanho.isEmpty();
    const int posicao = campo(QStringLiteral("POSICAOBRASAO")).toInt();
    double imgEsquerda = 0, imgTopo = 0, imgLargura = 0, imgAltura = 0;
    if (comBrasao) {
        imgLargura = tamanho.width();
        imgAltura = tamanho.height();
        imgTopo = 8;
        // posicao 1 centres the image using integer halves, 2 places it 8 from the right edge, and
        // any other value places it 8 from the left. A width of 718 and an image 100 wide give 309
        // when centred and 610 on the right.
        if (posicao == 1)
            imgEsquerda = int(largura) / 2 - int(imgLargura) / 2;
        else if (posicao == 2)
            imgEsquerda = largura - imgLargura - 8;
        else
            imgEsquerda = 8;
        auto img = std::make_unique<Controle>(TipoObjeto::Imagem, QString());
        img->autoAjuste = true;
        img->figura = brasao;
        img->esquerda = imgEsquerda;
        img->topo = imgTopo;
        img->largura = imgLargura;
        img->altura = imgAltura;
        banda.adiciona(std::move(img));
    }

    auto texto = std::make_unique<Controle>(TipoObjeto::TextoRico, QString());
    texto->autoAjuste = true;
    // The institution's own texts are not templates: no field of the report's data goes into them.
    texto->mesclaCampos = false;
    texto->topo = imgTopo;
    // By default the text starts 12 after the image and stops 12 before the right edge. With no
    // image this gives left 12 and width largura - 24; with an image 100 wide at the left it gives
    // left 120.
    texto->esquerda = imgEsquerda + imgLargura + 12;
    texto->largura = largura - texto->esquerda - 12;
    // A centred image puts the text below it across the width. An image on the right puts the text
    // at the left, ending 12 before the image.
    if (comBrasao && posicao == 1) {
        texto->topo = imgTopo + imgAltura + 8;
        texto->esquerda = 8;
        texto->largura = largura - 8 - 8;
    } else if (comBrasao && posicao == 2) {
        texto->esquerda = 8;
        texto->largura = largura - 8 - imgLargura - 12;
    }
    texto->larguraDefinida = true;
    // The values go into the document as text, so a name holding braces or backslashes stays as typed.
    const QString modelo = campo(QStringLiteral("CABECALHO"));
    // An empty template leaves the control's content as it was built.
    if (!modelo.isEmpty())
        texto->conteudo = TextoRtf::substituiMarcas(
            modelo, {{kNome, campo(QStringLiteral("NOME"))}, {kCnpj, campo(QStringLiteral("CNPJ"))}});
    banda.adiciona(std::move(texto));

    auto rodape = std::make_unique<Banda>(QString(), TipoBanda::Rodape);
    rodape->autoAjuste = true;
    rodape->bordaSuperior = true;
    Banda& bandaRodape = r.adiciona(std::move(rodape));
    auto pagina = std::make_unique<Controle>(TipoObjeto::InfoSistema, QString());
    pagina->ajusteFonte.nome = QStringLiteral("Courier New");
    pagina->ajusteFonte.tamanho = 8;
    pagina->alinhamento = Alinhamento::Direita;
    pagina->topo = 8;
    // The page counter sits 8 from the right edge, using the width the control already has.
    pagina->esquerda = largura - pagina->largura - 8;
    pagina->info = TipoInfo::PaginaDeTotal;
    pagina->prefixo = QStringLiteral("Página # de #");
    bandaRodape.adiciona(std::move(pagina));
}

} // namespace CabecalhoInstituicao
