/*
 * Keeps the protocol type register: a new type's defaults, the save and the deletion. The
 * requirement flags are stored as the texts "True" and "False", which Protocolos reads back. The
 * save trims the description and refuses a blank or repeated one before GravaComAuditoria.
 * Deletion leaves it to the database to refuse a type in use and shows the message the error
 * carries.
 */
#include "TiposProtocolo.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

void TiposProtocolo::preparaNovo(Registro& r) {
    r.novo();
    // The flags are written as text, since Protocolos compares them with "True".
    for (const char* f : {"USUARIO", "PESSOA", "RESPONSAVEL", "DOCUMENTORESPONSAVEL", "DOCUMENTOS"})
        r.define(QString::fromLatin1(f), QStringLiteral("True"));
    r.define(QStringLiteral("VALOR"), QStringLiteral("False"));
}

Resultado TiposProtocolo::grava(Registro& r) {
    const QString descricao = r.texto(QStringLiteral("DESCRICAO")).trimmed();
    // Both refusals concern the description, so each one returns id 0 with focus on DESCRICAO.
    const auto recusa = [](const QString& m) {
        sessao().dialogos->informacao(m);
        return Resultado{0, QStringLiteral("DESCRICAO")};
    };
    if (descricao.isEmpty())
        return recusa(QStringLiteral("Informe a descrição para o tipo de protocolo."));
    // The trimmed text is compared with the stored descriptions: all rows when inserting, other
    // rows when editing.
    const bool repetida = r.estado() == Registro::Estado::Inserindo
                              ? Sql::existe(QStringLiteral("select id from tipo_protocolo where descricao=?"), {descricao})
                              : Sql::existe(QStringLiteral("select id from tipo_protocolo where id<>? and descricao=?"),
                                            {r.id(), descricao});
    if (repetida)
        return recusa(QStringLiteral("Já existe um outro tipo de protocolo com esta mesma descrição."));
    // The trimmed text is written back, so what is stored is what was checked.
    r.define(QStringLiteral("DESCRICAO"), descricao);
    return GravaComAuditoria(r, QStringLiteral("Tipo_Protocolo"), QStringLiteral("DESCRICAO"));
}

bool TiposProtocolo::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from tipo_protocolo where id=?"), {id});
    // When the lookup gives no value, false is returned without asking.
    if (!descricao.isValid())
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do tipo de protocolo selecionado?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    try {
        Transacao t;
        GravaAcesso(QStringLiteral("Excluiu tipo de protocolo \"") + descricao.toString() + QLatin1Char('"'));
        Sql::executa(QStringLiteral("delete from tipo_protocolo where id=?"), {id});
        t.confirma();
    } catch (const ErroBanco& e) {
        // Only errors that contain "<|" carry a message for the user, which ExtraiMensagem takes
        // out. Any other error is rethrown. In both cases confirma is not reached.
        if (!e.texto().contains(QLatin1String("<|")))
            throw;
        sessao().dialogos->informacao(ExtraiMensagem(e.texto()));
        return false;
    }
    return true;
}
