/*
 * Turns a data-packet file into an in-memory source. Each field becomes a column whose Qt type
 * follows the field's kind, and each current row becomes a list of values fitted to those columns.
 * leArquivo checks that the file opens and is within PacoteDados::kTamanhoMaximo before passing
 * its bytes to le. le catches the reader's Erro and returns null with the message in erro.
 */
#include "OrigemPacote.h"

#include "Erro.h"
#include "PacoteDados.h"

#include <QFile>

namespace OrigemPacote {

namespace {

ColunaOrigem coluna(const CampoPacote& c) {
    ColunaOrigem o;
    o.nome = c.nome;
    switch (c.tipo) {
    case TipoCampo::Inteiro8:
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Natural8:
    case TipoCampo::Natural16:
        o.tipo = QMetaType::Int;
        break;
    case TipoCampo::Inteiro64:
    case TipoCampo::Natural32:
        o.tipo = QMetaType::LongLong;
        break;
    case TipoCampo::Logico: o.tipo = QMetaType::Bool; break;
    case TipoCampo::Real:
    case TipoCampo::Dinheiro: o.tipo = QMetaType::Double; break;
    case TipoCampo::BCD:
    case TipoCampo::BCDFormatado:
        o.tipo = QMetaType::QString;
        o.decimais = c.decimais;
        break;
    case TipoCampo::Data: o.tipo = QMetaType::QDate; break;
    case TipoCampo::Hora: o.tipo = QMetaType::QTime; break;
    case TipoCampo::DataHora:
    case TipoCampo::DataHoraSQL: o.tipo = QMetaType::QDateTime; break;
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
    case TipoCampo::TextoLargo:
    case TipoCampo::Memo:
    case TipoCampo::MemoLargo:
        o.tipo = QMetaType::QString;
        // TextoLargo halves the width, e.g. a width of 100 gives a size of 50; the other text
        // kinds keep the width as it stands.
        o.tamanho = c.tipo == TipoCampo::TextoLargo ? c.largura / 2 : c.largura;
        break;
    case TipoCampo::Binario:
    case TipoCampo::BytesFixos: o.tipo = QMetaType::QByteArray; break;
    }
    return o;
}

QVariant valor(const ColunaOrigem& c, const QVariant& v) {
    // A missing or null value becomes a null variant of the column's type, so every empty cell of
    // a column still carries that column's type.
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType(c.tipo));
    // Int columns, from the kinds up to Natural16, are narrowed to int through toLongLong,
    // whatever integer type the reader produced.
    if (c.tipo == QMetaType::Int)
        return QVariant(static_cast<int>(v.toLongLong()));
    return v;
}

} // namespace

std::unique_ptr<OrigemMemoria> le(const QByteArray& dados, QString* erro) {
    try {
        const PacoteDados p = PacoteDados::le(dados);
        QVector<ColunaOrigem> colunas;
        for (const CampoPacote& c : p.campos)
            colunas << coluna(c);
        QList<QVariantList> linhas;
        for (const LinhaPacote& l : p.linhas) {
            // Rows that PacoteDados::atual rejects are skipped.
            if (!PacoteDados::atual(l))
                continue;
            QVariantList linha;
            // value(i) gives an invalid variant when a row holds fewer values than there are
            // fields; valor turns that into a typed null.
            for (int i = 0; i < colunas.size(); ++i)
                linha << valor(colunas[i], l.valores.value(i));
            linhas << linha;
        }
        return std::make_unique<OrigemMemoria>(colunas, std::move(linhas));
    } catch (const Erro& e) {
        if (erro)
            *erro = e.texto();
        return nullptr;
    }
}

std::unique_ptr<OrigemMemoria> leArquivo(const QString& caminho, QString* erro) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f.errorString());
        return nullptr;
    }
    // The size is checked before readAll, so an oversized file is refused without being loaded.
    if (f.size() > PacoteDados::kTamanhoMaximo) {
        if (erro)
            *erro = QStringLiteral("O arquivo \"%1\" é grande demais para um pacote de dados.").arg(caminho);
        return nullptr;
    }
    return le(f.readAll(), erro);
}

} // namespace OrigemPacote
