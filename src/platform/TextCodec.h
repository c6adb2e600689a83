#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <string>

namespace vantora {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes (kept as the C1 control).
inline constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The character of one Windows-1252 byte.
constexpr char16_t cp1252Char(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0 ? kCp1252High[b - 0x80] : char16_t(b);
}

// Whether Windows-1252 has the character (one byte to write it as).
bool cp1252CanHold(QChar c);

// Windows-1252, the single-byte text of every file the program reads or writes.
// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& text);
// The same, appended to `out` (for writers that stream many lines into one buffer).
void appendCp1252(QByteArray& out, QStringView text);
void appendCp1252(std::string& out, QStringView text);
QString fromCp1252(const QByteArray& bytes);

} // namespace vantora
