/*
 * Recognises a Pix key from typed text by trying its kinds in a fixed order: random key, e-mail,
 * phone, then CPF and CNPJ on the text stripped of dots, dashes, slashes and blanks. The first
 * kind whose shape matches decides the outcome, so a key that fails that kind's own check is
 * refused rather than tried as another kind.
 */
#include "ChavePix.h"

#include "Funcoes.h"

#include <QRegularExpression>

namespace {

QString semPontuacao(const QString& t) {
    QString s;
    for (const QChar c : t)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace())
            s += c;
    return s;
}

} // namespace

std::optional<ChavePix> ChavePix::le(const QString& texto, QString* erro) {
    const QString t = texto.trimmed();
    // Every refusal goes through here; the reason is written only when the caller gave somewhere
    // to put it.
    auto recusa = [&](const QString& motivo) -> std::optional<ChavePix> {
        if (erro)
            *erro = motivo;
        return std::nullopt;
    };
    if (t.isEmpty())
        return recusa(QStringLiteral("A chave Pix não foi informada!"));

    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    // Checked before punctuation is stripped, because the UUID's dashes would otherwise vanish and
    // leave plain hexadecimal.
    if (uuid.match(t).hasMatch())
        return ChavePix(Tipo::Aleatoria, t.toLower());

    if (t.contains(QLatin1Char('@'))) {
        // The directory's limit is 77 characters; one "@", something on each side, a dot in the domain.
        static const QRegularExpression email(
            QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)+$"));
        if (t.size() > 77 || !email.match(t).hasMatch())
            return recusa(QStringLiteral("E-mail inválido para chave Pix: \"%1\".").arg(t));
        return ChavePix(Tipo::Email, t);
    }

    if (t.startsWith(QLatin1Char('+'))) {
        const QString d = SoNumeros(t);
        static const QRegularExpression telefone(QStringLiteral("^\\+[0-9 ()\\-]+$"));
        // After the "+" only digits, blanks, brackets and dashes may appear; the 55 prefix and the
        // length of 12 or 13 are checked on SoNumeros(t), and that same text behind a "+" is what
        // is stored.
        if (!telefone.match(t).hasMatch() || !d.startsWith(QStringLiteral("55")) || (d.size() != 12 && d.size() != 13))
            return recusa(QStringLiteral("Telefone inválido para chave Pix: \"%1\". Informe +55, o DDD e o número.").arg(t));
        return ChavePix(Tipo::Telefone, QLatin1Char('+') + d);
    }

    const QString s = semPontuacao(t);
    static const QRegularExpression cnpj(QStringLiteral("^[0-9A-Za-z]{12}[0-9]{2}$"));
    static const QRegularExpression cpf(QStringLiteral("^[0-9]{11}$"));
    if (cpf.match(s).hasMatch()) {
        // "123.456.789-09" reaches here as "12345678909"; a text of this shape that fails
        // ValidaCPF is refused, not tried as a CNPJ.
        if (!ValidaCPF(s))
            return recusa(QStringLiteral("CPF inválido para chave Pix: \"%1\".").arg(t));
        return ChavePix(Tipo::Cpf, s);
    }
    if (cnpj.match(s).hasMatch()) {
        if (!ValidaCNPJ(s))
            return recusa(QStringLiteral("CNPJ inválido para chave Pix: \"%1\".").arg(t));
        // The first twelve CNPJ characters may be letters; they are stored in capitals so each key
        // has one form.
        return ChavePix(Tipo::Cnpj, s.toUpper());
    }
    return recusa(QStringLiteral("Chave Pix inválida: \"%1\". Informe CPF, CNPJ, e-mail, telefone (+55...) ou chave aleatória.")
                      .arg(t));
}
