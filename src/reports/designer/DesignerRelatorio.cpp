/*
 * Carries out the designer's commands on one report's stored definition: objects are rows of
 * relobjetos, and their values are rows of relpropriedades keyed by object and property kind. Each
 * command runs inside passo, which snapshots the report (FotoRelatorio) before and after in one
 * transaction, keeps the pair in the history when they differ, and rebuilds the engine's report in
 * design mode; desfaz and refaz restore one snapshot or the other. Parent links are names held in
 * property kPropriedadePai, so the tree helpers read all of the report's rows and match names
 * trimmed, ignoring case.
 */
#include "DesignerRelatorio.h"

#include "ConstrutorRelatorio.h"
#include "Dialogos.h"
#include "Erro.h"
#include "GeraObjetos.h"
#include "ObjetosRelatorio.h"
#include "Sessao.h"

#include <QSet>

namespace {

using ObjetosRelatorio::kNomePagina;
using ObjetosRelatorio::kPropriedadePai;
using ObjetosRelatorio::kPropriedadeSegue;

// Property kinds of an object's geometry, stored as text holding whole numbers.
constexpr int kEsquerda = 22, kTopo = 28, kAltura = 20, kLargura = 31;
// Kind 50 holds a saved report's path; kind 51 is removed whenever 50 is written.
constexpr int kRelatorioSalvo = 50, kCampoSalvo = 51;
// Object kind of a panel: besides the containers 1 to 4, it may hold plain controls (kinds above
// 4).
constexpr int kPainel = 16;

Dialogos& dialogos() {
    return *sessao().dialogos;
}

bool ehConteiner(int tipo) {
    return tipo >= 1 && tipo <= 4;
}

// Names starting "RLReport" mark the page: such objects are never copied or deleted, and as a
// parent they mean no parent.
bool ehNomePagina(const QString& nome) {
    return nome.trimmed().startsWith(QLatin1String("RLReport"), Qt::CaseInsensitive);
}

bool mesmoNome(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The stored value decoded as text, trimmed by callers when compared as a name or number.
QString valor(qint64 idObjeto, int tipo) {
    return ObjetosRelatorio::texto(Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = ?"),
                                              {idObjeto, tipo})
                                       .toByteArray());
}

// A negative result from AddPropriedade becomes ErroBanco; inside passo that aborts the step
// before confirma and shows the message.
void grava(qint64 idObjeto, int tipo, const QByteArray& v) {
    if (AddPropriedade(idObjeto, tipo, v) < 0)
        throw ErroBanco(QStringLiteral("Não foi possível gravar a propriedade %1.").arg(tipo));
}

void grava(qint64 idObjeto, int tipo, const QString& v) {
    grava(idObjeto, tipo, ObjetosRelatorio::bytes(v));
}

// When there is no such row nothing is deleted and no error is raised.
void apaga(qint64 idObjeto, int tipo) {
    Sql::executa(QStringLiteral("delete from relpropriedades where idobjeto = ? and idtipo = ?"), {idObjeto, tipo});
}

// One object row with its parent's name already decoded and trimmed, empty when it has none.
struct Linha {
    qint64 id;
    int tipo;
    int ordem;
    QString nome;
    QString pai;
};

// The left join keeps objects without a parent; ordering by ordem then id is the order cola relies
// on to handle parents before what they hold.
QList<Linha> linhas(qint64 idRelatorio) {
    QList<Linha> r;
    QSqlQuery q = Sql::executa(QStringLiteral("select o.id, o.idtipo, o.ordem, o.nome, p.valor from relobjetos o "
                                              "left join relpropriedades p on p.idobjeto = o.id and p.idtipo = ? "
                                              "where o.idrelatorio = ? order by o.ordem, o.id"),
                               {kPropriedadePai, idRelatorio});
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString().trimmed(),
                  ObjetosRelatorio::texto(q.value(4).toByteArray()).trimmed()});
    return r;
}

} // namespace

