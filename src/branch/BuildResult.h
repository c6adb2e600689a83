#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

namespace vantora {

// What a database build reports: to the window that ran it, and to the download that started it.
struct BuildResult {
    bool ok = false;
    QString message;       // on failure: what failed, with file, line and field where there is one
    QStringList warnings;  // files the clean-up could not delete, values left empty
    bool declined = false; // the user kept the existing database: nothing changed
    // Values left empty (tables with BadValue::LeaveEmpty): how many, and the first few.
    int64_t problemCount = 0;
    QStringList problems;

    // A build that failed, saying why.
    static BuildResult failed(const QString& message)
    {
        BuildResult r;
        r.message = message;
        return r;
    }
};

} // namespace vantora
