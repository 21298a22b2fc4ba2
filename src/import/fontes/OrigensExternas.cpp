#include "OrigensExternas.h"

#include "ConsultaAccess.h"
#include "CursorDbf.h"
#include "CursorOdbc.h"
#include "TextoConexaoOdbc.h"

namespace {

// Long enough for a server across a slow link; short enough that a wrong address does not hang the screen.
constexpr int SegundosLogin = 15;

} // namespace

std::unique_ptr<CursorOrigem> abreOrigemExterna(const DadosConexao& dados, const QString& consulta, QString* erro) {
    switch (dados.tipo) {
    case DadosConexao::Access: {
        QString recusa = ConsultaAccess::recusa(consulta);
        const QString texto = recusa.isEmpty() ? TextoConexaoOdbc::access(dados.banco, &recusa) : QString();
        if (!recusa.isEmpty()) {
            if (erro)
                *erro = recusa;
            return nullptr;
        }
        return CursorOdbc::abre(TextoConexaoOdbc::driverAccess(), texto, consulta, SegundosLogin, erro);
    }
    case DadosConexao::SqlServer: {
        const QString texto = TextoConexaoOdbc::sqlServer(dados, erro);
        if (texto.isEmpty())
            return nullptr;
        return CursorOdbc::abre(TextoConexaoOdbc::driverSqlServer(), texto, consulta, SegundosLogin, erro);
    }
    case DadosConexao::Dbf:
        // The table's code page is the user's pick, kept in the server field that this kind has no use for.
        return CursorDbf::abre(dados.banco, consulta, dados.servidor, erro);
    default:
        if (erro)
            *erro = QStringLiteral("Este tipo de origem (%1) ainda não pode ser lido.").arg(DadosConexao::nomeTipo(dados.tipo));
        return nullptr;
    }
}
