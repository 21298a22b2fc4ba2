#include "OrigensExternas.h"

std::unique_ptr<CursorOrigem> abreOrigemExterna(const DadosConexao& dados, const QString&, QString* erro) {
    if (erro)
        *erro = QStringLiteral("Este tipo de origem (%1) ainda não pode ser lido.").arg(DadosConexao::nomeTipo(dados.tipo));
    return nullptr;
}
