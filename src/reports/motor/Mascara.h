#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

// Display masks as the platform writes them, once for every report output.
//  Numbers: "#,##0.00", ",0.00", "0.0##", "R$ ,0.00", "#,##0.00;(#,##0.00);-" — 0 a digit always
//  shown, # a digit shown when significant, the first "." the decimal point, a "," anywhere in the
//  integer part turns thousands separators on, ";" separates the positive, negative and zero forms,
//  quoted text is literal. Printed with the fixed locale: "," decimals, "." thousands.
//  Dates and times: FormataDataHora's letters ("dd/mm/yyyy", "hh:nn").
//  Texts: edit masks such as "000\.000\.000\-00;0;_" (0 digit, 9 optional digit, L letter, A letter or
//  digit, C any character, \ literal next character; section 2 "0" means the value lacks the literals).

// A value as the mask says; with an empty mask, its plain text (TextoValor).
QString FormataMascara(const QString& mascara, const QVariant& valor, QMetaType tipo = QMetaType());
// A number given as exact decimal text ("-1234.5", "10", "1e-3").
QString FormataNumero(const QString& mascara, const QString& decimal);
QString FormataNumero(const QString& mascara, double valor);
// The plain display text of a value: decimals with ",", dates dd/mm/yyyy (with the time when not 0:00).
QString TextoValor(const QVariant& valor, QMetaType tipo = QMetaType());
// The value as exact decimal text when it is a number (numbers, and texts that read as a number).
std::optional<QString> DecimalDe(const QVariant& valor);
