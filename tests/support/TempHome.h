#pragma once
#include <QString>
#include <QTemporaryDir>

namespace vantora::test {

// A fresh home and settings folder for one test: VANTORA_HOME and XDG_CONFIG_HOME point into
// a temporary folder that disappears with the object.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString root() const;
    QString data() const;
    QString path(const QString& relative) const;
    // Writes a file below the home (Windows-1252 bytes as given).
    void write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// Param.txt bytes as the parameter window writes them (six labelled lines, CR LF).
QByteArray paramFileBytes(const QString& user, const QString& password, const QString& server,
                          const QString& branch, const QString& folder, const QString& branchName);

} // namespace vantora::test
