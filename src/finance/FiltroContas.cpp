/*
 * Reads and writes the accounts list's display choices in the Config section of the session's
 * settings file, and builds the list's SQL from them. le builds a value from the file and grava
 * writes back the tick, the page and the filter kind, while gravaFiltrar writes only the on/off
 * switch. consulta picks the view and the person column from the page, then appends the conditions
 * and fills the bound values in the order of the question marks.
 */
#include "FiltroContas.h"

#include "ArquivoIni.h"
#include "Sessao.h"

namespace {

const QString kSecao = QStringLiteral("Config");

} // namespace

FiltroContas FiltroContas::le() {
    const ArquivoIni ini(sessao().arquivoConfig());
    FiltroContas f;
    f.exibeQuitadas = ini.logico(kSecao, QStringLiteral("ExibeQuitadas"), false);
    // Any stored number other than Receber falls back to Pagar, so an unknown value such as 7
    // still opens the payables page.
    f.pagina = ini.inteiro(kSecao, QStringLiteral("ContasExibe"), Pagar) == Receber ? Receber : Pagar;
    f.filtrar = ini.logico(kSecao, QStringLiteral("FiltrarContas"), false);
    // Likewise, any kind other than PorCredorDevedor reads as PorData.
    f.por = ini.inteiro(kSecao, QStringLiteral("FiltraContas"), PorData) == PorCredorDevedor ? PorCredorDevedor : PorData;
    return f;
}

void FiltroContas::grava() const {
    ArquivoIni ini(sessao().arquivoConfig());
    ini.defineLogico(kSecao, QStringLiteral("ExibeQuitadas"), exibeQuitadas);
    ini.defineInteiro(kSecao, QStringLiteral("ContasExibe"), pagina);
    // With the filter off, the stored kind is left as it was, so switching the filter on again
    // brings back the last kind.
    if (filtrar)
        ini.defineInteiro(kSecao, QStringLiteral("FiltraContas"), por);
    ini.grava();
}

void FiltroContas::gravaFiltrar(bool ligado) {
    ArquivoIni ini(sessao().arquivoConfig());
    ini.defineLogico(kSecao, QStringLiteral("FiltrarContas"), ligado);
    ini.grava();
}

QString FiltroContas::consulta(QVariantList& binds) const {
    const bool receber = pagina == Receber;
    QString sql = QStringLiteral("select id, ccodigo, cast(data as date) as data, vencimento, valor, multa, juros, desconto, "
                                 "total, saldo, valorpago, idtipoorigem, tipoorigem, idorigem, origem, dstatus, descricao, "
                                 "current_date as dataatual, ")
                  + (receber ? QStringLiteral("idpessoa, pessoa") : QStringLiteral("idfornecedor, fornecedor"))
                  + QStringLiteral(", datapagamento, idcaixa, planocontas from ")
                  + (receber ? QStringLiteral("ccontas_receber ") : QStringLiteral("ccontas_pagar "));
    QString condicao;
    // The first term gets "where " and each later one gets "and ". Each term ends in a space: no
    // settled accounts plus a date filter gives "where saldo>0 and data=? ".
    const auto junta = [&condicao](const QString& termo) {
        condicao += (condicao.isEmpty() ? QStringLiteral("where ") : QStringLiteral("and ")) + termo;
    };
    // Cleared so the bound values always match the question marks, even when the caller's list is
    // reused.
    binds.clear();
    if (!exibeQuitadas)
        junta(QStringLiteral("saldo>0 "));
    if (filtrar && por == PorData) {
        junta(QStringLiteral("data=? "));
        binds << data;
    } else if (filtrar) {
        junta(receber ? QStringLiteral("idpessoa=? ") : QStringLiteral("idfornecedor=? "));
        binds << (receber ? idPessoa : idFornecedor);
    }
    // The select ends in a space after the view name, so with no conditions this gives "...
    // ccontas_pagar order by ...".
    return sql + condicao + QStringLiteral("order by data desc, vencimento");
}
