#pragma once
#include <QString>

namespace vantora::reports {

// A report file's lines joined by LF, for a plain-text view (Windows-1252, CR LF or LF, the file
// found without regard to case). False, with a message, when it is missing or unreadable.
bool readReportText(const QString& localPath, QString* text, QString* error);

// What the report viewer shows of a path: a file's text, or a folder's entries (folders first,
// then by name) one a line.
struct ReportView {
    enum Outcome {
        Shown,      // `text` is what to show
        NotThere,   // neither a file nor a folder at the path (the exact name)
        Unreadable, // `text` says why
    };
    Outcome outcome = NotThere;
    QString text;
};
ReportView viewOfPath(const QString& localPath);

} // namespace vantora::reports
