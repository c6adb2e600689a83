/*
 * Tests bytes for plain ASCII and turns Windows-1252 bytes into UTF-8. Callers use isAscii to bind
 * ASCII fields as they are and call cp1252ToUtf8 only for the others. cp1252ToUtf8 copies ASCII
 * bytes through and maps each high byte through cp1252Char, encoding the result in two or three
 * UTF-8 bytes.
 */
#include "accountsdb/loader/Cp1252.h"

#include "platform/TextCodec.h"

#include <cstring>

namespace vantora::loader {

bool isAscii(std::string_view bytes)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = p + bytes.size();
    // Eight bytes at a time; the tail byte by byte.
    for (; end - p >= 8; p += 8) {
        unsigned long long w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p) {
        if (*p & 0x80)
            return false;
    }
    return true;
}

void cp1252ToUtf8(std::string_view bytes, std::string& out)
{
    out.clear();
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
            continue;
        }
        const char16_t c = cp1252Char(b);
        // A code point below 0x800 takes two bytes, so 0xE9 becomes C3 A9; higher ones take three.
        if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

} // namespace vantora::loader
