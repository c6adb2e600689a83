#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace vantora {

// The six branch parameters as the readers of Param.txt take them.
struct BranchParams {
    QString user;       // line 1, Mid(10, 20) trimmed
    QString password;   // line 2, Mid(10, 20) trimmed
    QString server;     // line 3, Mid(11, 40) trimmed
    QString branch;     // line 4, Mid(10, 20) trimmed
    QString ftpFolder;  // line 5, Mid(11, 20) trimmed
    QString branchName; // line 6, Mid(13, 20) trimmed
};

// Param.txt beside the program: six labelled lines, Windows-1252, CR LF, owner-only.
namespace ParamFile {

// Most characters a reader keeps of each value; the fields never take more.
inline constexpr int kUserMax = 20, kPasswordMax = 19, kServerMax = 39, kBranchMax = 19, kFolderMax = 19,
                     kBranchNameMax = 20;

QString path();                 // <home>/Param.txt, whatever its letter case on disk
bool exists();
// VB's Mid: `length` characters from the 1-based column `start` (fewer at the line's end).
QString mid(const QString& line, int start, int length);

// The file's lines as they stand. Fails with a message when the file is missing, unreadable
// or shorter than `lineCount` lines. Never creates the file.
std::optional<QStringList> readLines(int lineCount, QString* error);
// The start-up reader's windows over the given lines (missing lines give empty values).
BranchParams parse(const QStringList& lines);
// Reads the first `lineCount` lines (1..6) as the start-up reader does. Fails with a message
// when the file is missing, unreadable or shorter than `lineCount` lines.
std::optional<BranchParams> read(int lineCount, QString* error);
// Line 4's branch code, checked to be three digits (the readers that need only the code).
std::optional<QString> readBranchCode(QString* error);
// The message for a branch code of the file that is not three digits.
QString badBranchCodeMessage(const QString& code);

// The six lines exactly as SAVE writes them: label followed by the value as typed.
QStringList lines(const BranchParams& p);
// Writes the file whole (temporary file, rename), owner-only. The old file stays on failure.
bool write(const BranchParams& p, QString* error);
// Deletes the file (read-only or not); a missing file is success.
bool remove(QString* error = nullptr);

} // namespace ParamFile
} // namespace vantora
