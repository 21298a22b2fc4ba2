/*
 * Registers the fee windows under their main-menu names and fills the people list's hooks for the
 * fee screen and the standard-amount replacement.
 */
#include "JanelasMensalidades.h"

#include "Acesso.h"
#include "Dialogos.h"
#include "GanchosMembros.h"
#include "Janelas.h"
#include "Sessao.h"
#include "TFrmDePara.h"
#include "TFrmMensalidades.h"
#include "TFrmMensalidadesEspeciais.h"
#include "TFrmValoresMensalidades.h"

void RegistraJanelasMensalidades() {
    Janelas::registra(QStringLiteral("Mensalidades1"), [] {
        TFrmMensalidades& f = TFrmMensalidades::instancia();
        // The main-menu path clears the associate, so the screen opens unfiltered even if the
        // people list had set one earlier.
        f.IdAssociado = 0;
        f.exec();
    });
    Janelas::registra(QStringLiteral("Mensalidadesespeciais1"), [] { TFrmMensalidadesEspeciais::instancia().exec(); });
    Janelas::registra(QStringLiteral("iposdevalores1"), [] { TFrmValoresMensalidades::instancia().exec(); });

    GanchosMembros& g = ganchosMembros();
    // The people list reaches the fee screen as the main window's fee command does, with its right.
    g.abreMensalidades = [](qint64 idPessoa) {
        // Same right as the menu command, checked on every call, because the people list bypasses
        // the menu's own check.
        if (!VerificaAcesso(QStringLiteral("Mensalidades1"), QStringLiteral("Form1"))) {
            sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
            return;
        }
        TFrmMensalidades& f = TFrmMensalidades::instancia();
        f.IdAssociado = idPessoa;
        f.exec();
    };
    // The hook returns executa's result: true only when the replacement was confirmed.
    g.alteraValorPadrao = [](Dinheiro valorAtual) {
        TFrmDePara& f = TFrmDePara::instancia();
        f.ValorAtual = valorAtual;
        return f.executa();
    };
}
