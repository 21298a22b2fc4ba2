#include "Registros.h"

#include "AdministracaoBanco.h"
#include "AtualizacaoPrograma.h"
#include "GanchosTelas.h"
#include "Janelas.h"
#include "JanelasBancos.h"
#include "JanelasContas.h"
#include "JanelasDocumentos.h"
#include "JanelasExportacao.h"
#include "JanelasFinancas.h"
#include "JanelasImportacao.h"
#include "JanelasMembros.h"
#include "JanelasPagamento.h"
#include "JanelasMensalidades.h"
#include "JanelasOperacoes.h"
#include "JanelasTelas.h"
#include "MenusRelatorios.h"
#include "PacotesPrograma.h"
#include "RotinasLogin.h"
#include "TDM.h"
#include "TFrmBackupRestaura.h"
#include "TFrmCadRelatorio.h"
#include "TFrmCadUsuario.h"
#include "TFrmConfirmaSenha.h"
#include "TFrmListaRelatorios.h"
#include "TFrmSetup.h"
#include "TFrmUsuarios.h"

void RegistraJanelas() {
    RegistraJanelasTelas();
    ganchosTelas().confirmaSenha = [] { return TFrmConfirmaSenha::instancia().executa(); };
    ganchosTelas().confirmaUsuario = [] {
        TFrmConfirmaSenha& s = TFrmConfirmaSenha::instancia();
        return s.executa() ? s.IdUsuarioConfirmado : qint64(0);
    };
    ganchosTelas().usuarioConfirmado = [] { return TFrmConfirmaSenha::instancia().IdUsuarioConfirmado; };

    Janelas::registra(QStringLiteral("Usuarios1"), [] { TFrmUsuarios::instancia().exec(); });
    // First run: with no user in the module the login button opens the editor on a new user.
    Janelas::registra(QStringLiteral("NovoUsuario"), [] { TFrmUsuarios::instancia().cadastro()->novo(); });

    InstalaRelatorios();
    TFrmCadRelatorio::instala();
    Janelas::registra(QStringLiteral("Geradorderelatrios1"), [] { TFrmListaRelatorios::instancia().exec(); });

    Janelas::registra(QStringLiteral("Setup1"), [] { TFrmSetup::abre(); });

    AdministracaoBanco::janela() = [](TrabalhoBackup& t) { TFrmBackupRestaura::executa(t); };
    Janelas::registra(QStringLiteral("Gerarbackup1"), [] { AdministracaoBanco::GerarBackup(); });
    Janelas::registra(QStringLiteral("Restaurarbackup1"), [] {
        if (ConfirmaSenha())
            AdministracaoBanco::RestaurarBackup();
    });
    Janelas::registra(QStringLiteral("Manutenodabasededados1"), [] { AdministracaoBanco::Manutencao(); });
    Janelas::defineBackupAutomatico([] { AdministracaoBanco::BackupAutomatico(); });
    InstalaPacotes();
    Janelas::registra(QStringLiteral("Verificarnovasverses1"), [] { AtualizacaoPrograma::VerificaVersao(); });

    RegistraJanelasMembros();
    RegistraJanelasMensalidades();
    RegistraJanelasContas();
    RegistraJanelasFinancas();
    RegistraJanelasExportacao();
    RegistraJanelasImportacao();
    RegistraJanelasBancos();
    RegistraJanelasDocumentos();
    RegistraJanelasPagamento();
    RegistraJanelasOperacoes();
    // A login makes the month's fees and readjusts the overdue ones.
    RegistraRotinasLogin();
    dm().abreConfiguracoes = [] { return TFrmSetup::abre(); };
}
