/*
 * Reads one text column and converts it only when its bytes or null state differ from the previous
 * row's.
 */
#include "platform/RepeatedText.h"

namespace vantora::db {

const QString& RepeatedText::read(const Statement& st, int col)
{
    const std::string_view bytes = st.getUtf8(col);
    const bool null = bytes.data() == nullptr;
    // Null and empty text both give empty bytes, so null_ tells them apart.
    if (!read_ || null != null_ || bytes != bytes_) {
        read_ = true;
        null_ = null;
        bytes_.assign(bytes);
        const QString stored = null ? QString() : QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        text_ = convert_ ? convert_(stored) : stored;
    }
    return text_;
}

} // namespace vantora::db
