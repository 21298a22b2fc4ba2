/*
 * Holds a prepared report as a list of pages, each serialized into compact bytes by an internal
 * writer and decoded on demand by a matching reader. Fonts and pictures are registered once and
 * referred to by index from page items. Pictures are deduplicated by SHA-1 of their bytes. A
 * one-page cache and a small decoded-picture cache sit behind const accessors. serializa and
 * desserializa must walk the same order: signature, version, title, fonts, pictures, then each
 * page compressed. desserializa checks counts, sizes, coordinates and indices before returning, so
 * the outputs can index fonts and pictures without further checks.
 */
#include "RelatorioPreparado.h"
#include "Funcoes.h"

#include "Erro.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QtEndian>
#include <cmath>

namespace {

const char kAssinatura[] = "COLMEIA-RELATORIO";
constexpr qint32 kVersao = 2;
constexpr int kMaximoImagensAbertas = 64;
constexpr float kMaximoCoordenada = 100000;  // report pixels: about 26 metres
constexpr quint32 kMaximoPagina = 64 * 1024 * 1024;  // bytes of one page's display list

// The key joins all six font fields, so two fonts that differ in any one of them get separate ids.
QString chaveFonte(const FonteRelatorio& f) {
    return QStringLiteral("%1|%2|%3%4%5|%6").arg(f.nome).arg(f.tamanho).arg(f.negrito).arg(f.italico).arg(f.sublinhado).arg(f.cor);
}

// Pages are kept as plain bytes written field by field: much faster than a general stream, and a
// few tens of bytes per item. The same bytes go into the saved file (compressed there).
class Escritor {
public:
    explicit Escritor(char* p) : p_(p) {}
    template <class T>
    void valor(T v) {
        memcpy(p_, &v, sizeof(T));
        p_ += sizeof(T);
    }
    void texto(const QString& t) {
        valor(qint32(t.size()));
        memcpy(p_, t.constData(), size_t(t.size()) * sizeof(QChar));
        p_ += size_t(t.size()) * sizeof(QChar);
    }
    // The 20 header bytes are numero, segmento, largura, altura and the item count, four bytes
    // each. Example: a page with two items of texts of 3 and 0 characters takes 20 + 48 + 6 + 48 =
    // 122 bytes.
    static qsizetype tamanho(const PaginaRelatorio& p) {
        qsizetype n = 20;
        for (const ItemPagina& i : p.itens)
            n += kBytesItem + i.texto.size() * qsizetype(sizeof(QChar));
        return n;
    }
    // 48 bytes: four one-byte fields, fonte and angulo, both colours, the four box values,
    // espessura, deslocamento, recurso and the text length. This must match the fields written in
    // serializaPagina.
    static constexpr qsizetype kBytesItem = 4 + 2 + 2 + 4 + 4 + 4 * 4 + 4 + 4 + 4 + 4;

private:
    char* p_;
};

class Leitor {
public:
    explicit Leitor(const QByteArray& b) : p_(b.constData()), fim_(b.constData() + b.size()) {}
    template <class T>
    T valor() {
        T v{};
        if (fim_ - p_ < qsizetype(sizeof(T))) { ok_ = false; return v; }
        memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return v;
    }
    QString texto() {
        const qint32 n = valor<qint32>();
        // A negative length, or one longer than the bytes left, marks the reader failed and yields
        // an empty string.
        if (n < 0 || fim_ - p_ < qsizetype(n) * qsizetype(sizeof(QChar))) { ok_ = false; return {}; }
        QString t(reinterpret_cast<const QChar*>(p_), n);
        p_ += qsizetype(n) * sizeof(QChar);
        return t;
    }
    bool ok() const { return ok_; }

private:
    const char* p_;
    const char* fim_;
    bool ok_ = true;
};

QByteArray serializaPagina(const PaginaRelatorio& p) {
    // The buffer is sized exactly by Escritor::tamanho and left uninitialized, since every byte is
    // then written. The field order below is the format read back by abrePagina.
    QByteArray b(Escritor::tamanho(p), Qt::Uninitialized);
    Escritor e(b.data());
    e.valor(qint32(p.numero));
    e.valor(qint32(p.segmento));
    e.valor(p.largura);
    e.valor(p.altura);
    e.valor(qint32(p.itens.size()));
    for (const ItemPagina& i : p.itens) {
        e.valor(quint8(i.tipo)); e.valor(i.flags); e.valor(i.alinhamento); e.valor(i.extra);
        e.valor(i.fonte); e.valor(i.angulo); e.valor(i.cor); e.valor(i.fundo);
        e.valor(i.x); e.valor(i.y); e.valor(i.w); e.valor(i.h);
        e.valor(i.espessura); e.valor(i.deslocamento); e.valor(i.recurso);
        e.texto(i.texto);
    }
    return b;
}

PaginaRelatorio abrePagina(const QByteArray& bytes) {
    Leitor l(bytes);
    PaginaRelatorio p;
    p.numero = l.valor<qint32>();
    p.segmento = l.valor<qint32>();
    p.largura = l.valor<float>();
    p.altura = l.valor<float>();
    const qint32 n = l.valor<qint32>();
    // Each item takes at least kBytesItem bytes: a count beyond that is a damaged page.
    if (!l.ok() || n < 0 || qint64(n) * Escritor::kBytesItem > bytes.size())
        throw Erro(QStringLiteral("Página danificada no relatório preparado."));
    p.itens.resize(n);
    for (ItemPagina& i : p.itens) {
        i.tipo = TipoItem(l.valor<quint8>()); i.flags = l.valor<quint8>(); i.alinhamento = l.valor<quint8>(); i.extra = l.valor<quint8>();
        i.fonte = l.valor<quint16>(); i.angulo = l.valor<qint16>(); i.cor = l.valor<QRgb>(); i.fundo = l.valor<QRgb>();
        i.x = l.valor<float>(); i.y = l.valor<float>(); i.w = l.valor<float>(); i.h = l.valor<float>();
        i.espessura = l.valor<float>(); i.deslocamento = l.valor<float>(); i.recurso = l.valor<qint32>();
        i.texto = l.texto();
    }
    // A text length that runs past the end is caught here, after the loop, through the reader's ok
    // flag.
    if (!l.ok())
        throw Erro(QStringLiteral("Página danificada no relatório preparado."));
    return p;
}

// One decimal, dropping a trailing ".0": 12.0 gives "12" and 12.5 gives "12.5".
QString num(double v) {
    QString s = QString::number(v, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    return s;
}

QString cor(QRgb c) {
    // Only the low 24 bits are kept and alpha is dropped. 0xff0000ff gives "#0000ff".
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

RelatorioPreparado::RelatorioPreparado() = default;
RelatorioPreparado::~RelatorioPreparado() = default;

// Returns the existing id when an identical font was registered before. Otherwise the font is
// appended and its new index is returned.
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

// Identical picture bytes map to the same id, so a logo repeated on every page is stored once.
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
    // The decoded cache is emptied entirely once it holds 64 pictures, which bounds memory. A
    // picture used again is decoded anew.
    if (imagensAbertas_.size() >= kMaximoImagensAbertas)
        imagensAbertas_.clear();
    QImage img;
    img.loadFromData(imagens_.value(i));
    imagensAbertas_.insert(i, img);
    return img;
}

void RelatorioPreparado::adicionaPagina(const PaginaRelatorio& p) {
    paginas_.append(serializaPagina(p));
    segmentos_.append(p.segmento);
    // totais_ keeps the highest page number seen per segment. Pages 1 to 5 of segment 0 and 1 to 3
    // of segment 1 give totals 5 and 3.
    totais_[p.segmento] = std::max(totais_.value(p.segmento), p.numero);
}

PaginaRelatorio RelatorioPreparado::pagina(int i) const {
    // Only the last decoded page is cached. Asking for the same index again skips decoding, while
    // alternating indices decode every time. A copy is returned either way.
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
    // Every marker in the text is replaced by the page total of the item's own segment, not of the
    // whole chain.
    return t.replace(kMarcaTotalPaginas, QString::number(totalPaginas(p.segmento)));
}

QByteArray RelatorioPreparado::serializa() const {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    // The stream version is pinned so that the saved bytes do not depend on the Qt version in use.
    // desserializa pins the same one.
    s.setVersion(QDataStream::Qt_6_4);
    // sizeof includes the terminating NUL, so the signature is written with it and compared with
    // it on load.
    s.writeRawData(kAssinatura, sizeof(kAssinatura));
    s << kVersao << titulo << qint32(fontes_.size());
    for (const FonteRelatorio& f : fontes_)
        s << f.nome << f.tamanho << f.negrito << f.italico << f.sublinhado << f.cor;
    s << qint32(imagens_.size());
    for (const QByteArray& i : imagens_)
        s << i;
    s << qint32(paginas_.size());
    for (const QByteArray& p : paginas_)
        s << qCompress(p, 6);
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
    // The limit of 65535 fonts matches the 16-bit fonte index stored in each item.
    if (versao != kVersao || n < 0 || n > 65535 || s.status() != QDataStream::Ok)
        throw Erro(invalido);
    for (int i = 0; i < n; ++i) {
        FonteRelatorio f;
        s >> f.nome >> f.tamanho >> f.negrito >> f.italico >> f.sublinhado >> f.cor;
        // Fonts go through registraFonte so that the name index is rebuilt along with the list.
        r->registraFonte(f);
    }
    s >> n;
    if (n < 0 || s.status() != QDataStream::Ok)
        throw Erro(invalido);
    // Pictures are appended directly, so their ids are their positions in the file. A stream
    // failure ends the loop, and the next count read then fails the status check.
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
        QByteArray comprimida;
        s >> comprimida;
        if (s.status() != QDataStream::Ok)
            throw Erro(invalido);
        // The size a compressed page announces is checked before anything is allocated for it.
        if (comprimida.size() < 4 || qFromBigEndian<quint32>(comprimida.constData()) > kMaximoPagina)
            throw Erro(invalido);
        // qUncompress returns an empty array on damaged data, which is refused here.
        const QByteArray p = qUncompress(comprimida);
        if (p.isEmpty())
            throw Erro(invalido);
        const PaginaRelatorio aberta = abrePagina(p);
        // The page keeps its uncompressed bytes in memory, as pages added by adicionaPagina do.
        r->paginas_.append(p);
        r->segmentos_.append(aberta.segmento);
        r->totais_[aberta.segmento] = std::max(r->totais_.value(aberta.segmento), aberta.numero);
        // Sizes and places within reason: a damaged file must not make the outputs allocate or loop
        // without bound.
        auto razoavel = [](float v) { return std::isfinite(v) && std::abs(v) <= kMaximoCoordenada; };
        if (!(aberta.largura > 0 && aberta.largura <= kMaximoCoordenada && aberta.altura > 0 && aberta.altura <= kMaximoCoordenada))
            throw Erro(invalido);
        for (const ItemPagina& it : aberta.itens)
            if (!razoavel(it.x) || !razoavel(it.y) || !razoavel(it.w) || !razoavel(it.h) || !razoavel(it.espessura) ||
                !razoavel(it.deslocamento))
                throw Erro(invalido);
        for (const ItemPagina& it : aberta.itens) {
            // Only text, barcode and rich-text items index the font list, and only pictures index
            // the picture list. Other kinds are not checked against either.
            const bool usaFonte = it.tipo == TipoItem::Texto || it.tipo == TipoItem::CodigoBarras || it.tipo == TipoItem::TextoRico;
            if (quint8(it.tipo) > quint8(TipoItem::TextoRico) || (usaFonte && it.fonte >= r->fontes_.size()) ||
                (it.tipo == TipoItem::Imagem && (it.recurso < 0 || it.recurso >= r->imagens_.size())))
                throw Erro(invalido);
        }
    }
    return r;
}

void RelatorioPreparado::salva(const QString& arquivo) const {
    GravaArquivo(arquivo, serializa());
}

std::unique_ptr<RelatorioPreparado> RelatorioPreparado::carrega(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
    // The whole file is read into memory before it is checked.
    return desserializa(f.readAll());
}

qint64 RelatorioPreparado::tamanhoMemoria() const {
    qint64 t = 0;
    for (const QByteArray& p : paginas_)
        t += p.size();
    for (const QByteArray& i : imagens_)
        t += i.size();
    // Page bytes are counted as held, pictures by their stored bytes, and each font as a flat
    // 64-byte estimate.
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
                // Barcode text is printed as stored, without the page-total fill-in that text
                // items get.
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