// Position i (from 0) is kind i + 1: "Panel" at 15 is kind 16, kPainel.
const QStringList& DesignerRelatorio::tiposNovoObjeto() {
    static const QStringList tipos{
        QStringLiteral("Band"),     QStringLiteral("DetailGrid"), QStringLiteral("Group"),    QStringLiteral("SubDetail"),
        QStringLiteral("Label"),    QStringLiteral("AngleLabel"), QStringLiteral("DBText"),   QStringLiteral("Memo"),
        QStringLiteral("DBMemo"),   QStringLiteral("RichText"),   QStringLiteral("DBRichText"), QStringLiteral("Image"),
        QStringLiteral("DBImage"),  QStringLiteral("SystemInfo"), QStringLiteral("Draw"),     QStringLiteral("Panel"),
        QStringLiteral("DBResult"), QStringLiteral("Barcode"),    QStringLiteral("DBBarcode")};
    return tipos;
}

DesignerRelatorio::DesignerRelatorio(qint64 idRelatorio) : idRelatorio_(idRelatorio) {}

void DesignerRelatorio::reconstroi() {
    MontagemRelatorio m;
    m.design = true;
    try {
        MontaRelatorio(relatorio_, idRelatorio_, m);
    } catch (const Erro&) {
        // A value the engine refuses never stops the designer: the store keeps it, the page ignores it.
    }
}

// The page row is inserted outside passo, so this write takes no history entry and cannot be
// undone.
QList<DesignerRelatorio::Objeto> DesignerRelatorio::carregarObjetos() {
    if (!Sql::existe(QStringLiteral("select id from relobjetos where idrelatorio = ? and idtipo = 0"), {idRelatorio_}))
        Sql::executa(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (?, 0, 0, ?)"),
                     {idRelatorio_, kNomePagina});
    QList<Objeto> r;
    QSqlQuery q = Sql::executa(QStringLiteral("select o.id, o.idtipo, o.ordem, o.nome, t.nome, t.descricao from relobjetos o "
                                              "left join reltipoobjeto t on t.id = o.idtipo where o.idrelatorio = ? "
                                              "order by o.nome, o.ordem"),
                               {idRelatorio_});
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                  q.value(4).toString(), q.value(5).toString()});
    return r;
}

// Several rows can match once case and spaces are ignored; ordering by idtipo, then id, returns
// the lowest kind first, so a page named that way wins.
DesignerRelatorio::Objeto DesignerRelatorio::objeto(const QString& nome) const {
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return {};
    QSqlQuery q = Sql::executa(QStringLiteral("select o.id, o.idtipo, o.ordem, o.nome, t.nome, t.descricao from relobjetos o "
                                              "left join reltipoobjeto t on t.id = o.idtipo where o.idrelatorio = ? "
                                              "and upper(trim(o.nome)) = upper(?) order by o.idtipo, o.id"),
                               {idRelatorio_, n});
    if (!q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString(),
            q.value(5).toString()};
}

// Only confirms the id belongs to this report; the object returned is whichever one objeto(nome)
// picks for that name.
DesignerRelatorio::Objeto DesignerRelatorio::objeto(qint64 id) const {
    const QString nome = Sql::valor(QStringLiteral("select nome from relobjetos where id = ? and idrelatorio = ?"),
                                    {id, idRelatorio_})
                             .toString();
    return nome.isEmpty() ? Objeto{} : objeto(nome);
}

// Rows come from the kind's catalogue in relobjetopropriedade, left-joined to stored values;
// gravada follows p.id, so a stored empty value still counts as stored.
QList<DesignerRelatorio::Propriedade> DesignerRelatorio::carregarPropriedades(qint64 idObjeto) const {
    QList<Propriedade> r;
    const Objeto o = objeto(idObjeto);
    if (o.id == 0)
        return r;
    QSqlQuery q = Sql::executa(
        QStringLiteral("select t.id, t.nome, t.descricao, p.valor, p.id from relobjetopropriedade op "
                       "join reltipopropriedade t on t.id = op.idtipopropriedade "
                       "left join relpropriedades p on p.idtipo = op.idtipopropriedade and p.idobjeto = ? "
                       "where op.idtipoobjeto = ? order by t.nome, t.id"),
        {idObjeto, o.tipo});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toByteArray(),
                  !q.value(4).isNull()});
    return r;
}

