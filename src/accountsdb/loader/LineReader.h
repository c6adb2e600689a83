#pragma once
#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vantora::loader {

// Streams the lines of a text file through one read buffer: CR LF, a lone CR and a lone LF each
// end a line. A line is a view into the buffer, valid until the next call of next().
class LineReader {
public:
    explicit LineReader(const QString& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    QString errorString() const { return error_; }
    // The next line; false at the end of the file or on a read error (see failed()).
    bool next(std::string_view& line);
    bool failed() const { return !error_.isEmpty(); }
    int64_t lineNumber() const { return lineNumber_; }
    // What ended the last line: "\r\n", "\n", "\r", or nothing for a last line without its end.
    std::string_view lineEnd() const { return std::string_view(lineEnd_, lineEndSize_); }
    int64_t bytesRead() const { return consumed_; }

    // Longest line accepted; a longer one is a read error (no input line comes near it).
    static constexpr size_t kMaxLine = size_t{16} << 20;

private:
    bool fill();
    size_t findLf(size_t from);
    // Takes the line [begin_, stop) and moves on to `next`.
    void take(std::string_view& line, size_t stop, size_t next);

    std::FILE* file_ = nullptr;
    QString error_;
    std::vector<char> buffer_;
    size_t begin_ = 0; // first unread byte
    size_t end_ = 0;   // end of the bytes in the buffer
    bool eof_ = false;
    // The search for LF is remembered, so a file of CR line ends is not scanned to its end for
    // every line: either the next LF at lfAt_, or none before lfSearched_.
    bool lfFound_ = false;
    size_t lfAt_ = 0;
    size_t lfSearched_ = 0;
    int64_t lineNumber_ = 0;
    int64_t consumed_ = 0;
    char lineEnd_[2] = {};
    size_t lineEndSize_ = 0;
};

// Splits a line at every ",", at most `wanted` fields (later fields are not needed).
// Returns how many fields the line has, counted up to wanted.
size_t splitFields(std::string_view line, size_t wanted, std::vector<std::string_view>& fields);

// Splits a line at the "," outside double quotes, at most `wanted` fields. A field that begins
// with a double quote is enclosed: it runs to the next lone double quote, its commas are text
// and "" inside stands for one double quote; what follows the closing quote up to the next ","
// is added to it. quoted[i] tells whether field i was enclosed, so that "" (the empty text)
// can be told from an empty field (no value). The views lie in the line or in `scratch`, which
// holds enclosed fields unescaped; both must outlive them.
// Returns how many whole fields the line has, counted up to wanted. When a field's opening
// quote is not closed by the end of the line, `*unclosed` is its index and the count stops
// before it; otherwise `*unclosed` is npos.
size_t splitQuotedFields(std::string_view line, size_t wanted, std::vector<std::string_view>& fields,
                         std::vector<char>& quoted, std::string& scratch, size_t* unclosed);

// Where the enclosed field that an earlier line left open closes in `line`, the line that
// follows: the index of its closing double quote ("" inside stands for one), or npos when the
// field goes on past this line too.
size_t closingQuote(std::string_view line);

} // namespace vantora::loader
