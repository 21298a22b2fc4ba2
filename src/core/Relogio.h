#pragma once

#include <QDateTime>
#include <optional>

// The program's notion of "now". Tests fix it; the program leaves it on the system clock.
class Relogio {
public:
    QDateTime agora() const;
    QDate hoje() const { return agora().date(); }

    void fixa(const QDateTime& momento) { fixo_ = momento; }
    void solta() { fixo_.reset(); }
    bool fixado() const { return fixo_.has_value(); }

private:
    std::optional<QDateTime> fixo_;
};
