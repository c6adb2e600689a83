/*
 * Reads a file through one buffer and hands out each line as a view into it. next() looks for the
 * line end, take() records the line and moves past it, and fill() shifts the unread tail to the
 * front and reads more. The buffer starts at kChunk and doubles only when a single line fills it,
 * up to kMaxLine. The position of the next LF is cached across calls and moved along with the
 * bytes by fill(). The free functions split a line at commas, plainly or honouring double quotes,
 * and find where an enclosed field left open by an earlier line closes.
 */
#include "accountsdb/loader/LineReader.h"

#include "platform/FileStatus.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace vantora::loader {

namespace {
// Initial buffer of 1 MiB; four doublings reach kMaxLine.
constexpr size_t kChunk = size_t{1} << 20;
}

LineReader::LineReader(const QString& path)
{
    // encodeName gives the local 8-bit form of the name that fopen expects.
    const QByteArray native = QFile::encodeName(path);
    file_ = std::fopen(native.constData(), "rb");
    if (!file_)
        error_ = systemReason(errno);
    else
        buffer_.resize(kChunk);
}

LineReader::~LineReader()
{
    if (file_)
        std::fclose(file_);
}

bool LineReader::fill()
{
    // Keep the unread part, then top the buffer up; grow it only for a very long line.
    if (begin_ > 0) {
        // Moves the unread bytes to the front. A cached LF before begin_ is dropped, and the
        // searched-up-to mark is shifted or reset to zero.
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        if (lfFound_ && lfAt_ >= begin_) {
            lfAt_ -= begin_;
        } else {
            lfFound_ = false;
            lfSearched_ = lfSearched_ > begin_ ? lfSearched_ - begin_ : 0;
        }
        begin_ = 0;
    }
    // A full buffer after the shift means one line fills it, e.g. a 1.5 MiB line grows a 1 MiB
    // buffer to 2 MiB.
    if (end_ == buffer_.size()) {
        if (buffer_.size() >= kMaxLine) {
            error_ = QStringLiteral("line %1 is longer than %2 bytes").arg(lineNumber_ + 1).arg(kMaxLine);
            return false;
        }
        buffer_.resize(buffer_.size() * 2);
    }
    const size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += n;
    // Zero bytes without a stream error is end of file; next() then hands out what is left.
    if (n == 0) {
        if (std::ferror(file_)) {
            error_ = systemReason(errno);
            return false;
        }
        eof_ = true;
    }
    return true;
}

size_t LineReader::findLf(size_t from)
{
    if (lfFound_ && lfAt_ >= from)
        return lfAt_;
    // Resumes after bytes a failed search already found free of LF.
    const size_t start = !lfFound_ && lfSearched_ > from ? lfSearched_ : from;
    const char* base = buffer_.data();
    if (const void* lf = std::memchr(base + start, '\n', end_ - start)) {
        lfFound_ = true;
        lfAt_ = static_cast<size_t>(static_cast<const char*>(lf) - base);
        return lfAt_;
    }
    lfFound_ = false;
    // With no LF buffered, end_ is returned so the caller's CR search covers all buffered bytes.
    lfSearched_ = end_;
    return end_;
}

void LineReader::take(std::string_view& line, size_t stop, size_t next)
{
    line = std::string_view(buffer_.data() + begin_, stop - begin_);
    lineEndSize_ = next - stop;
    // The line end is copied out because the next fill() may move the buffer.
    std::memcpy(lineEnd_, buffer_.data() + stop, lineEndSize_);
    consumed_ += static_cast<int64_t>(next - begin_);
    begin_ = next;
    ++lineNumber_;
}

