/*
 * Parses an OFX file with TOFXReader and books its transactions into movimento_contas for one bank
 * account, skipping what was imported before. importa reads the file and passes the bytes to
 * importaDados. importaDados checks the account and keeps the statements whose normalised
 * AccountID matches. Then, in one transaction, it locks the account row, counts the already
 * imported movements per key and inserts only the surplus. Failures come back as a Resultado with
 * the message worded; a conflict with another workstation reruns the whole transaction.
 */
#include "ImportacaoOFX.h"

#include "Auditoria.h"
#include "CodificacaoRtf.h"
#include "Erro.h"
#include "MovimentoCaixa.h"
#include "Sql.h"
#include "TOFXReader.h"

#include <QFile>
#include <QHash>
#include <QSqlError>

namespace {

// At most five attempts of the whole transaction: a conflict on the fifth is reported instead of
// retried.
constexpr int kTentativas = 5;

// The identity of a booked transaction: code, day, type (2 for negative amounts, 1 otherwise) and
// absolute amount in cents, compared field by field.
struct Chave {
    QString fitid;
    QDate data;
    int tipo;
    qint64 centavos;
    bool operator==(const Chave&) const = default;
};

// Found by argument-dependent lookup because Chave lives in the same namespace, which lets
// QHash<Chave, int> use it. Dates enter as Julian day numbers.
size_t qHash(const Chave& c, size_t semente = 0) {
    return qHashMulti(semente, c.fitid, c.data.toJulianDay(), c.tipo, c.centavos);
}

// The database keeps Windows-1252 text: a character outside it would fail the whole import.
QString paraWin1252(const QString& s) {
    // A character with no code page byte (byteCp1252 negative) or a lone surrogate becomes '?',
    // and a surrogate pair becomes a single '?'.
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            ++i;
            r.append(u'?');
        } else if (c.isSurrogate() || CodificacaoRtf::byteCp1252(c.unicode()) < 0) {
            r.append(u'?');
        } else {
            r.append(c);
        }
    }
    return r;
}

} // namespace

// One line per statement, in extratos order; the "sem valor" part appears only when zero amounts
// were skipped, and no statements gives an empty string.
QString ImportacaoOFX::Resultado::resumo() const {
    QStringList linhas;
    for (const Extrato& e : extratos) {
        QString l = QStringLiteral("Conta %1: %2 importados, %3 já existentes").arg(e.conta).arg(e.importados).arg(e.existentes);
        if (e.semValor > 0)
            l += QStringLiteral(", %1 sem valor").arg(e.semValor);
        linhas << l;
    }
    return linhas.join(QLatin1Char('\n'));
}

ImportacaoOFX::ImportacaoOFX(const QSqlDatabase& db) : db_(db) {}

// Non-ASCII letters and digits are dropped as well; an empty or all-zero number such as "000"
// normalises to the empty string.
QString ImportacaoOFX::contaNormalizada(const QString& conta) {
    QString r;
    for (const QChar c : conta)
        if (c.isLetterOrNumber() && (c.unicode() < 0x80))
            r.append(c.toUpper());
    qsizetype zeros = 0;
    while (zeros < r.size() && r[zeros] == u'0')
        ++zeros;
    return r.mid(zeros);
}

QString ImportacaoOFX::erroArquivo(const QString& motivo) {
    return QStringLiteral("Houve um erro ao processar o arquivo!\n\n") + motivo;
}

// The file is read whole into memory; a file that cannot be opened is refused before parsing or
// any database access.
ImportacaoOFX::Resultado ImportacaoOFX::importa(qint64 idconta, const QString& arquivo, bool simular) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Resultado r;
        r.mensagem = erroArquivo(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
        return r;
    }
    return importaDados(idconta, f.readAll(), simular);
}

