#include "platform/QueryWire.h"

#include <cstring>

namespace vantora::db::wire {

namespace {

constexpr qsizetype kHeader = 5; // the type byte and the length

void putU32(QByteArray& out, uint32_t v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

void put64(QByteArray& out, const void* v)
{
    out.append(static_cast<const char*>(v), 8);
}

void putText(QByteArray& out, const QByteArray& utf8)
{
    putU32(out, static_cast<uint32_t>(utf8.size()));
    out.append(utf8);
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

// Reads a body front to back; every read checks that the bytes are there.
class Cursor {
public:
    explicit Cursor(const QByteArray& body) : p_(body.constData()), end_(body.constData() + body.size()) {}
    bool u32(uint32_t* v) { return take(v, 4); }
    bool raw64(void* v) { return take(v, 8); }
    bool byte(char* v) { return take(v, 1); }
    // `size` bytes in place; false when fewer remain.
    bool span(uint32_t size, const char** at)
    {
        if (static_cast<std::size_t>(end_ - p_) < size)
            return false;
        *at = p_;
        p_ += size;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

private:
    bool take(void* v, std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - p_) < n)
            return false;
        std::memcpy(v, p_, n);
        p_ += n;
        return true;
    }
    const char* p_;
    const char* end_;
};

} // namespace

QByteArray request(const QByteArray& bytes)
{
    QByteArray out;
    putText(out, bytes);
    return out;
}

QByteArray headsFrame(const QStringList& names)
{
    QByteArray body;
    putU32(body, static_cast<uint32_t>(names.size()));
    for (const QString& name : names)
        putText(body, name.toUtf8());
    return frame(FrameType::Heads, body);
}

QByteArray failureFrame(int code, const QString& text)
{
    QByteArray body;
    putU32(body, static_cast<uint32_t>(code));
    body.append(text.toUtf8());
    return frame(FrameType::Failure, body);
}

QByteArray doneFrame()
{
    return frame(FrameType::Done, {});
}

void RowWriter::addNull()
{
    body_.append(static_cast<char>(Statement::Kind::Null));
}

void RowWriter::addInteger(int64_t v)
{
    body_.append(static_cast<char>(Statement::Kind::Integer));
    put64(body_, &v);
}

void RowWriter::addReal(double v)
{
    body_.append(static_cast<char>(Statement::Kind::Real));
    put64(body_, &v);
}

void RowWriter::addBytes(Statement::Kind kind, const char* data, int64_t size)
{
    body_.append(static_cast<char>(kind));
    putU32(body_, static_cast<uint32_t>(size));
    body_.append(data, static_cast<qsizetype>(size));
}

QByteArray RowWriter::take()
{
    QByteArray out = frame(FrameType::Row, body_);
    body_.clear();
    return out;
}

void addRow(RowWriter& row, const Statement& st)
{
    for (int i = 0; i < st.columnCount(); ++i) {
        switch (const Statement::Kind kind = st.kind(i)) {
        case Statement::Kind::Null:
            row.addNull();
            break;
        case Statement::Kind::Integer:
            row.addInteger(st.getInt(i));
            break;
        case Statement::Kind::Real:
            row.addReal(st.getDouble(i));
            break;
        default: {
            const std::string_view bytes = st.getUtf8(i);
            row.addBytes(kind, bytes.data(), static_cast<int64_t>(bytes.size()));
        }
        }
    }
}

int64_t FrameReader::announced() const
{
    if (pending_.size() - start_ < kHeader)
        return 0;
    uint32_t size = 0;
    std::memcpy(&size, pending_.constData() + start_ + 1, 4);
    return size;
}

std::optional<Frame> FrameReader::next()
{
    if (broken_ || pending_.size() - start_ < kHeader)
        return std::nullopt;
    const char type = pending_.at(start_);
    const int64_t size = announced();
    const bool known = type == char(FrameType::Heads) || type == char(FrameType::Row) ||
                       type == char(FrameType::Failure) || type == char(FrameType::Done);
    if (!known || size > maxBody_) {
        broken_ = true;
        return std::nullopt;
    }
    if (pending_.size() - start_ - kHeader < size)
        return std::nullopt;
    Frame f{static_cast<FrameType>(type), pending_.mid(start_ + kHeader, static_cast<qsizetype>(size))};
    start_ += kHeader + static_cast<qsizetype>(size);
    // What has been taken is dropped now and then, not at every frame: rows arrive by the
    // thousand in one read.
    if (start_ > (qsizetype{1} << 20) || start_ == pending_.size()) {
        pending_.remove(0, start_);
        start_ = 0;
    }
    return f;
}

std::optional<QStringList> headsOf(const QByteArray& body, int64_t maxColumns)
{
    Cursor c(body);
    uint32_t count = 0;
    if (!c.u32(&count) || count > maxColumns)
        return std::nullopt;
    QStringList names;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        const char* at = nullptr;
        if (!c.u32(&size) || !c.span(size, &at))
            return std::nullopt;
        names << QString::fromUtf8(at, size);
    }
    if (!c.atEnd())
        return std::nullopt;
    return names;
}

std::optional<Error> failureOf(const QByteArray& body)
{
    Cursor c(body);
    uint32_t code = 0;
    if (!c.u32(&code))
        return std::nullopt;
    return Error(body.mid(4).toStdString(), static_cast<int>(code));
}

std::optional<std::vector<QVariant>> rowOf(const QByteArray& body, ReadBudget& budget)
{
    Cursor c(body);
    std::vector<QVariant> row;
    budget.addRow();
    while (!c.atEnd()) {
        char kind = 0;
        c.byte(&kind);
        switch (static_cast<Statement::Kind>(kind)) {
        case Statement::Kind::Null:
            budget.addValue(0);
            row.emplace_back();
            break;
        case Statement::Kind::Integer: {
            int64_t v = 0;
            if (!c.raw64(&v))
                return std::nullopt;
            budget.addValue(8);
            row.emplace_back(QVariant::fromValue<qlonglong>(v));
            break;
        }
        case Statement::Kind::Real: {
            double v = 0;
            if (!c.raw64(&v))
                return std::nullopt;
            budget.addValue(8);
            row.emplace_back(v);
            break;
        }
        case Statement::Kind::Text:
        case Statement::Kind::Blob: {
            uint32_t size = 0;
            const char* at = nullptr;
            if (!c.u32(&size) || !c.span(size, &at))
                return std::nullopt;
            budget.addValue(size);
            row.emplace_back(QString::fromUtf8(at, size));
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return row;
}

} // namespace vantora::db::wire
