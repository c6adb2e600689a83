#pragma once
#include <QString>

namespace vantora {

// The system's own words for an errno value ("No space left on device").
QString systemReason(int error);

// The outcome of one file operation: success, or a failure with the system's error number (0
// when the refusal is ours, as for a folder where a file should be), its reason in words and the
// message that names the file ("Cannot write /x/Param.txt: No space left on device").
class FileStatus {
public:
    FileStatus() = default; // success

    // The failure errno stands for, in the system's words.
    static FileStatus ofErrno(int number);
    // A failure of ours, or one whose reason is already in words.
    static FileStatus refused(const QString& reason, int number = 0);

    bool ok() const { return !failed_; }
    int number() const { return number_; }
    // The number, or `fallback` when the failure was ours.
    int numberOr(int fallback) const { return number_ != 0 ? number_ : fallback; }
    const QString& reason() const { return reason_; }
    // The message naming the file; the reason alone until named().
    const QString& message() const { return message_; }
    // The same failure, its message "<verb> <file>: <reason>" ("Cannot write /x/a.txt: ...").
    FileStatus named(const QString& verb, const QString& file) const;

private:
    bool failed_ = false;
    int number_ = 0;
    QString reason_;
    QString message_;
};

} // namespace vantora
