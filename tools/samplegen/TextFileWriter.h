#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantora::samplegen {

// One input file of the archive as the head office writes it: comma-separated fields without
// quoting, single-byte text, each line ended by CR LF. Buffered, so millions of lines stream
// out with little memory. A field that would break the format (comma, CR, LF, a byte outside
// printable ASCII) or a line with the wrong number of fields is a fault of the generator and
// throws std::logic_error.
class TextFileWriter {
public:
    TextFileWriter(const std::filesystem::path& path, int fieldsPerLine);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    TextFileWriter& text(std::string_view value);
    TextFileWriter& empty() { return text({}); }
    TextFileWriter& number(std::int64_t value);
    // Paise as rupees with two decimals: -123456 -> -1234.56.
    TextFileWriter& amount(std::int64_t paise);
    void endLine();

    // Flushes and closes; throws std::runtime_error when the disk refused anything.
    void close();
    std::int64_t lines() const { return lines_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void separate();
    void flush();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::string buffer_;
    int fieldsPerLine_;
    int fieldsInLine_ = 0;
    std::int64_t lines_ = 0;
    bool failed_ = false;
};

// Appends paise as rupees with two decimals.
void appendAmount(std::string& out, std::int64_t paise);
std::string amountText(std::int64_t paise);

} // namespace vantora::samplegen