bool DesignerRelatorio::passo(const std::function<bool()>& comando) {
    bool mudou = false;
    try {
        Transacao t;
        Passo p{FotoRelatorio::le(idRelatorio_), {}};
        // When comando returns false or throws, confirma is never reached, no history entry is
        // made and the report is not rebuilt.
        if (!comando())
            return false;
        p.depois = FotoRelatorio::le(idRelatorio_);
        t.confirma();
        // An unchanged store still rebuilds the report but adds no entry and returns false.
        mudou = !(p.antes == p.depois);
        if (mudou) {
            // Steps past atual_ (undone ones) are dropped before appending: with 5 steps and 2
            // undone, atual_ is 3, the history is cut to 3, and the new step makes atual_ 4.
            historico_.resize(atual_);
            historico_.append(std::move(p));
            atual_ = historico_.size();
        }
    } catch (const Erro& e) {
        dialogos().atencao(e.texto());
        return false;
    }
    reconstroi();
    return mudou;
}

bool DesignerRelatorio::volta(bool paraTras) {
    // Back restores historico_[atual_ - 1].antes, forward historico_[atual_].depois; callers must
    // check podeDesfazer or podeRefazer first, since the index is not checked here.
    const Passo& p = historico_[paraTras ? atual_ - 1 : atual_];
    try {
        Transacao t;
        FotoRelatorio::restaura(idRelatorio_, FotoRelatorio::le(idRelatorio_), paraTras ? p.antes : p.depois);
        t.confirma();
    } catch (const Erro& e) {
        dialogos().atencao(e.texto());
        return false;
    }
    // atual_ moves only after the restore was confirmed; a failure leaves the history position as
    // it was.
    atual_ += paraTras ? -1 : 1;
    reconstroi();
    return true;
}

bool DesignerRelatorio::desfaz() {
    return podeDesfazer() && volta(true);
}

bool DesignerRelatorio::refaz() {
    return podeRefazer() && volta(false);
}

// Breadth-first: r grows while it is walked, each new id's children are found by name, and vistos
// keeps any id from being added twice, so parents that name each other in a loop still end.
QList<qint64> DesignerRelatorio::descendentes(qint64 id) const {
    const QList<Linha> todos = linhas(idRelatorio_);
    QList<qint64> r{id};
    QSet<qint64> vistos{id};
    for (qsizetype i = 0; i < r.size(); ++i) {
        QString nome;
        for (const Linha& l : todos)
            if (l.id == r[i])
                nome = l.nome;
        for (const Linha& l : todos)
            if (!vistos.contains(l.id) && !l.pai.isEmpty() && mesmoNome(l.pai, nome)) {
                vistos.insert(l.id);
                r << l.id;
            }
    }
    return r;
}

int DesignerRelatorio::proximaOrdem() const {
    const QVariant m = Sql::valor(QStringLiteral("select max(ordem) from relobjetos where idrelatorio = ?"), {idRelatorio_});
    // With no objects max is null and the first order is 1; with a highest ordem of 7 the next is
    // 8.
    return m.isNull() ? 1 : m.toInt() + 1;
}

// The query has no report filter, so names used in every report count. Gaps are filled: with
// LABEL1 and LABEL3 taken the result is prefix plus 2.
QString DesignerRelatorio::nomeLivre(int tipo) const {
    const QString prefixo = ObjetosRelatorio::prefixo(tipo);
    QSet<QString> usados;
    QSqlQuery q = Sql::executa(QStringLiteral("select upper(nome) from relobjetos where upper(nome) starting with upper(?)"),
                               {prefixo});
    while (q.next())
        usados.insert(q.value(0).toString().trimmed());
    int n = 1;
    while (usados.contains((prefixo + QString::number(n)).toUpper()))
        ++n;
    return prefixo + QString::number(n);
}

bool DesignerRelatorio::geraObjetos() {
    return GeraObjetos(*this);
}

