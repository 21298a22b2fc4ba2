/*
 * Builds a report's object tree from the relobjetos and relpropriedades tables. MontaRelatorio
 * reads the object rows and applies the page object's properties first. It then lets the caller
 * add bands and hands each row to CriaObjeto, which finds or creates the object, places it under
 * the parent named by its property 33, and calls AplicaPropriedades. Each property goes through
 * aplica, which may expand a sub-detail's query, reject a bad picture, chain the next report
 * through MontagemRelatorio::execucao, or switch to a saved report and stop. The MontagemRelatorio
 * passed down carries the cancel and saved-report flags that end the build early.
 */
#include "ConstrutorRelatorio.h"

#include "Controle.h"
#include "DestinoRelatorio.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ExecutaRelatorio.h"
#include "ExpandeSQL.h"
#include "Funcoes.h"
#include "ObjetosRelatorio.h"
#include "Relatorio.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "Sql.h"
#include "SubDetalhe.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlRecord>

namespace {

void informa(const QString& texto) {
    if (sessao().dialogos)
        sessao().dialogos->informacao(texto);
}

// Windows line ends are normalised before splitting, so "a\r\nb" gives "a" and "b" with no stray
// "\r"; a lone "\r" stays in the text.
QStringList linhas(const QString& texto) {
    return QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
}

// Why stored picture bytes are not a picture; empty when they are one.
QString erroImagem(const QByteArray& bytes) {
    // QBuffer needs a non-const byte array, so the reader works on a copy and the caller's bytes
    // are left as they are. The bytes count as a picture only when a format is recognised and the
    // reported size is not empty.
    QByteArray copia = bytes;
    QBuffer buf(&copia);
    QImageReader leitor(&buf);
    if (leitor.canRead() && !leitor.size().isEmpty())
        return {};
    return leitor.errorString().isEmpty() ? QStringLiteral("Formato de imagem inválido.")
                                          : leitor.errorString();
}

// Ownership moves into a shared pointer for the destination; with no destination installed, the
// loaded report is dropped. It is always sent to the preview, never straight to the printer.
void mostraSalvo(std::unique_ptr<RelatorioPreparado> r) {
    if (DestinoRelatorio* d = DestinoRelatorio::instalado())
        d->exibe(std::shared_ptr<RelatorioPreparado>(std::move(r)), true);
}

// 50: a report prepared earlier, from a file.
void relatorioDeArquivo(const QString& caminho) {
    // A blank path, or one that is not an existing file, is ignored without a message; only a load
    // that throws Erro is reported.
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile())
        return;
    try {
        mostraSalvo(RelatorioPreparado::carrega(caminho));
    } catch (const Erro& e) {
        informa(QStringLiteral("Não foi possível carregar o relatório!\r\n\r\n") + e.texto());
    }
}

// 51: a report prepared earlier, held in a field of the report's own query.
void relatorioDoCampo(qint64 idObjeto, const QString& campo) {
    try {
        // The query comes from the report that owns object idObjeto and goes through ExpandeSQL
        // like a main query, and only its first row is read. No report row, an empty expansion or
        // no result row ends silently, while a field missing from the row is reported.
        const QVariant sql =
            Sql::valor(QStringLiteral("select sql from relatorios where id=(select idrelatorio from "
                                      "relobjetos where id=?)"),
                       {idObjeto});
        if (!sql.isValid())
            return;
        const QStringList expandida = ExpandeSQL(linhas(Sql::texto(sql)));
        if (expandida.isEmpty() || expandida.join(QLatin1Char('\n')).trimmed().isEmpty())
            return;
        QSqlQuery q = Sql::executa(expandida.join(QLatin1Char('\n')));
        if (!q.next())
            return;
        const int i = q.record().indexOf(campo.trimmed());
        if (i < 0)
            throw Erro(QStringLiteral("Campo não encontrado: ") + campo.trimmed());
        mostraSalvo(RelatorioPreparado::desserializa(q.value(i).toByteArray()));
    } catch (const Erro& e) {
        informa(QStringLiteral("Não foi possível carregar o relatório! Verifique se o relatório foi criado "
                               "anteriormente.\r\n\r\n") +
                e.texto());
    }
}

// A sub-detail's query, expanded now (asking the prompts unless the designer builds).
void consultaSubDetalhe(SubDetalhe& s, const QString& sql, MontagemRelatorio& m) {
    if (m.cancelada)
        return;
    // An empty expansion is taken as a cancelled prompt, which sets m.cancelada so MontaRelatorio
    // stops after this object.
    const QStringList expandida = ExpandeSQL(linhas(sql), m.design);
    if (expandida.isEmpty()) {
        m.cancelada = true;
        return;
    }
    s.aplicaPropriedade(Prop::Consulta, expandida.join(QLatin1Char('\n')).toUtf8());
}

