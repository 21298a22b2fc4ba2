/*
 * Turns public reference files into rows of three tables. leLinhas decodes a file into numbered
 * non-blank lines, and campos splits one line into fields. importaReceita and importaMunicipios
 * check each line and turn it into an Item of code and values. gravaItens then compares the items
 * with the stored rows and writes only new or changed ones in one transaction. Bad lines are
 * counted as ignored; a file that gives no item, or has unusable bytes, raises Erro before any
 * write.
 */
#include "ImportaReferencia.h"

#include "Erro.h"
#include "Sql.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// Keeps the physical line number so that errors can name it.
struct Linha {
    int numero;      // in the file, counting from 1
    QString texto;
};

QString nomeArquivo(const QString& arquivo) {
    return QStringLiteral("\"") + arquivo + QStringLiteral("\"");
}

// The lines of a text file, empty ones left out. The official files are Latin-1; a copy saved as UTF-8
// is read as such. What is neither, or mixes both, would be stored garbled: it is refused, naming the
// line, as is a NUL byte (no text file has one).
QList<Linha> leLinhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo ") + nomeArquivo(arquivo) + QStringLiteral("."));
    // A leading UTF-8 byte-order mark is removed and fixes the file's encoding as UTF-8 before any
    // line is read.
    QByteArray dados = f.readAll();
    const bool bom = dados.startsWith("\xEF\xBB\xBF");
    if (bom)
        dados.remove(0, 3);
    // Windows lines keep a trailing '\r' here, which is dropped after decoding; the empty piece
    // after a final newline is dropped as blank.
    const QList<QByteArray> brutas = dados.split('\n');
    enum class Codificacao { Ascii, Utf8, Latin1 };
    // Set by the mark or by the first line with a byte of 0x80 or above; all-ASCII lines fit
    // either encoding and never set or test it.
    std::optional<Codificacao> doArquivo;
    if (bom)
        doArquivo = Codificacao::Utf8;
    QList<Linha> r;
    for (qsizetype i = 0; i < brutas.size(); ++i) {
        const QByteArray& b = brutas[i];
        const int numero = int(i) + 1;
        if (b.contains('\0'))
            throw Erro(QStringLiteral("O arquivo %1 tem um caractere nulo na linha %2: não é um arquivo de texto.")
                           .arg(nomeArquivo(arquivo), QString::number(numero)));
        // A new decoder per line, so hasError reports only this line's bytes.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString texto = utf8(b);
        Codificacao tipo = Codificacao::Ascii;
        // Example: the pair 0xC3 0xA7 decodes as UTF-8; a lone 0xE7 is not UTF-8 and, lying
        // outside 0x80 to 0x9F, is read as Latin-1; a lone 0x85 stops the read.
        if (std::any_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            if (!utf8.hasError()) {
                tipo = Codificacao::Utf8;
            } else if (std::any_of(b.begin(), b.end(), [](char c) {
                           const auto u = static_cast<unsigned char>(c);
                           return u >= 0x80 && u < 0xA0;   // control codes in Latin-1, never text
                       })) {
                throw Erro(QStringLiteral("A linha %2 do arquivo %1 não está em UTF-8 nem em Latin-1 (ISO-8859-1).")
                               .arg(nomeArquivo(arquivo), QString::number(numero)));
            } else {
                tipo = Codificacao::Latin1;
                texto = QString::fromLatin1(b);
            }
            // The error names the encoding fixed by the earlier lines.
            if (!doArquivo)
                doArquivo = tipo;
            else if (*doArquivo != tipo)
                throw Erro(QStringLiteral("A linha %2 do arquivo %1 não está na mesma codificação (%3) das linhas anteriores.")
                               .arg(nomeArquivo(arquivo), QString::number(numero),
                                    *doArquivo == Codificacao::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Latin-1")));
        }
        if (texto.endsWith(QLatin1Char('\r')))
            texto.chop(1);
        // Blank lines are dropped but still advance numero.
        if (!texto.trimmed().isEmpty())
            r.append({numero, texto});
    }
    return r;
}

// One CSV line into fields: a field may be quoted, with "" standing for a quote inside it.
QStringList campos(const QString& linha, QChar separador) {
    // aspas tells whether the scan is inside quotes, where the separator is ordinary text.
    QStringList r;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c == QLatin1Char('"')) {
                // Example: the line "a""b";c gives the fields a"b and c.
                if (i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == separador) {
            r << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field is always added: an empty line gives one empty field, and a trailing
    // separator gives an empty last field.
    r << atual;
    return r;
}

struct Item {
    QString codigo;
    QStringList valores;   // the other columns, in the order of the write statement
};

// Writes the items whose values differ from the stored ones. `atuais` reads the code and the same
// columns; `grava` is an "update or insert ... matching (codigo)" taking the code, then the values.
ImportaReferencia::Contagem gravaItens(const QString& atuais, const QString& grava, const QList<Item>& itens,
                                       bool codigoInteiro) {
    ImportaReferencia::Contagem c;
    // Stored codes and columns are kept as trimmed text, matching how the import builds its items,
    // so an unchanged row compares equal.
    QHash<QString, QStringList> existentes;
    {
        QSqlQuery q = Sql::executa(atuais);
        while (q.next()) {
            QStringList v;
            // Column 0 is the code; the rest must follow the order of item.valores.
            for (int i = 1; i < q.record().count(); ++i)
                v << q.value(i).toString().trimmed();
            existentes.insert(q.value(0).toString().trimmed(), v);
        }
    }
    Transacao t;
    // Prepared once and run for each changed item, with positional binds: the code, then the
    // values.
    QSqlQuery q = Sql::consulta();
    if (!q.prepare(grava))
        throw ErroBanco(q.lastError().text(), grava);
    for (const Item& item : itens) {
        const auto i = existentes.constFind(item.codigo);
        if (i != existentes.constEnd() && *i == item.valores) {
            ++c.inalterados;
            continue;
        }
        (i == existentes.constEnd() ? c.inseridos : c.atualizados)++;
        // Recording what was written makes a code repeated in the file count as unchanged when its
        // values match, and as updated when they do not.
        existentes.insert(item.codigo, item.valores);
        // Municipality codes go in as integers, and revenue codes as text so that their leading
        // zeros survive.
        q.addBindValue(codigoInteiro ? QVariant(item.codigo.toInt()) : QVariant(item.codigo));
        for (const QString& v : item.valores)
            q.addBindValue(v);
        // A failed write throws before t.confirma(), so the transaction is confirmed only after
        // every write succeeded.
        if (!q.exec())
            throw ErroBanco(q.lastError().text(), grava);
    }
    t.confirma();
    return c;
}

// Field 0 is the code, which must have exactly `digitos` digits; field 1 is the description, with
// inner spaces collapsed and cut to `tamanho` characters.
ImportaReferencia::Contagem importaReceita(const QString& arquivo, const QString& tabela, int digitos, int tamanho) {
    const QRegularExpression codigoValido(QStringLiteral("^\\d{%1}$").arg(digitos));
    QList<Item> itens;
    int ignorados = 0;
    for (const Linha& l : leLinhas(arquivo)) {
        const QStringList f = campos(l.texto, QLatin1Char(';'));
        const QString codigo = f.value(0).trimmed();
        const QString descricao = f.value(1).simplified().left(tamanho);
        // Past the end f.value gives an empty string; extra fields are ignored.
        if (f.size() < 2 || !codigoValido.match(codigo).hasMatch() || descricao.isEmpty()) {
            ++ignorados;
            continue;
        }
        itens.append({codigo, {descricao}});
    }
    if (itens.isEmpty())
        throw Erro(QStringLiteral("O arquivo \"") + arquivo + QStringLiteral("\" não contém códigos de ")
                   + QString::number(digitos) + QStringLiteral(" dígitos no formato esperado."));
    auto c = gravaItens(QStringLiteral("select codigo, descricao from ") + tabela,
                        QStringLiteral("update or insert into ") + tabela
                            + QStringLiteral(" (codigo, descricao) values (?, ?) matching (codigo)"),
                        itens, false);
    c.ignorados = ignorados;
    return c;
}

// Names are tried in the order given, each against the whole header, ignoring case and outer
// spaces, so an earlier name wins: with the header codigo,codigo_ibge the code column is 1. Gives
// -1 when none is present.
int coluna(const QStringList& cabecalho, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
        for (int i = 0; i < cabecalho.size(); ++i)
            if (cabecalho[i].trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

// A header with equal counts, or with neither sign, gives ','.
QChar separadorDe(const QString& cabecalho) {
    return cabecalho.count(QLatin1Char(';')) > cabecalho.count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
}

} // namespace

ImportaReferencia::Contagem ImportaReferencia::importaCNAE(const QString& arquivo) {
    return importaReceita(arquivo, QStringLiteral("cnae"), 7, 250);
}

ImportaReferencia::Contagem ImportaReferencia::importaNaturezas(const QString& arquivo) {
    return importaReceita(arquivo, QStringLiteral("tipo_natureza_juridica"), 4, 250);
}

ImportaReferencia::Contagem ImportaReferencia::importaMunicipios(const QString& arquivo, const QString& arquivoEstados) {
    const QList<Linha> ls = leLinhas(arquivo);
    if (ls.isEmpty())
        throw Erro(QStringLiteral("O arquivo \"") + arquivo + QStringLiteral("\" está vazio."));
    // The header line picks the separator for every line of the file; data starts at index 1.
    const QChar sep = separadorDe(ls.first().texto);
    const QStringList cab = campos(ls.first().texto, sep);
    const int cCodigo = coluna(cab, {"codigo_ibge", "cod_ibge", "codigo_municipio", "cod_municipio", "ibge", "codigo"});
    const int cNome = coluna(cab, {"nome", "municipio", "nome_municipio"});
    const int cSigla = coluna(cab, {"uf", "sigla_uf", "estado"});
    const int cNumeroUf = coluna(cab, {"codigo_uf", "cod_uf"});
    if (cCodigo < 0 || cNome < 0 || (cSigla < 0 && cNumeroUf < 0))
        throw Erro(QStringLiteral("O arquivo \"") + arquivo
                   + QStringLiteral("\" não tem no cabeçalho as colunas do código IBGE, do nome e do estado."));

    QHash<QString, QString> siglas;
    // A column of state letters is used whenever present; the states file is read only when there
    // is no such column.
    if (cSigla < 0) {
        if (arquivoEstados.isEmpty())
            throw Erro(QStringLiteral("O arquivo \"") + arquivo
                       + QStringLiteral("\" indica o estado pelo seu código IBGE: informe também o arquivo de estados."));
        const QList<Linha> le = leLinhas(arquivoEstados);
        // An empty states file gives an empty header, which the column test then refuses.
        const QChar s = le.isEmpty() ? QLatin1Char(',') : separadorDe(le.first().texto);
        const QStringList ce = le.isEmpty() ? QStringList() : campos(le.first().texto, s);
        const int eNumero = coluna(ce, {"codigo_uf", "cod_uf", "codigo"});
        const int eSigla = coluna(ce, {"uf", "sigla_uf", "sigla"});
        if (eNumero < 0 || eSigla < 0)
            throw Erro(QStringLiteral("O arquivo de estados \"") + arquivoEstados
                       + QStringLiteral("\" não tem no cabeçalho as colunas do código e da sigla do estado."));
        for (int i = 1; i < le.size(); ++i) {
            const QStringList f = campos(le[i].texto, s);
            // A repeated state number keeps the last line's letters.
            siglas.insert(f.value(eNumero).trimmed(), f.value(eSigla).trimmed().toUpper());
        }
    }

    // Static, so the pattern and the 27 state letters are built once.
    static const QRegularExpression sete(QStringLiteral("^\\d{7}$"));
    static const QStringList estadosBrasileiros = QStringLiteral(
        "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO").split(QLatin1Char(' '));
    QList<Item> itens;
    int ignorados = 0;
    for (int i = 1; i < ls.size(); ++i) {
        const QStringList f = campos(ls[i].texto, sep);
        const QString codigo = f.value(cCodigo).trimmed();
        // IBGE codes start with the state's number (11 to 53): a leading zero would be dropped on the
        // way to the integer column and store another municipality's code, all zeros a code of none.
        if (sete.match(codigo).hasMatch() && codigo.startsWith(QLatin1Char('0')))
            throw Erro(QStringLiteral("O código IBGE \"%1\" da linha %2 do arquivo %3 não é o código de um município.")
                           .arg(codigo, QString::number(ls[i].numero), nomeArquivo(arquivo)));
        const QString nome = f.value(cNome).simplified().left(100);
        // A number absent from the states file gives an empty uf, so the line is ignored.
        const QString uf = cSigla >= 0 ? f.value(cSigla).trimmed().toUpper() : siglas.value(f.value(cNumeroUf).trimmed());
        if (!sete.match(codigo).hasMatch() || nome.isEmpty() || !estadosBrasileiros.contains(uf)) {
            ++ignorados;
            continue;
        }
        // Written as the integer's text so that it matches the code read back from the integer
        // column.
        itens.append({QString::number(codigo.toInt()), {nome, uf}});
    }
    if (itens.isEmpty())
        throw Erro(QStringLiteral("O arquivo \"") + arquivo + QStringLiteral("\" não contém municípios no formato esperado."));
    auto c = gravaItens(QStringLiteral("select codigo, nome, uf from cidades"),
                        QStringLiteral("update or insert into cidades (codigo, nome, uf) values (?, ?, ?) matching (codigo)"),
                        itens, true);
    c.ignorados = ignorados;
    return c;
}
