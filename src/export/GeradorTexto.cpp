// The TXT/CSV writer of MotorExportacao.
#include "ArquivoSaida.h"
#include "Dialogos.h"
#include "FonteTexto.h"
#include "MotorExportacao.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TextoAnsi.h"
#include "TextoExportacao.h"

#include <QDir>
#include <QSqlError>
#include <QSqlField>

namespace {

// The 100-dash line that closes each log entry.
const QString kTraco(100, QLatin1Char('-'));

QString entreAspas(const QString& t) {
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Copies the query's current row column by column, so the values outlive the next call to next().
QVariantList valores(const QSqlQuery& q, int colunas) {
    QVariantList v;
    v.reserve(colunas);
    for (int c = 0; c < colunas; ++c)
        v.append(q.value(c));
    return v;
}

// The key a relation column's value is matched by: its text, so 12, 12.00 and "12" meet. A master's
// null in a numeric column looks for -1.
QString chave(const QVariant& v, const QSqlField& campo, bool mestre) {
    // Only the master side maps null to -1. carregaDetalhe never indexes a detail's null key, so a
    // master null matches only detail rows whose key text is "-1".
    if (mestre && v.isNull() && TextoExportacao::numerico(campo.metaType()))
        return QStringLiteral("-1");
    return TextoExportacao::valor(v, campo);
}

} // namespace

// Refuses a name that leaves the folder, then adds the extension for the type. When the name holds
// date placeholders and the session has no period, it asks for one; the answer stays in the
// session for later files. Cancelling sets cancelado_ and returns an empty path.
QString MotorExportacao::caminhoTexto(const QString& pasta, const QString& nomeArquivo, int tipo) {
    Sessao& s = sessao();
    if (TextoExportacao::saiDaPasta(nomeArquivo)) {
        s.dialogos->informacao(QStringLiteral("O nome de arquivo ") + entreAspas(nomeArquivo) +
                               QStringLiteral(" aponta para fora da pasta escolhida! Informe somente o nome do arquivo."));
        return {};
    }
    QString nome = TextoExportacao::comExtensao(nomeArquivo, tipo);
    if (TextoExportacao::temDatas(nome)) {
        if (!s.PeriodoInicial.isValid()) {
            const QDate hoje = s.relogio.hoje();
            // The period offered by default runs from January 1 of this year to tomorrow.
            const auto r = s.dialogos->pedePeriodo(QDate(hoje.year(), 1, 1), hoje.addDays(1));
            if (!r) {
                cancelado_ = true;
                return {};
            }
            s.PeriodoInicial = r->first;
            s.PeriodoFinal = r->second;
        }
        nome = TextoExportacao::trocaDatas(nome, s.PeriodoInicial, s.PeriodoFinal);
    }
    // nomeSeguro runs after the dates are substituted, so it also covers their text.
    return QDir(pasta).filePath(TextoExportacao::nomeSeguro(nome));
}

// Two passes inside one transaction on db_. The first runs each source's statement in order:
// non-SELECTs only for their effect, SELECTs opened, and details read whole. The second writes
// each open master through ExportaLinhas. The transaction is confirmed only after the file is
// concluded.
bool MotorExportacao::GeraArquivoTexto(qint64 id, const QString& pasta) {
    Dialogos& d = *sessao().dialogos;
    QSqlQuery def = Sql::executa(QStringLiteral("select descricao, idtipoarquivo, nomearquivo, separador from exportacoes where id=?"),
                                 {id}, db_);
    if (!def.next())
        return false;
    const QString descricao = def.value(0).toString();
    const int tipo = def.value(1).toInt();
    const QString nomeArquivo = def.value(2).toString();
    const QString separador = def.value(3).toString();
    rotuloArquivo_ = nomeArquivo + QStringLiteral(" [") + descricao + QLatin1Char(']');

    std::vector<FonteTexto> fontes;
    {
        QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao, sql, idmestre, relacaomestre, nulos from itens_exportacao "
                                                  "where idexportacao=? order by ordem"), {id}, db_);
        while (q.next()) {
            FonteTexto f;
            f.id = q.value(0).toLongLong();
            f.descricao = q.value(1).toString();
            f.sql = Sql::texto(q.value(2));
            // A negative master id is clamped to 0, making the source a master.
            f.mestre = std::max<qint64>(0, q.value(3).toLongLong());
            // A blank relation becomes empty, which ExportaLinhas reads as every detail row under
            // every master row.
            f.relacao = q.value(4).toString().trimmed().isEmpty() ? QString() : q.value(4).toString();
            f.nulos = q.value(5).toInt();
            fontes.push_back(std::move(f));
        }
    }
    // The limit is checked before any statement runs.
    if (fontes.size() > size_t(kMaximoFontes)) {
        d.informacao(QStringLiteral("A exportação ") + entreAspas(descricao) + QStringLiteral(" tem %1 fontes de dados, e um arquivo "
                     "TXT ou CSV admite no máximo %2! Reduza as fontes de dados ou escolha outro tipo de arquivo.")
                         .arg(fontes.size()).arg(kMaximoFontes));
        return false;
    }

    Transacao transacao(db_);
    Andamento andamento(QStringLiteral("Exportação de dados"), {}, true);
    andamento.maximo(qint64(fontes.size()));
    for (size_t k = 0; k < fontes.size(); ++k) {
        FonteTexto& f = fontes[k];
        andamento.posicao(qint64(k + 1));
        andamento.mensagem(QStringLiteral("Carregando consulta ") + f.descricao);
        // A failed expansion aborts the whole file; an empty one skips the source, which stays
        // closed and is never written.
        const std::optional<QString> sql = expande(f.sql);
        if (!sql)
            return false;
        if (sql->trimmed().isEmpty())
            continue;
        // The statement runs in the same transaction, so later sources' SELECTs see its effect.
        if (!ehSelect(*sql)) {
            Sql::executa(*sql, {}, db_);
            continue;
        }
        f.consulta = std::make_unique<QSqlQuery>(Sql::consulta(db_));
        // Forward-only, since a master's rows are read once, in order.
        f.consulta->setForwardOnly(true);
        if (!f.consulta->exec(*sql))
            throw ErroBanco(f.consulta->lastError().text(), *sql);
        f.registro = f.consulta->record();
        for (int c = 0; c < f.registro.count(); ++c) {
            f.campos.append(f.registro.field(c));
            f.complementares.append(TextoExportacao::complementar(f.registro.fieldName(c)));
        }
        f.aberta = true;
        // A detail is read to the end now and its query released; only masters keep an open result
        // for the second pass.
        if (f.mestre > 0) {
            while (f.consulta->next())
                f.linhas.append(valores(*f.consulta, f.registro.count()));
            f.consulta.reset();
        }
    }

    // The path is asked for only after all sources are loaded; a cancelled period prompt discards
    // them.
    const QString caminho = caminhoTexto(pasta, nomeArquivo, tipo);
    if (caminho.isEmpty())
        return false;
    // The file's null policy is that of its last source. Under "Permitir" a null is no error: it is
    // counted, but no log entry is written for it.
    const int nulos = fontes.empty() ? 0 : fontes.back().nulos;
    // Policy 0 keeps nulls out of the log; 1 writes the file with a warning; 2 refuses the file
    // when any null was met.
    registraNulos_ = nulos != 0;
    ArquivoSaida saida(caminho);
    pendente_.clear();
    errosNulos_ = 0;
    falhaGrave_ = false;
    // Marks where this file's log entries begin, so they can be dropped when nulls are allowed.
    const qsizetype inicioLog = log_.size();
    bool ok = true;
    qint64 linhas = 0;
    for (size_t k = 0; k < fontes.size(); ++k) {
        andamento.posicao(qint64(k + 1));
        andamento.mensagem(QStringLiteral("Exportando ") + fontes[k].descricao);
        // Only open masters drive the writing; their details are written from inside
        // ExportaLinhas. A failing source clears ok, but the loop goes on unless the run was
        // cancelled.
        if (fontes[k].aberta && fontes[k].mestre == 0 && !ExportaLinhas(fontes, k, descricao, saida, linhas, separador))
            ok = false;
        if (cancelado_)
            return false;
    }

    // Under policy 2 the buffered rest is never written and the transaction is not confirmed.
    if (nulos == 2 && errosNulos_ > 0) {
        d.erro(QStringLiteral("ATENÇÃO: o arquivo ") + entreAspas(nomeArquivo) +
               QStringLiteral(" não poderá ser gerado pois houveram erros durante o processo de exportação!"));
        return false;
    }
    if (nulos == 1 && errosNulos_ > 0)
        d.informacao(QStringLiteral("ATENÇÃO: houveram erros durante a exportação do arquivo ") + entreAspas(nomeArquivo) +
                         QStringLiteral(", mas ainda assim o arquivo será gerado!"),
                     QStringLiteral("Information"));
    // linhas counts every line written, masters and details alike, including lines with nulls.
    if (linhas == 0) {
        d.informacao(QStringLiteral("ATENÇÃO: não foram encontrados dados para gerar o arquivo ") + entreAspas(rotuloArquivo_) +
                     QStringLiteral("! Este arquivo será gerado vazio! Verifique a possibilidade de erros."));
        log_ << QStringLiteral("Arquivo: ") + rotuloArquivo_ << QStringLiteral("Arquivo vazio! Verifique a possibilidade de erro!") << kTraco;
    }
    try {
        // Flushes what is left of the buffer; a write or close failure, raised as Erro, is
        // reported and the transaction stays unconfirmed.
        saida.escreve(pendente_);
        pendente_.clear();
        saida.conclui();
    } catch (const Erro& e) {
        d.informacao(QStringLiteral("Erro ao gerar o arquivo!\r\n\r\n") + e.texto());
        return false;
    }
    transacao.confirma();
    arquivos_ << caminho;
    // Unless a grave failure occurred, the log is cut back to inicioLog, and the result depends
    // only on falhaGrave_, not on ok.
    if (nulos == 0) {
        // Nulls are allowed in this file: what else it logged (an empty file) is no error either.
        if (!falhaGrave_)
            log_.resize(inicioLog);
        errosNulos_ = 0;
        return !falhaGrave_;
    }
    return ok;
}

