#pragma once
#include <string>
#include <string_view>

namespace vantora::loader {

// Input lines are Windows-1252; the database holds UTF-8. Conversion works on byte views so
// a load needs no per-field allocation: ASCII fields are bound as they lie in the read buffer.
bool isAscii(std::string_view bytes);
// Replaces `out` with the UTF-8 form of the Windows-1252 bytes (reusing its capacity).
void cp1252ToUtf8(std::string_view bytes, std::string& out);

} // namespace vantora::loader
