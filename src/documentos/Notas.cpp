/*
 * Handles fiscal notes: the list filter kept in an ini file and the list query it builds, the
 * checks and the post of a note, status commands, duplication, and filling sender, recipient and
 * vehicle from chosen rows. A save goes through verifica, then one Transacao holding the audit row
 * and posta. posta checks the number again on the given connection and turns a unique-key error on
 * it into the same message, after which the record is reopened by id. Status commands share
 * mudaStatus, where status 1 is active, 9 closed and 0 cancelled. The apply methods write ids, and
 * for the recipient the address, into the Registro and return the texts to show.
 */
#include "Notas.h"

#include "ArquivoIni.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

// The ini section "Confir" holds the three status boxes; "Config" holds the filter switch and the
// page.
const QString kConfir = QStringLiteral("Confir");
const QString kConfig = QStringLiteral("Config");

// Shared by verifica and posta, so a number clash gives the same text whichever check finds it.
QString numeroRepetido(const QString& status) {
    return QStringLiteral("Já existe uma outra nota fiscal (") + status
           + QStringLiteral(") cadastrada com este mesmo número!");
}

// status stays -1 only when default-built; leNota always fills it from the row.
struct NotaLista {
    int status = -1;
    QString cnumero;
    QString cstatus;
    QString numero;
};

// cnumero and cstatus are trimmed for the dialogs, while numero is kept as read for the audit
// text.
std::optional<NotaLista> leNota(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select status, cnumero, cstatus, numero from cnotas where id=?"), {id});
    if (!q.next())
        return std::nullopt;
    return NotaLista{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                     q.value(3).toString()};
}