// Builds the index once per detail. The relation is split at its first '=': "idpedido = id" looks
// for idpedido in the detail's columns and id in the master's. The master's column index is kept
// in colunaMestre for ExportaLinhas.
bool MotorExportacao::carregaDetalhe(FonteTexto& detalhe, const FonteTexto& mestre, const QString& rotulo) {
    if (detalhe.indexada)
        return true;
    const qsizetype igual = detalhe.relacao.indexOf(QLatin1Char('='));
    const QString colDetalhe = detalhe.relacao.left(igual).trimmed();
    const QString colMestre = igual < 0 ? QString() : detalhe.relacao.mid(igual + 1).trimmed();
    const int iDetalhe = detalhe.registro.indexOf(colDetalhe);
    detalhe.colunaMestre = mestre.registro.indexOf(colMestre);
    if (igual < 0 || iDetalhe < 0 || detalhe.colunaMestre < 0) {
        // The message names the detail column if the detail lacks it, otherwise the master column.
        const QString falta = iDetalhe < 0 ? colDetalhe : colMestre;
        sessao().dialogos->informacao(QStringLiteral("Erro ao filtrar as informações de ") + entreAspas(rotulo) +
                                      QStringLiteral("!\r\n\r\nA relação ") + entreAspas(detalhe.relacao) +
                                      QStringLiteral(" cita a coluna ") + entreAspas(falta) +
                                      QStringLiteral(", que a consulta não tem."));
        return false;
    }
    const QSqlField tipo = detalhe.registro.field(iDetalhe);
    // Each key text lists its detail row numbers in reading order; null keys are left out and
    // never match.
    for (int r = 0; r < detalhe.linhas.size(); ++r) {
        const QVariant& v = detalhe.linhas[r][iDetalhe];
        if (!v.isNull())
            detalhe.indice[chave(v, tipo, false)].append(r);
    }
    detalhe.indexada = true;
    return true;
}