ImportacaoOFX::Resultado ImportacaoOFX::importaDados(qint64 idconta, const QByteArray& dados, bool simular) {
    Resultado r;
    TOFXReader leitor;
    // A parse failure returns the reader's own text before the database is touched.
    if (!leitor.ImportaDados(dados)) {
        r.mensagem = erroArquivo(leitor.Erro());
        return r;
    }
    // An invalid value from Sql::valor is taken as no such account.
    const QVariant conta = Sql::valor(QStringLiteral("select conta from contas_banco where id=?"), {idconta}, db_);
    if (!conta.isValid()) {
        r.mensagem = QStringLiteral("A conta bancária informada não existe!");
        return r;
    }
    const QString numero = Sql::texto(conta).trimmed();
    const QString alvo = contaNormalizada(numero);
    QList<const ExtratoOFX*> extratos;
    QStringList contasArquivo;
    for (const ExtratoOFX& e : leitor.Extratos()) {
        // An account number that normalises to empty matches no statement, so it ends in the
        // mismatch message rather than taking every statement.
        if (!alvo.isEmpty() && contaNormalizada(e.AccountID) == alvo)
            extratos << &e;
        // The distinct AccountIDs of the file, in order of appearance, used only to word the
        // mismatch message.
        if (!contasArquivo.contains(e.AccountID))
            contasArquivo << e.AccountID;
    }
    if (extratos.isEmpty()) {
        r.mensagem = QStringLiteral("O número da conta selecionada está divergindo da conta relacionada ao movimento a ser "
                                    "importado!\n\nConta selecionada: ")
                     + numero + QStringLiteral("\nConta do movimento a ser importado: ")
                     + contasArquivo.join(QLatin1String(", ")) + QStringLiteral("\n\nProcesso interrompido!");
        return r;
    }

    // Each pass opens a new transaction and re-reads everything, so a retry works from what the
    // other workstation committed.
    for (int tentativa = 1;; ++tentativa) {
        // Counts from a failed pass are dropped so a retry does not add to them.
        r.extratos.clear();
        try {
            Transacao t(db_);
            // Importers of one account take turns; the second sees what the first booked.
            // Inside a block: Qt's driver never fetches a SELECT ... WITH LOCK, and only the fetch locks.
            Sql::executa(QStringLiteral("execute block (id integer = ?) as declare x integer; begin "
                                        "select id from contas_banco where id = :id with lock into :x; end"),
                         {idconta}, db_);
            // Maps each key to how many imported movements already hold it, whatever their status.
            QHash<Chave, int> gravados;
            QSqlQuery q = Sql::executa(QStringLiteral("select codigo, data, idtipo, valor, count(*) from movimento_contas "
                                                      "where idconta=? and importado=1 group by codigo, data, idtipo, valor"),
                                       {idconta}, db_);
            // Rows are inserted here with the absolute amount and the type carrying the sign, so a
            // stored row maps onto the same key as the file item it came from.
            while (q.next())
                gravados.insert(Chave{Sql::texto(q.value(0)), q.value(1).toDate(), q.value(2).toInt(),
                                      Dinheiro::deValor(q.value(3)).centavos()},
                                q.value(4).toInt());
            QSqlQuery insere = Sql::consulta(db_);
            // The bound amount is turned to text and then to numeric(15,2) by the server;
            // importado and status are fixed at 1.
            const QString sql = QStringLiteral(
                "insert into movimento_contas (idconta, idtipo, data, codigo, descricao, valor, importado, status) "
                "values (?, ?, ?, ?, ?, cast(cast(? as varchar(20)) as numeric(15,2)), 1, 1)");
            // Prepared once per pass and reused for every item; the values are bound in
            // placeholder order.
            if (!insere.prepare(sql))
                throw ErroBanco(insere.lastError().text(), sql);

            for (const ExtratoOFX* e : extratos) {
                Extrato resultado;
                resultado.conta = e->AccountID;
                // Counts how often each key has occurred so far in this statement.
                QHash<Chave, int> noExtrato;
                for (const TOFXItem& item : e->Itens) {
                    // Zero amounts are counted but never booked or keyed, so they never count as
                    // existing.
                    if (item.Value.zero()) {
                        ++resultado.semValor;
                        continue;
                    }
                    // The FITID goes through paraWin1252 before keying, so it equals the code the
                    // database stores and returns.
                    const Chave chave{paraWin1252(item.ID), item.Date, item.Value < Dinheiro() ? 2 : 1,
                                      qAbs(item.Value.centavos())};
                    // vez is this item's occurrence number. With 2 stored and 3 in the file,
                    // occurrences 1 and 2 count as existing and only the third is inserted.
                    const int vez = ++noExtrato[chave];
                    if (vez <= gravados.value(chave)) {
                        ++resultado.existentes;
                        continue;
                    }
                    insere.addBindValue(idconta);
                    insere.addBindValue(chave.tipo);
                    insere.addBindValue(chave.data);
                    insere.addBindValue(chave.fitid);
                    insere.addBindValue(paraWin1252(item.Description));
                    insere.addBindValue(Dinheiro::deCentavos(chave.centavos).sql());
                    if (!insere.exec())
                        throw ErroBanco(insere.lastError().text(), sql);
                    ++resultado.importados;
                }
                // A later statement of the same account that repeats these transactions finds them booked.
                for (auto it = noExtrato.cbegin(); it != noExtrato.cend(); ++it)
                    gravados[it.key()] = qMax(gravados.value(it.key()), it.value());
                r.extratos << resultado;
            }
            // With simular, confirma is skipped: the inserts ran and were counted but are not
            // committed.
            if (!simular)
                t.confirma();
            r.ok = true;
            return r;
        } catch (const ErroBanco& e) {
            // Only conflict texts retry, and only before the last attempt; any other database
            // error, or a fifth conflict, ends the import with no counts.
            if (MovimentoCaixa::conflito(e.texto()) && tentativa < kTentativas)
                continue;
            r.extratos.clear();
            // Uses the message ExtraiMensagem finds inside the database's text, or the raw text
            // when it finds none.
            const QString propria = ExtraiMensagem(e.texto());
            r.mensagem = erroArquivo(propria.isEmpty() ? e.texto() : propria);
            return r;
        } catch (const Erro& e) {
            r.extratos.clear();
            r.mensagem = erroArquivo(e.texto());
            return r;
        }
    }
}
