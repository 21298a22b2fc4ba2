#pragma once

#include <QString>

class FonteDados;

// Fills the field tags of a memo or rich-text template with the current row: "<NOME>" (any case)
// becomes the value of NOME. A rich-text value loses its outer group so that it joins the template's
// markup; a plain value loses its line breaks; a tag inside a value turns into "<[NOME]>" so that the
// replacement always ends. Without data the text comes back unchanged.
QString MesclaCampos(const QString& texto, const FonteDados* dados);
