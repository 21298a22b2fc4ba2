#pragma once

#include <QList>
#include <QString>
#include <optional>

// A sectioned text settings file ("[Secao]" then "Chave=Valor" lines) read and written the way the
// office's workstations always kept it: keys compared without regard to case, values kept exactly as
// written (backslashes included), unknown lines and their order preserved, new keys appended to their
// section. Written readable by its owner only, since it may hold the database password.
class ArquivoIni {
public:
    explicit ArquivoIni(const QString& caminho);

    const QString& caminho() const { return caminho_; }
    bool existe() const { return existe_; }

    std::optional<QString> le(const QString& secao, const QString& chave) const;
    QString texto(const QString& secao, const QString& chave, const QString& padrao) const;
    // Integer as the platform's settings files read it: anything that is not a whole number gives the default.
    int inteiro(const QString& secao, const QString& chave, int padrao) const;
    // Booleans are stored as integers (0 false, anything else true); "True"/"False" are also understood.
    bool logico(const QString& secao, const QString& chave, bool padrao) const;

    void define(const QString& secao, const QString& chave, const QString& valor);
    void defineInteiro(const QString& secao, const QString& chave, int valor);
    void defineLogico(const QString& secao, const QString& chave, bool valor);
    void remove(const QString& secao, const QString& chave);

    // Writes the file (atomically, owner read/write only). False when it could not be written.
    bool grava();

private:
    struct Linha {
        QString texto;     // the line as read, for lines that are neither a section nor a key
        QString secao;     // set on section lines
        QString chave;     // set on key lines
        QString valor;
    };
    int procuraSecao(const QString& secao) const;
    int procuraChave(const QString& secao, const QString& chave) const;

    QString caminho_;
    bool existe_ = false;
    QList<Linha> linhas_;
};
