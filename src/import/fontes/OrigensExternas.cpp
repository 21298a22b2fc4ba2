#include "OrigensExternas.h"

#include "CursorDbf.h"

std::unique_ptr<CursorOrigem> abreOrigemExterna(const DadosConexao& dados, const QString& consulta, QString* erro) {
    switch (dados.tipo) {
    case DadosConexao::Dbf:
        // The table's code page is the user's pick, kept in the server field that this kind has no use for.
        return CursorDbf::abre(dados.banco, consulta, dados.servidor, erro);
    default:
        if (erro)
            *erro = QStringLiteral("Este tipo de origem (%1) ainda não pode ser lido.").arg(DadosConexao::nomeTipo(dados.tipo));
        return nullptr;
    }
}
