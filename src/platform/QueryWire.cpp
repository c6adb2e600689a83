/*
 * Builds the bytes the program and the query worker exchange, and cuts the worker's frames back
 * out of its output. A request is a 32-bit length then its bytes; a frame puts a type byte before
 * that. The hello is kHelloMark followed by the version as a request. FrameReader collects bytes
 * through append, and each next() returns one whole frame in arrival order, moving an offset
 * through a buffer it shrinks only now and then. failureOf and rowsOf turn Failure and Done bodies
 * back into values.
 */
#include "platform/QueryWire.h"

#include <cstring>

namespace vantora::db::wire {

namespace {

constexpr qsizetype kHeader = 5; // the type byte and the length

// Copies the value in host byte order, which the protocol's little-endian rule relies on since
// both ends share one machine.
void putU32(QByteArray& out, uint32_t v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

QByteArray frame(FrameType type, const QByteArray& body)
{
    QByteArray out;
    out.reserve(kHeader + body.size());
    out.append(static_cast<char>(type));
    putU32(out, static_cast<uint32_t>(body.size()));
    out.append(body);
    return out;
}

} // namespace

QByteArray builtVersion()
{
    return QByteArray::number(VANTORA_VER_MAJOR) + '.' + QByteArray::number(VANTORA_VER_MINOR) + '.' +
           QByteArray::number(VANTORA_VER_REVISION);
}

QString otherVersionText()
{
    return QStringLiteral("The program was updated while it ran. Close it and start it again to run statements.");
}

QString formName(ExportForm form)
{
    return form == ExportForm::Html ? QStringLiteral("html") : QStringLiteral("text");
}

std::optional<ExportForm> formNamed(const QString& name)
{
    for (const ExportForm form : {ExportForm::Html, ExportForm::Text}) {
        if (name == formName(form))
            return form;
    }
    return std::nullopt;
}

QByteArray request(const QByteArray& bytes)
{
    QByteArray out;
    putU32(out, static_cast<uint32_t>(bytes.size()));
    out.append(bytes);
    return out;
}

QByteArray hello(const QByteArray& version)
{
    QByteArray out;
    putU32(out, kHelloMark);
    // The mark comes first, then the version framed as an ordinary request.
    out.append(request(version));
    return out;
}

QByteArray helloFrame(const QByteArray& version)
{
    return frame(FrameType::Hello, version);
}

QByteArray bytesFrame(const QByteArray& piece)
{
    return frame(FrameType::Bytes, piece);
}

QByteArray failureFrame(int code, const QString& text)
{
    QByteArray body;
    putU32(body, static_cast<uint32_t>(code));
    body.append(text.toUtf8());
    return frame(FrameType::Failure, body);
}

QByteArray doneFrame(int64_t rows)
{
    // The count's 8 bytes in host order; rowsOf accepts exactly this size.
    return frame(FrameType::Done, QByteArray(reinterpret_cast<const char*>(&rows), sizeof rows));
}

std::optional<Frame> FrameReader::next()
{
    // Fewer than the 5 header bytes past start_ means the frame cannot be judged yet; a broken
    // reader stays broken.
    if (broken_ || pending_.size() - start_ < kHeader)
        return std::nullopt;
    const char type = pending_.at(start_);
    uint32_t size = 0;
    std::memcpy(&size, pending_.constData() + start_ + 1, 4);
    const bool known = type == char(FrameType::Hello) || type == char(FrameType::Bytes) ||
                       type == char(FrameType::Failure) || type == char(FrameType::Done);
    // Checked before waiting for the body, so a corrupt length is refused at once instead of being
    // buffered.
    if (!known || size > kLongestFrame) {
        broken_ = true;
        return std::nullopt;
    }
    // For example, a body of 3 bytes needs 8 bytes past start_ before it is returned.
    if (pending_.size() - start_ - kHeader < size)
        return std::nullopt;
    Frame f{static_cast<FrameType>(type), pending_.mid(start_ + kHeader, static_cast<qsizetype>(size))};
    start_ += kHeader + static_cast<qsizetype>(size);
    // What has been taken is dropped now and then, not at every frame: pieces arrive by the
    // dozen in one read.
    if (start_ > (qsizetype{1} << 20) || start_ == pending_.size()) {
        pending_.remove(0, start_);
        start_ = 0;
    }
    return f;
}

std::optional<Error> failureOf(const QByteArray& body)
{
    uint32_t code = 0;
    if (body.size() < 4)
        return std::nullopt;
    std::memcpy(&code, body.constData(), 4);
    // The code comes back through uint32 to int, so a negative code written by failureFrame
    // returns unchanged.
    return Error(body.mid(4).toStdString(), static_cast<int>(code));
}

std::optional<int64_t> rowsOf(const QByteArray& body)
{
    int64_t rows = 0;
    if (body.size() != sizeof rows)
        return std::nullopt;
    std::memcpy(&rows, body.constData(), sizeof rows);
    // A negative count is taken as a malformed body.
    return rows >= 0 ? std::optional<int64_t>(rows) : std::nullopt;
}

} // namespace vantora::db::wire