// One status command: the status it needs (or none), its question, the password, the update, the audit row.
bool mudaStatus(qint64 id, std::optional<int> exigido, const QString& recusa, const QString& pergunta, int novo,
                const QString& auditoria, const std::function<bool()>& confirmaSenha) {
    // An unknown id ends the command silently with false.
    const std::optional<NotaLista> n = leNota(id);
    if (!n)
        return false;
    // With exigido set, a note in any other status is refused and the message names its current
    // status; fecha passes no requirement, so its empty recusa is never shown.
    if (exigido && n->status != *exigido) {
        sessao().dialogos->informacao(recusa + QStringLiteral(" O status atual da nota é \"") + n->cstatus
                                      + QStringLiteral("\"."));
        return false;
    }
    // The question ends with the quoted display number, and No is preselected.
    if (!sessao().dialogos->pergunta(pergunta + QStringLiteral("\"") + n->cnumero + QStringLiteral("\"?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The status update and the audit row are kept together only by confirma.
    Transacao t;
    Sql::executa(QStringLiteral("update notas set status=? where id=?"), {novo, id});
    GravaAcesso(auditoria + QStringLiteral(" nota fiscal \"") + n->numero + QStringLiteral("\""));
    t.confirma();
    return true;
}

QString juntaCodigoNome(const QVariant& codigo, const QVariant& nome) {
    // Both parts are trimmed and joined by one space, so an empty code still leaves a leading
    // space.
    return codigo.toString().trimmed() + QLatin1Char(' ') + nome.toString().trimmed();
}

} // namespace

void FiltroNotas::le(const ArquivoIni& ini) {
    ativas = ini.logico(kConfir, QStringLiteral("Ativas"), true);
    fechadas = ini.logico(kConfir, QStringLiteral("Fechadas"), true);
    canceladas = ini.logico(kConfir, QStringLiteral("Canceladas"), false);
    filtrar = ini.logico(kConfig, QStringLiteral("FiltrarNotas"), true);
    // Any stored value other than 1 reads as page 0.
    pagina = ini.inteiro(kConfig, QStringLiteral("FiltraNotas"), 0) == 1 ? 1 : 0;
    // With filtering off, a sender chosen earlier is dropped, so consultaLista cannot filter by
    // it.
    if (!filtrar)
        idRemetente = 0;
}

void FiltroNotas::grava(ArquivoIni& ini) const {
    ini.defineLogico(kConfir, QStringLiteral("Ativas"), ativas);
    ini.defineLogico(kConfir, QStringLiteral("Fechadas"), fechadas);
    ini.defineLogico(kConfir, QStringLiteral("Canceladas"), canceladas);
    ini.defineLogico(kConfig, QStringLiteral("FiltrarNotas"), filtrar);
    // The page is stored only while filtering is on, so turning it off keeps the last saved page
    // for the next le.
    if (filtrar)
        ini.defineInteiro(kConfig, QStringLiteral("FiltraNotas"), pagina);
}

std::pair<QString, QVariantList> Notas::consultaLista(const FiltroNotas& f) {
    QString sql = QStringLiteral("select id, cnumero, numero, ctipo, tipo, cfop, natureza, emissao, saida, codremetente, "
                                 "remetente, propriedade, coddestinatario, destinatario, codfornecedor, fornecedor, "
                                 "codcondutor, condutor, codveiculo, veiculo, tipofrete, valor, status, cstatus, "
                                 "cidade, uf from cnotas where ");
    QVariantList binds;
    // Page 0 filters by emission date from f.data onward, and page 1 by sender. With page 1 and
    // idRemetente 0, no extra condition is added.
    if (f.filtrar && f.pagina == 0) {
        sql += QStringLiteral("emissao>=? and ");
        binds << f.data;
    } else if (f.filtrar && f.idRemetente > 0) {
        sql += QStringLiteral("idremetente=? and ");
        binds << f.idRemetente;
    }
    // The list starts with -9 so the "in" list is never empty when all three boxes are off. With
    // active and closed checked and page 1, sender 7, the text ends "idremetente=? and status in
    // (-9,1,9) order by id desc" with binds {7}.
    QStringList status{QStringLiteral("-9")};
    if (f.ativas)
        status << QStringLiteral("1");
    if (f.fechadas)
        status << QStringLiteral("9");
    if (f.canceladas)
        status << QStringLiteral("0");
    sql += QStringLiteral("status in (") + status.join(QLatin1Char(',')) + QStringLiteral(") order by id desc");
    return {sql, binds};
}

QString Notas::consultaItens(qint64 idNota) {
    // Takes every column of the view for the note's items, in insertion order.
    return QStringLiteral("select * from citens_nota where idnota=") + QString::number(idNota)
           + QStringLiteral(" order by id");
}

QString Notas::consultaRemetentes() {
    // The left join keeps active people with no active property, whose property columns come back
    // null. A person with two active properties gives two rows, and pr.id comes before the
    // person's id.
    return QStringLiteral(
        "select pr.id, p.id as id2, p.ccodigo as \"Código\", p.nome as \"Nome\", (case when upper(associado)='TRUE' "
        "then 'Sim' else 'Não' end) as \"Associado\", (case when trim(pr.nome)='' then pr.razao else pr.nome end) "
        "as \"Propriedade\", pr.ie as \"Inscrição\", pr.cidade as \"Cidade\", pr.endereco as \"Endereço\" "
        "from cpessoas p left join cpropriedades pr on pr.idpessoa=p.id "
        "and pr.status=1 where p.status=1 order by p.nome");
}

QString Notas::consultaVeiculos() {
    // Only vehicle and driver pairs already used on some note are listed, each pair once because
    // of the grouping.
    return QStringLiteral(
        "select v.id, c.id as id2, v.ccodigo as \"Código veículo\", v.placa as \"Placa\", v.marca as \"Marca\", "
        "c.nome as \"Condutor\", c.ccodigo as \"Código condutor\", c.habilitacao as \"CNH\", c.cidade as \"Cidade\" "
        "from notas n inner join cveiculos v on v.id=n.idveiculo inner join cpessoas c on c.id=n.idcondutor "
        "group by v.id, v.ccodigo, v.placa, v.marca, c.id, c.nome, c.ccodigo, c.habilitacao, c.cidade "
        "order by v.placa");
}

void Notas::preparaNovo(Registro& r) {
    r.novo();
    // NUMERO starts at 0, which verifica refuses, so the user must type a number; STATUS 1 makes
    // the note active.
    r.define(QStringLiteral("NUMERO"), 0);
    r.define(QStringLiteral("EMISSAO"), sessao().relogio.hoje());
    r.define(QStringLiteral("TIPO"), QStringLiteral("S"));
    r.define(QStringLiteral("IDTIPOFRETE"), 0);
    r.define(QStringLiteral("STATUS"), 1);
}

// Runs the required-field checks in order and stops at the first; the number check against other
// notes comes last.
std::optional<Falha> Notas::verifica(const Registro& r) {
    const qint64 numero = r.valor(QStringLiteral("NUMERO")).toLongLong();
    if (numero <= 0)
        return Falha{QStringLiteral("NUMERO"), QStringLiteral("Informe o número da nota!")};
    if (r.texto(QStringLiteral("TIPO")).trimmed().isEmpty())
        return Falha{QStringLiteral("TIPO"), QStringLiteral("Informe o tipo da nota!")};
    if (!r.valor(QStringLiteral("EMISSAO")).toDate().isValid())
        return Falha{QStringLiteral("EMISSAO"), QStringLiteral("Informe a data de emissão da nota!")};
    if (r.valor(QStringLiteral("IDNATUREZA")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDNATUREZA"), QStringLiteral("Informe a natureza da nota!")};
    if (r.texto(QStringLiteral("RESPONSAVEL")).trimmed().isEmpty())
        return Falha{QStringLiteral("RESPONSAVEL"), QStringLiteral("Informe o responsável pela nota!")};
    if (r.valor(QStringLiteral("IDREMETENTE")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDREMETENTE"), QStringLiteral("Informe o remetente da nota!")};
    if (r.valor(QStringLiteral("IDDESTINATARIO")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDDESTINATARIO"), QStringLiteral("Informe o destinatario da nota!")};
    // An edit excludes its own id, so saving an unchanged number does not clash with itself.
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    QSqlQuery q = novo ? Sql::executa(QStringLiteral("select id, cstatus from cnotas where numero=?"), {numero})
                       : Sql::executa(QStringLiteral("select id, cstatus from cnotas where id<>? and numero=?"),
                                      {r.id(), numero});
    if (q.next())
        return Falha{QStringLiteral("NUMERO"), numeroRepetido(q.value(1).toString().trimmed())};
    return std::nullopt;
}

std::optional<Falha> Notas::posta(Registro& r, const QSqlDatabase& db) {
    const QVariant numero = r.valor(QStringLiteral("NUMERO"));
    // Reads the other note's status on the same connection db that found the clash.
    const auto repetido = [&db, &numero] {
        const QVariant st = Sql::valor(QStringLiteral("select cstatus from cnotas where numero=?"), {numero}, db);
        return Falha{QStringLiteral("NUMERO"), numeroRepetido(st.toString().trimmed())};
    };
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    // The check runs again on db inside the caller's transaction, just before the post.
    if (novo ? Sql::existe(QStringLiteral("select id from notas where numero=?"), {numero}, db)
             : Sql::existe(QStringLiteral("select id from notas where id<>? and numero=?"), {r.id(), numero}, db))
        return repetido();
    try {
        // The post has its own Transacao on db, so a refused post is undone without ending the
        // caller's one.
        Transacao t(db);
        r.grava();
        t.confirma();
    } catch (const ErroBanco& e) {
        // Another workstation took the number between the check and the post.
        if (!e.texto().contains(QLatin1String("UX_NOTAS_NUMERO"), Qt::CaseInsensitive))
            throw;
        return repetido();
    }
    return std::nullopt;
}

Resultado Notas::grava(Registro& r, bool fechando) {
    std::optional<Falha> f = verifica(r);
    if (!f) {
        // The logged-in user is written into the record before the audit row copies it.
        r.define(QStringLiteral("IDUSUARIO"), sessao().IdUsuarioLogado);
        try {
            Transacao t;
            // The audit row goes first in the same transaction, so it is kept only when posta
            // succeeds and confirma runs.
            GravaAcesso(QString(), &r, QStringLiteral("notas"));
            f = posta(r, Sql::banco());
            if (!f) {
                t.confirma();
                sessao().Cancelado = false;
            }
        } catch (const ErroBanco& e) {
            // Only database errors whose text carries the "<|" marker become a message on NUMERO,
            // through ExtraiMensagem; any other error propagates to the caller.
            if (!e.texto().contains(QLatin1String("<|")))
                throw;
            f = Falha{QStringLiteral("NUMERO"), ExtraiMensagem(e.texto())};
        }
    }
    // Failures from verifica, posta or the marked error all end here: message shown, id 0 and the
    // field returned.
    if (f) {
        sessao().dialogos->informacao(f->mensagem);
        return {0, f->campo};
    }
    const qint64 id = r.id();
    // Reopening by id reloads what the database stored, including values it computes.
    r.abrePorId(id);
    // Closing callers get the record left browsing; otherwise it goes back into edit mode.
    if (!fechando)
        r.edita();
    return {id, QString()};
}

bool Notas::cancela(qint64 id, const std::function<bool()>& confirmaSenha) {
    // Only an active note (status 1) can be cancelled, and it becomes 0.
    return mudaStatus(id, 1,
                      QStringLiteral("A nota fiscal selecionada deve ter o status definido como \"ativa\" antes de seu "
                                     "cancelamento!"),
                      QStringLiteral("Confirma o cancelamento da nota fiscal "), 0, QStringLiteral("Cancelou"),
                      confirmaSenha);
}

bool Notas::fecha(qint64 id, const std::function<bool()>& confirmaSenha) {
    // Any status can be closed; the note becomes 9.
    return mudaStatus(id, std::nullopt, QString(),
                      QStringLiteral("ATENÇÃO: após o fechamento a nota não poderá sofrer alterações!\r\n\r\n"
                                     "Confirma o fechamento da nota "),
                      9, QStringLiteral("Fechou"), confirmaSenha);
}

bool Notas::reativa(qint64 id, const std::function<bool()>& confirmaSenha) {
    // Only a cancelled note (0) can be reactivated, and it becomes 1.
    return mudaStatus(id, 0,
                      QStringLiteral("A nota fiscal selecionada deve ter o status definido como \"cancelada\" antes de "
                                     "ser reaberta!"),
                      QStringLiteral("Confirma a reativação da nota fiscal "), 1, QStringLiteral("Reativou"),
                      confirmaSenha);
}

bool Notas::reabre(qint64 id, const std::function<bool()>& confirmaSenha) {
    // Only a closed note (9) can be reopened, and it becomes 1 again.
    return mudaStatus(id, 9,
                      QStringLiteral("A nota fiscal selecionada deve ter o status definido como \"fechada\" antes de "
                                     "ser reaberta!"),
                      QStringLiteral("Confirma a reabertura da nota fiscal "), 1, QStringLiteral("Reabriu"),
                      confirmaSenha);
}

qint64 Notas::duplica(qint64 id) {
    const std::optional<NotaLista> n = leNota(id);
    if (!n)
        return 0;
    // Unlike the other questions, Yes is preselected here; declining returns 0, as an unknown id
    // does.
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a duplicação da nota fiscal \"") + n->cnumero
                                         + QStringLiteral("\"?"),
                                     QStringLiteral("Confirmação"), true))
        return 0;
    // The copy of the note, the copy of its items and the audit row stand or fall together.
    Transacao t;
    // The total is left to the database, which sums the copied items.
    const qint64 nova = Sql::valor(
        QStringLiteral("insert into notas (NUMERO, IDUSUARIO, TIPO, IDNATUREZA, EMISSAO, SAIDA, RESPONSAVEL, "
                       "CERTIFICADO, IDREMETENTE, IDDESTINATARIO, IDFORNECEDOR, IDCONDUTOR, IDVEICULO, IDTIPOFRETE, "
                       "FRETE, ESPECIE, MARCA, PESOB, PESOL, VALORICMSOPERACAO, BASEICMSOPERACAO, VALORFRETE, "
                       "VALORICMSFRETE, VALORSEGURO, OBSRECOLHIMENTO, RECOLHIMENTO, CREDITO, OBS, STATUS, "
                       "IDPROPRIEDADE) select 0, IDUSUARIO, TIPO, IDNATUREZA, ?, SAIDA, RESPONSAVEL, CERTIFICADO, "
                       "IDREMETENTE, IDDESTINATARIO, IDFORNECEDOR, IDCONDUTOR, IDVEICULO, IDTIPOFRETE, FRETE, "
                       "ESPECIE, MARCA, PESOB, PESOL, VALORICMSOPERACAO, BASEICMSOPERACAO, VALORFRETE, "
                       "VALORICMSFRETE, VALORSEGURO, OBSRECOLHIMENTO, RECOLHIMENTO, CREDITO, OBS, 1, IDPROPRIEDADE "
                       "from notas where id=? returning id"),
        {sessao().relogio.hoje(), id})
                            .toLongLong();
    // The copy gets number 0, today's emission and status 1. Its items are copied with their
    // quantities, values and rates under the new id, in their original order.
    Sql::executa(QStringLiteral("insert into itens_nota (IDNOTA, IDITEM, IDSITUACAOTRIBUTARIA, QUANTIDADE, VALOR, "
                                "ALIQUOTA) select ?, IDITEM, IDSITUACAOTRIBUTARIA, QUANTIDADE, VALOR, ALIQUOTA "
                                "from itens_nota where idnota=? order by id"),
                 {nova, id});
    // The audit text reads the copy's display number back from the view after the insert.
    GravaAcesso(QStringLiteral("Duplicou nota fiscal \"")
                + Sql::valor(QStringLiteral("select cnumero from cnotas where id=?"), {nova}).toString().trimmed()
                + QStringLiteral("\""));
    t.confirma();
    return nova;
}

QString Notas::aplicaPropriedade(Registro& r, qint64 idPropriedade) {
    // The property name falls back to razao when its nome is blank. A result looks like "12 NOME /
    // PROPRIEDADE".
    QSqlQuery q = Sql::executa(QStringLiteral("select pr.id, idpessoa, ccodigo, p.nome, (case when trim(pr.nome)='' "
                                              "then pr.razao else pr.nome end) as propriedade from propriedades pr "
                                              "inner join cpessoas p on p.id=pr.idpessoa where pr.id=?"),
                               {idPropriedade});
    if (!q.next())
        return {};
    // The sender becomes the property's owner, so picking a property also sets the sender; an
    // unknown id changes nothing and returns an empty string.
    r.define(QStringLiteral("IDREMETENTE"), q.value(1));
    r.define(QStringLiteral("IDPROPRIEDADE"), q.value(0));
    return juntaCodigoNome(q.value(2), q.value(3)) + QStringLiteral(" / ") + q.value(4).toString().trimmed();
}

QString Notas::aplicaRemetente(Registro& r, qint64 idPessoa) {
    // An unknown person leaves the record unchanged and returns an empty string.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, ccodigo, nome from cpessoas where id=?"), {idPessoa});
    if (!q.next())
        return {};
    r.define(QStringLiteral("IDREMETENTE"), idPessoa);
    // The property chosen before belongs to the previous sender.
    r.define(QStringLiteral("IDPROPRIEDADE"), 0);
    return juntaCodigoNome(q.value(1), q.value(2));
}

std::pair<QString, QString> Notas::aplicaDestinatario(Registro& r, qint64 idPessoa) {
    // Returns the display text and the city text; both are empty when the person is not found.
    QSqlQuery q = Sql::executa(QStringLiteral("select ccodigo, nome, endereco, numero, bairro, complemento, codcidade, "
                                              "cep, cidade, uf from cpessoas where id=?"),
                               {idPessoa});
    if (!q.next())
        return {};
    r.define(QStringLiteral("IDDESTINATARIO"), idPessoa);
    const QString texto = juntaCodigoNome(q.value(0), q.value(1));
    // An address already filled is replaced only if the user agrees, with No preselected;
    // declining keeps the old address and returns an empty city text.
    if (!r.texto(QStringLiteral("ENDERECO")).trimmed().isEmpty()
        && !sessao().dialogos->pergunta(QStringLiteral("Substituir o endereço de entrega pelo endereço do destinatário?"),
                                        QStringLiteral("Confirmação"), false))
        return {texto, QString()};
    r.define(QStringLiteral("ENDERECO"), q.value(2));
    r.define(QStringLiteral("NUMEROENDERECO"), q.value(3));
    r.define(QStringLiteral("BAIRRO"), q.value(4));
    r.define(QStringLiteral("COMPLEMENTO"), q.value(5));
    r.define(QStringLiteral("CODCIDADE"), q.value(6));
    r.define(QStringLiteral("CEP"), q.value(7));
    // A null city gives an empty text; otherwise it looks like "CIDADE / UF".
    const QString cidade = q.value(8).isNull() ? QString()
                                               : q.value(8).toString().trimmed() + QStringLiteral(" / ")
                                                     + q.value(9).toString().trimmed();
    return {texto, cidade};
}

std::optional<VeiculoCondutor> Notas::aplicaVeiculo(Registro& r, qint64 idVeiculo, qint64 idCondutor) {
    // The pair is accepted only if some note has used this vehicle with this driver, which is how
    // consultaVeiculos offers them; one such note is enough to read the codes and names.
    QSqlQuery q = Sql::executa(QStringLiteral("select first 1 n.idveiculo, n.idcondutor, v.ccodigo as codveiculo, "
                                              "placa, c.ccodigo as codcondutor, c.nome as condutor from notas n "
                                              "inner join cveiculos v on v.id=n.idveiculo inner join cpessoas c "
                                              "on c.id=n.idcondutor where n.idveiculo=? and n.idcondutor=?"),
                               {idVeiculo, idCondutor});
    // An unused pair leaves the record unchanged.
    if (!q.next())
        return std::nullopt;
    r.define(QStringLiteral("IDVEICULO"), idVeiculo);
    r.define(QStringLiteral("IDCONDUTOR"), idCondutor);
    return VeiculoCondutor{idVeiculo, idCondutor, juntaCodigoNome(q.value(2), q.value(3)),
                           juntaCodigoNome(q.value(4), q.value(5))};
}
