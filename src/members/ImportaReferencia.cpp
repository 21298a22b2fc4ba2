#include "ImportaReferencia.h"

#include "Erro.h"
#include "Sql.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringDecoder>

namespace {

QString leTexto(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo \"") + arquivo + QStringLiteral("\"."));
    QByteArray dados = f.readAll();
    if (dados.startsWith("\xEF\xBB\xBF"))
        dados.remove(0, 3);
    // The official files are Latin-1; a copy saved as UTF-8 is read as such.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(dados);
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(dados);
}

// One CSV line into fields: a field may be quoted, with "" standing for a quote inside it.
QStringList campos(const QString& linha, QChar separador) {
    QStringList r;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c == QLatin1Char('"')) {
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
    r << atual;
    return r;
}

QStringList linhas(const QString& texto) {
    QStringList r;
    for (const QString& l : texto.split(QLatin1Char('\n'))) {
        const QString t = l.endsWith(QLatin1Char('\r')) ? l.chopped(1) : l;
        if (!t.trimmed().isEmpty())
            r << t;
    }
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
    QHash<QString, QStringList> existentes;
    {
        QSqlQuery q = Sql::executa(atuais);
        while (q.next()) {
            QStringList v;
            for (int i = 1; i < q.record().count(); ++i)
                v << q.value(i).toString().trimmed();
            existentes.insert(q.value(0).toString().trimmed(), v);
        }
    }
    Transacao t;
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
        existentes.insert(item.codigo, item.valores);
        q.addBindValue(codigoInteiro ? QVariant(item.codigo.toInt()) : QVariant(item.codigo));
        for (const QString& v : item.valores)
            q.addBindValue(v);
        if (!q.exec())
            throw ErroBanco(q.lastError().text(), grava);
    }
    t.confirma();
    return c;
}

ImportaReferencia::Contagem importaReceita(const QString& arquivo, const QString& tabela, int digitos, int tamanho) {
    const QRegularExpression codigoValido(QStringLiteral("^\\d{%1}$").arg(digitos));
    QList<Item> itens;
    int ignorados = 0;
    for (const QString& l : linhas(leTexto(arquivo))) {
        const QStringList f = campos(l, QLatin1Char(';'));
        const QString codigo = f.value(0).trimmed();
        const QString descricao = f.value(1).simplified().left(tamanho);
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

int coluna(const QStringList& cabecalho, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
        for (int i = 0; i < cabecalho.size(); ++i)
            if (cabecalho[i].trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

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
    const QStringList ls = linhas(leTexto(arquivo));
    if (ls.isEmpty())
        throw Erro(QStringLiteral("O arquivo \"") + arquivo + QStringLiteral("\" está vazio."));
    const QChar sep = separadorDe(ls.first());
    const QStringList cab = campos(ls.first(), sep);
    const int cCodigo = coluna(cab, {"codigo_ibge", "cod_ibge", "codigo_municipio", "cod_municipio", "ibge", "codigo"});
    const int cNome = coluna(cab, {"nome", "municipio", "nome_municipio"});
    const int cSigla = coluna(cab, {"uf", "sigla_uf", "estado"});
    const int cNumeroUf = coluna(cab, {"codigo_uf", "cod_uf"});
    if (cCodigo < 0 || cNome < 0 || (cSigla < 0 && cNumeroUf < 0))
        throw Erro(QStringLiteral("O arquivo \"") + arquivo
                   + QStringLiteral("\" não tem no cabeçalho as colunas do código IBGE, do nome e do estado."));

    QHash<QString, QString> siglas;
    if (cSigla < 0) {
        if (arquivoEstados.isEmpty())
            throw Erro(QStringLiteral("O arquivo \"") + arquivo
                       + QStringLiteral("\" indica o estado pelo seu código IBGE: informe também o arquivo de estados."));
        const QStringList le = linhas(leTexto(arquivoEstados));
        const QChar s = le.isEmpty() ? QLatin1Char(',') : separadorDe(le.first());
        const QStringList ce = le.isEmpty() ? QStringList() : campos(le.first(), s);
        const int eNumero = coluna(ce, {"codigo_uf", "cod_uf", "codigo"});
        const int eSigla = coluna(ce, {"uf", "sigla_uf", "sigla"});
        if (eNumero < 0 || eSigla < 0)
            throw Erro(QStringLiteral("O arquivo de estados \"") + arquivoEstados
                       + QStringLiteral("\" não tem no cabeçalho as colunas do código e da sigla do estado."));
        for (int i = 1; i < le.size(); ++i) {
            const QStringList f = campos(le[i], s);
            siglas.insert(f.value(eNumero).trimmed(), f.value(eSigla).trimmed().toUpper());
        }
    }

    static const QRegularExpression sete(QStringLiteral("^\\d{7}$"));
    static const QStringList estadosBrasileiros = QStringLiteral(
        "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO").split(QLatin1Char(' '));
    QList<Item> itens;
    int ignorados = 0;
    for (int i = 1; i < ls.size(); ++i) {
        const QStringList f = campos(ls[i], sep);
        const QString codigo = f.value(cCodigo).trimmed();
        const QString nome = f.value(cNome).simplified().left(100);
        const QString uf = cSigla >= 0 ? f.value(cSigla).trimmed().toUpper() : siglas.value(f.value(cNumeroUf).trimmed());
        if (!sete.match(codigo).hasMatch() || nome.isEmpty() || !estadosBrasileiros.contains(uf)) {
            ++ignorados;
            continue;
        }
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
