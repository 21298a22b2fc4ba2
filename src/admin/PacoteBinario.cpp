/*
 * Reads and writes a binary data packet: a header, a list of field descriptions with typed
 * properties, package properties, then records that hold a 2-bit state per field before the
 * values. Leitor walks the bytes with bounds checks, and lePropriedade, inteiroDe and textoDe
 * decode properties. tipoDoBinario maps a stored type and size to a TipoCampo. On writing,
 * tipoUsual, tamanhoUsual and propriedadesUsuais produce the defaults. le stores a type, size or
 * property list only where it differs from them, so that grava(le(x)) can reproduce x. Value bytes
 * are delegated to CodigoValor with the field's type and size codes.
 */
#include "PacoteBinario.h"

#include "CodigoValor.h"
#include "Erro.h"
#include "TextoAnsi.h"

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// The packet signature, compared as exactly 4 bytes on reading.
constexpr char kAssinatura[] = "\x96\x19\xE0\xBD";
// Type flag: the value is preceded by its length, in as many bytes as the declared size.
constexpr quint16 kVariavel = 0x40;
// Type flag: an array, preceded by a 32-bit count of items of the declared size.
constexpr quint16 kVetor = 0x80;

Erro danificado(const QString& detalhe) {
    return Erro(QStringLiteral("Arquivo de dados danificado ou de formato desconhecido: ") + detalhe);
}