QString DesignerRelatorio::novoObjeto(int tipo, const QString& selecionado) {
    if (tipo < 1 || tipo > 19)
        return {};
    const Objeto sel = objeto(selecionado);
    Objeto pai;
    // Kinds 1 and 2 go into a selected Group or SubDetail, and kinds 3 and 4 into a selected
    // Group; otherwise they land on the page with no parent. Controls need a selected Band or
    // DetailGrid.
    if (tipo <= 2 && (sel.tipo == 3 || sel.tipo == 4))
        pai = sel;
    else if (tipo >= 3 && tipo <= 4 && sel.tipo == 3)
        pai = sel;
    else if (tipo > 4) {
        if (sel.tipo != 1 && sel.tipo != 2) {
            dialogos().informacao(QStringLiteral("Selecione uma \"Band\" ou \"DetailGrid\" para adicionar o novo objeto!"));
            return {};
        }
        pai = sel;
    }
    QString nome;
    passo([&] {
        const qint64 id = AddObjeto(idRelatorio_, tipo, proximaOrdem());
        if (id < 0)
            throw ErroBanco(QStringLiteral("Não foi possível criar o objeto."));
        nome = Sql::valor(QStringLiteral("select nome from relobjetos where id = ?"), {id}).toString();
        if (pai.id == 0)
            return true;
        grava(id, kPropriedadePai, pai.nome);
        if (tipo > 4) {
            // Near the middle of the part of the page in sight.
            const int esquerda = int(relatorio_.tamanhoPagina().width()) / 2 - int(origemPagina.x());
            const int t = 185 + int(-origemPagina.y()) / 2;
            const ObjetoRelatorio* vivo = LocalizaObjeto(relatorio_, pai.nome);
            // The live engine object's height comes first, the stored one as a fallback (0 when
            // not a number). A parent 100 high with t 285 gives top 50.
            const int altura = vivo ? int(vivo->altura) : valor(pai.id, kAltura).trimmed().toInt();
            grava(id, kEsquerda, QString::number(esquerda));
            grava(id, kTopo, QString::number(altura >= t ? t : altura / 2));
        }
        return true;
    });
    return nome;
}

// Ids are remembered, not names, so a renamed object still pastes and a deleted one is dropped in
// cola. Each call replaces what was remembered and clears the cut flag.
bool DesignerRelatorio::copia(const QStringList& nomes) {
    QList<qint64> ids;
    for (const QString& n : nomes) {
        const Objeto o = objeto(n);
        if (o.id != 0 && o.tipo != 0 && !ehNomePagina(o.nome) && !ids.contains(o.id))
            ids << o.id;
    }
    if (ids.isEmpty())
        return false;
    area_ = ids;
    recorte_ = false;
    return true;
}

// A cut moves nothing until cola.
bool DesignerRelatorio::recorta(const QStringList& nomes) {
    if (!copia(nomes))
        return false;
    recorte_ = true;
    return true;
}

