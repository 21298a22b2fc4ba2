/*
 * Creates a report's default layout from its stored query. The query is expanded and only its
 * columns are described, and each column's type chooses its label alignment and the control that
 * prints it. Inside one designer step, every non-page object is deleted and the page row is made
 * to exist. A title band, a column header band and a detail band are then added, holding one
 * control per column laid side by side at equal width. Every object goes through AddObjeto and
 * AddPropriedade, and any failure throws out of the step's callback.
 */
#include "GeraObjetos.h"

#include "ColunasConsulta.h"
#include "ConstrutorRelatorio.h"
#include "DesignerRelatorio.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "ObjetosRelatorio.h"
#include "Sessao.h"

#include <cmath>

namespace {

// Gap in pixels between neighbouring columns.
constexpr int kEspaco = 12;

enum class Campo { Memo, Moeda, Numero, Outro };

// The checks run in this order, so a numeric column of scale -2 is Moeda even when it would also
// pass numero().
Campo campo(const ColunaConsulta& c) {
    if (c.blob() && c.subtipo == 1)
        return Campo::Memo;
    if (c.numerico() && c.escala == -2)
        return Campo::Moeda;
    if (c.numero())
        return Campo::Numero;
    return Campo::Outro;
}

qint64 objeto(qint64 idRelatorio, int tipo, int ordem) {
    const qint64 id = AddObjeto(idRelatorio, tipo, ordem);
    if (id < 0)
        throw ErroBanco(QStringLiteral("Não foi possível criar os objetos."));
    return id;
}

// Properties are written in list order. The first failure throws, and the properties written
// before it stay written.
void propriedades(qint64 id, const QList<std::pair<int, QString>>& valores) {
    for (const auto& [tipo, v] : valores)
        if (AddPropriedade(id, tipo, v) < 0)
            throw ErroBanco(QStringLiteral("Não foi possível criar os objetos."));
}

// Children name their band by its name, so the name the store gave a freshly created band is read
// back.
QString nome(qint64 id) {
    return Sql::valor(QStringLiteral("select nome from relobjetos where id = ?"), {id}).toString();
}

// The printable width of the page as its stored properties make it.
double larguraUtil(qint64 idRelatorio) {
    // Starts from defaults. When the report has a page object (its lowest-id kind 0 row), that
    // object's stored properties are applied in design mode; without one, the defaults give the
    // width.
    Relatorio pagina;
    LimpaRelatorio(pagina);
    const QVariant id = Sql::valor(QStringLiteral("select first 1 id from relobjetos where idrelatorio = ? and idtipo = 0 "
                                                  "order by id"),
                                   {idRelatorio});
    if (id.isValid()) {
        MontagemRelatorio m;
        m.design = true;
        AplicaPropriedades(pagina, id.toLongLong(), 0, m);
    }
    return pagina.tamanhoPagina().width() - mmParaPx(pagina.margemEsquerda) - mmParaPx(pagina.margemDireita);
}

} // namespace

int LarguraColunaGerada(double larguraUtil, int colunas) {
    if (colunas <= 0)
        return 1;
    // The gaps are taken off first, then the remainder is floored and divided as integers. A width
    // of 700 with 3 columns gives 700 - 24 = 676, then 225. Widths too small for the gaps end at
    // 1.
    return std::max(1, int(std::floor(larguraUtil - kEspaco * (colunas - 1))) / colunas);
}

