/*
 * Binds the main menu's component names to the code that opens each window through
 * Janelas::registra, and fills the hooks in ganchosTelas, ganchosNotas, ganchosOrdensServico,
 * AdministracaoBanco and dm() with concrete windows. TForm1 shows an entry only when
 * Janelas::registrada is true for its name at the moment atualizaVisibilidade runs. An entry
 * registered after that stays hidden until visibility is worked out again. Each subsystem's
 * Registra* call adds its own entries in the same way.
 */
#include "Registros.h"

#include "Acesso.h"
#include "AdministracaoBanco.h"
#include "AtualizacaoPrograma.h"
#include "Dialogos.h"
#include "GanchosNotas.h"
#include "GanchosOrdensServico.h"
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
#include "Registro.h"
#include "RotinasLogin.h"
#include "Sessao.h"
#include "TDM.h"
#include "TFrmBackupRestaura.h"
#include "TFrmCadRelatorio.h"
#include "TFrmCadUsuario.h"
#include "TFrmCadVeiculo.h"
#include "TFrmConfirmaSenha.h"
#include "TFrmFornecedores.h"
#include "TFrmListaRelatorios.h"
#include "TFrmNotas.h"
#include "TFrmPainel.h"
#include "TFrmSetup.h"
#include "TFrmUsuarios.h"
#include "TFrmVeiculos.h"

void RegistraJanelas() {
    RegistraJanelasTelas();
    ganchosTelas().confirmaSenha = [] { return TFrmConfirmaSenha::instancia().executa(); };
    ganchosTelas().confirmaUsuario = [] {
        TFrmConfirmaSenha& s = TFrmConfirmaSenha::instancia();
        // Zero stands for "no user confirmed", returned when the dialog is cancelled.
        return s.executa() ? s.IdUsuarioConfirmado : qint64(0);
    };
    // Reads the id left by the latest confirmation without asking again; the singleton dialog
    // keeps it between calls.
    ganchosTelas().usuarioConfirmado = [] { return TFrmConfirmaSenha::instancia().IdUsuarioConfirmado; };

    Janelas::registra(QStringLiteral("Usuarios1"), [] { TFrmUsuarios::instancia().exec(); });
    // First run: with no user in the module the login button opens the editor on a new user.
    Janelas::registra(QStringLiteral("NovoUsuario"), [] { TFrmUsuarios::instancia().cadastro()->novo(); });

    InstalaRelatorios();
    TFrmCadRelatorio::instala();
    Janelas::registra(QStringLiteral("Geradorderelatrios1"), [] { TFrmListaRelatorios::instancia().exec(); });
    Janelas::registra(QStringLiteral("Painelindicadores1"), [] { TFrmPainel::instancia().exec(); });

    Janelas::registra(QStringLiteral("Setup1"), [] { TFrmSetup::abre(); });

    // Backups and restores run their progress window through this function, handing it the job to
    // carry out.
    AdministracaoBanco::janela() = [](TrabalhoBackup& t) { TFrmBackupRestaura::executa(t); };
    Janelas::registra(QStringLiteral("Gerarbackup1"), [] { AdministracaoBanco::GerarBackup(); });
    Janelas::registra(QStringLiteral("Restaurarbackup1"), [] {
        // A restore first requires the password confirmation; a refusal does nothing at all.
        if (ConfirmaSenha())
            AdministracaoBanco::RestaurarBackup();
    });
    Janelas::registra(QStringLiteral("Manutenodabasededados1"), [] { AdministracaoBanco::Manutencao(); });
    // TForm1::closeEvent runs this through Janelas::backupAutomatico when the settings enable
    // automatic backup.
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
    // The note editor registers carriers and vehicles on the spot.
    ganchosNotas().cadastraFornecedor = []() -> std::optional<qint64> {
        const auto novo = TFrmFornecedores::NovoFornecedor();
        // Only the new supplier's id (the pair's first member) goes back; a cancelled registration
        // gives nullopt.
        return novo ? std::optional<qint64>(novo->first) : std::nullopt;
    };
    ganchosNotas().cadastraVeiculo = []() -> std::optional<qint64> {
        // The vehicle editor opens only for users with this right; otherwise the user is told and
        // no id comes back.
        if (!VerificaAcesso(QStringLiteral("ToolButton1"), QStringLiteral("FrmVeiculos"), 0)) {
            sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
            return std::nullopt;
        }
        TFrmCadVeiculo* c = TFrmVeiculos::instancia().cadastro();
        c->novo();
        // An id comes back only when the editor reports it saved the new vehicle.
        return c->gravou() ? std::optional<qint64>(c->registro().id()) : std::nullopt;
    };
    // The order editor registers its fiscal note on the spot.
    ganchosOrdensServico().cadastraNota = []() -> std::optional<qint64> {
        const qint64 id = TFrmNotas::instancia().NovaNota();
        // An id of zero or below counts as no note created.
        return id > 0 ? std::optional<qint64>(id) : std::nullopt;
    };
    // A login makes the month's fees and readjusts the overdue ones.
    RegistraRotinasLogin();
    dm().abreConfiguracoes = [] { return TFrmSetup::abre(); };
}
