#pragma once
// Reading back what the generator wrote, independently of the generator's own code.
#include "TempHome.h"
#include "samplegen/SampleBranch.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vantora::test {

using Row = std::vector<std::string>;

// A small branch: every segment, bills, holdings and margins, in a few milliseconds.
inline samplegen::SampleOptions smallBranch(std::uint64_t seed = 7)
{
    samplegen::SampleOptions o;
    o.clients = 40;
    o.lines = 3000;
    o.seed = seed;
    return o;
}

inline std::string readBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines ended by CR LF, split at every comma; the text after the last CR LF must be empty.
inline std::vector<Row> readRows(const std::filesystem::path& p, bool* wellFormed = nullptr)
{
    const std::string bytes = readBytes(p);
    std::vector<Row> rows;
    bool ok = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            ok = false;
            break;
        }
        const std::string line = bytes.substr(at, end - at);
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
            ok = false;
        Row row;
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = line.find(',', from);
            row.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        rows.push_back(std::move(row));
        at = end + 2;
    }
    if (wellFormed)
        *wellFormed = ok;
    return rows;
}

// "1234.56" or "-0.07" as paise; anything else fails the test that reads it.
inline bool parsePaise(const std::string& text, std::int64_t* paise)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || text.size() != dot + 3)
        return false;
    const bool negative = !text.empty() && text[0] == '-';
    std::int64_t v = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (i == dot)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    *paise = negative ? -v : v;
    return true;
}

inline std::int64_t paise(const std::string& text)
{
    std::int64_t v = 0;
    if (!parsePaise(text, &v))
        throw std::runtime_error("not an amount: " + text);
    return v;
}

inline std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The check digit of an ISIN: letters as two digits, Luhn from the right.
inline bool isinValid(const std::string& isin)
{
    if (isin.size() != 12 || isin.compare(0, 3, "INE") != 0)
        return false;
    std::string digits;
    for (std::size_t i = 0; i < 11; ++i)
        digits += std::isupper(static_cast<unsigned char>(isin[i])) ? std::to_string(isin[i] - 'A' + 10)
                                                                     : std::string(1, isin[i]);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        int d = digits[digits.size() - 1 - i] - '0';
        if (i % 2 == 0 && (d *= 2) > 9)
            d -= 9;
        sum += d;
    }
    return (10 - sum % 10) % 10 == isin[11] - '0';
}

// The generated files of one branch in a folder of the test's own home.
struct GeneratedBranch {
    TempHome home;
    std::filesystem::path dir;
    samplegen::SampleSummary summary;

    explicit GeneratedBranch(const samplegen::SampleOptions& o)
    {
        dir = std::filesystem::path(home.root().toStdString()) / "files";
        summary = samplegen::writeSampleFiles(o, dir);
    }
    std::vector<Row> rows(const std::string& name) const { return readRows(dir / name); }
};

} // namespace vantora::test