// Reads forward over the packet; every read past the end raises Erro.
class Leitor {
public:
    // Only a reference is kept: the array must outlive the reader.
    explicit Leitor(const QByteArray& d) : d_(d) {}
    qsizetype pos() const { return pos_; }
    qsizetype resta() const { return d_.size() - pos_; }
    void vaiPara(qsizetype p) {
        if (p < 0 || p > d_.size())
            throw danificado(QStringLiteral("posição fora do arquivo"));
        pos_ = p;
    }
    QByteArray bytes(qint64 n) {
        if (n < 0 || n > resta())
            throw danificado(QStringLiteral("dados além do fim do arquivo (posição %1)").arg(pos_));
        QByteArray r = d_.mid(pos_, n);
        pos_ += n;
        return r;
    }
    quint64 inteiro(int tamanho) {
        const QByteArray b = bytes(tamanho);
        quint64 v = 0;
        // Little-endian: the bytes 34 12 give 0x1234.
        for (int i = tamanho - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(b[i]);
        return v;
    }
    quint8 u8() { return static_cast<quint8>(inteiro(1)); }
    quint16 u16() { return static_cast<quint16>(inteiro(2)); }
    quint32 u32() { return static_cast<quint32>(inteiro(4)); }

private:
    const QByteArray& d_;
    qsizetype pos_ = 0;
};

void poe(QByteArray& o, quint64 v, int tamanho) {
    // Writes the low tamanho bytes, least significant first, mirroring Leitor::inteiro.
    for (int i = 0; i < tamanho; ++i, v >>= 8)
        o.append(static_cast<char>(v & 0xFF));
}

QByteArray nomeCurto(const QString& nome) {
    const QByteArray b = TextoAnsi::codifica(nome);
    // The name is stored after a one-byte length, hence 1 to 255 encoded bytes.
    if (b.isEmpty() || b.size() > 255)
        throw Erro(QStringLiteral("Nome de campo inválido para um pacote de dados: \"%1\".").arg(nome.left(60)));
    return b;
}

PropriedadeBinaria propInteira(const char* nome, int valor) {
    if (valor < 0 || valor > 65535)
        throw Erro(QStringLiteral("Valor de %1 fora do limite: %2.").arg(QLatin1String(nome)).arg(valor));
    // Size 2 with base type 0x02, an unsigned 16-bit value, which inteiroDe reads back.
    PropriedadeBinaria p{nome, 2, 0x02, {}};
    poe(p.valor, static_cast<quint64>(valor), 2);
    return p;
}

PropriedadeBinaria propTexto(const char* nome, const QString& valor) {
    QByteArray b = TextoAnsi::codifica(valor);
    b.append('\0');
    // A variable text: "Money" becomes 6 bytes with its terminator, behind a one-byte length 06;
    // past 255 bytes the length takes 2.
    PropriedadeBinaria p{nome, static_cast<quint16>(b.size() > 255 ? 2 : 1), 0x49, {}};
    if (b.size() > 65535)
        throw Erro(QStringLiteral("Propriedade %1 longa demais.").arg(QLatin1String(nome)));
    poe(p.valor, static_cast<quint64>(b.size()), p.tamanho);
    p.valor += b;
    return p;
}

void gravaPropriedade(QByteArray& o, const PropriedadeBinaria& p) {
    if (p.nome.isEmpty() || p.nome.size() > 255)
        throw Erro(QStringLiteral("Nome de propriedade inválido num pacote de dados."));
    o.append(static_cast<char>(p.nome.size()));
    o += p.nome;
    poe(o, p.tamanho, 2);
    poe(o, p.tipo, 2);
    o += p.valor;
}

PropriedadeBinaria lePropriedade(Leitor& l) {
    PropriedadeBinaria p;
    // The name is read after its one-byte length; an empty name is accepted here.
    p.nome = l.bytes(l.u8());
    p.tamanho = l.u16();
    p.tipo = l.u16();
    const qsizetype inicio = l.pos();
    if (p.tipo & kVetor) {
        const quint64 n = l.u32();
        // n is at most 2^32 and tamanho 65535, so the product cannot overflow; the 2^40 cap is
        // beyond any array, so an oversized count fails inside bytes().
        l.bytes(static_cast<qint64>(std::min<quint64>(n * p.tamanho, quint64(1) << 40)));
    } else if (p.tipo & kVariavel) {
        if (p.tamanho != 1 && p.tamanho != 2 && p.tamanho != 4)
            throw danificado(QStringLiteral("propriedade de tamanho inválido"));
        l.bytes(static_cast<qint64>(l.inteiro(p.tamanho)));
    } else {
        l.bytes(p.tamanho);
    }
    const qsizetype fim = l.pos();
    // Jumps back so that valor keeps the raw bytes, including any count or length prefix, exactly
    // as gravaPropriedade writes them.
    l.vaiPara(inicio);
    p.valor = l.bytes(fim - inicio);
    return p;
}

// The value of an integer or text property; nullopt when it has another form.
std::optional<qint64> inteiroDe(const PropriedadeBinaria& p) {
    const quint16 base = p.tipo & 0x3F;
    // Only a fixed-size signed (0x01) or unsigned (0x02) value of 1 to 8 bytes whose stored bytes
    // match the size qualifies.
    if ((p.tipo & (kVariavel | kVetor)) || (base != 0x01 && base != 0x02) || p.tamanho == 0 || p.tamanho > 8
        || p.valor.size() != p.tamanho)
        return std::nullopt;
    quint64 v = 0;
    for (int i = p.tamanho - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p.valor[i]);
    // Sign extension for signed values: FF FF with size 2 gives -1, while the same bytes as
    // unsigned give 65535.
    if (base == 0x01 && p.tamanho < 8 && (v >> (p.tamanho * 8 - 1)) & 1)
        v |= ~quint64(0) << (p.tamanho * 8);
    return static_cast<qint64>(v);
}

std::optional<QString> textoDe(const PropriedadeBinaria& p) {
    if (!(p.tipo & kVariavel) || (p.tipo & kVetor) || p.valor.size() < p.tamanho)
        return std::nullopt;
    // Skips the length prefix, whose width is the declared size, and drops the trailing
    // terminators.
    QByteArray b = p.valor.mid(p.tamanho);
    while (b.endsWith('\0'))
        b.chop(1);
    return TextoAnsi::decodifica(b);
}

int larguraPrefixo(int largura) {
    // 254 gives a one-byte prefix and 255 a two-byte one.
    return largura >= 255 ? 2 : 1;
}

TipoCampo tipoDoBinario(quint16 tipo, quint16 tamanho, const QString& subtipo) {
    const quint16 base = tipo & 0x3F;
    const bool variavel = tipo & kVariavel;
    // Arrays, base type 0x0E and flag 0x0400 are refused outright, before any size check.
    if ((tipo & kVetor) || base == 0x0E || (tipo & 0x0400))
        throw Erro(QStringLiteral("Campos aninhados ou vetores não são suportados neste pacote de dados."));
    auto exige = [&](bool ok) {
        if (!ok)
            throw danificado(QStringLiteral("campo do tipo %1 com tamanho %2").arg(tipo, 0, 16).arg(tamanho));
    };
    switch (base) {
    case 0x01:
        exige(!variavel);
        switch (tamanho) {
        case 1: return TipoCampo::Inteiro8;
        case 2: return TipoCampo::Inteiro16;
        case 4: return TipoCampo::Inteiro32;
        case 8: return TipoCampo::Inteiro64;
        }
        exige(false);
        break;
    case 0x02:
        exige(!variavel);
        switch (tamanho) {
        case 1: return TipoCampo::Natural8;
        case 2: return TipoCampo::Natural16;
        case 4: return TipoCampo::Natural32;
        }
        exige(false);
        break;
    case 0x03: exige(!variavel && (tamanho == 1 || tamanho == 2 || tamanho == 4)); return TipoCampo::Logico;
    case 0x04:
        exige(!variavel && (tamanho == 4 || tamanho == 8));
        // Type 0x04 of 4 or 8 bytes is Real unless the SUBTYPE property says "Money", in any case.
        return subtipo.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0 ? TipoCampo::Dinheiro : TipoCampo::Real;
    case 0x05: exige(!variavel && tamanho >= 2 && tamanho <= 34); return TipoCampo::BCD;
    case 0x12: exige(!variavel && tamanho >= 2 && tamanho <= 34); return TipoCampo::BCDFormatado;
    case 0x06: exige(!variavel && tamanho == 4); return TipoCampo::Data;
    case 0x07: exige(!variavel && tamanho == 4); return TipoCampo::Hora;
    case 0x08: exige(!variavel && tamanho == 8); return TipoCampo::DataHora;
    case 0x11: exige(!variavel && tamanho == 16); return TipoCampo::DataHoraSQL;
    case 0x09:
        exige(variavel ? (tamanho == 1 || tamanho == 2 || tamanho == 4) : tamanho > 0);
        // A fixed type 0x09 is always TextoFixo; a variable one, such as 0x49 with size 1, is
        // Texto unless its subtype is "FixedChar".
        return !variavel || subtipo.compare(QLatin1String("FixedChar"), Qt::CaseInsensitive) == 0 ? TipoCampo::TextoFixo
                                                                                                    : TipoCampo::Texto;
    case 0x0A: exige(variavel ? (tamanho == 1 || tamanho == 2 || tamanho == 4) : tamanho > 0); return TipoCampo::TextoLargo;
    case 0x0B:
        if (!variavel) {
            exige(tamanho > 0);
            return TipoCampo::BytesFixos;
        }
        exige(tamanho == 1 || tamanho == 2 || tamanho == 4);
        if (subtipo.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0
            || subtipo.compare(QLatin1String("Formatted"), Qt::CaseInsensitive) == 0)
            return TipoCampo::Memo;
        if (subtipo.compare(QLatin1String("WideText"), Qt::CaseInsensitive) == 0)
            return TipoCampo::MemoLargo;
        return TipoCampo::Binario;
    }
    // Reached for any base without a case above, and after exige(false) in the integer cases,
    // which throws first.
    throw danificado(QStringLiteral("tipo de campo desconhecido %1").arg(tipo, 0, 16));
}

bool versao2(const PacoteDados& p) {
    // Either of these types makes 2 the default major version, otherwise 1.
    for (const CampoPacote& c : p.campos)
        if (c.tipo == TipoCampo::BCDFormatado || c.tipo == TipoCampo::DataHoraSQL)
            return true;
    return false;
}

} // namespace