// For each master row, writes the row, then the chosen rows of every later source whose master it
// is. Only sources after k are searched, so a detail placed before its master is never written.
// Cancelling in the progress window sets cancelado_ and stops.
bool MotorExportacao::ExportaLinhas(std::vector<FonteTexto>& fontes, size_t k, const QString& rotulo, ArquivoSaida& saida,
                                    qint64& linhas, const QString& separador) {
    FonteTexto& mestre = fontes[k];
    Andamento andamento(QStringLiteral("Exportação de dados"), QStringLiteral("<N1>"), true);
    andamento.mensagem(QStringLiteral("Exportando ") + rotulo);
    bool resultado = true;
    const int colunas = mestre.registro.count();
    qint64 n = 0;
    try {
        while (mestre.consulta->next()) {
            andamento.posicao(++n);
            if (andamento.cancelado()) {
                cancelado_ = true;
                return false;
            }
            const QVariantList linha = valores(*mestre.consulta, colunas);
            if (!escreveLinha(mestre, linha, rotulo, saida, linhas, separador))
                resultado = false;
            for (size_t j = k + 1; j < fontes.size(); ++j) {
                FonteTexto& detalhe = fontes[j];
                if (detalhe.mestre != mestre.id || !detalhe.aberta)
                    continue;
                QList<int> escolhidas;
                if (detalhe.relacao.isEmpty()) {
                    for (int r = 0; r < detalhe.linhas.size(); ++r)
                        escolhidas.append(r);
                } else {
                    // A bad relation stops this master at once and sets falhaGrave_, so
                    // GeraArquivoTexto fails even under policy 0.
                    if (!carregaDetalhe(detalhe, mestre, rotulo)) {
                        falhaGrave_ = true;
                        return false;
                    }
                    const QSqlField tipo = mestre.registro.field(detalhe.colunaMestre);
                    // A key with no entry gives an empty list, and the master row gets no detail
                    // lines.
                    escolhidas = detalhe.indice.value(chave(linha[detalhe.colunaMestre], tipo, true));
                }
                for (int r : std::as_const(escolhidas))
                    if (!escreveLinha(detalhe, detalhe.linhas[r], detalhe.descricao, saida, linhas, separador))
                        resultado = false;
            }
        }
        // next() also returns false on a read error; lastError tells it apart from the end, and
        // the error is raised for the catch below.
        if (mestre.consulta->lastError().isValid())
            throw ErroBanco(mestre.consulta->lastError().text(), mestre.consulta->lastQuery());
    } catch (const Erro& e) {
        sessao().dialogos->informacao(QStringLiteral("Erro ao processar ") + entreAspas(rotulo) + QStringLiteral("!\r\n\r\n") + e.texto());
        falhaGrave_ = true;
        return false;
    }
    return resultado;
}

