#pragma once
#include "platform/AtomicFile.h"

#include <QString>

#include <functional>
#include <memory>

namespace vantora::reports {

// One paged text report: lines of at most 79 columns, pages of 60 counted lines, a CONTINUE
// rule and a form feed at each page end, then an empty line and the report's header again.
// Windows-1252, CR LF. The lines stream into a temporary file beside the target, which replaces
// the target only when commit() succeeds (AtomicFile): a report that fails, also on a full disk,
// leaves the previous file whole.
//
// A report sets `header` (its page header, without the count that starts every header) and
// calls startPage() for its first page, then line() for each counted line:
//
//     TextPage page(TextPage::Continue::Statement);
//     page.header = [&] { page.line(""); page.line(title); ... };
//     if (!page.create(path, &error)) ...
//     page.pageNo = 1;
//     page.startPage();
//     for (...) page.line(accountLine);
//     if (!page.commit(&error)) ...
class TextPage {
public:
    static constexpr int kWidth = 79;
    static constexpr int kPageLines = 60;

    enum class Continue {
        Ledger,    // 34 "-", "CONTINUE", 36 "-" and the form feed ending the same line
        Statement, // 35 "-", "CONTINUE", 36 "-", then a line holding only the form feed
        Combined,  // 36 "-", "CONTINUE", 35 "-", then a line holding only the form feed
    };

    explicit TextPage(Continue style);
    ~TextPage();
    TextPage(const TextPage&) = delete;
    TextPage& operator=(const TextPage&) = delete;

    std::function<void()> header;     // the page header's lines (startPage counts first)
    std::function<void()> afterCount; // optional: after each count, before the page-end test
    std::function<void()> pageEnded;  // optional: after a page end's counters, before its header

    int lineNo = 0; // counted lines of the page: one more than the lines written on it
    int pageNo = 0; // page number that the header prints

    // Opens the report for the trimmed path (a temporary file beside it until commit).
    bool create(const QString& path, QString* error);
    // One counted line before the header, then the header.
    void startPage();
    // A line that is not counted.
    void write(const QString& text);
    // A line, then count().
    void line(const QString& text);
    // The same two for a line laid out in Windows-1252 bytes already (without its line end):
    // for writers that lay out many lines in one buffer of their own.
    void writeBytes(QByteArrayView bytes);
    void lineBytes(QByteArrayView bytes);
    // Counts one line; at the 60th the page ends.
    void count();
    // A line holding only the form feed.
    void formFeedLine();
    // Puts the report in place of the file; false (with a message) when anything failed.
    bool commit(QString* error);

    static QString rule() { return QString(kWidth, QLatin1Char('-')); }
    static QString continueLine(Continue style);

private:
    void endPage();
    void endLine();

    void flush();

    Continue style_;
    QString path_;
    std::unique_ptr<AtomicFile> file_;
    QByteArray buffer_; // lines not yet handed to the file
};

} // namespace vantora::reports
