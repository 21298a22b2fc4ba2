#include "RelatorioPreparado.h"

#include "Erro.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

const char kAssinatura[] = "COLMEIA-RELATORIO";
constexpr qint32 kVersao = 1;
constexpr int kMaximoImagensAbertas = 64;

QString chaveFonte(const FonteRelatorio& f) {
    return QStringLiteral("%1|%2|%3%4%5|%6").arg(f.nome).arg(f.tamanho).arg(f.negrito).arg(f.italico).arg(f.sublinhado).arg(f.cor);
}

void escreve(QDataStream& s, const ItemPagina& i) {
    s << quint8(i.tipo) << i.flags << i.alinhamento << i.extra << i.fonte << i.angulo << i.cor << i.fundo << i.x << i.y
      << i.w << i.h << i.espessura << i.deslocamento << i.recurso << i.texto;
}

void le(QDataStream& s, ItemPagina& i) {
    quint8 t = 0;
    s >> t >> i.flags >> i.alinhamento >> i.extra >> i.fonte >> i.angulo >> i.cor >> i.fundo >> i.x >> i.y >> i.w >> i.h
        >> i.espessura >> i.deslocamento >> i.recurso >> i.texto;
    i.tipo = TipoItem(t);
}

QByteArray comprimePagina(const PaginaRelatorio& p) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s << qint32(p.numero) << qint32(p.segmento) << p.largura << p.altura << qint32(p.itens.size());
    for (const ItemPagina& i : p.itens)
        escreve(s, i);
    return qCompress(b, 1);
}

PaginaRelatorio abrePagina(const QByteArray& comprimida) {
    const QByteArray b = qUncompress(comprimida);
    if (b.isEmpty())
        throw Erro(QStringLiteral("Página danificada no relatório preparado."));
    QDataStream s(b);
    s.setVersion(QDataStream::Qt_6_4);
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    PaginaRelatorio p;
    qint32 n = 0, numero = 0, segmento = 0;
    s >> numero >> segmento >> p.largura >> p.altura >> n;
    p.numero = numero;
    p.segmento = segmento;
    if (n < 0 || n > 10'000'000)
        throw Erro(QStringLiteral("Página danificada no relatório preparado."));
    p.itens.resize(n);
    for (ItemPagina& i : p.itens)
        le(s, i);
    if (s.status() != QDataStream::Ok)
        throw Erro(QStringLiteral("Página danificada no relatório preparado."));
    return p;
}