QStringList DesignerRelatorio::cola(const QString& alvo) {
    if (area_.isEmpty())
        return {};
    Objeto destino = objeto(alvo);
    // The target counts as the page when it is the page object, or when it is unknown but named
    // like the page.
    const bool naPagina = destino.tipo == 0 && (destino.id != 0 || ehNomePagina(alvo));
    if (destino.id == 0 && !naPagina)
        return {};
    // The objects still there, parents before what they hold.
    QList<Linha> lembrados;
    for (const Linha& l : linhas(idRelatorio_))
        if (area_.contains(l.id))
            lembrados << l;
    // Everything remembered was deleted meanwhile, so the clipboard is emptied.
    if (lembrados.isEmpty()) {
        area_.clear();
        return {};
    }
    QStringList colados;
    // A cut only changes parents; no row is copied.
    if (recorte_) {
        // Pasted onto itself: nothing happens, and the object stays remembered.
        if (area_.contains(destino.id))
            return {};
        // Onto a plain control the objects go to that control's parent; panels hold plain controls.
        bool soControles = true;
        for (const Linha& l : lembrados)
            soControles = soControles && l.tipo > 4;
        QString pai = naPagina ? QString() : destino.nome;
        // Page: no parent; a container: itself; a panel: only when every object is a plain
        // control; otherwise the target's own parent, a page name there meaning none. Cutting a
        // Label onto another Label inside Band1 puts it in Band1.
        if (!naPagina && !ehConteiner(destino.tipo) && !(destino.tipo == kPainel && soControles)) {
            pai = valor(destino.id, kPropriedadePai).trimmed();
            if (ehNomePagina(pai))
                pai.clear();
        }
        // Never into itself or into something it holds: it would leave the page.
        if (!pai.isEmpty()) {
            const Objeto conteiner = objeto(pai);
            for (const Linha& l : lembrados)
                if (descendentes(l.id).contains(conteiner.id))
                    return {};
        }
        const bool mudou = passo([&] {
            for (const Linha& l : lembrados) {
                if (pai.isEmpty())
                    apaga(l.id, kPropriedadePai);
                else
                    grava(l.id, kPropriedadePai, pai);
                colados << l.nome;
            }
            OrdenaObjetos(idRelatorio_);
            return true;
        });
        // The clipboard is emptied after a cut's paste, but the early returns above keep it.
        area_.clear();
        return mudou ? colados : QStringList{};
    }
    QHash<QString, QString> novos;  // copied name (upper case) -> name of its copy
    // Every remembered name starts with an empty copy name, so lookups of names outside the
    // selection stay empty.
    for (const Linha& l : lembrados)
        novos.insert(l.nome.toUpper(), {});
    const bool mudou = passo([&] {
        int ordem = proximaOrdem();
        QList<std::pair<qint64, const Linha*>> copias;
        for (const Linha& l : lembrados) {
            const QString nome = nomeLivre(l.tipo);
            const qint64 id = Sql::valor(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) "
                                                        "values (?, ?, ?, ?) returning id"),
                                         {idRelatorio_, l.tipo, ordem++, nome})
                                  .toLongLong();
            // Every property row is copied, parent and kPropriedadeSegue included; the second loop
            // fixes those that point inside the selection.
            Sql::executa(QStringLiteral("insert into relpropriedades (idobjeto, idtipo, valor) "
                                        "select ?, idtipo, valor from relpropriedades where idobjeto = ?"),
                         {id, l.id});
            novos[l.nome.toUpper()] = nome;
            copias.append({id, &l});
            colados << nome;
        }
        // A second pass is needed because a copy's parent may be copied later in the list.
        for (const auto& [id, l] : copias) {
            // Objects copied together stay linked: a parent or holder among them is their copy.
            const QString segue = valor(id, kPropriedadeSegue).trimmed();
            if (!novos.value(segue.toUpper()).isEmpty())
                grava(id, kPropriedadeSegue, novos.value(segue.toUpper()));
            // A parent inside the selection becomes its copy; else onto the page there is none,
            // onto a container it is the target; otherwise the copied parent stays, placing the
            // copy beside the original.
            if (!novos.value(l->pai.toUpper()).isEmpty())
                grava(id, kPropriedadePai, novos.value(l->pai.toUpper()));
            else if (naPagina)
                apaga(id, kPropriedadePai);
            else if (ehConteiner(destino.tipo))
                grava(id, kPropriedadePai, destino.nome);
        }
        return true;
    });
    area_.clear();
    return mudou ? colados : QStringList{};
}

// The page and unknown names are refused before the question is asked.
bool DesignerRelatorio::excluiObjeto(const QString& nome) {
    const Objeto o = objeto(nome);
    if (o.id == 0 || o.tipo == 0 || ehNomePagina(nome))
        return false;
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão do objeto '") + nome.trimmed() + QStringLiteral("'?")))
        return false;
    return passo([&] {
        // Rows of the object and of everything inside it are deleted in the same step, so one undo
        // brings all of them back.
        for (qint64 id : descendentes(o.id))
            Sql::executa(QStringLiteral("delete from relobjetos where id = ?"), {id});
        return true;
    });
}