// Builds the line in the reused linha_ buffer. Complementary columns are left out of the line but
// still appear in the log details. Every null is counted in errosNulos_ whatever the policy; only
// with registraNulos_ set does it produce problem text and a log entry.
bool MotorExportacao::escreveLinha(const FonteTexto& fonte, const QVariantList& valores, const QString& rotulo,
                                   ArquivoSaida& saida, qint64& linhas, const QString& separador) {
    QString problema;
    linha_.resize(0);
    bool nulo = false;
    const int colunas = int(fonte.campos.size());
    for (int c = 0; c < colunas; ++c) {
        const QSqlField& campo = fonte.campos[c];
        const QVariant& v = valores[c];
        if (!fonte.complementares[c]) {
            linha_ += TextoExportacao::limpa(TextoExportacao::valor(v, campo), separador);
            if (v.isNull()) {
                nulo = true;
                ++errosNulos_;
                if (registraNulos_)
                    problema += QStringLiteral("O campo ") + entreAspas(campo.name()) + QStringLiteral(" retornou valor nulo ou inválido!\r\n");
            }
        }
        // A complementary last column leaves the separator of the column before it in place.
        if (c < colunas - 1 && !fonte.complementares[c])
            linha_ += separador;
    }
    linha_ += QLatin1String("\r\n");
    // The line is encoded by TextoAnsi before it is buffered.
    pendente_ += TextoAnsi::codifica(linha_);
    // Written in blocks: one call per line costs more than the line itself.
    if (pendente_.size() >= (1 << 16)) {
        saida.escreve(pendente_);
        pendente_.resize(0);
    }
    // A line with nulls is still written and counted.
    ++linhas;
    if (!nulo)
        return true;
    // A null under policy 0 returns false without any log entry.
    if (problema.isEmpty())
        return false;
    QString detalhes = QStringLiteral("Detalhes:\r\n\r\n");
    for (int c = 0; c < colunas; ++c) {
        QString nome = fonte.registro.fieldName(c);
        // A complementary column is shown without the first five characters of its name.
        if (TextoExportacao::complementar(nome))
            nome = nome.mid(5);
        detalhes += nome + QStringLiteral(" = ") + TextoExportacao::valor(valores[c], fonte.registro.field(c)) + QStringLiteral("\r\n");
    }
    // Each entry holds the file, the source, the problems, every column's value and the closing
    // dashes.
    log_ << QStringLiteral("Arquivo: ") + rotuloArquivo_ << QStringLiteral("Fonte de dados: ") + rotulo << problema << detalhes << kTraco;
    return false;
}
