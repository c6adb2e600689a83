// The byte layout of report lines: each piece must lay out byte for byte as the text formatters
// do, since files written either way are the same report format.
#include "QStringPrint.h"
#include "platform/TextCodec.h"
#include "reports/Formatters.h"
#include "reports/page/LineBytes.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

namespace {

// Copies the line's bytes into a QByteArray so they compare directly with the text formatters'
// encoded output.
QByteArray bytesOf(const LineBytes& line)
{
    return QByteArray(line.bytes().data(), static_cast<qsizetype>(line.bytes().size()));
}

// Gives the UTF-8 form that cp1252Of takes as its stored text.
std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

TEST(LineBytes, PiecesLayOutAsTheTextFormatters)
{
    // The cases cover an empty text, texts shorter than, equal to and longer than their width,
    // characters the code page holds and ones it cannot, a surrogate pair cut at width 1, and
    // width 0.
    const struct {
        QString text;
        int width;
    } texts[] = {
        {"", 8},
        {"BANK01", 8},
        {"ABCDEFGH", 8},
        {"ABCDEFGHI", 8},
        {QString::fromUtf16(u"CAF\u00c9 \u20ac TRADERS \u2026 LIMITED MUMBAI"), 22},
        {QString::fromUtf16(u"\u0930\u093e\u092e TRADERS"), 10},
        {QString::fromUtf16(u"\U0001F600 SMILE"), 4},
        {QString::fromUtf16(u"\U0001F600"), 1}, // a character of two halves, cut between them
        {"X", 0},
    };
    // One scratch buffer serves every cp1252Of call; the returned view is used before the next
    // call can reuse it.
    std::string scratch;
    for (const auto& t : texts) {
        for (bool cut : {true, false}) {
            LineBytes line;
            const std::string stored = utf8(t.text);
            line.raw("|").padded(cp1252Of(stored, scratch), t.width, cut).raw("|");
            // The bars on both sides make any difference in padding or cutting show in the bytes
            // compared.
            EXPECT_EQ(bytesOf(line), "|" + toCp1252(PadText(t.text, t.width, cut)) + "|")
                << t.text.toStdString() << " " << t.width << " " << cut;
        }
    }

    const struct {
        int64_t units;
        int width;
    } amounts[] = {
        {0, 15},          {1, 15},           {-5000, 15},           {99999, 12},         {10000000, 13},
        {1234567890, 15}, {-1234567890, 15}, {123456789012345, 15}, {123456789012345, 20}, {-10000, 1},
        {9223372036854775807, 40},
    };
    for (const auto& a : amounts) {
        LineBytes line;
        line.amount(Money::fromUnits(a.units), a.width);
        EXPECT_EQ(bytesOf(line), FormatAmount(Money::fromUnits(a.units), a.width, 1, 2).toLatin1())
            << a.units << " " << a.width;
    }

    for (double n : {0.0, 1.0, 12345.0, -3.0, 1.5, 0.1 + 0.2, 1e15, 123456789012345678.0, -0.0}) {
        LineBytes line;
        line.number(n).raw(" ");
        // at marks where the second number starts, so fit pads or cuts only those bytes to 4 and
        // must agree with PadText of the same text.
        const std::size_t at = line.size();
        line.number(n).fit(at, 4, true);
        EXPECT_EQ(bytesOf(line), (NumberText(n) + " " + PadText(NumberText(n), 4, true)).toLatin1()) << n;
    }
}

TEST(LineBytes, StoredTextsInTheCodePage)
{
    std::string scratch;
    // ASCII is taken as it stands, without a copy.
    const std::string ascii = "PLAIN TEXT 123";
    // The same data pointer proves that an all-ASCII text comes back as a view of the input
    // itself.
    EXPECT_EQ(cp1252Of(ascii, scratch).data(), ascii.data());
    const QString texts[] = {
        QString::fromUtf16(u"\u00c9LAN CAF\u00c9 \u20ac \u2026 \u00ab\u00bb \u2014"),
        QString::fromUtf16(u"\u0930\u093e\u092e"),
        QString::fromUtf16(u"\U0001F600 SMILE"),
        QString::fromUtf16(u"\u00a0\u2003"),
    };
    for (const QString& t : texts) {
        const std::string stored = utf8(t);
        const std::string_view bytes = cp1252Of(stored, scratch);
        // Every character, including those the code page cannot hold, must convert from UTF-8
        // exactly as toCp1252 converts it from the QString.
        EXPECT_EQ(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), toCp1252(t)) << t.toStdString();
    }
    LineBytes line;
    // text() encodes a QString directly and must give the same bytes as the two-step path.
    line.text(texts[0]);
    EXPECT_EQ(bytesOf(line), toCp1252(texts[0]));
}
