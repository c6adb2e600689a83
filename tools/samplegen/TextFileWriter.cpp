/*
 * Writes one comma-separated text file through an in-memory buffer: text, number and amount each
 * append a field after a separating comma, endLine checks the field count and adds CR LF, and the
 * buffer goes to disk whenever it reaches 1 MiB. A failed write is only recorded while lines are
 * written and is raised by close, so close must be called for a disk failure to surface; the
 * destructor just closes the file.
 */
#include "samplegen/TextFileWriter.h"

#include <charconv>
#include <stdexcept>

namespace vantora::samplegen {

namespace {
// Buffered bytes at which endLine flushes; the constructor reserves 4096 more so that a short line
// crossing the mark does not grow the buffer.
constexpr std::size_t kFlushAt = 1 << 20;
}

void appendAmount(std::string& out, std::int64_t paise)
{
    std::uint64_t v;
    if (paise < 0) {
        out += '-';
        // Negates without overflow: -(paise + 1) fits even for the lowest int64, and adding 1 back
        // in unsigned arithmetic restores the magnitude.
        v = static_cast<std::uint64_t>(-(paise + 1)) + 1;
    } else {
        v = static_cast<std::uint64_t>(paise);
    }
    char buf[32];
    // Whole rupees first, then two paise digits padded by hand: 5 paise gives 0.05, -123456 gives
    // -1234.56.
    auto r = std::to_chars(buf, buf + sizeof buf, v / 100);
    out.append(buf, r.ptr);
    const auto cents = static_cast<char>(v % 100);
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
}

std::string amountText(std::int64_t paise)
{
    std::string s;
    appendAmount(s, paise);
    return s;
}

TextFileWriter::TextFileWriter(const std::filesystem::path& path, int fieldsPerLine)
    : path_(path), fieldsPerLine_(fieldsPerLine)
{
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        throw std::runtime_error("cannot create " + path.string());
    buffer_.reserve(kFlushAt + 4096);
}

TextFileWriter::~TextFileWriter()
{
    if (file_)
        std::fclose(file_);
}

void TextFileWriter::separate()
{
    // The first field of a line gets no comma; every later field is preceded by one.
    if (fieldsInLine_++ > 0)
        buffer_ += ',';
}

TextFileWriter& TextFileWriter::text(std::string_view value)
{
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // Rejects the comma and every byte outside printable ASCII, which covers CR, LF and tab;
        // an empty value passes and writes an empty field.
        if (c == ',' || u < 0x20 || u > 0x7E)
            throw std::logic_error(path_.filename().string() + ": field \"" + std::string(value) +
                                   "\" would break the comma-separated format");
    }
    separate();
    buffer_.append(value);
    return *this;
}

TextFileWriter& TextFileWriter::number(std::int64_t value)
{
    separate();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    buffer_.append(buf, r.ptr);
    return *this;
}

TextFileWriter& TextFileWriter::amount(std::int64_t paise)
{
    separate();
    appendAmount(buffer_, paise);
    return *this;
}

void TextFileWriter::endLine()
{
    // A short or long line throws and stays in the buffer, so nothing further should be written
    // through this writer.
    if (fieldsInLine_ != fieldsPerLine_)
        throw std::logic_error(path_.filename().string() + ": a line of " + std::to_string(fieldsInLine_) +
                               " fields instead of " + std::to_string(fieldsPerLine_));
    buffer_ += "\r\n";
    fieldsInLine_ = 0;
    ++lines_;
    if (buffer_.size() >= kFlushAt)
        flush();
}

void TextFileWriter::flush()
{
    // A short write sets failed_ and its data is dropped all the same; the error surfaces only in
    // close.
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
        failed_ = true;
    buffer_.clear();
}

void TextFileWriter::close()
{
    if (!file_)
        return;
    // Throws before flushing, leaving the file open for the destructor to close.
    if (fieldsInLine_ != 0)
        throw std::logic_error(path_.filename().string() + ": unfinished line");
    flush();
    if (std::fclose(file_) != 0)
        failed_ = true;
    // Cleared before the throw below, so a second close or the destructor does not close the file
    // again.
    file_ = nullptr;
    if (failed_)
        throw std::runtime_error("cannot write " + path_.string());
}

} // namespace vantora::samplegen
