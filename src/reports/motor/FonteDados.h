#pragma once

#include "CursorDados.h"

#include <QHash>
#include <QVariantList>
#include <optional>

// The data of one report or sub-detail while it prints: its cursor, and the row last printed, which
// footers and summaries show once the cursor has moved past it.
class FonteDados {
public:
    explicit FonteDados(CursorDados* cursor) : cursor_(cursor) {}

    CursorDados* cursor() const { return cursor_; }
    // Takes the current row as the one bands print from.
    void guarda();
    // Footers: print from the kept row even though the cursor is already on the next one.
    void usaGuardada(bool sim) { usaGuardada_ = sim; }
    bool temLinha() const { return temLinha_; }
    int registro() const { return registro_; }

    int numeroCampos() const;
    QString nomeCampo(int i) const;
    std::optional<QVariant> valor(const QString& campo) const;  // nullopt: no such field
    QVariant valor(int i) const;
    QMetaType tipo(const QString& campo) const;

private:
    int indice(const QString& campo) const;
    bool daGuardada() const { return usaGuardada_ || !cursor_ || cursor_->fim(); }

    CursorDados* cursor_;
    QVariantList guardada_;
    bool temLinha_ = false;
    bool usaGuardada_ = false;
    int registro_ = 0;
    mutable QHash<QString, int> indices_;
};

// What a DBResult gathers over the rows since it last printed.
struct Acumulador {
    qint64 contagem = 0;
    // Sums of decimal values are kept exact (scaled by 10^4) while every value allows it.
    bool exata = true;
    qint64 somaEscalada = 0;
    double somaDupla = 0;
    qint64 numericos = 0;
    QVariant primeiro, ultimo, minimo, maximo;
    double minimoD = 0, maximoD = 0;
    bool temPrimeiro = false;

    void adiciona(const QVariant& v);
    // The result as a value (sums and averages as decimal text).
    QVariant resultado(int tipo) const;
};
