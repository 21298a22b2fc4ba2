/*
 * Qt Test cases that drive the institution settings window (TFrmSetup) end to end and then check
 * what it left behind: the settings row, the settings file, the session, the audit log and the
 * dialogs it raised. Every test builds a BancoTeste, whose dialogos() queue is given each expected
 * dialog and its answer with espera before the window action that raises it; pendentes() == 0
 * afterwards proves each one was shown. A window is usually opened with abre, which shows it and
 * fills it with values that pass every check, so a test changes only what it studies. Boxes are
 * reached by object name through campo, marcador and lista. Data-driven cases pair a *_data slot
 * with QFETCH columns, and one column carries a std::function that edits the window.
 */
#include "AjudaUsuarios.h"
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "EditorCabecalho.h"
#include "Funcoes.h"
#include "LeitorRtf.h"
#include "Registro.h"
#include "Registros.h"
#include "ServidorTeste.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TFrmSetup.h"
#include "TesteMain.h"
#include "TextoRtf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

using Altera = std::function<void(TFrmSetup&)>;
// Makes the std::function alias known to Qt's meta-type system; without it
// QTest::addColumn<Altera> and QFETCH(Altera, …) in the validation table would not compile.
Q_DECLARE_METATYPE(Altera)

// The institution settings window: its validations, the settings file, the settings row, the header
// editor, the coat of arms, the city and account lists, the connection test.
class TesteSetup : public QObject {
    Q_OBJECT

    // A settings row and a window that pass every validation; the server box names this machine, whose
    // missing server makes the program open the database file itself.
    static void preparaValido(TFrmSetup& j) {
        j.campo("EdtNome")->setText("Sindicato dos Produtores Rurais");
        // The validation accepts this formatted document number, so no test trips over the
        // document check by accident.
        j.campo("EdtCnpj")->setText("11.222.333/0001-81");
        j.campo("EdtServidor")->setText("localhost");
        // A backup folder inside the system folder means the backup check passes even if a test
        // turns automatic backup on.
        j.campo("EdtCaminhoBackup")->setText(sessao().PastaSistema + "BACKUP");
        j.campo("EdtHoraInicial")->setText("08:00");
        j.campo("EdtHoraFinal")->setText("17:00");
        // Day 10 sits inside the accepted 1 to 28 range.
        j.campo("EdtVencimento")->setText("10");
    }

    // Waits until the window is really exposed before filling it, so focus and key-click checks
    // act on a visible window; a QVERIFY failing here returns only from this helper, and the
    // calling test goes on.
    static void abre(TFrmSetup& j) {
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        preparaValido(j);
    }

    // Reads one column of the 'COLMEIA' settings row as text; the column name is pasted into the
    // statement, so callers pass bare column names.
    static QString valorLinha(const QString& coluna) {
        return Sql::texto(Sql::valor("select " + coluna + " from configuracoes where modulo='COLMEIA'"));
    }

private slots:
    // Each row holds one change that breaks a single rule on top of preparaValido, the message
    // Confirma must show, the tab index it must switch to, and the objectName of the box that must
    // get focus.
    void validacoes_data() {
        QTest::addColumn<Altera>("altera");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("foco");
        // Captures the two char pointers by value; they point at string literals, so they stay
        // valid after this slot returns and the row runs later.
        const auto texto = [](const char* caixa, const char* valor) {
            return Altera([=](TFrmSetup& j) { j.campo(caixa)->setText(valor); });
        };
        // A name of one space is refused, so the check ignores blanks rather than testing for an
        // empty string.
        QTest::newRow("1 nome") << texto("EdtNome", " ") << "Informe o nome do instituição!" << 0
                                << "EdtNome";
        QTest::newRow("2 documento") << texto("EdtCnpj", "") << "Informe um CPF \\ CNPJ válido!" << 0
                                     << "EdtCnpj";
        QTest::newRow("3 servidor") << texto("EdtServidor", "")
                                    << "Informe o nome do servidor de banco de dados!" << 1 << "EdtServidor";
        QTest::newRow("4 porta") << texto("EdtPorta", "") << "Informe a porta de acesso ao servidor!" << 1
                                 << "EdtPorta";
        QTest::newRow("5 banco") << texto("EdtBanco", " ")
                                 << "Informe o caminho no servidor para o banco de dados!" << 1 << "EdtBanco";
        // Turning off the built-in login makes user and password required; the password is filled
        // so that only the user is missing.
        QTest::newRow("6 usuario") << Altera([](TFrmSetup& j) {
            j.marcador("CkLoginPadrao")->setChecked(false);
            j.campo("EdtUsuario")->clear();
            j.campo("EdtSenha")->setText("x");
        }) << "Informe o nome de usuário para logar no servidor!"
                                   << 1 << "EdtUsuario";
        QTest::newRow("7 senha") << Altera([](TFrmSetup& j) {
            j.marcador("CkLoginPadrao")->setChecked(false);
            j.campo("EdtUsuario")->setText("SYSDBA");
            j.campo("EdtSenha")->clear();
        }) << "Informe a senha de usuário para logar no servidor!"
                                 << 1 << "EdtSenha";
        // The backup folder is required only while automatic backup is checked.
        QTest::newRow("8 backup") << Altera([](TFrmSetup& j) {
            j.marcador("CkBackup")->setChecked(true);
            j.campo("EdtCaminhoBackup")->clear();
        }) << "Selecione a pasta de destino para os backups automáticos!"
                                  << 2 << "EdtCaminhoBackup";
        // Index -1 leaves the combo box with no current item, which counts as no search field.
        QTest::newRow("9 campo padrão")
            << Altera([](TFrmSetup& j) { j.lista("CbCampoPadrao")->setCurrentIndex(-1); })
            << "Informe o campo padrão para pesquisa de itens!" << 3 << "CbCampoPadrao";
        // 25:00 is not a valid time of day, and ":" in the next row is a mask with no digits; both
        // are refused.
        QTest::newRow("10 início") << texto("EdtHoraInicial", "25:00")
                                   << "Defina o horário inicial do expediente!" << 3 << "EdtHoraInicial";
        QTest::newRow("11 fim") << texto("EdtHoraFinal", ":") << "Defina o horário final do expediente!" << 3
                                << "EdtHoraFinal";
        // Start 18:00 after end 08:00 is refused, while equal times are accepted (see
        // expedienteEVencimento_data).
        QTest::newRow("12 fim antes") << Altera([](TFrmSetup& j) {
            j.campo("EdtHoraInicial")->setText("18:00");
            j.campo("EdtHoraFinal")->setText("08:00");
        }) << "O horário final do expediente deve ser posterior ao horário inicial!"
                                      << 3 << "EdtHoraFinal";
        // Both 29 and 0, just outside 1 to 28, give the same message.
        QTest::newRow("13 dia 29")
            << texto("EdtVencimento", "29")
            << "A data padrão para vencimento das mensalidades deve ficar entre os dias 1 e 28!" << 4
            << "EdtVencimento";
        QTest::newRow("13 dia 0")
            << texto("EdtVencimento", "0")
            << "A data padrão para vencimento das mensalidades deve ficar entre os dias 1 e 28!" << 4
            << "EdtVencimento";
        // A Pix key shaped like a CPF is checked as a CPF, and the refusal quotes the key as
        // typed.
        QTest::newRow("13 chave Pix") << texto("EdtChavePix", "123.456.789-08")
                                      << "CPF inválido para chave Pix: \"123.456.789-08\"." << 5 << "EdtChavePix";
        // A header of blanks counts as no header.
        QTest::newRow("14 cabeçalho") << Altera([](TFrmSetup& j) { j.editor()->texto()->setPlainText("  "); })
                                      << "Defina o cabeçalho para os relatórios!" << 6 << "RichEdit1";
        // A header holding only the document tag lacks the name tag; focus goes to the editor,
        // whose objectName is RichEdit1.
        QTest::newRow("15 nome no cabeçalho")
            << Altera([](TFrmSetup& j) { j.editor()->texto()->setPlainText("<CNPJInstituicao>"); })
            << "O nome da instituição deve ser visível no cabeçalho dos relatórios!" << 6 << "RichEdit1";
    }

