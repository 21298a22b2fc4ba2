#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The system's temporary folder (TMPDIR) pointed, while this object lives, at a folder of the test's own,
// so that what the program leaves there can be seen (or at `pasta`, when given). Folders the test makes
// before it stay where they were.
class TemporariaPropria {
public:
    explicit TemporariaPropria(const QString& pasta = {});
    ~TemporariaPropria();
    TemporariaPropria(const TemporariaPropria&) = delete;
    TemporariaPropria& operator=(const TemporariaPropria&) = delete;

    QString path() const { return pasta_; }
    QString filePath(const QString& nome) const { return pasta_ + QLatin1Char('/') + nome; }

private:
    QTemporaryDir dir_;
    QString pasta_;
    QByteArray anterior_;
};
