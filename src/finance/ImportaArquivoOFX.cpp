/*
 * Runs the OFX import from the movements screen. It stops with a message when no account is chosen
 * or the access check fails, asks for a file, then hands the account and file to ImportacaoOFX. A
 * cancelled dialog returns false silently.
 */
#include "ImportaArquivoOFX.h"

#include "Acesso.h"
#include "Dialogos.h"
#include "ImportacaoOFX.h"
#include "Sessao.h"
#include "Sql.h"

bool ImportaArquivoOFX(qint64 idconta) {
    Dialogos& d = *sessao().dialogos;
    if (idconta <= 0) {
        d.informacao(QStringLiteral("Selecione uma conta antes de importar movimentos!"));
        return false;
    }
    if (!VerificaAcesso(QStringLiteral("ImportardearquivoOFX1"), QStringLiteral("FrmMovimentoConta"))) {
        d.informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return false;
    }
    PedidoArquivo p;
    p.titulo = QStringLiteral("Importar movimento");
    p.filtro = QStringLiteral("Arquivos OFX|*.ofx; *.OFX");
    const QString arquivo = d.abreArquivo(p);
    if (arquivo.isEmpty())
        return false;
    const ImportacaoOFX::Resultado r = ImportacaoOFX(Sql::banco()).importa(idconta, arquivo);
    // A refused import shows the text ImportacaoOFX already worded.
    if (!r.ok) {
        d.informacao(r.mensagem);
        return false;
    }
    return true;
}