QString num(double v) {
    QString s = QString::number(v, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    return s;
}

QString cor(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

RelatorioPreparado::RelatorioPreparado() = default;
RelatorioPreparado::~RelatorioPreparado() = default;

int RelatorioPreparado::registraFonte(const FonteRelatorio& f) {
    const QString k = chaveFonte(f);
    auto it = indiceFontes_.find(k);
    if (it != indiceFontes_.end())
        return *it;
    fontes_.append(f);
    indiceFontes_.insert(k, fontes_.size() - 1);
    return fontes_.size() - 1;
}

QFont RelatorioPreparado::qfont(int i) const {
    const FonteRelatorio& f = fontes_.value(i);
    QFont q(f.nome);
    q.setPointSizeF(f.tamanho > 0 ? f.tamanho : 10);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    q.setUnderline(f.sublinhado);
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

int RelatorioPreparado::registraImagem(const QByteArray& bytes) {
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    auto it = indiceImagens_.find(h);
    if (it != indiceImagens_.end())
        return *it;
    imagens_.append(bytes);
    indiceImagens_.insert(h, imagens_.size() - 1);
    return imagens_.size() - 1;
}

QImage RelatorioPreparado::imagem(int i) const {
    auto it = imagensAbertas_.find(i);
    if (it != imagensAbertas_.end())
        return *it;
    if (imagensAbertas_.size() >= kMaximoImagensAbertas)
        imagensAbertas_.clear();
    QImage img;
    img.loadFromData(imagens_.value(i));
    imagensAbertas_.insert(i, img);
    return img;
}

void RelatorioPreparado::adicionaPagina(const PaginaRelatorio& p) {
    paginas_.append(comprimePagina(p));
    segmentos_.append(p.segmento);
    totais_[p.segmento] = std::max(totais_.value(p.segmento), p.numero);
}

PaginaRelatorio RelatorioPreparado::pagina(int i) const {
    if (i != paginaAberta_) {
        cache_ = abrePagina(paginas_.at(i));
        paginaAberta_ = i;
    }
    return cache_;
}

int RelatorioPreparado::totalPaginas(int segmento) const {
    return totais_.value(segmento);
}

QString RelatorioPreparado::textoItem(const ItemPagina& item, const PaginaRelatorio& p) const {
    if (!(item.flags & FlagItem::TotalPaginas))
        return item.texto;
    QString t = item.texto;
    return t.replace(kMarcaTotalPaginas, QString::number(totalPaginas(p.segmento)));
}

QByteArray RelatorioPreparado::serializa() const {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s.writeRawData(kAssinatura, sizeof(kAssinatura));
    s << kVersao << titulo << qint32(fontes_.size());
    for (const FonteRelatorio& f : fontes_)
        s << f.nome << f.tamanho << f.negrito << f.italico << f.sublinhado << f.cor;
    s << qint32(imagens_.size());
    for (const QByteArray& i : imagens_)
        s << i;
    s << qint32(paginas_.size());
    for (const QByteArray& p : paginas_)
        s << p;
    return b;
}

std::unique_ptr<RelatorioPreparado> RelatorioPreparado::desserializa(const QByteArray& dados) {
    const QString invalido = QStringLiteral("O arquivo não é um relatório preparado ou está danificado.");
    QDataStream s(dados);
    s.setVersion(QDataStream::Qt_6_4);
    char assinatura[sizeof(kAssinatura)] = {};
    if (s.readRawData(assinatura, sizeof(kAssinatura)) != int(sizeof(kAssinatura)) ||
        memcmp(assinatura, kAssinatura, sizeof(kAssinatura)) != 0)
        throw Erro(invalido);
    qint32 versao = 0, n = 0;
    auto r = std::make_unique<RelatorioPreparado>();
    s >> versao >> r->titulo >> n;
    if (versao != kVersao || n < 0 || n > 65535 || s.status() != QDataStream::Ok)
        throw Erro(invalido);
    for (int i = 0; i < n; ++i) {
        FonteRelatorio f;
        s >> f.nome >> f.tamanho >> f.negrito >> f.italico >> f.sublinhado >> f.cor;
        r->registraFonte(f);
    }
    s >> n;
    if (n < 0 || s.status() != QDataStream::Ok)
        throw Erro(invalido);
    for (int i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QByteArray img;
        s >> img;
        r->imagens_.append(img);
        r->indiceImagens_.insert(QCryptographicHash::hash(img, QCryptographicHash::Sha1), i);
    }
    s >> n;
    if (n < 0 || s.status() != QDataStream::Ok)
        throw Erro(invalido);
    for (int i = 0; i < n; ++i) {
        QByteArray p;
        s >> p;
        if (s.status() != QDataStream::Ok)
            throw Erro(invalido);
        const PaginaRelatorio aberta = abrePagina(p);
        r->paginas_.append(p);
        r->segmentos_.append(aberta.segmento);
        r->totais_[aberta.segmento] = std::max(r->totais_.value(aberta.segmento), aberta.numero);
        for (const ItemPagina& it : aberta.itens)
            if ((it.fonte >= r->fontes_.size() && it.tipo == TipoItem::Texto) ||
                (it.tipo == TipoItem::Imagem && (it.recurso < 0 || it.recurso >= r->imagens_.size())))
                throw Erro(invalido);
    }
    return r;
}

void RelatorioPreparado::salva(const QString& arquivo) const {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
    f.write(serializa());
    if (!f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

std::unique_ptr<RelatorioPreparado> RelatorioPreparado::carrega(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
    return desserializa(f.readAll());
}

qint64 RelatorioPreparado::tamanhoMemoria() const {
    qint64 t = 0;
    for (const QByteArray& p : paginas_)
        t += p.size();
    for (const QByteArray& i : imagens_)
        t += i.size();
    return t + fontes_.size() * 64;
}

QString RelatorioPreparado::paraTexto() const {
    QString r;
    for (int i = 0; i < fontes_.size(); ++i) {
        const FonteRelatorio& f = fontes_[i];
        r += QStringLiteral("fonte %1: %2 %3%4%5%6 %7\n")
                 .arg(i).arg(f.nome, num(f.tamanho), f.negrito ? QStringLiteral(" negrito") : QString(),
                      f.italico ? QStringLiteral(" itálico") : QString(), f.sublinhado ? QStringLiteral(" sublinhado") : QString(),
                      cor(f.cor));
    }
    static const char* const tipos[] = {"texto", "linha", "retângulo", "elipse", "triângulo", "seta", "imagem", "barras", "rico"};
    for (int n = 0; n < numeroPaginas(); ++n) {
        const PaginaRelatorio p = pagina(n);
        r += QStringLiteral("página %1 de %2 (relatório %3) %4x%5\n")
                 .arg(p.numero).arg(totalPaginas(p.segmento)).arg(p.segmento + 1).arg(num(p.largura), num(p.altura));
        for (const ItemPagina& i : p.itens) {
            QString l = QStringLiteral("  %1 %2,%3 %4x%5").arg(QString::fromUtf8(tipos[int(i.tipo)]), num(i.x), num(i.y), num(i.w), num(i.h));
            switch (i.tipo) {
            case TipoItem::Texto:
                l += QStringLiteral(" f%1").arg(i.fonte);
                if (i.angulo) l += QStringLiteral(" %1°").arg(i.angulo);
                if (i.deslocamento != 0) l += QStringLiteral(" +%1").arg(num(i.deslocamento));
                if (i.flags & FlagItem::Recorta) l += QStringLiteral(" recorta");
                l += QStringLiteral(" \"%1\"").arg(textoItem(i, p));
                break;
            case TipoItem::Imagem:
                l += QStringLiteral(" #%1").arg(i.recurso);
                break;
            case TipoItem::CodigoBarras:
                l += QStringLiteral(" %1 \"%2\"").arg(i.recurso).arg(i.texto);
                break;
            case TipoItem::TextoRico:
                l += QStringLiteral(" desde %1").arg(num(i.deslocamento));
                break;
            default:
                l += QStringLiteral(" %1").arg(cor(i.cor));
                if (i.flags & FlagItem::Preenche) l += QStringLiteral(" fundo %1").arg(cor(i.fundo));
                if (i.flags & FlagItem::SemContorno) l += QStringLiteral(" sem contorno");
                break;
            }
            r += l + QLatin1Char('\n');
        }
    }
    return r;
}
