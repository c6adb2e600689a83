#pragma once
#include <QString>

namespace vantora::reports {

// What may happen to a path the user typed for a report before it is written.
struct ReportTarget {
    enum Verdict {
        Write,   // a new file, or a report of this program: written without a question
        Ask,     // an existing file that is not one of this program's reports, or that a link
                 // leads to out of the home: ask first
        Refused, // a folder, a file of DATA, one of the program's own files (Param.txt,
                 // Settings.ini, the report list, the home's lock), a link that leads nowhere
    };
    Verdict verdict = Write;
    QString message; // the question (Ask) or the reason (Refused)
};

// Judges the trimmed local path by the file it leads to (links followed). This program's reports
// are the files of the report list and the files named like its reports (CMLEDGER.TXT, CMDBS.TXT
// and the like).
ReportTarget checkReportTarget(const QString& path);

} // namespace vantora::reports