namespace PacoteBinario {

quint16 tipoUsual(const CampoPacote& c) {
    // A type code kept from a read file wins over the default for the field's type.
    if (c.tipoBinario)
        return c.tipoBinario;
    switch (c.tipo) {
    case TipoCampo::Inteiro8:
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64: return 0x01;
    case TipoCampo::Natural8:
    case TipoCampo::Natural16:
    case TipoCampo::Natural32: return 0x02;
    case TipoCampo::Logico: return 0x03;
    case TipoCampo::Real:
    case TipoCampo::Dinheiro: return 0x04;
    case TipoCampo::BCD: return 0x05;
    case TipoCampo::BCDFormatado: return 0x12;
    case TipoCampo::Data: return 0x06;
    case TipoCampo::Hora: return 0x07;
    case TipoCampo::DataHora: return 0x08;
    case TipoCampo::DataHoraSQL: return 0x11;
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo: return 0x49;
    case TipoCampo::TextoLargo: return 0x4A;
    case TipoCampo::Memo:
    case TipoCampo::MemoLargo:
    case TipoCampo::Binario: return 0x4B;
    case TipoCampo::BytesFixos: return 0x0B;
    }
    // Only reachable for a TipoCampo value outside the listed ones.
    return 0;
}

quint16 tamanhoUsual(const CampoPacote& c) {
    if (c.tamanhoBinario)
        return c.tamanhoBinario;
    switch (c.tipo) {
    case TipoCampo::Inteiro8:
    case TipoCampo::Natural8: return 1;
    case TipoCampo::Inteiro16:
    case TipoCampo::Natural16:
    case TipoCampo::Logico: return 2;
    case TipoCampo::Inteiro32:
    case TipoCampo::Natural32:
    case TipoCampo::Data:
    case TipoCampo::Hora:
    case TipoCampo::Memo:
    case TipoCampo::MemoLargo:
    case TipoCampo::Binario: return 4;
    case TipoCampo::Inteiro64:
    case TipoCampo::Real:
    case TipoCampo::Dinheiro:
    case TipoCampo::DataHora: return 8;
    case TipoCampo::DataHoraSQL: return 16;
    case TipoCampo::BCD:
    case TipoCampo::BCDFormatado:
        if (c.largura < 1 || c.largura > 64)
            throw Erro(QStringLiteral("Campo %1: precisão decimal inválida (%2).").arg(c.nome).arg(c.largura));
        // Two bytes plus one per two digits: width 10 gives 7 bytes, width 11 gives 8.
        return static_cast<quint16>(2 + (c.largura + 1) / 2);
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
    // For texts the size is the width of the length prefix, not the text's width.
    case TipoCampo::TextoLargo: return static_cast<quint16>(larguraPrefixo(c.largura));
    case TipoCampo::BytesFixos:
        if (c.largura < 1 || c.largura > 65535)
            throw Erro(QStringLiteral("Campo %1: tamanho inválido (%2).").arg(c.nome).arg(c.largura));
        return static_cast<quint16>(c.largura);
    }
    return 0;
}

QList<PropriedadeBinaria> propriedadesUsuais(const CampoPacote& c) {
    QList<PropriedadeBinaria> r;
    const QString subtipo = c.subtipo.isEmpty() ? SubtipoPadrao(c.tipo) : c.subtipo;
    // BytesFixos never gets a SUBTYPE, even when one is set on the field.
    if (!subtipo.isEmpty() && c.tipo != TipoCampo::BytesFixos)
        r << propTexto("SUBTYPE", subtipo);
    if (c.tipo == TipoCampo::BCD || c.tipo == TipoCampo::BCDFormatado)
        r << propInteira("DECIMALS", c.decimais);
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
    case TipoCampo::TextoLargo:
    case TipoCampo::BCD:
    case TipoCampo::BCDFormatado:
    case TipoCampo::BytesFixos: r << propInteira("WIDTH", c.largura); break;
    default: break;
    }
    // FIELDNAME carries the full name when the stored name is the short atributo, and le swaps
    // them back.
    if (!c.atributo.isEmpty())
        r << propTexto("FIELDNAME", c.nome);
    return r;
}

