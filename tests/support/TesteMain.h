#pragma once

#include <QObject>
#include <functional>

// Test classes register themselves; one executable per folder runs one class (--classe Nome) or all.
void RegistraTeste(const char* nome, std::function<QObject*()> fabrica);

#define COLMEIA_TESTE(Classe)                                                                                   \
    static const bool registro_##Classe = (RegistraTeste(#Classe, [] { return new Classe; }), true);
