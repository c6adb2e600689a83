#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vantora::test {

// A print command for tests that records what it was given: the arguments and the bytes of the
// file it was asked to print. Put command() into Settings.ini's print command.
class StubPrint {
public:
    StubPrint();
    // "<stub> <record folder> -o raw": the setting text.
    QString command() const;
    // The arguments after the record folder, one per element; empty until it has run.
    QStringList arguments() const;
    QByteArray printedBytes() const;
    bool ran() const;

private:
    QTemporaryDir dir_;
};

} // namespace vantora::test
