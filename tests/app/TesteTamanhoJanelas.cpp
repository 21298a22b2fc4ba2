#include "BancoTeste.h"
#include "Captura.h"
#include "JanelaLista.h"
#include "Registros.h"
#include "TForm1.h"
#include "TFrmContas.h"
#include "TFrmCoringa.h"
#include "TFrmDependentes.h"
#include "TFrmGruposImportacao.h"
#include "TFrmImportacoes.h"
#include "TFrmItens.h"
#include "TFrmListaRelatorios.h"
#include "TFrmMensalidades.h"
#include "TFrmMensalidadesEspeciais.h"
#include "TFrmPessoas.h"
#include "TFrmPropriedades.h"
#include "TFrmTiposServico.h"
#include "TFrmTipoNatureza.h"
#include "TFrmTransportadoras.h"
#include "TFrmUsuarios.h"
#include "TFrmValoresMensalidades.h"
#include "TFrmVeiculos.h"
#include "TesteMain.h"

#include <QAction>
#include <QLayout>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

// Window sizes on the office's smallest screen, 1024 × 768 (CTest runs this class on such a screen; on
// another one the checks follow its size): the main window takes the screen's available area, and no
// list window hides toolbar buttons behind the toolbar's "»".
class TesteTamanhoJanelas : public QObject {
    Q_OBJECT

    // Texts of the toolbar buttons not shown in full: hidden behind the extension or cut at its edge.
    static QStringList foraDaBarra(QToolBar* barra) {
        QStringList r;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QWidget* w = barra->widgetForAction(a);
            if (!w || !w->isVisible() || !barra->rect().contains(w->geometry()))
                r << a->text().trimmed();
        }
        return r;
    }

    static std::unique_ptr<JanelaLista> cria(const QString& janela) {
        const QHash<QString, std::function<JanelaLista*()>> fabricas{
            {"TFrmPessoas", [] { return new TFrmPessoas; }},
            {"TFrmMensalidades", [] { return new TFrmMensalidades; }},
            {"TFrmMensalidadesEspeciais", [] { return new TFrmMensalidadesEspeciais; }},
            {"TFrmValoresMensalidades", [] { return new TFrmValoresMensalidades; }},
            {"TFrmDependentes", [] { return new TFrmDependentes; }},
            {"TFrmPropriedades", [] { return new TFrmPropriedades; }},
            {"TFrmUsuarios", [] { return new TFrmUsuarios; }},
            {"TFrmListaRelatorios", [] { return new TFrmListaRelatorios; }},
            {"TFrmContas", [] { return new TFrmContas; }},
            {"TFrmTipoNatureza", [] { return new TFrmTipoNatureza; }},
            {"TFrmImportacoes", [] { return new TFrmImportacoes; }},
            {"TFrmGruposImportacao", [] { return new TFrmGruposImportacao; }},
            {"TFrmItens", [] { return new TFrmItens; }},
            {"TFrmVeiculos", [] { return new TFrmVeiculos; }},
            {"TFrmTransportadoras", [] { return new TFrmTransportadoras; }},
            {"TFrmTiposServico", [] { return new TFrmTiposServico; }},
            {"TFrmCoringa", [] {
                 auto* c = new TFrmCoringa;
                 c->Tabela = QStringLiteral("tipo_dependente");
                 c->Titulo = c->Rotulo = QStringLiteral("Tipos de dependente");
                 return c;
             }},
        };
        return std::unique_ptr<JanelaLista>(fabricas.value(janela)());
    }

private slots:
    void listasMostramABarraInteira_data() {
        QTest::addColumn<QString>("janela");
        for (const char* j : {"TFrmPessoas", "TFrmMensalidades", "TFrmMensalidadesEspeciais", "TFrmValoresMensalidades",
                              "TFrmDependentes", "TFrmPropriedades", "TFrmUsuarios", "TFrmListaRelatorios", "TFrmCoringa",
                              "TFrmContas", "TFrmTipoNatureza", "TFrmImportacoes", "TFrmGruposImportacao", "TFrmItens",
                              "TFrmVeiculos", "TFrmTransportadoras", "TFrmTiposServico"})
            QTest::newRow(j) << QString::fromLatin1(j);
    }
    void listasMostramABarraInteira() {
        QFETCH(QString, janela);
        BancoTeste banco;
        const std::unique_ptr<JanelaLista> j = cria(janela);
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        Captura(j.get(), janela);
        const QRect area = j->screen()->availableGeometry();
        const QMargins m = j->layout()->contentsMargins();
        const int precisa = j->barra()->sizeHint().width() + m.left() + m.right();
        const int moldura = j->frameGeometry().width() - j->width();
        // The whole toolbar fits on a 1024-pixel screen...
        QVERIFY2(precisa + moldura <= 1024, qPrintable(QString::number(precisa + moldura)));
        // ...the window opens wide enough for it and never asks for more than the screen...
        QVERIFY(j->width() >= std::min(precisa, area.width() - moldura));
        QVERIFY(j->minimumWidth() + moldura <= area.width());
        if (area.width() >= 1024 && area.height() >= 768) {
            QVERIFY(j->frameGeometry().width() <= area.width());
            QVERIFY(j->frameGeometry().height() <= area.height());
        }
        // ...and where the screen is wide enough, every button is in sight.
        if (precisa + moldura <= area.width())
            QCOMPARE(foraDaBarra(j->barra()), QStringList());
        j->close();
    }

    // Where the window system does not maximise it, the main window still covers the available area;
    // its toolbar shows every button of the program's windows (last: it installs them).
    void principalOcupaATela() {
        BancoTeste banco;
        RegistraJanelas();
        TForm1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.frameGeometry(), f.screen()->availableGeometry());
        Captura(&f, QStringLiteral("principal"));
        QCOMPARE(foraDaBarra(f.findChild<QToolBar*>("ToolBar1")), QStringList());
    }
};

COLMEIA_TESTE(TesteTamanhoJanelas)
#include "TesteTamanhoJanelas.moc"
