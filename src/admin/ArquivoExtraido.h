#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// The file taken out of a definition container, alone in a folder of its own under the system's
// temporary folder (readable by this user only). The folder and the file go away with this object; a
// folder left behind by a process that was killed is removed by the next extraction of this user.
class ArquivoExtraido {
public:
    ArquivoExtraido();  // nothing extracted
    ~ArquivoExtraido();
    ArquivoExtraido(ArquivoExtraido&&) noexcept;
    ArquivoExtraido& operator=(ArquivoExtraido&&) noexcept;

    // Raises Erro (see Pacote::extrai); nothing is left on disk then.
    static ArquivoExtraido de(const QString& pacote, const QString& senha);

    bool vazio() const { return nome_.isEmpty(); }
    QString nome() const { return nome_; }   // the entry's name
    QString caminho() const;                 // where it was extracted

    // The beginning of the name of every extraction folder: "colmeia-pacote-<process id>-".
    static QString prefixo();

private:
    static void removeAbandonadas();

    std::unique_ptr<QTemporaryDir> pasta_;
    QString nome_;
};