QByteArray grava(const PacoteDados& p) {
    if (p.campos.size() > 65535)
        throw Erro(QStringLiteral("Campos demais para um pacote de dados."));
    QByteArray o;
    o.append(kAssinatura, 4);
    const bool v2 = versao2(p);
    // A major version of 0 means "not set", and the default from versao2 is written with minor 0.
    poe(o, p.versaoMaior ? p.versaoMaior : (v2 ? 2 : 1), 2);
    poe(o, p.versaoMaior ? p.versaoMenor : 0, 2);
    // The header is always 24 bytes; the 3 below are the flags, whose bit 0x02 tells le to honour
    // the record offset at byte 22.
    poe(o, 24, 4);
    poe(o, static_cast<quint64>(p.campos.size()), 2);
    poe(o, static_cast<quint64>(p.linhas.size()), 4);
    poe(o, 3, 4);
    poe(o, 0, 2);  // offset of the first record, filled in below

    QList<quint16> tamanhos;
    for (const CampoPacote& c : p.campos) {
        // The short atributo goes in the description when present, since names are limited to 255
        // encoded bytes.
        const QByteArray nome = nomeCurto(c.atributo.isEmpty() ? c.nome : c.atributo);
        o.append(static_cast<char>(nome.size()));
        o += nome;
        const quint16 tamanho = tamanhoUsual(c);
        tamanhos << tamanho;
        poe(o, tamanho, 2);
        poe(o, tipoUsual(c), 2);
        // The four low attribute bits come from the boolean fields; outrosAtributos keeps any
        // other bits seen on reading.
        const quint16 atributos = c.outrosAtributos | (c.oculto ? 0x01 : 0) | (c.somenteLeitura ? 0x02 : 0)
                                  | (c.obrigatorio ? 0x04 : 0) | (c.ligacao ? 0x08 : 0);
        poe(o, atributos, 2);
        const QList<PropriedadeBinaria> props = c.propriedades.isEmpty() ? propriedadesUsuais(c) : c.propriedades;
        poe(o, static_cast<quint64>(props.size()), 2);
        for (const PropriedadeBinaria& pr : props)
            gravaPropriedade(o, pr);
    }
    poe(o, static_cast<quint64>(p.propriedadesBinarias.size()), 2);
    for (const PropriedadeBinaria& pr : p.propriedadesBinarias)
        gravaPropriedade(o, pr);
    // The record offset is a 16-bit field, so the header and the whole description must fit in
    // 65535 bytes.
    if (o.size() > 65535)
        throw Erro(QStringLiteral("A descrição dos campos é grande demais para um pacote de dados."));
    // Byte 22 is where the zero placeholder for the first record's offset was written.
    qToLittleEndian<quint16>(static_cast<quint16>(o.size()), o.data() + 22);

    // Two bits per field, four fields per byte: 5 fields need 2 bytes.
    const int bytesEstado = (static_cast<int>(p.campos.size()) + 3) / 4;
    for (int r = 0; r < p.linhas.size(); ++r) {
        const LinhaPacote& linha = p.linhas[r];
        o.append(static_cast<char>(linha.estado));
        const qsizetype inicioEstados = o.size();
        o.append(QByteArray(bytesEstado, '\0'));
        for (int i = 0; i < p.campos.size(); ++i) {
            const CampoPacote& c = p.campos[i];
            // A field past the end of linha.valores is written as null.
            const QVariant v = i < linha.valores.size() ? NormalizaValorPacote(c, linha.valores[i]) : QVariant();
            int estado = 0;
            // Unchanged (2) takes priority over null (1); 0 means a value follows.
            if (linha.inalterados.contains(i))
                estado = 2;
            else if (!v.isValid())
                estado = 1;
            if (estado == 1 && c.obrigatorio)
                throw Erro(QStringLiteral("O campo %1 é obrigatório (linha %2).").arg(c.nome).arg(r + 1));
            // Field i sets bits 2*(i%4) of byte i/4: field 4's state is in bits 0 and 1 of the
            // second byte.
            o[inicioEstados + i / 4] = static_cast<char>(o[inicioEstados + i / 4] | (estado << (2 * (i % 4))));
            // Only fields in state 0 take bytes in the record; null and unchanged fields take only
            // their two bits.
            if (estado == 0)
                CodigoValor::grava(o, c, tipoUsual(c), tamanhos[i], v);
        }
    }
    return o;
}

