/*
 * Reads ledger lines from TRANFAS and turns each row into either QString fields for the grid or
 * Windows-1252 byte views for the statement file. step() advances the query and decodes the parts
 * both forms share, then the chosen next() fills the rest, so each row is stepped once. ASCII
 * texts take byte-level fast paths and fall back to Unicode handling otherwise.
 */
#include "reports/ledger/LedgerLines.h"

#include "reports/page/LineBytes.h"

#include <algorithm>

namespace vantora::reports {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

Side sideOf(const QString& sou)
{
    if (sou.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return Side::Debit;
    if (sou.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        return Side::Credit;
    return Side::Neither;
}

Side sideOfStored(std::string_view sou)
{
    // Non-ASCII input goes through the QString comparison, which handles case beyond ASCII.
    if (!isAscii(sou))
        return sideOf(textOf(sou));
    if (sou.size() != 1)
        return Side::Neither;
    // OR-ing 0x20 lowercases an ASCII letter, so 'D' and 'd' both become 'd'.
    const char c = static_cast<char>(sou[0] | 0x20);
    return c == 'd' ? Side::Debit : c == 'c' ? Side::Credit : Side::Neither;
}

bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

bool isBlankStored(std::string_view text)
{
    for (const char c : text) {
        // Any byte of 0x80 or above sends the whole text to the Unicode check, since a multi-byte
        // character may be a blank.
        if (static_cast<unsigned char>(c) >= 0x80)
            return isBlank(textOf(text));
        // ASCII blanks are the space and tab through carriage return (0x09 to 0x0D).
        if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    }
    return true;
}

LedgerLineReader::LedgerLineReader(db::Database& db, const QString& account, const QString& segCode, QDate from,
                                   QDate to)
    : lines_(db.prepare(kLedgerLinesSql)), names_(db)
{
    // Dates are bound as ISO text, which compares in date order against the stored DATE1.
    lines_.bind(1, account).bind(2, segCode).bind(3, from.toString(Qt::ISODate)).bind(4, to.toString(Qt::ISODate));
}

bool LedgerLineReader::step()
{
    if (!lines_.step())
        return false;
    side_ = sideOfStored(lines_.getUtf8(2));
    // An empty counter account is stored as a single blank; the ledger has always shown it as "0".
    counter_ = lines_.getUtf8(3);
    if (counter_ == " ")
        counter_ = "0";
    // The test runs after the replacement, so a stored single blank counts as a counter and "0" is
    // looked up as an account number.
    counterEmpty_ = isBlankStored(counter_) || counter_ == "\f";
    // Only a non-empty counter is looked up, through the cache, so each distinct number costs one
    // query per reader.
    counterName_ = counterEmpty_ ? nullptr : names_.findStored(counter_);
    return true;
}

bool LedgerLineReader::next(LedgerLine* line)
{
    if (!step())
        return false;
    line->docno = lines_.getDouble(0);
    line->date = texts_[1].read(lines_, 1);
    line->side = side_;
    // A replaced counter must not be read back from the row, which still holds the blank.
    line->counter = counter_ == "0" ? QStringLiteral("0") : texts_[3].read(lines_, 3);
    line->counterEmpty = counterEmpty_;
    line->counterName = counterName_ ? counterName_->text : QString();
    line->value = Money::fromDouble(lines_.getDouble(4));
    for (int i = 0; i < 3; ++i)
        line->desc[i] = texts_[5 + i].read(lines_, 5 + i);
    line->soudes = texts_[8].read(lines_, 8);
    return true;
}

bool LedgerLineReader::next(LedgerLineBytes* line)
{
    if (!step())
        return false;
    line->docno = lines_.getDouble(0);
    // Each text has its own scratch slot, so converting one field does not overwrite another still
    // in use; the views last until the next step.
    line->date = cp1252Of(lines_.getUtf8(1), scratch_[0]);
    line->side = side_;
    line->counter = cp1252Of(counter_, scratch_[1]);
    line->counterEmpty = counterEmpty_;
    line->counterName = counterName_ ? std::string_view(counterName_->cp1252) : std::string_view();
    line->value = Money::fromDouble(lines_.getDouble(4));
    for (int i = 0; i < 3; ++i) {
        const std::string_view desc = lines_.getUtf8(5 + i);
        // Blankness is judged on the UTF-8 text before conversion.
        line->descBlank[i] = isBlankStored(desc);
        line->desc[i] = cp1252Of(desc, scratch_[2 + i]);
    }
    line->soudes = cp1252Of(lines_.getUtf8(8), scratch_[5]);
    return true;
}

std::optional<QString> accountName(db::Database& db, const QString& account, const QString& segCode)
{
    // Unlike AccountNames, this lookup is bound to the segment and prepares its statement on each
    // call.
    auto q = db.prepare("SELECT NAM FROM ACMFAS WHERE ACNO = ?1 AND SEGCODE = ?2 ORDER BY rowid LIMIT 1");
    q.bind(1, account).bind(2, segCode);
    if (!q.step())
        return std::nullopt;
    return q.getText(0);
}

} // namespace vantora::reports
