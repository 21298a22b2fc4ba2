/*
 * Holds the rules of the supplier register. The exit handlers normalize the document, the
 * responsible's CPF and the phones on the record. grava cleans the names, checks razão social and
 * document, and then either posts the record or, for a supplier not yet stored whose document
 * belongs to a removed one, restores that row in its place. Duplicates are checked only against
 * other rows (id<>?), and for razão social only against active ones. Every write is paired with a
 * GravaAcesso audit row inside one Transacao, and each completed save or restore clears
 * sessao().Cancelado.
 */
#include "CadastroFornecedor.h"

#include "Auditoria.h"
#include "Avisos.h"
#include "Funcoes.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "Telefone.h"

namespace {

// The document label used in messages, with its surrounding quotes and backslashes included.
const QString kDocumento = QStringLiteral("\"CPF\\CNPJ\\Doc. estrangeiro\"");

bool editando(const Registro& r) {
    return r.estado() == Registro::Estado::Editando;
}

// A document typed in `campo`: formatted when `formata` knows it; otherwise, when it is new for the row,
// asked about as a foreign document.
bool saiDocumentoEm(Registro& r, const QString& campo, const std::function<QString(const QString&)>& formata,
                    const QString& pergunta) {
    // An empty field is stored as null, not as an empty string, and is accepted without a
    // question.
    const QString texto = r.texto(campo).trimmed();
    if (texto.isEmpty()) {
        r.define(campo, QVariant());
        return true;
    }
    // formata returns empty for text it does not recognize; a non-empty result is a known document
    // and needs no question.
    const QString formatado = formata(texto);
    if (!formatado.isEmpty()) {
        r.define(campo, formatado);
        return true;
    }
    // Unrecognized text stays in the field trimmed, whatever the user answers.
    r.define(campo, texto);
    // When editing, text equal to the stored value was already accepted once, so it is not asked
    // about again; a new row is always asked.
    if (editando(r)
        && Sql::texto(Sql::valor(QStringLiteral("select ") + Sql::identificador(campo) + QStringLiteral(" from fornecedores where id=?"),
                                 {r.id()}))
               == texto)
        return true;
    // The question defaults to no, so a dismissed dialog returns false.
    return sessao().dialogos->pergunta(pergunta, QStringLiteral("Confirmação"), false);
}

} // namespace

void CadastroFornecedor::preparaNovo(Registro& r, const QDate& hoje) {
    r.define(QStringLiteral("DATACADASTRO"), hoje);
    r.define(QStringLiteral("STATUS"), 1);
}

bool CadastroFornecedor::saiDocumento(Registro& r) {
    return saiDocumentoEm(r, QStringLiteral("CNPJ"), FormataDocumento,
                          QStringLiteral("ATENÇÃO: o documento digitado não é um CPF\\CNPJ válido! Trata-se de um documento "
                                         "estrangeiro?"));
}

bool CadastroFornecedor::saiCpfResponsavel(Registro& r) {
    return saiDocumentoEm(
        r, QStringLiteral("CPF"), [](const QString& t) { return ValidaCPF(t) ? FormataCPF(t) : QString(); },
        QStringLiteral("ATENÇÃO: o documento digitado não é um CPF válido! Trata-se de um documento estrangeiro?"));
}

void CadastroFornecedor::saiTelefone(Registro& r, const QString& campo) {
    if (!r.nulo(campo))
        r.define(campo, FormataTelefone(r.texto(campo)));
}

QString CadastroFornecedor::semApostrofo(const QString& texto) {
    // Worked example: "D'Avila" becomes "D´Avila", with U+00B4 in place of the apostrophe.
    return QString(texto).replace(QLatin1Char('\''), QChar(0x00B4));
}