// One stored property. False when no further property of the object is applied.
bool aplica(ObjetoRelatorio& o, qint64 idObjeto, int id, const QByteArray& bruto, MontagemRelatorio& m) {
    // Pictures are JPEG bytes; every other value is Windows-1252 text, which the model takes as UTF-8.
    const bool figura = id == Prop::Figura || id == Prop::Fundo;
    // Picture properties skip the text conversion and keep their raw bytes.
    const QString texto = figura ? QString() : ObjetosRelatorio::texto(bruto);
    switch (id) {
    case Prop::Consulta:
        // Objects other than sub-details ignore a stored query.
        if (o.tipo() == TipoObjeto::SubDetalhe)
            consultaSubDetalhe(static_cast<SubDetalhe&>(o), texto, m);
        return true;
    case Prop::Figura:
    case Prop::Fundo:
        // Empty bytes skip the check and are applied as they are. Bytes that fail the check are
        // reported and not applied, so the object keeps the picture it had.
        if (!bruto.isEmpty()) {
            const QString erro = erroImagem(bruto);
            if (!erro.isEmpty()) {
                informa((id == Prop::Figura
                             ? QStringLiteral("Erro ao carregar a imagem!\r\n\r\n")
                             : QStringLiteral("Erro ao carregar a imagem de background!\r\n\r\n")) +
                        erro);
                return true;
            }
        }
        o.aplicaPropriedade(id, bruto);
        return true;
    case Prop::ArquivoPreparado:
    case Prop::CampoPreparado:
        // The designer shows the layout it edits, never the saved report standing in for it.
        if (m.design)
            return true;
        // Returning false stops AplicaPropriedades, so no further property of the page is applied,
        // and MontaRelatorio returns false when it sees relatorioSalvo.
        m.relatorioSalvo = true;
        if (id == Prop::CampoPreparado) {
            relatorioDoCampo(idObjeto, texto);
            return false;
        }
        relatorioDeArquivo(texto.trimmed());
        return false;
    case Prop::ProximoRelatorio:
        // The next report is built only for the page object of a run that has an execucao, with
        // the designer closed and nothing cancelled. encadeia may return none, and a prompt
        // cancelled inside it cancels this build too.
        if (o.tipo() == TipoObjeto::Relatorio && m.execucao && !DestinoRelatorio::designerAberto &&
            !m.cancelada) {
            auto& r = static_cast<Relatorio&>(o);
            r.aplicaPropriedade(id, texto.toUtf8());
            r.proximo = m.execucao->encadeia(texto);
            if (m.execucao->cancelada())
                m.cancelada = true;
        }
        return true;
    case Prop::ArquivoTexto:
        // The file check runs only when the model accepted the path. "<PATH>" is replaced by the
        // system folder, so "<PATH>\dados.txt" is looked for inside that folder.
        if (o.aplicaPropriedade(id, texto.toUtf8()) && !DestinoRelatorio::designerAberto) {
            const QString caminho =
                Substitui(texto.trimmed(), QStringLiteral("<PATH>"), sessao().PastaSistema);
            if (!QFileInfo(caminho).isFile())
                informa(QStringLiteral("O arquivo de origem \"") + caminho +
                        QStringLiteral("\" não foi encontrado!"));
        }
        return true;
    default:
        o.aplicaPropriedade(id, texto.toUtf8());
        return true;
    }
}

bool podeConter(const ObjetoRelatorio& pai, const ObjetoRelatorio& filho) {
    // Only containers, the report and panels can hold children. The walk up from the parent
    // refuses a child that is the parent itself or one of its ancestors, which would make a cycle.
    if (!pai.ehContainer() && pai.tipo() != TipoObjeto::Relatorio && pai.tipo() != TipoObjeto::Painel)
        return false;
    for (const ObjetoRelatorio* o = &pai; o; o = o->pai())
        if (o == &filho)
            return false;
    return true;
}

} // namespace

// Only ASCII letters and digits are kept, so accented letters are dropped as well: "Relatório"
// gives "Relatrio".
QString NomeComponente(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            r += c;
    return r;
}

ObjetoRelatorio* LocalizaObjeto(Relatorio& relatorio, const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return nullptr;
    // Stored layouts name the page "RLReport1" whatever the report is called when it runs.
    if (n.compare(ObjetosRelatorio::kNomePagina, Qt::CaseInsensitive) == 0)
        return &relatorio;
    return relatorio.localiza(n);
}

void LimpaRelatorio(Relatorio& r) {
    r.limpa();
    r.papelPersonalizado = false;
    r.dados.reset();
    r.arquivoPreparado.clear();
    r.campoPreparado.clear();
    r.exibeProgresso = true;
    r.visualizar = true;
}

