#include "reports/page/TextPage.h"

#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vantora::reports {

namespace {
constexpr char kFormFeed = '\x0c';
constexpr qsizetype kFlushAt = 1 << 16;
} // namespace

TextPage::TextPage(Continue style) : style_(style) {}

TextPage::~TextPage() = default; // an uncommitted report is discarded with its file

QString TextPage::continueLine(Continue style)
{
    const QString word = QStringLiteral("CONTINUE");
    switch (style) {
    case Continue::Ledger:
        return QString(34, QLatin1Char('-')) + word + QString(36, QLatin1Char('-')) + QChar(kFormFeed);
    case Continue::Statement:
        return QString(35, QLatin1Char('-')) + word + QString(36, QLatin1Char('-'));
    case Continue::Combined:
        return QString(36, QLatin1Char('-')) + word + QString(35, QLatin1Char('-'));
    }
    return {};
}

bool TextPage::create(const QString& path, QString* error)
{
    path_ = path.trimmed();
    buffer_.clear();
    buffer_.reserve(kFlushAt + 4096);
    // A report holds clients' accounts: the owner's alone, also where it replaces a file others could read.
    file_ = std::make_unique<AtomicFile>(path_, kOwnerOnly);
    if (path_.isEmpty() || !file_->open(nullptr)) {
        if (error)
            *error = QStringLiteral("Cannot write the report %1: %2")
                         .arg(path_, path_.isEmpty() ? QStringLiteral("no path given") : file_->errorString());
        file_.reset();
        return false;
    }
    return true;
}

void TextPage::startPage()
{
    count();
    if (header)
        header();
}

void TextPage::write(const QString& text)
{
    if (!file_)
        return;
    appendCp1252(buffer_, text);
    endLine();
}

void TextPage::flush()
{
    file_->write(buffer_);
    buffer_.resize(0);
}

void TextPage::line(const QString& text)
{
    write(text);
    count();
}

void TextPage::writeBytes(QByteArrayView bytes)
{
    if (!file_)
        return;
    // The line and its end in one step: the buffer has the room (it is flushed well before).
    const qsizetype at = buffer_.size();
    buffer_.resize(at + bytes.size() + 2);
    char* end = std::copy(bytes.begin(), bytes.end(), buffer_.data() + at);
    end[0] = '\r';
    end[1] = '\n';
    if (buffer_.size() >= kFlushAt)
        flush();
}

void TextPage::lineBytes(QByteArrayView bytes)
{
    writeBytes(bytes);
    count();
}

void TextPage::endLine()
{
    buffer_.append("\r\n", 2);
    if (buffer_.size() >= kFlushAt)
        flush();
}

void TextPage::count()
{
    ++lineNo;
    if (afterCount)
        afterCount();
    // A block written by afterCount may have ended the page already; then lineNo is small again.
    if (lineNo == kPageLines)
        endPage();
}

void TextPage::endPage()
{
    write(continueLine(style_));
    if (style_ != Continue::Ledger)
        formFeedLine();
    lineNo = 1;
    ++pageNo;
    if (pageEnded)
        pageEnded();
    write(QString());
    startPage();
}

void TextPage::formFeedLine()
{
    write(QString(QChar(kFormFeed)));
}

bool TextPage::commit(QString* error)
{
    if (!file_) {
        if (error)
            *error = QStringLiteral("Cannot write the report %1: it was not opened").arg(path_);
        return false;
    }
    flush();
    const bool ok = file_->commit(nullptr);
    if (!ok && error)
        *error = QStringLiteral("Cannot write the report %1: %2").arg(path_, file_->errorString());
    file_.reset();
    return ok;
}

} // namespace vantora::reports
