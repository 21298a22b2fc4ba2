/*
 * Holds the rules of the people register as static functions over a Registro, the Sql helpers and
 * the session's dialogs. The list filter is read from and written to the settings file and then
 * turned into the list query. A new row gets its defaults, and leaving the document and phone
 * fields reformats them. verifica and grava check and save a row, and mudaStatus serves deleting,
 * deactivating and restoring. Associate flags are stored as text and read through ehVerdade.
 */
#include "CadastroPessoa.h"

#include "ArquivoIni.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "Telefone.h"

namespace {

const QString kSecao = QStringLiteral("Pessoas");

// Only "True", in any letter case, counts; null, "False" or any other text is false.
bool ehVerdade(const QVariant& v) {
    return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString entreAspas(const QString& t) {
    return QLatin1Char('"') + t + QLatin1Char('"');
}

Dialogos& dialogos() {
    return *sessao().dialogos;
}

} // namespace

CadastroPessoa::Filtro CadastroPessoa::leFiltro() {
    const ArquivoIni ini(sessao().arquivoConfig());
    Filtro f;
    f.socios = ini.logico(kSecao, QStringLiteral("Socios"), true);
    f.naoSocios = ini.logico(kSecao, QStringLiteral("NaoSocios"), false);
    f.excluidos = ini.logico(kSecao, QStringLiteral("Excluidos"), false);
    // With all three off the list would show nobody, so the associates are turned back on, the
    // same fallback that consultaLista applies.
    if (!f.socios && !f.naoSocios && !f.excluidos)
        f.socios = true;
    return f;
}

void CadastroPessoa::gravaFiltro(const Filtro& f) {
    ArquivoIni ini(sessao().arquivoConfig());
    ini.defineLogico(kSecao, QStringLiteral("Socios"), f.socios);
    ini.defineLogico(kSecao, QStringLiteral("NaoSocios"), f.naoSocios);
    ini.defineLogico(kSecao, QStringLiteral("Excluidos"), f.excluidos);
    ini.grava();
}

// The filter is taken by value, so the fallback can be applied without changing the caller's copy.
QString CadastroPessoa::consultaLista(Filtro f) {
    if (!f.socios && !f.naoSocios && !f.excluidos)
        f.socios = true;
    QString sql = QStringLiteral(
        "select id, status, dstatus, ccodigo, nome, cpf, dassociado, telefone, propriedades, colaboradores, "
        "areatotal, cidade, uf, naturalidade, nacionalidade, profissao, associado, contasematraso, valorematraso, "
        "ultimamensalidade, mensalidade, dependente, titular from cpessoas where ");
    // Without excluidos only active rows (status 1) are listed; with it, status>=0 takes active,
    // inactive (9) and excluded (0) rows alike.
    sql += f.excluidos ? QStringLiteral("status>=0 ") : QStringLiteral(" status=1 ");
    // Example: socios alone adds upper(associado)='TRUE' and naoSocios alone adds <>'TRUE'; both
    // together add no associate condition, so every active person is listed.
    if (f.socios && !f.naoSocios)
        sql += QStringLiteral(" and upper(associado)='TRUE' ");
    else if (f.naoSocios && !f.socios)
        sql += QStringLiteral(" and upper(associado)<>'TRUE' ");
    return sql + QStringLiteral(" order by nome");
}

qint64 CadastroPessoa::proximoCodigo() {
    // Counts rows of every status, so the code of an excluded person is not handed out again; an
    // empty table gives coalesce(null, 0) + 1 = 1.
    return Sql::valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from pessoas")).toLongLong();
}

void CadastroPessoa::preparaNovo(Registro& r) {
    r.novo();
    r.define(QStringLiteral("CODIGO"), proximoCodigo());
    r.define(QStringLiteral("ASSOCIADO"), QStringLiteral("False"));
    r.define(QStringLiteral("GERAMENSALIDADE"), QStringLiteral("False"));
    r.define(QStringLiteral("GERABOLETO"), QStringLiteral("False"));
    r.define(QStringLiteral("IDESTADOCIVIL"), 0);
    r.define(QStringLiteral("IDSEXO"), 0);
    // At most two ids are read, which is enough to tell whether exactly one nationality exists;
    // with none or several the field stays empty.
    QSqlQuery q = Sql::executa(QStringLiteral("select first 2 id from tipo_nacionalidade"));
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    if (ids.size() == 1)
        r.define(QStringLiteral("IDNACIONALIDADE"), ids.first());
}

qint64 CadastroPessoa::idPorDocumento(const QString& documento) {
    if (documento.trimmed().isEmpty())
        return 0;
    // The case puts active (1) first, then inactive (9), then any other status, with the newest id
    // first within each; no match yields a null value, read as 0.
    return Sql::valor(QStringLiteral("select first 1 id from pessoas where cpf=? "
                                     "order by case status when 1 then 0 when 9 then 1 else 2 end, id desc"),
                      {documento})
        .toLongLong();
}

qint64 CadastroPessoa::saiDocumento(Registro& r) {
    const QString texto = r.texto(QStringLiteral("CPF")).trimmed();
    if (texto.isEmpty())
        return 0;
    const QString formatado = FormataDocumento(texto);
    if (formatado.isEmpty()) {
        dialogos().informacao(QStringLiteral("Documento inválido!"));
        return 0;
    }
    r.define(QStringLiteral("CPF"), formatado);
    // On an existing row only the reformatting happens; the lookup for a duplicate document is
    // done for new rows only.
    if (r.estado() != Registro::Estado::Inserindo)
        return 0;
    const qint64 id = idPorDocumento(formatado);
    if (id <= 0)
        return 0;
    dialogos().informacao(QStringLiteral("Pessoa já cadastrada!"));
    // The unsaved new row is cancelled before the existing person is opened and put into editing.
    r.cancela();
    r.abrePorId(id);
    r.edita();
    return id;
}

void CadastroPessoa::saiTelefone(Registro& r, const QString& campo) {
    r.define(campo, FormataTelefone(r.texto(campo)));
}

void CadastroPessoa::ajustaAssociado(Registro& r, const QString& campo) {
    // Example: entering a valid DATAASSOCIACAO sets ASSOCIADO to True, and unticking ASSOCIADO
    // clears the date. The last rule runs whatever the field, so a non-associate never keeps
    // GERAMENSALIDADE on.
    if (campo.compare(QLatin1String("DATAASSOCIACAO"), Qt::CaseInsensitive) == 0
        && r.valor(QStringLiteral("DATAASSOCIACAO")).toDate().isValid())
        r.define(QStringLiteral("ASSOCIADO"), QStringLiteral("True"));
    if (campo.compare(QLatin1String("ASSOCIADO"), Qt::CaseInsensitive) == 0 && !ehVerdade(r.valor(QStringLiteral("ASSOCIADO"))))
        r.define(QStringLiteral("DATAASSOCIACAO"), QVariant());
    if (!ehVerdade(r.valor(QStringLiteral("ASSOCIADO"))))
        r.define(QStringLiteral("GERAMENSALIDADE"), QStringLiteral("False"));
}

std::optional<Falha> CadastroPessoa::verifica(const Registro& r) {
    if (r.valor(QStringLiteral("CODIGO")).toLongLong() <= 0)
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Informe o código!")};
    const QString documento = FormataDocumento(r.texto(QStringLiteral("CPF")));
    if (documento.isEmpty())
        return Falha{QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ inválido!")};
    if (r.texto(QStringLiteral("NOME")).trimmed().isEmpty())
        return Falha{QStringLiteral("NOME"), QStringLiteral("Informe o nome!")};
    // A new row has no id yet, so 0 is passed in its place in both duplicate searches.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    // Duplicates are searched among active people (status 1) only; inactive and excluded rows may
    // share the code or the document.
    const QVariant outro = Sql::valor(QStringLiteral("select first 1 nome from pessoas where id<>? and status=1 and codigo=?"),
                                      {id, r.valor(QStringLiteral("CODIGO"))});
    if (outro.isValid())
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Já existe um outro cadastro (Nome: ") + outro.toString()
                                                   + QStringLiteral(") com este mesmo código!")};
    QSqlQuery q = Sql::executa(QStringLiteral("select first 1 nome, codigo from pessoas where id<>? and status=1 and cpf=?"),
                               {id, documento});
    if (q.next())
        return Falha{QStringLiteral("CPF"), QStringLiteral("Já existe um outro cadastro (Nome: ") + q.value(0).toString()
                                                + QStringLiteral(", código: ") + q.value(1).toString()
                                                + QStringLiteral(") com este mesmo CPF/CNPJ!")};
    return std::nullopt;
}

Resultado CadastroPessoa::grava(Registro& r, bool eraAssociado) {
    const QString documento = FormataDocumento(r.texto(QStringLiteral("CPF")));
    // CPF and NOME are rewritten only when the normalized value differs, and this happens before
    // verifica sees them.
    if (!documento.isEmpty() && documento != r.texto(QStringLiteral("CPF")))
        r.define(QStringLiteral("CPF"), documento);
    if (r.texto(QStringLiteral("NOME")) != r.texto(QStringLiteral("NOME")).trimmed())
        r.define(QStringLiteral("NOME"), r.texto(QStringLiteral("NOME")).trimmed());
    if (const auto f = verifica(r)) {
        dialogos().informacao(f->mensagem);
        // On a failed check the result carries 0 together with the failing field.
        return {0, f->campo};
    }
    const bool existente = r.estado() == Registro::Estado::Editando;
    bool removeDependentes = false;
    // The dependents question applies only to an existing row that was an associate in the list
    // and is no longer one; when there are no dependents it is skipped.
    if (existente && eraAssociado && !ehVerdade(r.valor(QStringLiteral("ASSOCIADO")))) {
        const int total = Sql::valor(QStringLiteral("select count(*) from associado_dependente where idassociado=?"),
                                     {r.id()})
                              .toInt();
        if (total > 0) {
            // Declining leaves the row unsaved and returns ASSOCIADO as the field.
            if (!dialogos().pergunta(QStringLiteral("ATENÇÃO: existem ") + QString::number(total)
                                     + QStringLiteral(" dependentes do associado atual! Alterando o status para \"não "
                                                      "associado\" estes dependentes serão excluídos!\r\nConfirma a "
                                                      "alteração para \"não associado\"?")))
                return {0, QStringLiteral("ASSOCIADO")};
            removeDependentes = true;
        }
    }
    // The id is read before GravaComAuditoria runs; the deletion is passed in as a callback, so it
    // runs inside that call and not here.
    const qint64 id = r.id();
    return GravaComAuditoria(r, QStringLiteral("Pessoas"), QStringLiteral("NOME"), [&] {
        if (removeDependentes)
            Sql::executa(QStringLiteral("delete from associado_dependente where idassociado=?"), {id});
    });
}

bool CadastroPessoa::mudaStatus(qint64 id, int status, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select nome, status, codigo, cpf from pessoas where id=?"), {id});
    // An unknown id returns false without any message.
    if (!q.next())
        return false;
    const QString nome = q.value(0).toString();
    const int atual = q.value(1).toInt();
    QString recusa, pergunta, auditoria;
    switch (status) {
    case Excluido:
        recusa = atual == Excluido ? QStringLiteral("O cadastro selecionado já foi excluído!") : QString();
        pergunta = QStringLiteral("Confirma a exclusão do cadastro de ");
        auditoria = QStringLiteral("Excluiu cadastro de pessoa ");
        break;
    case Inativo:
        recusa = atual == Inativo ? QStringLiteral("O cadastro selecionado já foi inativado!") : QString();
        pergunta = QStringLiteral("Confirma a inativação do cadastro de ");
        auditoria = QStringLiteral("Inativou cadastro de pessoa ");
        break;
    // The default branch covers Ativo; in each branch the refusal fires when the row already has
    // the target status.
    default:
        recusa = atual == Ativo ? QStringLiteral("O cadastro selecionado já está ativo!") : QString();
        pergunta = QStringLiteral("Confirma a reativação do cadastro de ");
        auditoria = QStringLiteral("Reativou cadastro de pessoa ");
        break;
    }
    if (!recusa.isEmpty()) {
        dialogos().informacao(recusa);
        return false;
    }
    // These are the same two duplicate checks as in verifica, made against the row's stored code
    // and document.
    if (status == Ativo) {
        // Back among the active people only when its code and document are still its own there.
        const QVariant mesmoCodigo = Sql::valor(
            QStringLiteral("select first 1 nome from pessoas where id<>? and status=1 and codigo=?"), {id, q.value(2)});
        if (mesmoCodigo.isValid()) {
            dialogos().informacao(QStringLiteral("Já existe um outro cadastro (Nome: ") + mesmoCodigo.toString()
                                  + QStringLiteral(") com este mesmo código!"));
            return false;
        }
        QSqlQuery c = Sql::executa(
            QStringLiteral("select first 1 nome, codigo from pessoas where id<>? and status=1 and cpf=?"), {id, q.value(3)});
        if (c.next()) {
            dialogos().informacao(QStringLiteral("Já existe um outro cadastro (Nome: ") + c.value(0).toString()
                                  + QStringLiteral(", código: ") + c.value(1).toString()
                                  + QStringLiteral(") com este mesmo CPF/CNPJ!"));
            return false;
        }
    }
    // The question comes before the password, so declining it never asks for the password; a
    // missing confirmaSenha also stops the change.
    if (!dialogos().pergunta(pergunta + entreAspas(nome) + QLatin1Char('?')))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The audit row and the status update are written inside one Transacao and committed together
    // by confirma.
    Transacao t;
    GravaAcesso(auditoria + entreAspas(nome));
    Sql::executa(QStringLiteral("update pessoas set status=? where id=?"), {status, id});
    t.confirma();
    return true;
}

bool CadastroPessoa::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    return mudaStatus(id, Excluido, confirmaSenha);
}

bool CadastroPessoa::inativa(qint64 id, const std::function<bool()>& confirmaSenha) {
    return mudaStatus(id, Inativo, confirmaSenha);
}

bool CadastroPessoa::restaura(qint64 id, const std::function<bool()>& confirmaSenha) {
    return mudaStatus(id, Ativo, confirmaSenha);
}

bool CadastroPessoa::podeAbrirMensalidades(qint64 id) {
    // A missing person yields an invalid value, which ehVerdade reads as false, so the message is
    // shown.
    if (ehVerdade(Sql::valor(QStringLiteral("select associado from pessoas where id=?"), {id})))
        return true;
    dialogos().informacao(QStringLiteral("A pessoa selecionada não é associado e não possui mensalidades!"));
    return false;
}

bool CadastroPessoa::podeTerDependentes(qint64 id) {
    if (ehVerdade(Sql::valor(QStringLiteral("select associado from pessoas where id=?"), {id})))
        return true;
    dialogos().informacao(QStringLiteral("Somente associados podem conter dependentes!!"));
    return false;
}