void AplicaPropriedades(ObjetoRelatorio& objeto, qint64 idObjeto, int tipo, MontagemRelatorio& m) {
    Q_UNUSED(tipo);
    // Property 33 is left out because CriaObjeto reads it as the parent's name. Properties follow
    // the catalogue's ordem, then their own id.
    QSqlQuery q = Sql::executa(
        QStringLiteral("select relpropriedades.idtipo, relpropriedades.valor from relpropriedades "
                       "left join reltipopropriedade on reltipopropriedade.id=relpropriedades.idtipo "
                       "where relpropriedades.idobjeto=? and relpropriedades.idtipo not in (33) "
                       "order by reltipopropriedade.ordem, relpropriedades.idtipo"),
        {idObjeto});
    while (q.next()) {
        try {
            // An Erro from one property is swallowed so the rest still apply. A false result,
            // meaning a saved report was chosen, ends the loop.
            if (!aplica(objeto, idObjeto, q.value(0).toInt(), q.value(1).toByteArray(), m))
                break;
        } catch (const Erro&) {
            // A value that cannot be applied leaves the object as it was.
        }
    }
}

ObjetoRelatorio* CriaObjeto(Relatorio& relatorio, qint64 idObjeto, int tipo, const QString& nome,
                            MontagemRelatorio& m) {
    ObjetoRelatorio* existente = LocalizaObjeto(relatorio, nome);
    // A name that resolves to the report itself, whether its own name or "RLReport1", makes
    // nothing. This is how the page row, already applied by MontaRelatorio, is skipped here.
    if (existente && existente->tipo() == TipoObjeto::Relatorio)
        return nullptr;
    std::unique_ptr<ObjetoRelatorio> novo;
    if (!existente) {
        // Kinds outside 1 to 19 are refused before CriaObjetoRelatorio is called.
        if (tipo < 1 || tipo > 19)
            return nullptr;
        novo = CriaObjetoRelatorio(tipo, nome.trimmed());
        if (!novo)
            return nullptr;
    }
    ObjetoRelatorio& objeto = existente ? *existente : *novo;

    ObjetoRelatorio* pai = &relatorio;
    const QString nomePai =
        ObjetosRelatorio::texto(
            Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto=? and idtipo=33"),
                       {idObjeto})
                .toByteArray())
            .trimmed();
    // Without a stored parent name the object goes under the report; a name that finds nothing
    // gives a null parent.
    if (!nomePai.isEmpty())
        pai = LocalizaObjeto(relatorio, nomePai);
    // No parent found: the object does not print (a new one is dropped, an existing one stays put).
    if (!pai || !podeConter(*pai, objeto))
        return nullptr;
    // An existing object is moved only when its parent differs; if it already sits under that
    // parent it stays in place. In either case its properties are applied again.
    ObjetoRelatorio* colocado = existente;
    if (novo)
        colocado = &pai->adicionaFilho(std::move(novo));
    else if (existente->pai() != pai)
        colocado = &pai->adicionaFilho(existente->pai()->retiraFilho(existente));
    AplicaPropriedades(*colocado, idObjeto, tipo, m);
    return colocado;
}

bool MontaRelatorio(Relatorio& relatorio, qint64 idRelatorio, MontagemRelatorio& m,
                    const std::function<void(Relatorio&)>& bandas) {
    LimpaRelatorio(relatorio);
    // Rows are read into a list, and the query is closed before any object is built, since
    // building runs queries of its own.
    struct Linha {
        qint64 id;
        int tipo;
        QString nome;
    };
    QList<Linha> objetos;
    {
        QSqlQuery q =
            Sql::executa(QStringLiteral("select id, idtipo, nome from relobjetos where idrelatorio=? "
                                        "order by ordem, id"),
                         {idRelatorio});
        while (q.next())
            objetos.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()});
    }
    // Only the first object of kind 0, the page, is applied here, before any band or child exists.
    // A saved report or a cancelled prompt is therefore known before anything is created.
    for (const Linha& o : std::as_const(objetos))
        if (o.tipo == 0) {
            AplicaPropriedades(relatorio, o.id, 0, m);
            break;
        }
    if (m.relatorioSalvo || m.cancelada)
        return false;
    // Caller bands are added after the page's properties and before the stored objects, so they
    // already exist when the stored objects look up their parents.
    if (bandas)
        bandas(relatorio);
    for (const Linha& o : std::as_const(objetos)) {
        // Every row is tried, the page row included, which CriaObjeto skips. Objects that cannot
        // be placed are left out without stopping the build; only a cancel stops it.
        CriaObjeto(relatorio, o.id, o.tipo, o.nome, m);
        if (m.cancelada)
            return false;
    }
    return true;
}
