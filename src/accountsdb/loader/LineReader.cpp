#include "accountsdb/loader/LineReader.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace vantora::loader {

namespace {
constexpr size_t kChunk = size_t{1} << 20;
}

LineReader::LineReader(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    file_ = std::fopen(native.constData(), "rb");
    if (!file_)
        error_ = QString::fromLocal8Bit(std::strerror(errno));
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
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        if (buffer_.size() >= kMaxLine) {
            error_ = QStringLiteral("line %1 is longer than %2 bytes").arg(lineNumber_ + 1).arg(kMaxLine);
            return false;
        }
        buffer_.resize(buffer_.size() * 2);
    }
    const size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += n;
    if (n == 0) {
        if (std::ferror(file_)) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        eof_ = true;
    }
    return true;
}

bool LineReader::next(std::string_view& line)
{
    if (!file_ || failed())
        return false;
    size_t scanFrom = begin_;
    for (;;) {
        const char* base = buffer_.data();
        const void* nl = std::memchr(base + scanFrom, '\n', end_ - scanFrom);
        if (nl) {
            const size_t pos = static_cast<size_t>(static_cast<const char*>(nl) - base);
            size_t stop = pos;
            if (stop > begin_ && base[stop - 1] == '\r')
                --stop;
            line = std::string_view(base + begin_, stop - begin_);
            consumed_ += static_cast<int64_t>(pos + 1 - begin_);
            begin_ = pos + 1;
            ++lineNumber_;
            return true;
        }
        if (eof_) {
            if (begin_ == end_)
                return false;
            // The last line has no line end.
            size_t stop = end_;
            if (stop > begin_ && buffer_[stop - 1] == '\r')
                --stop;
            line = std::string_view(buffer_.data() + begin_, stop - begin_);
            consumed_ += static_cast<int64_t>(end_ - begin_);
            begin_ = end_;
            ++lineNumber_;
            return true;
        }
        const size_t scanned = end_ - begin_;
        if (!fill())
            return false;
        scanFrom = begin_ + scanned;
    }
}

size_t splitFields(std::string_view line, size_t wanted, std::vector<std::string_view>& fields)
{
    fields.clear();
    // An empty line has no field at all.
    if (line.empty())
        return 0;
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

} // namespace vantora::loader
