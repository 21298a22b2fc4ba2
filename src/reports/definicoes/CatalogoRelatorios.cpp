/*
 * Catalogue operations on the relatorios table, each limited to the session's module.
 * Confirmations and messages go through the session's Dialogos. New reports start under a free
 * default title, and a process-wide set of ids remembers which open reports had a blank title, so
 * descartaSemTitulo can drop them. Renaming runs one transaction per report, and validation checks
 * the main query before each sub-report query.
 */
#include "CatalogoRelatorios.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "ObjetosRelatorio.h"
#include "Progresso.h"
#include "Sessao.h"
#include "Sql.h"

#include <QSet>

namespace {

// The property that holds a sub-report's query.
constexpr int kSubconsulta = 35;

Dialogos& dialogos() {
    return *sessao().dialogos;
}

QStringList linhas(const QString& sql) {
    // CRLF becomes LF before splitting, so no line handed to ValidaConsulta keeps a trailing CR.
    return QString(sql).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
}

bool valida(const QString& sql) {
    // A blank query counts as valid without calling ValidaConsulta.
    return sql.trimmed().isEmpty() || ValidaConsulta(linhas(sql));
}

} // namespace

QString CatalogoRelatorios::consultaLista() {
    return QStringLiteral("select * from relatorios where modulo=? order by titulo");
}

QVariantList CatalogoRelatorios::bindsLista() {
    // The single bind for the one placeholder in consultaLista; the two must change together.
    return {sessao().modulo};
}

qint64 CatalogoRelatorios::total() {
    return Sql::valor(QStringLiteral("select count(*) from relatorios where modulo=?"), {sessao().modulo}).toLongLong();
}

qint64 CatalogoRelatorios::novo() {
    // Titles are unique within a menu: a new report takes the first free "Novo relatório".
    QString titulo = QStringLiteral("Novo relatório");
    // Only reports of the module with empty menu and submenu compete. Example: if "Novo relatório"
    // and "Novo relatório 2" exist, the loop tries 2, then 3, and stops at "Novo relatório 3".
    for (int n = 2; Sql::existe(QStringLiteral("select 1 from relatorios where modulo=? and titulo=? and menu='' "
                                               "and submenu=''"),
                                {sessao().modulo, titulo});
         ++n)
        titulo = QStringLiteral("Novo relatório %1").arg(n);
    // The row is inserted with an empty menu and submenu, matching the check above, and with
    // cabecalho 'True'.
    return Sql::valor(QStringLiteral("insert into relatorios (titulo, menu, submenu, cabecalho, modulo, sql) "
                                     "values (?, '', '', 'True', ?, '') returning id"),
                      {titulo, sessao().modulo})
        .toLongLong();
}

namespace {
QSet<qint64>& semTitulo() {
    // Lives for the whole process and is shared by marcaSemTitulo and descartaSemTitulo.
    static QSet<qint64> ids;
    return ids;
}
} // namespace

void CatalogoRelatorios::marcaSemTitulo(qint64 id, bool vazio) {
    if (vazio)
        semTitulo().insert(id);
    else
        semTitulo().remove(id);
}

void CatalogoRelatorios::descartaSemTitulo(qint64 id) {
    // The mark is removed first, so it never outlives this call, even when the row is already
    // gone.
    const bool marcado = semTitulo().remove(id);
    const QVariant salvo = Sql::valor(QStringLiteral("select titulo from relatorios where id=?"), {id});
    // A row that no longer exists is left alone. Otherwise it is deleted when it was marked blank
    // or when its stored title is blank.
    if (salvo.isValid() && (marcado || salvo.toString().trimmed().isEmpty()))
        Sql::executa(QStringLiteral("delete from relatorios where id=?"), {id});
}

bool CatalogoRelatorios::exclui(qint64 id, const QString& titulo) {
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão do relatório selecionado?")))
        return false;
    // The audit row and the delete are confirmed together, and only after both statements return.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu relatório [") + titulo + QLatin1Char(']'));
    // Objects, properties and attributes go with the report.
    Sql::executa(QStringLiteral("delete from relatorios where id=?"), {id});
    t.confirma();
    return true;
}

int CatalogoRelatorios::corrigeNomes() {
    if (!dialogos().pergunta(QStringLiteral("Confirma a correção dos nomes de todos os objetos de todos os relatórios?")))
        return -1;
    QList<qint64> ids;
    {
        // The ids are read, and the query closed, before any per-report transaction starts.
        QSqlQuery q = Sql::executa(QStringLiteral("select id from relatorios where modulo=? order by id"), {sessao().modulo});
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    int falhas = 0;
    {
        Andamento andamento(QStringLiteral("Corrigindo nomes de objetos..."));
        andamento.maximo(ids.size());
        for (int i = 0; i < ids.size(); ++i) {
            andamento.mensagem(QStringLiteral("Corrigindo nomes de objetos - relatório ") + QString::number(i + 1)
                               + QStringLiteral(" de ") + QString::number(ids.size()));
            andamento.posicao(i + 1);
            // The objects pass through temporary names: a report stopped halfway would keep them.
            try {
                Transacao t;
                CorrigeNomes(ids[i]);
                t.confirma();
            } catch (const Erro& e) {
                ++falhas;
                GravaErro({QStringLiteral("FrmListaRelatorios"), QString(), QStringLiteral("CatalogoRelatorios"),
                           QStringLiteral("ErroBanco"), e.texto()},
                          false);
            }
        }
    }
    if (falhas > 0)
        dialogos().informacao(QStringLiteral("Houve erro ao corrigir os nomes de objetos de ") + QString::number(falhas)
                              + QStringLiteral(" relatório(s)! Os detalhes foram gravados no arquivo de log."));
    // 0 when every report was renamed; -1 is returned only when the user declines.
    return falhas;
}

bool CatalogoRelatorios::validaConsultas(qint64 id, const QString& titulo) {
    // The main query is checked first; when it fails, the sub-report queries are not read.
    if (!valida(Sql::texto(Sql::valor(QStringLiteral("select sql from relatorios where id=?"), {id})))) {
        dialogos().informacao(QStringLiteral("Erro ao validar a consulta do relatório \"") + titulo + QStringLiteral("\"!"));
        return false;
    }
    QStringList subconsultas;
    {
        // Sub-report queries are property 35 values of this report's objects, stored as bytes and
        // decoded by ObjetosRelatorio::texto. They are collected in id order before any is
        // validated.
        QSqlQuery q = Sql::executa(QStringLiteral("select valor from relpropriedades where idtipo=? and idobjeto in "
                                                  "(select id from relobjetos where idrelatorio=?) order by id"),
                                   {kSubconsulta, id});
        while (q.next())
            subconsultas << ObjetosRelatorio::texto(q.value(0).toByteArray());
    }
    for (const QString& s : std::as_const(subconsultas))
        if (!valida(s)) {
            dialogos().informacao(QStringLiteral("Erro ao validar uma subconsulta do relatório \"") + titulo
                                  + QStringLiteral("\"!"));
            return false;
        }
    return true;
}
