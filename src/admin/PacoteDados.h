#pragma once

#include "CampoPacote.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// One row of a data packet. `estado` is the row status of change logs (0 plain, 1 original, 2 deleted,
// 4 inserted, 8 modified, 0x20 unused, 0x40 detail updated, combined).
struct LinhaPacote {
    quint8 estado = 0;
    QVariantList valores;       // one per field; an invalid QVariant is null
    QList<int> inalterados;     // fields a delta marks as unchanged (no value)
    bool operator==(const LinhaPacote&) const = default;
};

// A table saved as a data packet, the format in which definitions travel between installations, in
// either of its two forms: the compact binary one and the XML one. Reading checks every length and
// offset against the data, so a damaged or foreign file gives an Erro, never a crash or a huge
// allocation. A packet read and saved again in the same form gives the same bytes.
class PacoteDados {
public:
    enum class Formato { Binario, Xml };

    QList<CampoPacote> campos;
    QList<LinhaPacote> linhas;

    // Binary form: the version in the header (1.0 plain; 2.0 once a field needs it). 0 = chosen on save.
    quint16 versaoMaior = 0;
    quint16 versaoMenor = 0;
    QList<PropriedadeBinaria> propriedadesBinarias;    // properties of the whole packet (binary form)
    QList<std::pair<QString, QString>> parametrosXml;  // attributes of PARAMS (XML form)

    // Largest file read (a definition is a few megabytes at most).
    static constexpr qint64 kTamanhoMaximo = 256LL * 1024 * 1024;

    int adicionaCampo(const QString& nome, TipoCampo tipo, int largura = 0, bool obrigatorio = false);
    // Field index by name, without regard to case; -1 when missing.
    int indice(const QString& nome) const;
    // A new row with every field null.
    LinhaPacote& adicionaLinha();
    // Value of a field of a row by name; null when the field is missing.
    QVariant valor(const LinhaPacote& linha, const QString& campo) const;
    // Whether a row belongs to the current data (change-log originals, deleted and unused rows do not).
    static bool atual(const LinhaPacote& linha) { return (linha.estado & 0x23) == 0; }

    // Raise Erro with a message for the user.
    QByteArray grava(Formato formato) const;
    static PacoteDados le(const QByteArray& dados);  // either form, told by its first bytes
    static bool ehBinario(const QByteArray& dados);
    void gravaArquivo(const QString& caminho, Formato formato = Formato::Binario) const;
    static PacoteDados leArquivo(const QString& caminho);

    bool operator==(const PacoteDados&) const = default;
};

// The value as it is kept in memory for a field of type `tipo` (see TipoCampo); Erro when it cannot be.
QVariant NormalizaValorPacote(const CampoPacote& campo, const QVariant& valor);