CadastroFornecedor::Gravacao CadastroFornecedor::grava(Registro& r) {
    // Names are cleaned before the razão social check, so a name of blanks only counts as empty.
    for (const char* campo : {"NOME", "RAZAO"})
        if (!r.nulo(QString::fromLatin1(campo)))
            r.define(QString::fromLatin1(campo), semApostrofo(r.texto(QString::fromLatin1(campo))).trimmed());
    const QString razao = r.texto(QStringLiteral("RAZAO"));
    if (razao.isEmpty()) {
        Informa(QStringLiteral("Informe a razão social do fornecedor!"));
        return {{0, QStringLiteral("RAZAO")}};
    }
    // The document is formatted again here in case the field was never left through saiDocumento;
    // unrecognized text is kept as typed.
    QString documento = r.texto(QStringLiteral("CNPJ")).trimmed();
    if (const QString formatado = FormataDocumento(documento); !formatado.isEmpty())
        documento = formatado;
    if (documento.isEmpty()) {
        Informa(QStringLiteral("Informe um ") + kDocumento + QStringLiteral(" para o fornecedor!"));
        return {{0, QStringLiteral("CNPJ")}};
    }
    r.define(QStringLiteral("CNPJ"), documento);
    // As in the duplicate checks of the other registers, a new row uses 0 so that "id<>?" excludes
    // nothing.
    const qint64 id = editando(r) ? r.id() : 0;
    if (Sql::existe(QStringLiteral("select id from fornecedores where status=1 and id<>? and razao=?"), {id, razao})) {
        Informa(QStringLiteral("Este fornecedor ja foi cadastrado anteriormente"));
        return {{0, QStringLiteral("RAZAO")}};
    }
    // Active rows sort first, so an active supplier with the same document always wins over a
    // removed one; among rows of equal status the lowest id comes first.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, razao, status from fornecedores where id<>? and cnpj=? "
                                              "order by case status when 1 then 0 else 1 end, id"),
                               {id, documento});
    if (q.next()) {
        const qint64 outro = q.value(0).toLongLong();
        const QString outraRazao = Sql::texto(q.value(1));
        if (q.value(2).toInt() == 1) {
            Informa(QStringLiteral("Este ") + kDocumento + QStringLiteral(" ja foi cadastrado anteriormente para o fornecedor \"")
                    + outraRazao + QStringLiteral("\"!"));
            return {{0, QStringLiteral("CNPJ")}};
        }
        // Only a supplier not yet stored may take a removed one's place: restoring it over a stored one would
        // leave two active suppliers with the same name and document.
        if (!editando(r)
            && sessao().dialogos->pergunta(
                QStringLiteral("ATENÇÃO: existe um cadastro, \"excluido\" anteriormente, com este mesmo ") + kDocumento
                    + QStringLiteral(" para o fornecedor \"") + outraRazao
                    + QStringLiteral("\"! É aconselhável fazer o restauro deste cadastro caso o fornecedor seja o mesmo!"
                                     "\r\n\r\nRestaurar o cadastro anterior?"),
                QStringLiteral("Confirmação"), false)) {
            // The removed row is opened on its own and takes every field typed on the new record
            // except ID, then status 1.
            Registro antigo(QStringLiteral("fornecedores"));
            antigo.abrePorId(outro);
            antigo.edita();
            for (const QString& campo : r.campos()) {
                if (campo.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                    continue;
                // The restored supplier keeps its running number unless another was typed.
                if (campo.compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) == 0 && r.nulo(campo))
                    continue;
                antigo.define(campo, r.valor(campo));
            }
            antigo.define(QStringLiteral("STATUS"), 1);
            Transacao t;
            GravaAcesso(QStringLiteral("Restaurou o cadastro do fornecedor \"") + razao + QLatin1Char('"'));
            antigo.grava();
            t.confirma();
            // The new record is cancelled, so only the restored row is stored; the caller gets id
            // 0 with the restored id in `restaurado`.
            r.cancela();
            sessao().Cancelado = false;
            return {{0, QStringLiteral("CNPJ")}, outro};
        }
    }
    // A new supplier saved without a status or marital state gets 1 and 0.
    if (r.nulo(QStringLiteral("STATUS")))
        r.define(QStringLiteral("STATUS"), 1);
    if (r.valor(QStringLiteral("IDESTADOCIVIL")).isNull())
        r.define(QStringLiteral("IDESTADOCIVIL"), 0);
    // Database errors whose text carries the "<|" marker are shown through ExtraiMensagem and send
    // focus to razão social; any other error is rethrown.
    try {
        Transacao t;
        GravaAcesso(QStringLiteral("Fornecedores - ") + razao, &r, QStringLiteral("Fornecedores"));
        const qint64 gravado = r.grava();
        t.confirma();
        sessao().Cancelado = false;
        return {{gravado, QString()}};
    } catch (const ErroBanco& e) {
        if (!e.texto().contains(QLatin1String("<|")))
            throw;
        Informa(ExtraiMensagem(e.texto()));
        return {{0, QStringLiteral("RAZAO")}};
    }
}

bool CadastroFornecedor::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select nome, razao from fornecedores where id=?"), {id});
    if (!q.next())
        return false;
    const QString nome = Sql::texto(q.value(0));
    // The question names the supplier by its nome column, not by its razão social.
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do fornecedor \"") + nome + QStringLiteral("\"?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu fornecedor \"") + nome + QLatin1Char('"'));
    // The supplier stays in the table with status 0, which the razão social check then ignores.
    Sql::executa(QStringLiteral("update fornecedores set status=0 where id=?"), {id});
    t.confirma();
    return true;
}