    // Each refusal shows its message, turns to its page, focuses its box, and writes nothing.
    void validacoes() {
        QFETCH(Altera, altera);
        QFETCH(QString, mensagem);
        QFETCH(int, pagina);
        QFETCH(QString, foco);
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        altera(j);
        // The dialog appears inside Confirma, so the expected message and its Ok answer must be
        // queued first.
        banco.dialogos().espera(Botao::Ok, mensagem);
        j.Confirma();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(banco.dialogos().registros.last().texto, mensagem);
        QCOMPARE(banco.dialogos().registros.last().titulo, QStringLiteral("Informação"));
        QVERIFY(j.isVisible());
        QCOMPARE(j.paginas()->currentIndex(), pagina);
        // focusWidget() can be null, so an empty name is compared in that case.
        QCOMPARE(j.focusWidget() ? j.focusWidget()->objectName() : QString(), foco);
        // Neither the settings file nor the row's name may be written when a check refuses.
        QVERIFY(!QFile::exists(sessao().arquivoConfig()));
        QVERIFY(valorLinha("nome").isEmpty());
        j.hide();
    }

    // With everything wrong at once the refusals come one by one, in their order.
    void validacoesEmOrdem() {
        BancoTeste banco;
        TFrmSetup j;
        // Shown without preparaValido so every check fails at the start.
        j.show();
        // Turning off the built-in login and turning on backup brings the user, password and
        // backup checks into play too.
        j.marcador("CkLoginPadrao")->setChecked(false);
        j.marcador("CkBackup")->setChecked(true);
        for (const char* caixa :
             {"EdtNome", "EdtCnpj", "EdtServidor", "EdtPorta", "EdtBanco", "EdtUsuario", "EdtSenha",
              "EdtCaminhoBackup", "EdtHoraInicial", "EdtHoraFinal", "EdtVencimento"})
            j.campo(caixa)->clear();
        j.lista("CbCampoPadrao")->setCurrentIndex(-1);
        j.editor()->texto()->clear();
        // Each pair is the message the next Confirma must show and the correction that clears that
        // refusal, so the following Confirma reaches the next check in order.
        const QList<std::pair<const char*, std::function<void()>>> passos{
            {"Informe o nome do instituição!", [&] { j.campo("EdtNome")->setText("Sindicato"); }},
            {"Informe um CPF \\ CNPJ válido!", [&] { j.campo("EdtCnpj")->setText("529.982.247-25"); }},
            {"Informe o nome do servidor de banco de dados!",
             [&] { j.campo("EdtServidor")->setText("localhost"); }},
            {"Informe a porta de acesso ao servidor!", [&] { j.campo("EdtPorta")->setText("3056"); }},
            {"Informe o caminho no servidor para o banco de dados!",
             [&] { j.campo("EdtBanco")->setText(banco.arquivoBanco()); }},
            {"Informe o nome de usuário para logar no servidor!",
             [&] { j.campo("EdtUsuario")->setText("SYSDBA"); }},
            {"Informe a senha de usuário para logar no servidor!",
             [&] { j.marcador("CkLoginPadrao")->setChecked(true); }},
            {"Selecione a pasta de destino para os backups automáticos!",
             [&] { j.marcador("CkBackup")->setChecked(false); }},
            {"Informe o campo padrão para pesquisa de itens!",
             [&] { j.lista("CbCampoPadrao")->setCurrentIndex(0); }},
            {"Defina o horário inicial do expediente!", [&] { j.campo("EdtHoraInicial")->setText("08:00"); }},
            {"Defina o horário final do expediente!", [&] { j.campo("EdtHoraFinal")->setText("08:00"); }},
            {"A data padrão para vencimento das mensalidades deve ficar entre os dias 1 e 28!",
             [&] { j.campo("EdtVencimento")->setText("28"); }},
            {"Defina o cabeçalho para os relatórios!", [] {}},
        };
        // A refusal out of order would show a different message and fail the comparison at that
        // step.
        for (const auto& [mensagem, corrige] : passos) {
            banco.dialogos().espera(Botao::Ok, QString::fromUtf8(mensagem));
            j.Confirma();
            QCOMPARE(banco.dialogos().registros.last().texto, QString::fromUtf8(mensagem));
            corrige();
        }
        // The empty header was given both tags; now everything passes.
        QCOMPARE(j.editor()->texto()->toPlainText(), QStringLiteral("<NomeInstituicao>\n<CNPJInstituicao>"));
        // With all thirteen refusals cleared, this Confirma saves and closes the window.
        j.Confirma();
        QVERIFY(!j.isVisible());
        QVERIFY(!sessao().Cancelado);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(valorLinha("nome"), QStringLiteral("Sindicato"));
        QCOMPARE(valorLinha("cnpj"), QStringLiteral("529.982.247-25"));
        QCOMPARE(valorLinha("vencimento"), QStringLiteral("28"));
        // The header is stored as RTF, so the tag is searched with contemMarca instead of compared
        // as plain text.
        QVERIFY(TextoRtf::contemMarca(valorLinha("cabecalho"), "<CNPJInstituicao>"));
    }