PacoteDados le(const QByteArray& dados) {
    Leitor l(dados);
    // The first four bytes must be exactly the signature, otherwise nothing else is read.
    if (l.bytes(4) != QByteArray(kAssinatura, 4))
        throw danificado(QStringLiteral("assinatura ausente"));
    PacoteDados p;
    p.versaoMaior = l.u16();
    p.versaoMenor = l.u16();
    const quint32 tamanhoCabecalho = l.u32();
    const quint16 nCampos = l.u16();
    const quint32 nRegistros = l.u32();
    const quint32 sinais = l.u32();
    const quint16 inicioDados = l.u16();
    if (tamanhoCabecalho < 24)
        throw danificado(QStringLiteral("cabeçalho de tamanho %1").arg(tamanhoCabecalho));
    // Any bytes beyond 24 in a larger header are skipped.
    l.vaiPara(tamanhoCabecalho);

    QList<quint16> tipos, tamanhos;
    for (int i = 0; i < nCampos; ++i) {
        CampoPacote c;
        const QByteArray nome = l.bytes(l.u8());
        const quint16 tamanho = l.u16();
        const quint16 tipo = l.u16();
        const quint16 atributos = l.u16();
        const quint16 nProps = l.u16();
        c.nome = TextoAnsi::decodifica(nome);
        c.oculto = atributos & 0x01;
        c.somenteLeitura = atributos & 0x02;
        c.obrigatorio = atributos & 0x04;
        c.ligacao = atributos & 0x08;
        c.outrosAtributos = atributos & ~0x0F;
        for (int k = 0; k < nProps; ++k) {
            const PropriedadeBinaria pr = lePropriedade(l);
            c.propriedades << pr;
            if (pr.nome == "WIDTH")
                c.largura = static_cast<int>(std::clamp<qint64>(inteiroDe(pr).value_or(0), 0, 1 << 30));
            else if (pr.nome == "DECIMALS")
                c.decimais = static_cast<int>(std::clamp<qint64>(inteiroDe(pr).value_or(0), 0, 63));
            else if (pr.nome == "SUBTYPE")
                c.subtipo = textoDe(pr).value_or(QString());
            else if (pr.nome == "FIELDNAME") {
                const QString real = textoDe(pr).value_or(QString());
                if (!real.isEmpty()) {
                    // The name found in the file becomes atributo and FIELDNAME becomes nome,
                    // undoing what grava wrote.
                    c.atributo = c.nome;
                    c.nome = real;
                }
            }
        }
        c.tipo = tipoDoBinario(tipo, tamanho, c.subtipo);
        if ((c.tipo == TipoCampo::BCD || c.tipo == TipoCampo::BCDFormatado) && c.largura == 0)
            c.largura = 2 * (tamanho - 2);
        if (c.tipo == TipoCampo::BytesFixos && c.largura == 0)
            c.largura = tamanho;
        // Keep what the file had only where the writer would not produce it by itself.
        if (tipoUsual(c) != tipo)
            c.tipoBinario = tipo;
        if (tamanhoUsual(c) != tamanho)
            c.tamanhoBinario = tamanho;
        try {
            // Clearing a list equal to the defaults lets grava regenerate it; when building the
            // defaults throws, such as for a width above 65535, the file's list stays.
            if (c.propriedades == propriedadesUsuais(c))
                c.propriedades.clear();
        } catch (const Erro&) {
        }
        tipos << tipo;
        tamanhos << tamanho;
        p.campos << c;
    }
    const quint16 nPropsPacote = l.u16();
    for (int k = 0; k < nPropsPacote; ++k)
        p.propriedadesBinarias << lePropriedade(l);
    if (sinais & 0x02) {
        // The offset may point past the description, never into it; without flag 0x02 the records
        // follow the description directly.
        if (inicioDados < l.pos())
            throw danificado(QStringLiteral("início dos registros antes do fim dos campos"));
        l.vaiPara(inicioDados);
    }
    // Versions equal to the default are stored as 0, so grava derives them again rather than
    // fixing them.
    if (p.versaoMaior == (versao2(p) ? 2 : 1) && p.versaoMenor == 0)
        p.versaoMaior = p.versaoMenor = 0;

    const int bytesEstado = (nCampos + 3) / 4;
    // Each record needs at least its state bytes, so an absurd count is refused before any record
    // is read.
    if (static_cast<quint64>(nRegistros) * static_cast<quint64>(1 + bytesEstado) > static_cast<quint64>(l.resta()))
        throw danificado(QStringLiteral("%1 registros anunciados não cabem no arquivo").arg(nRegistros));
    for (quint32 r = 0; r < nRegistros; ++r) {
        LinhaPacote linha;
        linha.estado = l.u8();
        const QByteArray estados = l.bytes(bytesEstado);
        linha.valores.resize(nCampos);
        for (int i = 0; i < nCampos; ++i) {
            const int estado = (static_cast<unsigned char>(estados[i / 4]) >> (2 * (i % 4))) & 3;
            if (estado == 2)
                linha.inalterados << i;
            else if (estado == 0) {
                qsizetype pos = l.pos();
                // Reading goes on from the position CodigoValor::le leaves in pos, which vaiPara
                // checks against the packet's bounds.
                linha.valores[i] = CodigoValor::le(dados, pos, p.campos[i], tipos[i], tamanhos[i]);
                l.vaiPara(pos);
            }
            else if (estado == 3)
                throw danificado(QStringLiteral("estado de campo inválido no registro %1").arg(r + 1));
        }
        p.linhas << linha;
    }
    return p;
}

} // namespace PacoteBinario
