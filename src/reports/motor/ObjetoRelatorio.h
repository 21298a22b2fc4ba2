#pragma once

#include "TiposRelatorio.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Relatorio;

// Font of a text control. Each object may set some of the attributes; the rest come from its parent,
// so a report's font reaches every control that does not say otherwise.
struct FonteRelatorio {
    QString nome = QStringLiteral("Arial");
    double tamanho = 10;  // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    QRgb cor = 0xff000000;
    bool operator==(const FonteRelatorio&) const = default;
};

struct AjusteFonte {
    std::optional<QString> nome;
    std::optional<double> tamanho;
    std::optional<bool> negrito, italico, sublinhado;
    std::optional<QRgb> cor;
};

// One layout object of a report: the page itself, a band or container, or a control. Objects form a
// tree through their parent; a parent owns its children. The stored properties of an object are set
// with aplicaPropriedade (property number and stored value), which is how a stored definition
// becomes this model; the public fields can be set directly as well.
class ObjetoRelatorio {
public:
    ObjetoRelatorio(TipoObjeto tipo, const QString& nome);
    virtual ~ObjetoRelatorio();
    ObjetoRelatorio(const ObjetoRelatorio&) = delete;
    ObjetoRelatorio& operator=(const ObjetoRelatorio&) = delete;

    TipoObjeto tipo() const { return tipo_; }
    bool ehContainer() const { return int(tipo_) >= 1 && int(tipo_) <= 4; }
    bool ehDadosAware() const;
    QString nome;

    ObjetoRelatorio* pai() const { return pai_; }
    const std::vector<std::unique_ptr<ObjetoRelatorio>>& filhos() const { return filhos_; }
    // Takes ownership and makes this object the parent; returns the child.
    template <class T>
    T& adiciona(std::unique_ptr<T> filho) {
        T& r = *filho;
        adicionaFilho(std::unique_ptr<ObjetoRelatorio>(std::move(filho)));
        return r;
    }
    ObjetoRelatorio& adicionaFilho(std::unique_ptr<ObjetoRelatorio> filho);
    std::unique_ptr<ObjetoRelatorio> retiraFilho(ObjetoRelatorio* filho);
    void removeFilhos();
    // The report at the root of the tree, or none when the object is not placed in one.
    Relatorio* relatorio();

    // Geometry inside the parent, in report pixels.
    double esquerda = 0, topo = 0, largura = 0, altura = 0;
    bool larguraDefinida = false;  // a width was stored (right anchors keep their distance to it)
    bool ancoraEsquerda = false, ancoraSuperior = false, ancoraDireita = false, ancoraInferior = false;
    Encaixe encaixe = Encaixe::Nenhum;
    bool autoAjuste = false;
    bool bordaInferior = false, bordaEsquerda = false, bordaDireita = false, bordaSuperior = false;
    bool visivel = true;
    double alturaMinima = 0, alturaMaxima = 0, larguraMinima = 0, larguraMaxima = 0;  // 0: no limit
    QString nomeApoio;  // holder: the object this one follows, by name (resolved when printing)
    EstiloApoio estiloApoio = EstiloApoio::Nenhum;

    AjusteFonte ajusteFonte;
    FonteRelatorio fonte() const;  // effective font (own settings over the parent's)
    Alinhamento alinhamento = Alinhamento::Esquerda;
    QByteArray fundo;  // background picture (JPEG bytes): page, bands, containers, panels

    // Outer margins of the page and of containers, in millimetres.
    double margemEsquerda = 0, margemSuperior = 0, margemDireita = 0, margemInferior = 0;

    // Applies one stored property (number and value as stored). Returns false when the property does
    // not apply to this kind of object or the value is not valid, leaving the object unchanged.
    // Parent (33) is the builder's: it places the object under the named one.
    virtual bool aplicaPropriedade(int id, const QByteArray& valor);

protected:
    static std::optional<double> inteiro(const QString& s);

private:
    TipoObjeto tipo_;
    ObjetoRelatorio* pai_ = nullptr;
    std::vector<std::unique_ptr<ObjetoRelatorio>> filhos_;
};

// A new object of the given stored kind (the report page for kind 0); none for kinds outside 0 to 19.
std::unique_ptr<ObjetoRelatorio> CriaObjetoRelatorio(int tipo, const QString& nome = {});
