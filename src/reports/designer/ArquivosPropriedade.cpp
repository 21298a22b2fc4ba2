/*
 * Asks the user, through the session's dialogs, for a file that becomes a property value of a
 * designer object, then hands it to DesignerRelatorio, which stores it as one undoable step. A
 * picture is read whole and checked as JPEG before storing; a saved report passes only its path.
 */
#include "ArquivosPropriedade.h"

#include "DesignerRelatorio.h"
#include "Dialogos.h"
#include "Sessao.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace ArquivosPropriedade {

bool figura(DesignerRelatorio& designer, qint64 idObjeto, int tipo) {
    Dialogos& d = *sessao().dialogos;
    const QString caminho = d.abreArquivo(
        {QString(), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg"), QString(), QString()});
    if (caminho.isEmpty())
        return false;
    const QString extensao = QFileInfo(caminho).suffix().toLower();
    QByteArray bytes;
    if (extensao == QLatin1String("jpg") || extensao == QLatin1String("jpeg")) {
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    // The name alone does not make a picture: the bytes must read as JPEG.
    QBuffer buf(&bytes);
    QImageReader leitor(&buf, "jpeg");
    // Bytes stay empty when the suffix is wrong or the file cannot be opened, so every failure
    // reaches the same message; an empty or invalid size refuses data whose header gives no usable
    // width or height.
    if (bytes.isEmpty() || !leitor.canRead() || leitor.size().isEmpty()) {
        d.informacao(QStringLiteral("Somente imagens no formato \"jpg\" ou \"jpeg\" são suportadas!"));
        return false;
    }
    return designer.gravaPropriedade(idObjeto, tipo, bytes);
}

bool relatorioSalvo(DesignerRelatorio& designer, qint64 idObjeto) {
    const QString caminho = sessao().dialogos->abreArquivo(
        {QStringLiteral("Localizar relatório"), QStringLiteral("Arquivos de relatório|*.rpt"), QString(), QString()});
    // Only the path is stored, not the file's content; a cancelled dialog returns before anything
    // is written.
    return !caminho.isEmpty() && designer.gravaRelatorioSalvo(idObjeto, caminho);
}

} // namespace ArquivosPropriedade