    // An empty refusal means the values must be accepted.
    void expedienteEVencimento_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("recusa");
        // Equal start and end times are accepted.
        QTest::newRow("08:00 às 08:00") << "08:00"
                                        << "08:00"
                                        << "10"
                                        << "";
        QTest::newRow("18:00 às 08:00")
            << "18:00"
            << "08:00"
            << "10"
            << "O horário final do expediente deve ser posterior ao horário inicial!";
        // 28 is the highest accepted day; 29 in the next row is refused.
        QTest::newRow("dia 28") << "07:30"
                                << "18:00"
                                << "28"
                                << "";
        QTest::newRow("dia 29")
            << "07:30"
            << "18:00"
            << "29"
            << "A data padrão para vencimento das mensalidades deve ficar entre os dias 1 e 28!";
    }

    void expedienteEVencimento() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, dia);
        QFETCH(QString, recusa);
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        j.campo("EdtHoraInicial")->setText(inicio);
        j.campo("EdtHoraFinal")->setText(fim);
        j.campo("EdtVencimento")->setText(dia);
        // The refusal is queued only when one is expected, so an accepted case must show no dialog
        // at all for pendentes() to stay 0.
        if (!recusa.isEmpty())
            banco.dialogos().espera(Botao::Ok, recusa);
        j.Confirma();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // The window stays open exactly when the values were refused.
        QCOMPARE(j.isVisible(), !recusa.isEmpty());
        if (!recusa.isEmpty())
            return;
        // Only the first five characters are compared, so a stored time with seconds, such as
        // 08:00:00, still matches 08:00.
        QCOMPARE(valorLinha("horarioinicial").left(5), inicio);
        QCOMPARE(valorLinha("horariofinal").left(5), fim);
        QCOMPARE(valorLinha("vencimento"), dia);
        // Saving leaves the database connected and writes one general audit entry.
        QVERIFY(dm().conectado());
        QCOMPARE(TotalAcessos("Alterou configurações do sistema"), 1);
    }

    // Leaving the due-day box gives money values their two decimals when they have none.
    void decimaisAoSairDoVencimento() {
        BancoTeste banco;
        // Zero decimals are stored and the configuration reloaded, so the next window starts from
        // 0.
        Sql::executa("update configuracoes set decimalmonetario=0");
        dm().abreConfiguracao();
        TFrmSetup j;
        abre(j);
        // Confirming without leaving the due-day box keeps the 0.
        j.Confirma();
        QCOMPARE(valorLinha("decimalmonetario"), QStringLiteral("0"));
        TFrmSetup k;
        abre(k);
        // Emitting editingFinished stands in for leaving the box without moving focus; after it
        // the saved value becomes 2.
        emit k.campo("EdtVencimento")->editingFinished();
        k.Confirma();
        QCOMPARE(valorLinha("decimalmonetario"), QStringLiteral("2"));
    }

    // The settings file: the keys in their order, the password scrambled, readable by its owner only.
    void arquivoDeConfiguracoes() {
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        j.marcador("CkLoginPadrao")->setChecked(false);
        // The blanks around the user are trimmed before writing; the file reads back SYSDBA.
        j.campo("EdtUsuario")->setText(" SYSDBA ");
        j.campo("EdtSenha")->setText("chave-9");
        j.campo("EdtPorta")->setText("3057");
        // Negative margins are allowed and written as -5.
        j.campo("EdtMargemSuperior")->setText("-5");
        j.lista("CbCampoPadrao")->setCurrentText("Código de barras");
        j.Confirma();
        QVERIFY(!j.isVisible());
        QFile f(sessao().arquivoConfig());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Lines are split on CRLF and blank lines dropped; each key is the part before '=', and
        // "[Config]" has no '=' so it stays whole.
        const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QStringList chaves;
        for (const QString& l : linhas)
            chaves << l.section('=', 0, 0);
        // The keys must come in exactly this order.
        QCOMPARE(chaves,
                 QStringList({"[Config]", "Servidor", "PathBanco", "User", "Pass", "Port",
                              "PathBackupAutomatico", "BackupAutomatico", "LoginPadrao", "ExibeErros",
                              "CampoPadrao", "ConfirmaAcao", "Draft", "NFMarginTop", "NFMarginLeft"}));
        // No group or other read or write bit may be set on the file.
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        ArquivoIni ini(sessao().arquivoConfig());
        QCOMPARE(ini.texto("Config", "User", {}), QStringLiteral("SYSDBA"));
        // Applying Embaralha with the same key to the stored password gives back the typed one,
        // and the stored form must differ from it.
        QCOMPARE(Embaralha(ini.texto("Config", "Pass", {}), sessao().config.ChaveArquivo),
                 QStringLiteral("chave-9"));
        QVERIFY(ini.texto("Config", "Pass", {}) != QStringLiteral("chave-9"));
        QCOMPARE(ini.inteiro("Config", "Port", 0), 3057);
        QCOMPARE(ini.inteiro("Config", "NFMarginTop", 0), -5);
        QCOMPARE(ini.texto("Config", "CampoPadrao", {}), QStringLiteral("Código de barras"));
        // The default passed is true, so reading false proves LoginPadrao was written.
        QCOMPARE(ini.logico("Config", "LoginPadrao", true), false);
        // The program reads back what the window wrote.
        ConfigArquivo lido;
        // ConfigArquivo::le must undo the scramble; the session's Port already shows the saved
        // 3057.
        lido.le(ini, sessao().PastaSistema);
        QCOMPARE(lido.Pass, QStringLiteral("chave-9"));
        QCOMPARE(sessao().config.Port, 3057);
    }

    // With the built-in account no user or password is written, and those already there stay.
    void contaPadraoNaoGravaUsuario() {
        BancoTeste banco;
        {
            QFile f(sessao().arquivoConfig());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Config]\r\nUser=antigo\r\nPass=xyz\r\nServidor=velho\r\n");
        }
        TFrmSetup j;
        abre(j);
        // With the built-in login checked, the user box is disabled and empty.
        QVERIFY(j.marcador("CkLoginPadrao")->isChecked());
        QVERIFY(!j.campo("EdtUsuario")->isEnabled());
        QVERIFY(j.campo("EdtUsuario")->text().isEmpty());
        j.Confirma();
        QVERIFY(!j.isVisible());
        ArquivoIni ini(sessao().arquivoConfig());
        QCOMPARE(ini.texto("Config", "User", {}), QStringLiteral("antigo"));
        QCOMPARE(ini.texto("Config", "Pass", {}), QStringLiteral("xyz"));
        // The server key is replaced by preparaValido's localhost, while User and Pass keep the
        // old values.
        QCOMPARE(ini.texto("Config", "Servidor", {}), QStringLiteral("localhost"));
        QFile f(sessao().arquivoConfig());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file still starts with the old lines in their old order, so existing keys are
        // updated where they stand.
        QVERIFY(QString::fromUtf8(f.readAll())
                    .startsWith("[Config]\r\nUser=antigo\r\nPass=xyz\r\nServidor=localhost\r\n"));
    }

    // A header that lost a tag gets it back at the cursor, and the window stays open.
    void cabecalhoSemCnpj() {
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        QTextEdit* t = j.editor()->texto();
        // One editor shows either the footer (index 1) or the header (index 0); text typed while
        // an index is shown belongs to that part.
        j.exibir()->setCurrentIndex(1);
        t->setPlainText("Rodapé da página");
        j.exibir()->setCurrentIndex(0);
        t->setPlainText("<NomeInstituicao> - fim");
        // Confirmed while the footer is showing: the header comes back into the editor, cursor at its start.
        j.exibir()->setCurrentIndex(1);
        banco.dialogos().espera(Botao::Ok,
                                "O CNPJ da instituição deve ser visível no cabeçalho dos relatórios!");
        j.Confirma();
        QVERIFY(j.isVisible());
        QCOMPARE(j.paginas()->currentIndex(), int(TFrmSetup::Relatorios));
        QCOMPARE(j.exibir()->currentIndex(), 0);
        // The cursor was at the start of the reloaded header, so the missing tag is placed before
        // the name tag.
        QCOMPARE(t->toPlainText(), QStringLiteral("<CNPJInstituicao><NomeInstituicao> - fim"));

        t->setPlainText("<NomeInstituicao> - fim");
        QTextCursor c = t->textCursor();
        // Position 17 is the length of "<NomeInstituicao>", so the cursor sits right after the
        // name tag and the CNPJ tag is inserted there.
        c.setPosition(17);
        t->setTextCursor(c);
        banco.dialogos().espera(Botao::Ok,
                                "O CNPJ da instituição deve ser visível no cabeçalho dos relatórios!");
        j.Confirma();
        QVERIFY(j.isVisible());
        QCOMPARE(t->toPlainText(), QStringLiteral("<NomeInstituicao><CNPJInstituicao> - fim"));
        // Both tags are now present, so this Confirma saves and closes.
        j.Confirma();
        QVERIFY(!j.isVisible());
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // textoSimples turns the stored RTF into plain text; trimmed drops line ends around it.
        QCOMPARE(TextoRtf::textoSimples(valorLinha("cabecalho")).trimmed(),
                 QStringLiteral("<NomeInstituicao><CNPJInstituicao> - fim"));
        QCOMPARE(TextoRtf::textoSimples(valorLinha("rodape")).trimmed(), QStringLiteral("Rodapé da página"));
    }

    // The formatting tools act on the selection and what is saved keeps it.
    void editorDeCabecalho() {
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        EditorCabecalho* e = j.editor();
        // The stored default header: the name in bold, the document below.
        QCOMPARE(e->texto()->toPlainText(), QStringLiteral("<NomeInstituicao>\n<CNPJInstituicao>"));
        QTextCursor c = e->texto()->textCursor();
        // Position 3 is inside the name line, which is bold, so the bold button shows checked;
        // after moving down to the document line it is not.
        c.setPosition(3);
        e->texto()->setTextCursor(c);
        QVERIFY(e->negrito()->isChecked());
        c.movePosition(QTextCursor::Down);
        e->texto()->setTextCursor(c);
        QVERIFY(!e->negrito()->isChecked());
        // Selects the whole second line so the italic, size, color and alignment that follow apply
        // to all of it.
        c.movePosition(QTextCursor::StartOfBlock);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        e->texto()->setTextCursor(c);
        e->italico()->click();
        e->aplicaTamanho(14);
        e->aplicaCor(QColor(200, 0, 0));
        e->aplicaAlinhamento(Qt::AlignRight);
        QVERIFY(e->alinhamento(Qt::AlignRight)->isChecked());
        // The size list offers 19 preset sizes.
        QCOMPARE(e->tamanhos().size(), 19);
        // Sizes are typed as digits only and applied with Enter; the font list names the selection's font.
        c.movePosition(QTextCursor::StartOfBlock);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        e->texto()->setTextCursor(c);
        QCOMPARE(e->tamanho()->currentText(), QStringLiteral("14"));
        e->tamanho()->lineEdit()->clear();
        // The x is rejected while typing, so "2x0" leaves "20"; the size is applied only when
        // Return is pressed.
        QTest::keyClicks(e->tamanho()->lineEdit(), "2x0");
        QCOMPARE(e->tamanho()->currentText(), QStringLiteral("20"));
        QTest::keyClick(e->tamanho()->lineEdit(), Qt::Key_Return);
        QCOMPARE(qRound(e->texto()->textCursor().charFormat().fontPointSize()), 20);
        e->aplicaFonte("Courier New");
        QCOMPARE(e->fontes()->currentText(), QStringLiteral("Courier New"));
        j.Confirma();
        QVERIFY(!j.isVisible());
        // The saved RTF is read into a fresh document to check that the formatting survived
        // saving.
        QTextDocument doc;
        LeitorRtf::le(valorLinha("cabecalho"), doc);
        const QTextBlock segundo = doc.begin().next();
        QCOMPARE(segundo.text(), QStringLiteral("<CNPJInstituicao>"));
        QCOMPARE(segundo.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // The first fragment is the one character set to 20 pt Courier New; the next holds the
        // rest of the line, still italic, 14 pt and red.
        QTextBlock::iterator trecho = segundo.begin();
        QCOMPARE(qRound(trecho.fragment().charFormat().fontPointSize()), 20);
        QCOMPARE(trecho.fragment().charFormat().fontFamilies().toStringList().value(0),
                 QStringLiteral("Courier New"));
        ++trecho;
        const QTextCharFormat f = trecho.fragment().charFormat();
        QVERIFY(f.fontItalic());
        QCOMPARE(qRound(f.fontPointSize()), 14);
        QCOMPARE(f.foreground().color(), QColor(200, 0, 0));
        // The first character of the first line keeps the default header's bold.
        QVERIFY(doc.begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
    }

    // Only JPEG pictures; a large one asks first; cancelling the chooser offers to remove the one there.
    void brasao() {
        BancoTeste banco;
        const QString grande = sessao().PastaSistema + "brasao.jpg";
        // A 100 by 80 JPEG, larger than the about 60 by 60 the window suggests.
        QImage img(100, 80, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        QVERIFY(img.save(grande, "JPG"));
        // The copy holds the same JPEG bytes under a .png name, so only the name differs from the
        // accepted file.
        QFile::copy(grande, sessao().PastaSistema + "brasao.png");
        // A .jpg file holding text, which cannot be read as an image.
        QFile falso(sessao().PastaSistema + "falso.jpg");
        QVERIFY(falso.open(QIODevice::WriteOnly));
        falso.write("isto não é uma imagem");
        falso.close();
        TFrmSetup j;
        abre(j);
        // Four chooser answers with their dialogs, used in order by the four LocalizaBrasao calls:
        // the .png is refused, the fake file fails to import, the large picture is declined with
        // No, then accepted with Yes.
        banco.dialogos()
            .esperaArquivo("abreArquivo", sessao().PastaSistema + "brasao.png")
            .espera(Botao::Ok, "Somente imagens do tipo \"JPG\" podem ser utilizadas!")
            .esperaArquivo("abreArquivo", falso.fileName())
            .espera(Botao::Ok, "Erro ao tentar importar a imagem!\r\n\r\n")
            .esperaArquivo("abreArquivo", grande)
            .espera(
                Botao::Nao,
                "A imagem selecionada tem uma resolução de 100 X 80! Uma imagem ideal para a logomarca deve "
                "ter uma resolução próxima de 60 X 60! Continuar?")
            .esperaArquivo("abreArquivo", grande)
            .espera(Botao::Sim, "resolução de 100 X 80!");
        for (int i = 0; i < 4; ++i)
            j.LocalizaBrasao();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QFile f(grande);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The window keeps the accepted file's bytes unchanged.
        QCOMPARE(j.brasao(), f.readAll());
        // The preview label is checked on the reports page, where the picture is shown.
        j.paginas()->setCurrentIndex(TFrmSetup::Relatorios);
        QVERIFY(!j.imagemBrasao()->pixmap().isNull());
        j.marcador("CkUsaBrasao")->setChecked(true);
        j.lista("CbPosicaoBrasao")->setCurrentIndex(2);
        Captura(&j, "setup_6_relatorios");
        j.Confirma();
        QCOMPARE(Sql::valor("select brasao from configuracoes").toByteArray(), j.brasao());
        // Boolean columns are stored as the text True or False.
        QCOMPARE(valorLinha("usabrasao"), QStringLiteral("True"));
        QCOMPARE(valorLinha("posicaobrasao"), QStringLiteral("2"));

        TFrmSetup k;
        abre(k);
        QCOMPARE(k.brasao().size(), f.size());
        // An empty path stands for a cancelled chooser; with a picture stored, the window asks
        // whether to remove it.
        banco.dialogos().esperaArquivo("abreArquivo", "").espera(Botao::Sim, "Excluir o brasão existente?");
        k.LocalizaBrasao();
        QVERIFY(k.brasao().isEmpty());
        // The removal question offers No as its default button.
        QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        k.Confirma();
        QVERIFY(Sql::valor("select brasao from configuracoes").isNull());
    }

    // The city: a key typed in its box opens the lookup of cities with the key as search text.
    void cidade() {
        BancoTeste banco;
        // Inserts the test city, or updates it if code 9999901 already exists, so the test does
        // not depend on the table's starting rows.
        Sql::executa(
            "update or insert into cidades (codigo, nome, uf) values (9999901, 'Bom Jardim de Teste', 'MG') "
            "matching (codigo)");
        TFrmSetup j;
        abre(j);
        // The lookup callback returns false when the query, search column, initial text, column
        // count or second column width differ from what the city box must pass; on a match it
        // picks the test city.
        banco.dialogos().esperaLocaliza([](Localizacao& l) {
            if (l.ConsultaLista !=
                    "select codigo as ID, nome as \"Cidade\", UF from cidades order by uf, nome" ||
                l.Campo != "Cidade" || l.TextoInicial != "B" || l.ConfigColunas.size() != 3 ||
                l.ConfigColunas[1].largura != 400)
                return false;
            l.IdSelecionado = 9999901;
            return true;
        });
        // Typing one letter opens the lookup at once, with that letter as its initial text.
        QTest::keyClicks(j.campo("EdtCidade"), "B");
        // The chosen city is shown as name, " / ", state.
        QCOMPARE(j.campo("EdtCidade")->text(), QStringLiteral("Bom Jardim de Teste / MG"));
        j.Confirma();
        QCOMPARE(valorLinha("codcidade"), QStringLiteral("9999901"));
        TFrmSetup k;
        abre(k);
        QCOMPARE(k.campo("EdtCidade")->text(), QStringLiteral("Bom Jardim de Teste / MG"));
        // reject closes the window without saving.
        k.reject();
    }

    // The document box takes digits only and, when left, keeps a valid CNPJ or CPF formatted.
    void documento() {
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        j.campo("EdtNome")->setText("  Sindicato  ");
        // Leaving the name box trims its blanks.
        emit j.campo("EdtNome")->editingFinished();
        QCOMPARE(j.campo("EdtNome")->text(), QStringLiteral("Sindicato"));
        QLineEdit* e = j.campo("EdtCnpj");
        e->clear();
        // Only digits are kept while typing: the dots, dash, letters and space of "529.982-ab247
        // 25" drop out, leaving 11 digits.
        QTest::keyClicks(e, "529.982-ab247 25");
        QCOMPARE(e->text(), QStringLiteral("52998224725"));
        emit e->editingFinished();
        // On leaving, 11 valid digits are formatted as a CPF.
        QCOMPARE(e->text(), QStringLiteral("529.982.247-25"));
        // Three digits form neither a CPF nor a CNPJ, so leaving the box warns and empties it.
        e->setText("123");
        banco.dialogos().espera(Botao::Ok, "ATENÇÃO: número de documento inválido!");
        emit e->editingFinished();
        QVERIFY(e->text().isEmpty());
        // The port box rejects the letter and the minus sign, so only the 1 is added to its text.
        QTest::keyClicks(j.campo("EdtPorta"), "x-1");
        QCOMPARE(j.campo("EdtPorta")->text().right(1), QStringLiteral("1"));
        QVERIFY(!j.campo("EdtPorta")->text().contains('-'));
        QLineEdit* margem = j.campo("EdtMargemEsquerda");
        margem->clear();
        // The margin box accepts a minus sign, so "a-3" becomes "-3".
        QTest::keyClicks(margem, "a-3");
        QCOMPARE(margem->text(), QStringLiteral("-3"));
        margem->clear();
        // An emptied margin becomes 10 on leaving.
        emit margem->editingFinished();
        QCOMPARE(margem->text(), QStringLiteral("10"));
        j.reject();
    }

    // The cash-book switch writes its own audit sentence and changes the session at once.
    void controleDeCaixa() {
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        // Cash control starts checked.
        QVERIFY(j.marcador("CkControlaCaixa")->isChecked());
        j.marcador("CkControlaCaixa")->setChecked(false);
        j.Confirma();
        // Saving updates the session at once, and the change writes its own audit sentence.
        QVERIFY(!sessao().ControlaCaixa);
        QCOMPARE(valorLinha("controlacaixa"), QStringLiteral("False"));
        QCOMPARE(
            TotalAcessos("Alterou regime de controle de caixa de \"controlado\" para \"não controlado\""), 1);
        TFrmSetup k;
        abre(k);
        k.marcador("CkControlaCaixa")->setChecked(true);
        k.Confirma();
        QVERIFY(sessao().ControlaCaixa);
        QCOMPARE(
            TotalAcessos("Alterou regime de controle de caixa de \"não controlado\" para \"controlado\""), 1);
        // Each saving Confirma also writes the general sentence, so two confirms give two.
        QCOMPARE(TotalAcessos("Alterou configurações do sistema"), 2);
        TFrmSetup l;
        abre(l);
        // Confirming with no change to cash control adds no regime sentence, so the count stays at
        // two.
        l.Confirma();
        QCOMPARE(
            Sql::valor(
                "select count(*) from acessos where cast(descricao as varchar(200)) like 'Alterou regime%'")
                .toInt(),
            2);
    }

    // The "Boletos" account list: empty without bank accounts; with them, the active ones.
    void contasDeBoletos() {
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        j.paginas()->setCurrentIndex(TFrmSetup::Boletos);
        // With no bank accounts the list is empty.
        QCOMPARE(j.lista("CbConta")->count(), 0);
        j.reject();

        Sql::executa("insert into bancos (id, codigo, descricao) values (1, 1, 'Banco do Brasil')");
        Sql::executa("insert into bancos (id, codigo, descricao) values (2, 104, 'Caixa')");
        Sql::executa("insert into bancos (id, codigo, descricao) values (3, 237, 'Antigo')");
        Sql::executa("insert into contas_banco (id, idbanco, idtipo, descricao, agencia, conta, status) "
                     "values (7, 1, 1, 'BB', '1234', '5678-9', 1)");
        Sql::executa("insert into contas_banco (id, idbanco, idtipo, descricao, agencia, conta, status) "
                     "values (8, 2, 1, 'CEF', '0001', '22-3', 1)");
        // Account 9 has status 0 and is left out of the list, which shows only the other two.
        Sql::executa("insert into contas_banco (id, idbanco, idtipo, descricao, agencia, conta, status) "
                     "values (9, 3, 1, 'Antiga', '0002', '1', 0)");
        // The configured account is 8 and the last document number is 0.
        Sql::executa("update configuracoes set cedenteidconta=8, cedenteultimodocumento=0");
        dm().abreConfiguracao();
        TFrmSetup k;
        abre(k);
        // The last-boleto box is editable while the stored number is 0.
        QVERIFY(!k.campo("EdtUltimoBoleto")->isReadOnly());
        k.paginas()->setCurrentIndex(TFrmSetup::Boletos);
        QComboBox* contas = k.lista("CbConta");
        QCOMPARE(contas->count(), 2);
        // Each item shows the bank code padded to four digits, the bank name, the agency and the
        // account; the configured account 8 starts selected.
        QCOMPARE(contas->itemText(0), QStringLiteral("0001 Banco do Brasil / 1234 / 5678-9"));
        QCOMPARE(contas->currentText(), QStringLiteral("0104 Caixa / 0001 / 22-3"));
        Captura(&k, "setup_5_boletos");
        contas->setCurrentIndex(0);
        // Once a last number of 41 is saved, the next window makes the box read-only.
        k.campo("EdtUltimoBoleto")->setText("41");
        k.Confirma();
        QCOMPARE(valorLinha("cedenteidconta"), QStringLiteral("7"));
        TFrmSetup l;
        abre(l);
        QVERIFY(l.campo("EdtUltimoBoleto")->isReadOnly());
        l.reject();
    }

    // The Pix key is kept in the form the directory uses, and an emptied box clears it.
    void chavePix_data() {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("gravada");
        // Punctuation is removed from a CNPJ, a phone keeps its plus and digits, a random key is
        // lower-cased, and an empty box clears the old key.
        QTest::newRow("CNPJ com máscara") << "11.222.333/0001-81" << "11222333000181";
        QTest::newRow("telefone") << "+55 (61) 99999-8888" << "+5561999998888";
        QTest::newRow("aleatória") << "123E4567-E12B-12D1-A456-426655440000" << "123e4567-e12b-12d1-a456-426655440000";
        QTest::newRow("vazia") << "" << "";
    }
    void chavePix() {
        QFETCH(QString, digitada);
        QFETCH(QString, gravada);
        BancoTeste banco;
        // An old key is stored and the configuration reloaded, so the window starts from it.
        Sql::executa("update configuracoes set chavepix = 'antiga@sindicato.org.br'");
        dm().abreConfiguracao();
        TFrmSetup j;
        abre(j);
        QCOMPARE(j.campo("EdtChavePix")->text(), QStringLiteral("antiga@sindicato.org.br"));
        j.campo("EdtChavePix")->setText(digitada);
        j.Confirma();
        // No dialog may appear for any of these keys.
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY(!j.isVisible());
        QCOMPARE(valorLinha("chavepix"), gravada);
    }

    // "Conectar" tries the boxes' server; a failure puts the session's server, path and port back.
    void conectar() {
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        // A successful test shows this message and leaves the configuration record being edited.
        banco.dialogos().espera(Botao::Ok, "Conexão estabelecida com sucesso.");
        j.Conectar();
        QVERIFY(dm().conectado());
        QCOMPARE(sessao().config.Servidor, QStringLiteral("localhost"));
        QCOMPARE(dm().configuracao().estado(), Registro::Estado::Editando);

        // A server address and port where no database answers, so the connection fails.
        j.campo("EdtServidor")->setText("127.0.0.2");
        j.campo("EdtPorta")->setText("3999");
        banco.dialogos().espera(Botao::Ok, "Houve uma falha ao conectar ao banco de dados!");
        j.Conectar();
        // After the failure the session still holds the server and port 3056 from before.
        QCOMPARE(sessao().config.Servidor, QStringLiteral("localhost"));
        QCOMPARE(sessao().config.Port, 3056);
        QVERIFY(j.isVisible());
        QCOMPARE(banco.dialogos().pendentes(), 0);
        j.campo("EdtNome")->setText("Sindicato");
        j.reject();
    }

    // "Conectar" to a server that answers but is not ready says what is missing, in Portuguese, and how to
    // make it, with the session's settings kept.
    void conectarServidorSemBanco_data() {
        QTest::addColumn<bool>("comConta");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sem o banco") << true << "não existe no servidor";
        QTest::newRow("sem a conta interna") << false << "não tem a conta interna do COLMEIA";
    }
    void conectarServidorSemBanco() {
        QFETCH(bool, comConta);
        QFETCH(QString, motivo);
        // Needs a real database server; without one the row is skipped with the server's reason.
        ServidorTeste srv;
        if (!srv.ativo())
            QSKIP(qPrintable(srv.motivo()));
        // With the internal account created, only the database file is missing; without it the
        // account is missing too.
        if (comConta)
            Sql::executa("create user COLMEIA_SYS password '" + ConfigArquivo().SenhaInterna + "'", {}, srv.sysdba());
        BancoTeste banco;
        TFrmSetup j;
        abre(j);
        j.campo("EdtServidor")->setText(ServidorTeste::host());
        j.campo("EdtPorta")->setText(QString::number(srv.porta()));
        // A database path that does not exist on that server.
        j.campo("EdtBanco")->setText(srv.pastaDados() + "/COLMEIA.FDB");
        banco.dialogos().espera(Botao::Ok, "Houve uma falha ao conectar ao banco de dados!");
        j.Conectar();
        const QString texto = banco.dialogos().registros.last().texto;
        // The message must name what is missing and mention the colmeia server-setup command.
        QVERIFY2(texto.contains(motivo) && texto.contains("colmeia server-setup"), qPrintable(texto));
        // The server's raw English error texts must not reach the user.
        QVERIFY2(!texto.contains("I/O error") && !texto.contains("Your user name"), qPrintable(texto));
        QCOMPARE(sessao().config.Port, 3056);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        j.campo("EdtNome")->setText("Sindicato");
        j.reject();
    }

    // Cancelling without a name asks whether to end the program; No keeps the window.
    void cancelaSemNome() {
        BancoTeste banco;
        int encerrou = -1;
        // The end hook is replaced to record the exit code instead of ending the program.
        sessao().encerra = [&](int c) { encerrou = c; };
        TFrmSetup j;
        // No preparaValido, so the name is empty.
        j.show();
        banco.dialogos().espera(Botao::Nao,
                                "O nome da instituição não foi informado! Finalizar a aplicação?");
        // Answering No keeps the window open and does not end the program.
        j.Cancela();
        QVERIFY(j.isVisible());
        QCOMPARE(encerrou, -1);
        banco.dialogos().espera(Botao::Sim,
                                "O nome da instituição não foi informado! Finalizar a aplicação?");
        // Answering Yes closes the window, ends with code 0 and marks the session as cancelled.
        j.Cancela();
        QVERIFY(!j.isVisible());
        QCOMPARE(encerrou, 0);
        QVERIFY(sessao().Cancelado);
    }

    // Opened by the connection routine for an unnamed institution; not opened again while showing.
    void abertaPelaConexao() {
        BancoTeste banco;
        // Registers the windows so QuandoAbrir can see when the connection routine opens the
        // settings window.
        RegistraJanelas();
        // The connection routine shows this notice before opening the window.
        banco.dialogos().espera(Botao::Ok, "O sistema ainda não foi configurado!");
        int vezes = 0;
        // Runs when the window opens: TFrmSetup::abre returns false while it is already showing,
        // each page is captured, and the window is filled and confirmed so the connection can go
        // on.
        QuandoAbrir<TFrmSetup>([&](TFrmSetup* j) {
            ++vezes;
            QVERIFY(!TFrmSetup::abre());
            for (int p = 0; p < j->paginas()->count(); ++p) {
                j->paginas()->setCurrentIndex(p);
                Captura(j, QStringLiteral("setup_%1").arg(p));
            }
            preparaValido(*j);
            j->Confirma();
        });
        // ConectaBanco succeeds after the window is confirmed, and opens the window once only.
        QVERIFY(dm().ConectaBanco());
        QCOMPARE(vezes, 1);
        QCOMPARE(valorLinha("nome"), QStringLiteral("Sindicato dos Produtores Rurais"));
        // The name reaches the settings row and the in-memory configuration record.
        QCOMPARE(dm().configuracao().texto("NOME"), QStringLiteral("Sindicato dos Produtores Rurais"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

// Registers the class as a test suite to be run.
COLMEIA_TESTE(TesteSetup)
#include "TesteSetup.moc"
