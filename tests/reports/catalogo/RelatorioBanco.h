#pragma once

#include "DestinoRelatorio.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class RelatorioPreparado;

// A stored report written for a test through the store's own calls (AddObjeto, AddPropriedade), from a
// layout in the same text form as the engine's test layouts:
//
//   RLReport1 0
//   Banda 1              <- a test name, the kind and, optionally, the test name of the parent
//     7 = btDetail       <- property = value; "\n" is a line break; a value that is a test name
//                           (parents, holders) becomes the stored name of that object
//
// The store names the objects itself (kind prefix + number); nomes maps test names to stored ones.
struct RelatorioBanco {
    qint64 id = 0;
    QHash<QString, QString> nomes;
    QHash<QString, qint64> ids;

    static RelatorioBanco cria(const QString& titulo, const QString& sql, const QString& layout,
                               const QString& menu = {}, const QString& submenu = {}, bool cabecalho = false);
    // Stores a property value as bytes (pictures).
    void propriedade(const QString& objeto, int tipo, const QByteArray& valor) const;
};

// The run's destination in tests: keeps every report handed over.
class DestinoTeste : public DestinoRelatorio {
public:
    DestinoTeste() {
        anterior_ = instalado();
        instala(this);
    }
    ~DestinoTeste() override { instala(anterior_); }
    void exibe(std::shared_ptr<RelatorioPreparado> r, bool visualizar) override {
        recebidos.append(r);
        visualizacoes.append(visualizar);
    }
    QList<std::shared_ptr<RelatorioPreparado>> recebidos;
    QList<bool> visualizacoes;

private:
    DestinoRelatorio* anterior_ = nullptr;
};

// A user holding every right (the ("*", "*") kind), logged in.
void LoginComTudo();
// The institution's settings row: name, CNPJ and the default header template.
void DefineInstituicao(const QString& nome, const QString& cnpj);
// The text pdftotext reads from the report written as PDF (layout kept); one string per page.
QStringList TextoPdf(const RelatorioPreparado& r);
QStringList TextoPdfArquivo(const QString& arquivo);
// A small picture (PNG bytes) of the given size.
QByteArray ImagemTeste(int largura, int altura);
