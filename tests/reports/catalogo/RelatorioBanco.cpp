/*
 * Test helpers that write report definitions and session rows straight into the database, plus
 * readers for what reports produce. cria parses the indented layout text in two passes, creating
 * every object first and adding properties after. That order lets a property value that names
 * another object be swapped for the name the store assigned it. LoginComTudo and DefineInstituicao
 * write the user and institution rows that report runs read. TextoPdf and TextoPdfArquivo turn a
 * PDF back into text, one string per page, through the external pdftotext tool.
 */
#include "RelatorioBanco.h"

#include "ObjetosRelatorio.h"
#include "RelatorioPreparado.h"
#include "SaidaPdf.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

RelatorioBanco RelatorioBanco::cria(const QString& titulo, const QString& sql, const QString& layout,
                                    const QString& menu, const QString& submenu, bool cabecalho) {
    RelatorioBanco r;
    // The header flag is stored as the text "True" or "False", and the new id comes back from the
    // insert's returning clause.
    r.id =
        Sql::valor(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho) "
                                  "values (?, ?, ?, 'COLMEIA', ?, ?) returning id"),
                   {titulo, menu, submenu, sql, cabecalho ? QStringLiteral("True") : QStringLiteral("False")})
            .toLongLong();
    // A property held back until every object exists. Kind 33 is the one used here for the parent
    // name taken from an object line.
    struct Pendente {
        qint64 objeto;
        int tipo;
        QString valor;
    };
    QList<Pendente> propriedades;
    qint64 atual = 0;
    int ordem = 0;
    for (const QString& linha : layout.split(QLatin1Char('\n'))) {
        if (linha.trimmed().isEmpty() || linha.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // An unindented line starts an object: its test name, its kind and an optional parent,
        // with a missing kind read as 0. For example, "Nome 7 Det" creates an object of kind 7 and
        // queues property 33 = "Det".
        if (!linha.front().isSpace()) {
            const QStringList p = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const int tipo = p.value(1).toInt();
            // ordem numbers objects in layout order, starting at 0; a non-positive id from the
            // store stops the run.
            atual = AddObjeto(r.id, tipo, ordem++);
            if (atual <= 0)
                qFatal("AddObjeto falhou: %s", qPrintable(linha));
            // The kind-0 object is renamed RLReport1 before its name is read back, so nomes
            // records the new name.
            if (tipo == 0)
                Sql::executa(QStringLiteral("update relobjetos set nome='RLReport1' where id=?"), {atual});
            r.nomes.insert(
                p[0],
                Sql::valor(QStringLiteral("select nome from relobjetos where id=?"), {atual}).toString());
            r.ids.insert(p[0], atual);
            if (p.size() > 2)
                propriedades.append({atual, 33, p[2]});
            continue;
        }
        // An indented line is "kind = value", split at the first '=' and attached to the latest
        // object above it. One space after the '=' is dropped, so "  7 = btDetail" queues kind 7
        // with "btDetail". A literal backslash-n in the value becomes a line break.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        QString valor = linha.mid(igual + 1);
        if (valor.startsWith(QLatin1Char(' ')))
            valor.remove(0, 1);
        propriedades.append({atual, linha.left(igual).trimmed().toInt(),
                             valor.replace(QLatin1String("\\n"), QLatin1String("\n"))});
    }
    // Names are known once every object exists.
    for (const Pendente& p : std::as_const(propriedades)) {
        // Any value equal to a test name becomes that object's stored name, which also resolves
        // objects declared after the line naming them. All other values pass through unchanged.
        const QString valor = r.nomes.value(p.valor, p.valor);
        if (AddPropriedade(p.objeto, p.tipo, valor) <= 0)
            qFatal("AddPropriedade falhou: %d", p.tipo);
    }
    return r;
}

void RelatorioBanco::propriedade(const QString& objeto, int tipo, const QByteArray& valor) const {
    // An object name that is not in ids gives id 0.
    if (AddPropriedade(ids.value(objeto), tipo, valor) <= 0)
        qFatal("AddPropriedade falhou: %d", tipo);
}

void LoginComTudo() {
    // Creates user "ana" and grants every access kind whose form and control are both "*", then
    // sets the session's logged-in user to it.
    const qint64 id =
        Sql::valor(QStringLiteral("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', 'Ana', "
                                  "'ana') returning id"))
            .toLongLong();
    Sql::executa(
        QStringLiteral("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' "
                       "from tipo_nivel_acesso where formulario='*' and controle='*'"),
        {id});
    sessao().IdUsuarioLogado = id;
    sessao().UsuarioLogado = QStringLiteral("ana");
}

void DefineInstituicao(const QString& nome, const QString& cnpj) {
    Sql::executa(
        QStringLiteral("update configuracoes set nome=?, cnpj=?, cabecalho=? where modulo='COLMEIA'"),
        {nome, cnpj, TDM::cabecalhoPadrao()});
    dm().abreConfiguracao();
}

QStringList TextoPdfArquivo(const QString& arquivo) {
    QProcess p;
    // pdftotext writes to "-", so the text arrives on standard output. A run longer than 60 s or a
    // non-zero exit gives an empty list.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // Pages are split at form feeds. A blank piece after the last one is dropped, so three pages
    // give three strings.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QStringList TextoPdf(const RelatorioPreparado& r) {
    // The temporary folder and the PDF inside it are removed when this returns, after the text has
    // been read.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
    SaidaPdf::grava(r, arquivo);
    return TextoPdfArquivo(arquivo);
}

QByteArray ImagemTeste(int largura, int altura) {
    // A white picture with a dark green ellipse inset by one pixel. Tests compare stored bytes
    // against a second call with the same size.
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setBrush(Qt::darkGreen);
    p.drawEllipse(img.rect().adjusted(1, 1, -2, -2));
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}