// Every geometry given is one step, so a drag of several objects undoes at once; unknown names and
// the page are skipped.
bool DesignerRelatorio::move(const QList<Geometria>& geometrias) {
    return passo([&] {
        for (const Geometria& g : geometrias) {
            const Objeto o = objeto(g.nome);
            if (o.id == 0 || o.tipo == 0)
                continue;
            grava(o.id, kEsquerda, QString::number(qRound(g.esquerda)));
            grava(o.id, kTopo, QString::number(qRound(g.topo)));
            grava(o.id, kAltura, QString::number(qRound(g.altura)));
            grava(o.id, kLargura, QString::number(qRound(g.largura)));
        }
        return true;
    });
}

// The object must belong to this report; otherwise nothing runs and no step is made.
bool DesignerRelatorio::gravaPropriedade(qint64 idObjeto, int tipo, const QByteArray& v) {
    if (objeto(idObjeto).id == 0)
        return false;
    return passo([&] {
        grava(idObjeto, tipo, v);
        return true;
    });
}

bool DesignerRelatorio::gravaPropriedade(qint64 idObjeto, int tipo, const QString& v) {
    return gravaPropriedade(idObjeto, tipo, ObjetosRelatorio::bytes(v));
}

bool DesignerRelatorio::gravaPropriedades(qint64 idObjeto, const QList<std::pair<int, QString>>& valores) {
    if (objeto(idObjeto).id == 0)
        return false;
    return passo([&] {
        for (const auto& [tipo, v] : valores)
            grava(idObjeto, tipo, v);
        return true;
    });
}

bool DesignerRelatorio::alternaPropriedade(qint64 idObjeto, int tipo) {
    if (objeto(idObjeto).id == 0)
        return false;
    return passo([&] {
        // The value is read inside the step, so the toggle always works from what is stored at
        // that moment.
        const bool ligada = valor(idObjeto, tipo).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        grava(idObjeto, tipo, ligada ? QStringLiteral("False") : QStringLiteral("True"));
        return true;
    });
}

bool DesignerRelatorio::gravaRelatorioSalvo(qint64 idObjeto, const QString& caminho) {
    if (objeto(idObjeto).id == 0)
        return false;
    return passo([&] {
        apaga(idObjeto, kCampoSalvo);
        grava(idObjeto, kRelatorioSalvo, caminho);
        return true;
    });
}

// No ownership check here; when nothing was stored the snapshots are equal, no entry is made and
// the result is false.
bool DesignerRelatorio::excluiPropriedade(qint64 idObjeto, int tipo) {
    const bool mudou = passo([&] {
        apaga(idObjeto, tipo);
        return true;
    });
    return mudou;
}

QStringList DesignerRelatorio::conteineresPara(qint64 idObjeto) const {
    const QList<Linha> todos = linhas(idRelatorio_);
    int tipo = -1;
    for (const Linha& l : todos)
        if (l.id == idObjeto)
            tipo = l.tipo;
    // tipo stays -1 for an unknown id and is 0 for the page; both get no list.
    if (tipo <= 0)
        return {};
    const QList<qint64> fora = descendentes(idObjeto);
    // The page is always first; gravaPai reads index 0 as "no parent".
    QStringList r{kNomePagina};
    for (const Linha& l : todos)
        if (!fora.contains(l.id) && (ehConteiner(l.tipo) || (l.tipo == kPainel && tipo > 4)))
            r << l.nome;
    return r;
}

// The name must be in the list, matched trimmed and ignoring case; the list's spelling is what
// gets stored.
bool DesignerRelatorio::gravaPai(qint64 idObjeto, const QString& pai) {
    const QStringList possiveis = conteineresPara(idObjeto);
    qsizetype i = 0;
    while (i < possiveis.size() && !mesmoNome(possiveis[i], pai))
        ++i;
    if (i == possiveis.size())
        return false;
    return passo([&] {
        if (i == 0)
            apaga(idObjeto, kPropriedadePai);
        else
            grava(idObjeto, kPropriedadePai, possiveis[i]);
        OrdenaObjetos(idRelatorio_);
        return true;
    });
}