bool LineReader::next(std::string_view& line)
{
    if (!file_ || failed())
        return false;
    for (;;) {
        const char* base = buffer_.data();
        const size_t lf = findLf(begin_);
        // A CR before the next LF ends the line, alone or as the first half of CR LF.
        if (const void* found = std::memchr(base + begin_, '\r', lf - begin_)) {
            const auto cr = static_cast<size_t>(static_cast<const char*>(found) - base);
            // When the byte after the CR is buffered, CR LF and a lone CR can be told apart now;
            // "x\r\ny" takes "x" and skips both bytes.
            if (cr + 1 < end_) {
                take(line, cr, base[cr + 1] == '\n' ? cr + 2 : cr + 1);
                return true;
            }
            if (eof_) {
                take(line, cr, cr + 1);
                return true;
            }
            // The buffer ends at the CR: the next read tells whether an LF follows.
        } else if (lf < end_) {
            take(line, lf, lf + 1);
            return true;
        } else if (eof_) {
            // Nothing is left after a final line end, so no empty extra line is produced.
            if (begin_ == end_)
                return false;
            take(line, end_, end_); // the last line has no line end
            return true;
        }
        // fill() sets error_ on an overlong line or a read error, so failed() stays true and later
        // calls return false.
        if (!fill())
            return false;
    }
}

size_t splitFields(std::string_view line, size_t wanted, std::vector<std::string_view>& fields)
{
    fields.clear();
    // An empty line has no field at all.
    if (line.empty())
        return 0;
    // Stops after `wanted` fields: "a,b,c" with wanted 2 gives "a" and "b". A trailing comma, as
    // in "a,", gives a last empty field.
    size_t start = 0;
    while (fields.size() < wanted) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return fields.size();
}

size_t splitQuotedFields(std::string_view line, size_t wanted, std::vector<std::string_view>& fields,
                         std::vector<char>& quoted, std::string& scratch, size_t* unclosed)
{
    *unclosed = std::string_view::npos;
    // Without any double quote, every field is taken unenclosed.
    if (line.find('"') == std::string_view::npos) {
        const size_t n = splitFields(line, wanted, fields);
        quoted.assign(n, 0);
        return n;
    }
    fields.clear();
    quoted.clear();
    scratch.clear();
    // Unescaped text is never longer than the line: reserving it whole keeps every view into
    // `scratch` valid while later fields are added.
    scratch.reserve(line.size());
    size_t pos = 0;
    while (fields.size() < wanted) {
        // A field not starting with a quote runs raw to the next comma, even if it holds quotes
        // later on.
        if (pos >= line.size() || line[pos] != '"') {
            const size_t comma = line.find(',', pos);
            const size_t end = comma == std::string_view::npos ? line.size() : comma;
            fields.push_back(line.substr(pos, end - pos));
            quoted.push_back(0);
            if (comma == std::string_view::npos)
                break;
            pos = comma + 1;
            continue;
        }
        const size_t start = scratch.size();
        size_t i = pos + 1;
        bool closed = false;
        // Unescapes up to the closing quote: `"a""b",x` puts `a"b` in scratch and stops with i at
        // the comma.
        while (i < line.size()) {
            const char c = line[i++];
            if (c != '"') {
                scratch.push_back(c);
            } else if (i < line.size() && line[i] == '"') {
                scratch.push_back('"');
                ++i;
            } else {
                closed = true;
                break;
            }
        }
        // An open field may go on in the next line; closingQuote() finds where it ends.
        if (!closed) {
            *unclosed = fields.size();
            break;
        }
        const size_t comma = line.find(',', i);
        const size_t end = comma == std::string_view::npos ? line.size() : comma;
        // Text after the closing quote joins the field: `"ab"c,` gives `abc`.
        scratch.append(line.substr(i, end - i));
        fields.push_back(std::string_view(scratch).substr(start));
        quoted.push_back(1);
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    return fields.size();
}

size_t closingQuote(std::string_view line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '"')
            continue;
        // A doubled quote is skipped as one quote of text: in `x""y",z` the lone quote at index 4
        // is returned.
        if (i + 1 < line.size() && line[i + 1] == '"')
            ++i;
        else
            return i;
    }
    return std::string_view::npos;
}

} // namespace vantora::loader
