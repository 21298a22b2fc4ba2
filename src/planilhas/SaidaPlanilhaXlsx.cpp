/*
 * Builds an XLSX workbook through libxlsxwriter in constant-memory mode, under a hidden temporary
 * name in the target's folder, and renames it onto the target only in conclui. cabecalho sets a
 * sheet's formats, widths and bold titles, and linha writes each typed row below them. fechaFolha
 * adds the autofilter once the last row is known, either when the next sheet starts or at the end.
 * Every libxlsxwriter error becomes an Erro naming the target path.
 */
#include "SaidaPlanilhaXlsx.h"

#include "Erro.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace {

lxw_datetime dataHora(const QDate& d, const QTime& t) {
    // Milliseconds become a fraction of a second: 15 s and 250 ms give 15.25.
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

SaidaPlanilhaXlsx::SaidaPlanilhaXlsx(const QString& caminho) : caminho_(caminho) {
    const QFileInfo alvo(caminho);
    if (alvo.isDir())
        falha(QStringLiteral("o caminho é uma pasta."));
    // The name is reserved here, so two exports into one folder never share it.
    QTemporaryFile reserva(alvo.absolutePath() + QStringLiteral("/.") + alvo.fileName() + QStringLiteral(".XXXXXX"));
    // The reserved file stays after close so libxlsxwriter can write over it. A target
    // "/x/Lista.xlsx" reserves a name such as "/x/.Lista.xlsx.AbC123" in the same folder, so the
    // final rename never crosses file systems.
    reserva.setAutoRemove(false);
    if (!reserva.open())
        falha(reserva.errorString());
    temporario_ = reserva.fileName();
    reserva.close();
    temporarioLocal_ = QFile::encodeName(temporario_);
    lxw_workbook_options opcoes{};
    // Constant-memory mode writes each row out as it goes, so rows must arrive in order, as linha
    // gives them. zip64 lets the file grow past the plain ZIP size limits.
    opcoes.constant_memory = LXW_TRUE;
    opcoes.use_zip64 = LXW_TRUE;
    livro_ = workbook_new_opt(temporarioLocal_.constData(), &opcoes);
    if (!livro_) {
        QFile::remove(temporario_);
        falha(QStringLiteral("a planilha não pôde ser criada."));
    }
}

SaidaPlanilhaXlsx::~SaidaPlanilhaXlsx() {
    if (concluido_)
        return;
    // An unfinished export closes the workbook and then deletes the temporary, so the target
    // itself is never touched.
    if (livro_)
        workbook_close(livro_);
    QFile::remove(temporario_);
}

void SaidaPlanilhaXlsx::falha(const QString& motivo) const {
    throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho_, motivo));
}

void SaidaPlanilhaXlsx::confere(int erro) const {
    if (erro != LXW_NO_ERROR)
        falha(QString::fromUtf8(lxw_strerror(lxw_error(erro))));
}

lxw_format* SaidaPlanilhaXlsx::formato(const ColunaPlanilha& c) {
    QString numero;
    switch (c.tipo) {
    case TipoCelula::Texto: return nullptr;
    case TipoCelula::Inteiro: numero = QStringLiteral("0"); break;
    case TipoCelula::Decimal:
        // Two decimals give "#,##0.00" and zero gives "#,##0". A value of -1 keeps the General
        // format.
        if (c.decimais < 0)
            return nullptr;
        numero = QStringLiteral("#,##0");
        if (c.decimais > 0)
            numero += QLatin1Char('.') + QString(c.decimais, QLatin1Char('0'));
        break;
    case TipoCelula::Data: numero = QStringLiteral("dd/mm/yyyy"); break;
    case TipoCelula::DataHora: numero = QStringLiteral("dd/mm/yyyy hh:mm:ss"); break;
    }
    lxw_format* f = workbook_add_format(livro_);
    format_set_num_format(f, numero.toUtf8().constData());
    return f;
}