bool GeraObjetos(DesignerRelatorio& designer) {
    Dialogos& d = *sessao().dialogos;
    const qint64 rel = designer.idRelatorio();
    const QString sql = Sql::texto(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {rel}));
    if (sql.trimmed().isEmpty()) {
        d.informacao(QStringLiteral("A consulta ainda não foi salva!"));
        return false;
    }
    QList<ColunaConsulta> colunas;
    try {
        const QStringList expandida =
            ExpandeSQL(QString(sql).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')), true);
        if (expandida.isEmpty())
            return false;
        colunas = ColunasConsulta::daConsulta(expandida.join(QLatin1Char('\n')));
    } catch (const Erro& e) {
        d.atencao(QStringLiteral("Consulta inválida!\r\n\r\n") + e.texto());
        return false;
    }
    if (colunas.isEmpty())
        return false;
    // The question is asked only when non-page objects exist, and refusing leaves everything as it
    // was.
    if (Sql::existe(QStringLiteral("select id from relobjetos where idrelatorio = ? and idtipo <> 0"), {rel}) &&
        !d.pergunta(QStringLiteral("ATENÇÃO: já existem objetos criados para este relatório! A criação dos objetos irá "
                                   "excluir os objetos já existentes!\r\n\r\nConfirma a criação dos objetos?")))
        return false;

    const int n = int(colunas.size());
    const bool feito = designer.passo([&] {
        Sql::executa(QStringLiteral("delete from relobjetos where idrelatorio = ? and idtipo <> 0"), {rel});
        if (!Sql::existe(QStringLiteral("select id from relobjetos where idrelatorio = ? and idtipo = 0"), {rel}))
            Sql::executa(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (?, 0, 0, ?)"),
                         {rel, ObjetosRelatorio::kNomePagina});
        // Computed after the page row is guaranteed, so a page just inserted without properties
        // yields the default width.
        const int w = LarguraColunaGerada(larguraUtil(rel), n);
        const QString titulo = Sql::valor(QStringLiteral("select titulo from relatorios where id = ?"), {rel}).toString();
        const QString fonte = QStringLiteral("Courier New");

        // Order values run 1, 2 and 3 for the title band, its label and the header band. Then come
        // 4..n+3 for the labels, n+4 for the detail band and n+5..2n+4 for the fields. With 3
        // columns, the fields take 8, 9 and 10.
        const qint64 t = objeto(rel, 1, 1);
        propriedades(t, {{7, QStringLiteral("btTitle")}, {15, QStringLiteral("True")}, {17, fonte}, {18, QStringLiteral("8")},
                         {20, QStringLiteral("30")}});
        propriedades(objeto(rel, 5, 2), {{34, QStringLiteral("faBottom")}, {1, QStringLiteral("taCenter")}, {33, nome(t)},
                                         {9, titulo}});
        const qint64 h = objeto(rel, 1, 3);
        propriedades(h, {{6, QStringLiteral("True")}, {7, QStringLiteral("btColumnHeader")}, {15, QStringLiteral("True")},
                         {17, fonte}, {18, QStringLiteral("8")}});
        const QString nomeH = nome(h);
        for (int i = 0; i < n; ++i) {
            const qint64 id = objeto(rel, 5, 4 + i);
            // Numeric and money columns get right-aligned labels, matching the right-aligned
            // fields created for them below.
            if (campo(colunas[i]) == Campo::Moeda || campo(colunas[i]) == Campo::Numero)
                propriedades(id, {{1, QStringLiteral("taRightJustify")}});
            // Left edges advance by the width plus the gap: with w = 225 the columns start at 0,
            // 237 and 474.
            propriedades(id, {{9, colunas[i].nome}, {6, QStringLiteral("False")}, {31, QString::number(w)},
                              {22, QString::number(w * i + kEspaco * i)}, {28, QStringLiteral("14")}, {33, nomeH}});
        }
        const qint64 dt = objeto(rel, 1, n + 4);
        propriedades(dt, {{6, QStringLiteral("True")}, {7, QStringLiteral("btDetail")}, {17, fonte}, {18, QStringLiteral("8")},
                          {21, QStringLiteral("False")}});
        const QString nomeD = nome(dt);
        for (int i = 0; i < n; ++i) {
            const ColunaConsulta& c = colunas[i];
            const QString largura = QString::number(w);
            qint64 id = 0;
            // Memo and other columns get kind 9 controls, and money and number columns get kind 7.
            // Only money gets the ",0.00" format.
            switch (campo(c)) {
            case Campo::Memo:
                id = objeto(rel, 9, n + 5 + i);
                propriedades(id, {{21, QStringLiteral("False")}, {10, c.nome}, {31, largura}});
                break;
            case Campo::Moeda:
                id = objeto(rel, 7, n + 5 + i);
                propriedades(id, {{1, QStringLiteral("taRightJustify")}, {10, c.nome}, {32, QStringLiteral(",0.00")},
                                  {6, QStringLiteral("False")}, {31, largura}});
                break;
            case Campo::Numero:
                id = objeto(rel, 7, n + 5 + i);
                propriedades(id, {{1, QStringLiteral("taRightJustify")}, {10, c.nome}, {6, QStringLiteral("False")},
                                  {31, largura}});
                break;
            case Campo::Outro:
                id = objeto(rel, 9, n + 5 + i);
                propriedades(id, {{31, largura}, {10, c.nome}});
                break;
            }
            propriedades(id, {{28, QStringLiteral("0")}, {22, QString::number(w * i + kEspaco * i)}, {33, nomeD}});
        }
        return true;
    });
    if (feito)
        d.informacao(QStringLiteral("Objetos criados com sucesso."));
    return feito;
}
