/*
 * Reads a dBase-family table through TabelaDbf: abre parses one of two header layouts, picks the
 * code page, decodes the field names and checks every field against the record length. After that,
 * proximo reads one record at a time and decodifica turns each field's bytes into a typed
 * QVariant. Memo fields go through the MemoDbf given to defineMemo, and numbers go through
 * NumeroDbf as exact text. Every failure stores its message in erro_ through falha and returns
 * false. campos_, colunas_ and valores_ stay parallel index for index, so abre must succeed before
 * proximo is called.
 */
#include "TabelaDbf.h"

#include "CodificacaoDbf.h"
#include "MemoDbf.h"
#include "NumeroDbf.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace {

// Accepts only the first bytes listed here; abre rejects any other value before reading further,
// so an unrelated file stops at its first byte.
bool versaoConhecida(quint8 v) {
    switch (v) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63:
    case 0x7B: case 0x83: case 0x8B: case 0x8C: case 0xB3: case 0xCB: case 0xE5: case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

// Tells whether a field holds a block number into the memo file rather than its data: 'B' is a
// memo outside Visual FoxPro but an 8-byte double inside it, and 'W' is a memo only inside it.
bool ehMemo(char tipo, bool visualFox) {
    return tipo == 'M' || tipo == 'G' || tipo == 'P' || (tipo == 'B' && !visualFox) ||
           (tipo == 'W' && visualFox);
}

// dBase 7 keeps integers and doubles big-endian with the sign bit flipped, so that they sort as bytes.
quint64 desinverte(const char* p, int tamanho) {
    // Builds the value from the bytes most significant first, whatever the host order; callers
    // undo the flipped sign bit themselves. Example: bytes 80 00 00 05 give 0x80000005, which the
    // 'I' case XORs to 5.
    quint64 v = 0;
    for (int i = 0; i < tamanho; ++i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

} // namespace

// Keeps the message for erro() and returns false, so every check can end with return falha(...) or
// chain it after || as abre does.
bool TabelaDbf::falha(const QString& texto) {
    erro_ = texto;
    return false;
}

// Each call resets the parse state, so one object can be reopened on another device; on false,
// erro() holds the reason and the object must not be read.
bool TabelaDbf::abre(QIODevice* tabela, const QString& codificacao) {
    tabela_ = tabela;
    erro_.clear();
    campos_.clear();
    deslocamentoNulos_ = -1;
    tamanhoNulos_ = 0;
    atual_ = -1;
    if (!tabela->seek(0))
        return falha(QStringLiteral("o arquivo não pôde ser lido"));
    const QByteArray inicio = tabela->read(32);
    if (inicio.size() < 32)
        return falha(QStringLiteral("o arquivo é curto demais para uma tabela"));
    const auto* b = reinterpret_cast<const uchar*>(inicio.constData());
    versao_ = b[0];
    if (!versaoConhecida(versao_))
        return falha(QStringLiteral("o primeiro byte (0x%1) não é o de uma tabela dBase ou FoxPro")
                         .arg(versao_, 2, 16, QLatin1Char('0')));
    // Visual FoxPro tables get _NullFlags bits and the 8-byte 'B' double; dBase 7 tables get
    // 48-byte descriptors starting at 68, a 32-byte name and sign-flipped integers.
    visualFox_ = versao_ == 0x30 || versao_ == 0x31 || versao_ == 0x32;
    dbase7_ = (versao_ & 0x07) == 0x04;

    // The user's choice wins; only when it is empty does the table's own mark decide, and after
    // that the default.
    QString pagina = CodificacaoDbf::escolhida(codificacao);
    if (versao_ == 0x02) {
        if (!leCabecalhoDbase2(inicio))
            return false;
    } else {
        // Record count, data start and record size sit at fixed little-endian offsets in every
        // header except the dBase II one.
        registros_ = qFromLittleEndian<quint32>(b + 4);
        inicioDados_ = qFromLittleEndian<quint16>(b + 8);
        tamanhoRegistro_ = qFromLittleEndian<quint16>(b + 10);
        const int primeiro = dbase7_ ? 68 : 32;
        // A header no larger than its fixed part leaves no room for a single field descriptor.
        if (inicioDados_ <= primeiro)
            return falha(QStringLiteral("o cabeçalho informa um tamanho inválido (%1)").arg(inicioDados_));
        // The 32 bytes already read plus the rest up to the data start give the whole header, so
        // descriptor offsets index it directly.
        const QByteArray cabecalho = inicio + tabela->read(inicioDados_ - 32);
        if (cabecalho.size() < inicioDados_)
            return falha(QStringLiteral("o arquivo termina dentro do cabeçalho"));
        if (pagina.isEmpty())
            pagina = dbase7_ ? CodificacaoDbf::porNomeDriver(cabecalho.mid(32, 32))
                             : CodificacaoDbf::porByte(b[29]);
        if (!leCampos(cabecalho, primeiro, dbase7_ ? 48 : 32))
            return false;
    }
    if (pagina.isEmpty())
        pagina = CodificacaoDbf::padrao();
    // QStringDecoder takes the page by name; an unknown name leaves it invalid, which is caught
    // right below.
    decodificador_ = QStringDecoder(pagina.toLatin1().constData());
    if (!decodificador_.isValid())
        return falha(QStringLiteral("a codificação \"%1\" não é conhecida").arg(pagina));
    // Names were held one byte per char as Latin-1, so toLatin1 gives back the exact original
    // bytes for the chosen code page to decode.
    for (CampoDbf& c : campos_)
        c.nome = texto(c.nome.toLatin1().constData(), int(c.nome.size())).trimmed();
    // confereCampos also builds colunas_ from the field names, so it must run after the names are
    // decoded.
    if (!confereCampos())
        return false;
    // A header that promises more records than the file holds is damage: it shows as the record where the
    // data ends, not as a smaller table.
    return tabela->seek(inicioDados_) || falha(QStringLiteral("o arquivo termina antes dos dados"));
}

bool TabelaDbf::leCabecalhoDbase2(const QByteArray& inicio) {
    // dBase II / FoxBase: a fixed header of up to 32 fields of 16 bytes and its end mark, data right after it.
    const QByteArray cabecalho = inicio + tabela_->read(521 - 32);
    if (cabecalho.size() < 521)
        return falha(QStringLiteral("o arquivo termina dentro do cabeçalho"));
    const auto* b = reinterpret_cast<const uchar*>(cabecalho.constData());
    // This layout keeps a 16-bit record count at offset 1 and the record size at offset 6; the
    // data start is fixed rather than read.
    registros_ = qFromLittleEndian<quint16>(b + 1);
    tamanhoRegistro_ = qFromLittleEndian<quint16>(b + 6);
    inicioDados_ = 521;
    // Offsets start at 1 because byte 0 of every record is the deletion mark that proximo tests.
    int deslocamento = 1;
    // Descriptors of 16 bytes start at offset 8 and end at a 0x0D byte or where the next would
    // pass byte 520; name up to 11 bytes, type at 11, length at 12, decimals at 15.
    for (int p = 8; p + 16 <= 520 && b[p] != 0x0D; p += 16) {
        CampoDbf c;
        const char* d = cabecalho.constData() + p;
        c.nome = QString::fromLatin1(d, int(qstrnlen(d, 11)));
        c.tipo = d[11];
        c.tamanho = quint8(d[12]);
        c.decimais = quint8(d[15]);
        c.deslocamento = deslocamento;
        deslocamento += c.tamanho;
        campos_.append(c);
    }
    return true;
}

bool TabelaDbf::leCampos(const QByteArray& cabecalho, int inicio, int tamanhoDescritor) {
    // The descriptor layouts differ: dBase 7 uses a 32-byte name with the type at 32 and the
    // length at 33, the others an 11-byte name, the type at 11, the length at 16 and flags at 18.
    // Decimals always follow the length byte.
    const int largura = dbase7_ ? 32 : 11;
    const int posTipo = dbase7_ ? 32 : 11;
    const int posTamanho = dbase7_ ? 33 : 16;
    int deslocamento = 1;
    int bits = 0;
    // Stops at the 0x0D end mark or when a whole descriptor no longer fits, so a header without
    // the mark is never read past its end.
    for (int p = inicio; p + tamanhoDescritor <= cabecalho.size() && cabecalho.at(p) != '\x0D'; p += tamanhoDescritor) {
        const char* d = cabecalho.constData() + p;
        CampoDbf c;
        // Names stay as bytes (one per char) until the code page is known.
        c.nome = QString::fromLatin1(d, int(qstrnlen(d, largura)));
        c.tipo = d[posTipo];
        c.tamanho = quint8(d[posTamanho]);
        c.decimais = quint8(d[posTamanho + 1]);
        c.opcoes = dbase7_ ? 0 : quint8(d[18]);
        c.deslocamento = deslocamento;
        deslocamento += c.tamanho;
        // The type '0' field is _NullFlags: only its place in the record is kept, and it never
        // becomes a column.
        if (c.tipo == '0') {
            deslocamentoNulos_ = c.deslocamento;
            tamanhoNulos_ = c.tamanho;
            continue;
        }
        // Bits are handed out in field order: a length bit for each V or Q field, then a null bit
        // when flag 0x02 is set. Example: a nullable V field followed by a nullable C field get
        // length bit 0, null bit 1 and null bit 2.
        if (visualFox_) {
            if (c.tipo == 'V' || c.tipo == 'Q')
                c.bitTamanho = bits++;
            if (c.opcoes & 0x02)
                c.bitNulo = bits++;
        }
        campos_.append(c);
    }
    // Every bit handed out must fall inside _NullFlags, which keeps decodifica's bit lookup within
    // the bytes it is given; with no _NullFlags field, any bit at all fails here.
    if (bits > tamanhoNulos_ * 8)
        return falha(QStringLiteral("o campo _NullFlags é pequeno demais para os campos que o usam"));
    return true;
}

bool TabelaDbf::confereCampos() {
    if (campos_.isEmpty())
        return falha(QStringLiteral("a tabela não tem campos"));
    // A record needs its deletion byte and at least one data byte.
    if (tamanhoRegistro_ < 2)
        return falha(QStringLiteral("o tamanho do registro (%1) é inválido").arg(tamanhoRegistro_));
    if (deslocamentoNulos_ >= 0 && deslocamentoNulos_ + tamanhoNulos_ > tamanhoRegistro_)
        return falha(QStringLiteral("o campo _NullFlags passa do fim do registro"));
    for (const CampoDbf& c : std::as_const(campos_)) {
        // A zero-length field, or one that passes the record end, is refused here, so decodifica
        // can read c.tamanho bytes at c.deslocamento without further checks.
        if (c.tamanho == 0 || c.deslocamento + c.tamanho > tamanhoRegistro_)
            return falha(QStringLiteral("o campo %1 passa do fim do registro").arg(c.nome));
        // exigido is the one length a fixed-size type allows, and 0 where any length is accepted;
        // an unknown type letter fails the whole table rather than being skipped.
        int exigido = 0;
        switch (c.tipo) {
        case 'C': case 'N': case 'F': case 'V': case 'Q':
            break;
        case 'L':
            exigido = 1;
            break;
        case 'D':
            exigido = 8;
            break;
        case 'I': case '+':
            exigido = 4;
            break;
        case 'Y': case 'T': case 'O':
            exigido = 8;
            break;
        case 'B':
            exigido = visualFox_ ? 8 : 0;
            break;
        case 'M': case 'G': case 'P': case 'W':
            break;
        default:
            return falha(QStringLiteral("o campo %1 é de um tipo que não pode ser lido (%2)")
                             .arg(c.nome, QString::fromLatin1(&c.tipo, 1)));
        }
        if (exigido && c.tamanho != exigido)
            return falha(QStringLiteral("o campo %1 tem um tamanho inválido para o seu tipo (%2)").arg(c.nome).arg(c.tamanho));
        // Memo pointers are either a 4-byte binary block number or 10 ASCII digits, the two forms
        // leMemo reads.
        if (ehMemo(c.tipo, visualFox_) && c.tamanho != 4 && c.tamanho != 10)
            return falha(QStringLiteral("o campo %1 tem um tamanho inválido para um memorando (%2)").arg(c.nome).arg(c.tamanho));
    }
    // colunas_ and valores_ are sized to campos_ so the three stay parallel, which decodifica's
    // index arithmetic relies on.
    colunas_ = montaColunas();
    valores_.resize(campos_.size());
    return true;
}

// True when some field is a memo; leMemo then needs a file from defineMemo for any record whose
// block number is not zero.
bool TabelaDbf::usaMemo() const {
    for (const CampoDbf& c : campos_)
        if (ehMemo(c.tipo, visualFox_))
            return true;
    return false;
}

bool TabelaDbf::ehFoxPro() const {
    return visualFox_ || versao_ == 0xF5 || versao_ == 0xFB || versao_ == 0xE5;
}

// Maps each field to the column type its values are reported under; 'G', 'P' and 'W' memos fall to
// the default and come out as bytes.
QVector<ColunaOrigem> TabelaDbf::montaColunas() const {
    QVector<ColunaOrigem> r;
    for (const CampoDbf& c : campos_) {
        ColunaOrigem col;
        col.nome = c.nome;
        switch (c.tipo) {
        case 'C': case 'V':
            col.tipo = QMetaType::QString;
            col.tamanho = c.tamanho;
            break;
        case 'M':
            col.tipo = QMetaType::QString;
            break;
        case 'N': case 'F':
            // Up to 18 digits always fit a qint64, so such integer fields become LongLong; wider
            // or decimal fields are declared Double, while decodifica stores their exact decimal
            // text.
            if (c.decimais == 0 && c.tamanho <= 18) {
                col.tipo = QMetaType::LongLong;
            } else {
                col.tipo = QMetaType::Double;
                col.decimais = c.decimais;
            }
            break;
        // Currency is reported with four decimals, matching the ten-thousandths that centesimos
        // formats.
        case 'Y':
            col.tipo = QMetaType::Double;
            col.decimais = 4;
            break;
        case 'I': case '+':
            col.tipo = QMetaType::Int;
            break;
        case 'O':
            col.tipo = QMetaType::Double;
            break;
        case 'B':
            col.tipo = visualFox_ ? QMetaType::Double : QMetaType::QByteArray;
            break;
        case 'D':
            col.tipo = QMetaType::QDate;
            break;
        case 'T':
            col.tipo = QMetaType::QDateTime;
            break;
        case 'L':
            col.tipo = QMetaType::Bool;
            break;
        default:
            col.tipo = QMetaType::QByteArray;
            break;
        }
        r.append(col);
    }
    return r;
}

// Skips records whose first byte is '*' and stops early at a 0x1A byte in that position. After the
// last record atual_ equals registros_, so later calls return false at once; false with erro() set
// means failure, and with erro() empty it means the end of the table.
bool TabelaDbf::proximo() {
    while (atual_ + 1 < registros_) {
        // atual_ advances before the read so that the messages below name the record as 1-based
        // atual_ + 1.
        ++atual_;
        // Reads on from where abre or the previous call left the device; nothing seeks per record,
        // so the device must not be moved between calls.
        const QByteArray dados = tabela_->read(tamanhoRegistro_);
        if (dados.size() < tamanhoRegistro_)
            return falha(QStringLiteral("o arquivo termina no registro %1 de %2").arg(atual_ + 1).arg(registros_));
        if (dados.at(0) == '*')
            continue;
        if (dados.at(0) == '\x1A')
            break; // the end-of-file mark where a record should be: the header counted too many
        return leRegistro(dados);
    }
    atual_ = registros_;
    return false;
}

bool TabelaDbf::leRegistro(const QByteArray& dados) {
    // The _NullFlags bytes are cut out once per record and shared by all fields; without that
    // field the array is empty, and every bit index is then -1, so it is never read.
    const QByteArray nulos = deslocamentoNulos_ >= 0 ? dados.mid(deslocamentoNulos_, tamanhoNulos_) : QByteArray();
    // Stops at the first field that fails, so later entries of valores_ still hold the previous
    // record's values.
    for (int i = 0; i < campos_.size(); ++i)
        if (!decodifica(campos_[i], dados.constData() + campos_[i].deslocamento, nulos, &valores_[i]))
            return false;
    return true;
}

QString TabelaDbf::texto(const char* p, int tamanho) {
    // resetState after each decode keeps an unfinished multi-byte sequence at the end of one field
    // from running into the next.
    QString s = decodificador_.decode(QByteArrayView(p, tamanho));
    decodificador_.resetState();
    return s;
}

// The raw bytes are shown as Latin-1 so a damaged field always prints, whatever the code page.
bool TabelaDbf::valorInvalido(const CampoDbf& campo, const QByteArray& bruto) {
    return falha(QStringLiteral("valor inválido no registro %1, campo %2: \"%3\"")
                     .arg(atual_ + 1)
                     .arg(campo.nome, QString::fromLatin1(bruto).trimmed()));
}

bool TabelaDbf::decodifica(const CampoDbf& c, const char* p, const QByteArray& nulos, QVariant* valor) {
    // Bit n lives in byte n / 8, counted from the least significant bit, so bit 10 is byte 1
    // shifted right by 2; a negative index means the field has no such bit.
    const auto bit = [&](int n) { return n >= 0 && (quint8(nulos.at(n / 8)) >> (n % 8)) & 1; };
    // The column type comes from the parallel colunas_ entry, found by c's position in campos_, so
    // c must be an element of campos_ itself and not a copy. A null is QVariant(tipo), typed like
    // the column's other values.
    const QMetaType tipo(colunas_.at(int(&c - campos_.constData())).tipo);
    if (bit(c.bitNulo)) {
        *valor = QVariant(tipo);
        return true;
    }
    const QByteArray bruto(p, c.tamanho);
    switch (c.tipo) {
    case 'C': {
        // Fixed-width text is padded on the right with spaces or NULs; leading spaces are kept.
        int n = c.tamanho;
        while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
            --n;
        *valor = texto(p, n);
        return true;
    }
    case 'V': case 'Q': {
        int n = c.tamanho;
        // When the length bit is set, the field's last byte holds the used length, capped at
        // tamanho - 1 so that byte never counts itself. Example: a 10-byte field ending in byte 4
        // yields its first 4 bytes; without the bit the whole field is used.
        if (bit(c.bitTamanho))
            n = qMin(int(quint8(p[c.tamanho - 1])), c.tamanho - 1);
        if (c.tipo == 'Q')
            *valor = QByteArray(p, n);
        else
            *valor = texto(p, n);
        return true;
    }
    case 'N': case 'F': {
        QString exato;
        // Example: "  12.00" in a field with 0 decimals gives "12" and then the integer 12, while
        // "12.50" gives "12.5", which toLongLong refuses, so the record is reported invalid. A
        // blank field becomes a typed null.
        const NumeroDbf::Resultado r = NumeroDbf::le(bruto, c.decimais, &exato);
        if (r == NumeroDbf::Invalido)
            return valorInvalido(c, bruto);
        if (r == NumeroDbf::Vazio)
            *valor = QVariant(tipo);
        else if (tipo.id() == QMetaType::LongLong) {
            bool ok = false;
            const qlonglong v = exato.toLongLong(&ok);
            if (!ok)
                return valorInvalido(c, bruto);
            *valor = v;
        } else
            *valor = exato;
        return true;
    }
    case 'Y': {
        // Eight little-endian bytes count ten-thousandths: 123456 becomes "12.3456" and -5 becomes
        // "-0.0005", kept as text.
        const qint64 v = qFromLittleEndian<qint64>(p);
        *valor = NumeroDbf::centesimos(v, 4);
        return true;
    }
    case 'I':
        // dBase 7 integers are big-endian with the sign bit flipped: bytes 7F FF FF FF give
        // 0xFFFFFFFF, that is -1. The other versions store plain little-endian integers.
        if (dbase7_)
            *valor = int(quint32(desinverte(p, 4)) ^ 0x80000000u);
        else
            *valor = qFromLittleEndian<qint32>(p);
        return true;
    // Autoincrement values are read in the dBase 7 form whatever the version.
    case '+':
        *valor = int(quint32(desinverte(p, 4)) ^ 0x80000000u);
        return true;
    case 'O': {
        quint64 v = desinverte(p, 8);
        // A set top bit marks a non-negative double, so only that bit is cleared; otherwise every
        // bit was inverted and is inverted back. The bits are then copied into a double unchanged.
        v = (v & 0x8000000000000000ull) ? v ^ 0x8000000000000000ull : ~v;
        double d;
        std::memcpy(&d, &v, 8);
        *valor = d;
        return true;
    }
    case 'B':
        if (visualFox_) {
            *valor = qFromLittleEndian<double>(p);
            return true;
        }
        return leMemo(c, p, valor);
    case 'D': {
        // Blank or all-zero dates are typed nulls; any other text must parse as yyyyMMdd or the
        // record fails.
        if (bruto.trimmed().isEmpty() || bruto == "00000000") {
            *valor = QVariant(tipo);
            return true;
        }
        const QDate d = QDate::fromString(QString::fromLatin1(bruto), QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            return valorInvalido(c, bruto);
        *valor = d;
        return true;
    }
    case 'T': {
        // The first four bytes are a Julian day number and the next four are milliseconds since
        // midnight; both zero means no value.
        const qint32 dia = qFromLittleEndian<qint32>(p);
        const qint32 ms = qFromLittleEndian<qint32>(p + 4);
        if (dia == 0 && ms == 0) {
            *valor = QVariant(tipo);
            return true;
        }
        // Seconds are rounded to the nearest whole one; example: 86399999 ms gives 86400 s, which
        // addDays turns into midnight of the following day.
        const QDate d = QDate::fromJulianDay(dia);
        // An invalid day, or a time outside one day, fails the record, with the bytes shown in hex
        // because they are not text.
        if (!d.isValid() || ms < 0 || ms >= 86400000)
            return valorInvalido(c, bruto.toHex(' '));
        // Visual FoxPro keeps whole seconds, written through a float: 17:13:05 may be stored as 17:13:04.999.
        const qint64 segundos = (qint64(ms) + 500) / 1000;
        *valor = QDateTime(d.addDays(segundos / 86400), QTime::fromMSecsSinceStartOfDay(int(segundos % 86400) * 1000));
        return true;
    }
    case 'L':
        // Only the first byte counts: T or Y and F or N in either case are answers, '?', space or
        // NUL are typed nulls, and anything else fails the record.
        switch (p[0]) {
        case 'T': case 't': case 'Y': case 'y':
            *valor = true;
            return true;
        case 'F': case 'f': case 'N': case 'n':
            *valor = false;
            return true;
        case '?': case ' ': case '\0':
            *valor = QVariant(tipo);
            return true;
        default:
            return valorInvalido(c, bruto);
        }
    default:
        // The types left here are the memo letters that confereCampos accepted.
        return leMemo(c, p, valor);
    }
}

bool TabelaDbf::leMemo(const CampoDbf& c, const char* p, QVariant* valor) {
    // A 4-byte field is a binary little-endian block number; a 10-byte one is ASCII digits, where
    // blank counts as block 0.
    quint32 bloco = 0;
    if (c.tamanho == 4) {
        bloco = qFromLittleEndian<quint32>(p);
    } else {
        const QByteArray numero = QByteArray(p, c.tamanho).trimmed();
        bool ok = numero.isEmpty();
        if (!ok)
            bloco = numero.toUInt(&ok);
        if (!ok)
            return valorInvalido(c, QByteArray(p, c.tamanho));
    }
    const QMetaType tipo(c.tipo == 'M' ? QMetaType::QString : QMetaType::QByteArray);
    // Block 0 is an empty memo and gives a typed null; only a non-zero block needs memo_.
    if (bloco == 0) {
        *valor = QVariant(tipo);
        return true;
    }
    if (!memo_)
        return falha(QStringLiteral("o registro %1 tem memorando, mas a tabela não tem arquivo de memorandos").arg(atual_ + 1));
    QByteArray dados;
    // MemoDbf reports its own reason, which is wrapped with the record and field.
    if (!memo_->le(bloco, &dados))
        return falha(QStringLiteral("registro %1, campo %2: %3").arg(atual_ + 1).arg(c.nome, memo_->erro()));
    // Only 'M' memos are decoded as text; the others stay as raw bytes.
    if (c.tipo == 'M')
        *valor = texto(dados.constData(), int(dados.size()));
    else
        *valor = dados;
    return true;
}