void SaidaPlanilhaXlsx::novaFolha(const QString& nome) {
    fechaFolha();
    QString n = nome;
    // Characters Excel refuses in sheet names become "-", and the name is cut to 31 characters.
    for (QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        n.replace(c, QLatin1Char('-'));
    folha_ = workbook_add_worksheet(livro_, n.left(31).toUtf8().constData());
    if (!folha_)
        falha(QStringLiteral("a folha \"%1\" não pôde ser criada.").arg(nome));
    linha_ = 0;
    colunas_.clear();
    formatos_.clear();
}

void SaidaPlanilhaXlsx::fechaFolha() {
    // The filter spans the header row down to the last written row and across every column. A
    // sheet that got no header gets no filter.
    if (folha_ && !colunas_.isEmpty())
        confere(worksheet_autofilter(folha_, 0, 0, lxw_row_t(linha_), lxw_col_t(colunas_.size() - 1)));
}

void SaidaPlanilhaXlsx::cabecalho(const QList<ColunaPlanilha>& colunas) {
    if (!folha_)
        folha_ = workbook_add_worksheet(livro_, nullptr);
    colunas_ = colunas;
    formatos_.clear();
    lxw_format* negrito = workbook_add_format(livro_);
    format_set_bold(negrito);
    for (int i = 0; i < colunas.size(); ++i) {
        formatos_ << formato(colunas[i]);
        if (colunas[i].largura > 0)
            confere(worksheet_set_column(folha_, lxw_col_t(i), lxw_col_t(i), colunas[i].largura, nullptr));
    }
    for (int i = 0; i < colunas.size(); ++i)
        confere(worksheet_write_string(folha_, 0, lxw_col_t(i), colunas[i].titulo.left(kTextoMaximo).toUtf8().constData(),
                                       negrito));
    worksheet_freeze_panes(folha_, 1, 0);
    // Printed, a long list spans pages: each one repeats the titles.
    confere(worksheet_repeat_rows(folha_, 0, 0));
}

void SaidaPlanilhaXlsx::linha(const QVariantList& valores) {
    // linha_ is the last row written, with the header as row 0. With linha_ at 1048574 the next
    // row is 1048575, the last one Excel has; one row more fails.
    if (linha_ + 2 > kLinhasMaximas)
        falha(QStringLiteral("a planilha comporta no máximo %1 linhas.").arg(kLinhasMaximas - 1));
    const lxw_row_t r = lxw_row_t(++linha_);
    for (int i = 0; i < colunas_.size() && i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        if (v.isNull())
            continue;
        const lxw_col_t c = lxw_col_t(i);
        lxw_format* f = formatos_[i];
        bool ok = false;
        switch (colunas_[i].tipo) {
        case TipoCelula::Inteiro: {
            const qlonglong n = v.toLongLong(&ok);
            if (ok)
                confere(worksheet_write_number(folha_, r, c, double(n), f));
            break;
        }
        case TipoCelula::Decimal: {
            // NUMERIC values come as exact decimal text: the nearest double prints back as the same text.
            const double d = v.toDouble(&ok);
            if (ok)
                confere(worksheet_write_number(folha_, r, c, d, f));
            break;
        }
        case TipoCelula::Data:
        case TipoCelula::DataHora: {
            // Day and time are read once each: every QDateTime accessor converts from the local time zone.
            QDate dia;
            QTime hora(0, 0);
            if (v.typeId() == QMetaType::QDate) {
                dia = v.toDate();
            } else {
                const QDateTime d = v.toDateTime();
                dia = d.date();
                // A Data column keeps midnight even when the value carries a time.
                if (colunas_[i].tipo == TipoCelula::DataHora)
                    hora = d.time();
            }
            ok = dia.isValid();
            if (ok) {
                lxw_datetime x = dataHora(dia, hora);
                confere(worksheet_write_datetime(folha_, r, c, &x, f));
            }
            break;
        }
        case TipoCelula::Texto: break;
        }
        // Text columns, and any values that did not convert, are written as strings. An empty
        // string writes no cell.
        if (!ok) {
            const QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                             : v.toString();
            if (!t.isEmpty())
                confere(worksheet_write_string(folha_, r, c, t.left(kTextoMaximo).toUtf8().constData(), nullptr));
        }
    }
}

void SaidaPlanilhaXlsx::conclui() {
    if (!folha_)
        folha_ = workbook_add_worksheet(livro_, nullptr);
    fechaFolha();
    const lxw_error e = workbook_close(livro_);
    // livro_ is cleared before its result is checked, so a failure here never makes the destructor
    // close it twice. The temporary is still removed, because concluido_ stays false until the
    // rename succeeds.
    livro_ = nullptr;
    if (e != LXW_NO_ERROR)
        falha(QString::fromUtf8(lxw_strerror(e)));
    if (std::rename(temporarioLocal_.constData(), QFile::encodeName(caminho_).constData()) != 0)
        falha(QString::fromLocal8Bit(std::strerror(errno)));
    concluido_ = true;
}
