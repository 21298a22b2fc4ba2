/*
 * Exercises the collection-return window and the remittance generator through their real dialogs.
 * The tests build CNAB files with ArquivoCnab and write them into the test folder. They answer the
 * file dialog through esperaArquivo and read the result from the window's table, its summary
 * label, and CenarioCobranca::estados(). The return tests show that loading a file writes nothing;
 * only Confirma, with the right access, changes the boleto states.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "CenarioCobranca.h"
#include "GeraRemessaCobranca.h"
#include "Sql.h"
#include "TFrmRetornoCobranca.h"
#include "TesteMain.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace CenarioCobranca;

// The return window (the file read and shown before anything is booked, then booked at "Confirma") and
// the remittance from the menu, driven as the user drives them.
class TesteCobrancaJanelas : public QObject {
    Q_OBJECT

    static QString grava(const QString& caminho, const QByteArray& dados) {
        // Any failure to open the file or a short write stops the whole run with qFatal. Returning
        // the path lets callers write and name the file in a single expression.
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
            qFatal("não foi possível gravar %s", qPrintable(caminho));
        return caminho;
    }

    // Reads the text of column c for every row, in order. Every cell of that column is expected to
    // have an item.
    static QStringList coluna(const QTableWidget* t, int c) {
        QStringList r;
        for (int i = 0; i < t->rowCount(); ++i)
            r << t->item(i, c)->text();
        return r;
    }

private slots:
    void retorno() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        cedente();
        boleto(101, 5000);
        boleto(102, 7500);
        boleto(103, 2000);
        QList<ArquivoCnab::Ocorrencia> o;
        // The first occurrence pays 5000 plus 120, which is the 5120 shown as 51,20. Together with
        // 75,00 and 20,00 it makes the 146,20 in the summary. Number 999 has no boleto, so it
        // appears as "Sem boleto" with 30,00.
        o << ArquivoCnab::Ocorrencia{nosso(101), 6, 5000, 120, 0, 5120} << ArquivoCnab::Ocorrencia{nosso(102), 6, 7500, 0, 0, 7500}
          << ArquivoCnab::Ocorrencia{nosso(103), 6, 2000, 0, 0, 2000} << ArquivoCnab::Ocorrencia{nosso(999), 6, 3000, 0, 0, 3000};
        const QString bom = grava(b.pasta() + QStringLiteral("RET0317.ret"), ArquivoCnab::junta(ArquivoCnab::retorno(o)));
        QList<QByteArray> l = ArquivoCnab::retorno(o);
        // Dropping the last line removes the file trailer, which gives the damaged file and its
        // "Linha 12" message.
        l.removeLast();
        const QString cortado = grava(b.pasta() + QStringLiteral("cortado.ret"), ArquivoCnab::junta(l));

        TFrmRetornoCobranca f;
        f.show();
        auto* itens = f.findChild<QTableWidget*>(QStringLiteral("Itens"));
        auto* confirma = f.findChild<QPushButton*>(QStringLiteral("Confirma"));
        auto* escolher = f.findChild<QPushButton*>(QStringLiteral("Arquivo"));
        auto* resumo = f.findChild<QLabel*>(QStringLiteral("Resumo"));
        QVERIFY(itens && confirma && escolher && resumo);

        // A damaged file: its reason shown, nothing listed, nothing to confirm.
        b.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), cortado)
            .espera(Botao::Ok, QStringLiteral("Linha 12: o arquivo termina sem o trailer de arquivo: está incompleto."));
        QTest::mouseClick(escolher, Qt::LeftButton);
        QCOMPARE(itens->rowCount(), 0);
        QVERIFY(!confirma->isEnabled());

        // The good one: shown as it would be booked, nothing written yet.
        b.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), bom);
        QTest::mouseClick(escolher, Qt::LeftButton);
        QCOMPARE(coluna(itens, 3), (QStringList{"Pago", "Pago", "Pago", "Sem boleto"}));
        QCOMPARE(coluna(itens, 2), (QStringList{"Associado 101", "Associado 102", "Associado 103", ""}));
        QCOMPARE(coluna(itens, 5), (QStringList{"51,20", "75,00", "20,00", "30,00"}));
        QCOMPARE(resumo->text(),
                 QStringLiteral("Nada foi gravado ainda. Ao confirmar:\nPagos: 3 - 146,20\nSem boleto correspondente: 1 - 30,00"));
        QVERIFY(confirma->isEnabled());
        // Loading the file leaves every boleto in state 2; only the confirmation below moves the
        // three paid ones to state 3.
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("101:2 102:2 103:2"));
        Captura(&f, "retorno_cobranca");

        b.dialogos().espera(Botao::Ok, QStringLiteral("Retorno gravado!\n\nPagos: 3 - 146,20"));
        QTest::mouseClick(confirma, Qt::LeftButton);
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("101:3 102:3 103:3"));
        // After booking, Confirma is disabled again, so the same file cannot be booked twice from
        // this load.
        QVERIFY(!confirma->isEnabled());

        // The same file again: nothing left to pay.
        b.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), bom);
        QTest::mouseClick(escolher, Qt::LeftButton);
        // Reloading the booked file marks the paid boletos as paid before, which leaves nothing to
        // confirm.
        QCOMPARE(coluna(itens, 3), (QStringList{"Já pago antes", "Já pago antes", "Já pago antes", "Sem boleto"}));
        QVERIFY(!confirma->isEnabled());
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // Confirming needs its own right.
    void confirmaSemDireito() {
        BancoTeste b;
        // The user gets only this single right. Loading the file still works, but Confirma is
        // refused and the state stays at 2.
        UsuarioComDireitos({{"Form1", "Retornodecobranca1"}});
        cedente();
        boleto(101, 5000);
        const QString arquivo = grava(b.pasta() + QStringLiteral("r.ret"),
                                      ArquivoCnab::junta(ArquivoCnab::retorno({{nosso(101), 6, 5000, 0, 0, 5000}})));
        TFrmRetornoCobranca f;
        f.show();
        b.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), arquivo);
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("Arquivo")), Qt::LeftButton);
        b.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a esta função!"));
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("Confirma")), Qt::LeftButton);
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("101:2"));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    void remessa() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        cedente();
        // A single boleto of 50,00, which matches the count and total in the expected message.
        boleto(11, 5000, 1);
        const QString arquivo = b.pasta() + QStringLiteral("REM.rem");
        b.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), arquivo)
            .espera(Botao::Ok, QStringLiteral("Remessa nº 1 gravada: 1 boletos, valor total 50,00."));
        // The remittance runs straight from this call. The queued save dialog supplies the path,
        // and the final message reports the remittance number, the boleto count and the total.
        GeraRemessaCobranca();
        QVERIFY(QFile::exists(arquivo));
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("11:2"));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteCobrancaJanelas)
#include "TesteCobrancaJanelas.moc"
