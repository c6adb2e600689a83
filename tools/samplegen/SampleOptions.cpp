/*
 * Turns a size name into client and line counts, checks a SampleOptions before anything is
 * generated, names the branch's three archives and works out the sizes that a zero option stands
 * for. checkOptions calls holdingLinesOf and securityCountFor itself, so its limits on holding and
 * ISIN lines are measured against the same defaults these helpers return.
 */
#include "samplegen/SampleOptions.h"

namespace vantora::samplegen {

// Looks the name up among five fixed presets and returns false for any other name, leaving the
// options untouched. Only clients and lines change, so a busyLines or holdingLines set earlier
// stays and must still pass checkOptions against the new sizes.
bool applySizePreset(std::string_view name, SampleOptions* o)
{
    struct Preset {
        std::string_view name;
        int clients;
        std::int64_t lines;
    };
    static constexpr Preset presets[] = {
        {"small", 12, 1500},          {"medium", 400, 20000},        {"large", 3000, 300000},
        {"huge", 8000, 1000000},      {"max", 10000, 2000000},
    };
    for (const auto& p : presets) {
        if (p.name == name) {
            o->clients = p.clients;
            o->lines = p.lines;
            return true;
        }
    }
    return false;
}

// Returns the message of the first check that fails, so only one fault is reported at a time; an
// empty string means every check passed.
std::string checkOptions(const SampleOptions& o)
{
    if (o.branch.size() != 3 || o.branch.find_first_not_of("0123456789") != std::string::npos)
        return "the branch code must be three digits, such as 012";
    if (o.branchName.empty() || o.branchName.size() > 20 ||
        o.branchName.find_first_of(",\r\n") != std::string::npos)
        return "the branch name must have 1 to 20 characters and no comma";
    if (o.clients < 1 || o.clients > 90000)
        return "the number of clients must lie between 1 and 90000";
    if (o.lines < 1 || o.lines > 50000000)
        return "the number of lines must lie between 1 and 50000000";
    // Half is taken with integer division: 20001 lines allow at most 10000 busy lines.
    if (o.busyLines < 0 || o.busyLines > o.lines / 2)
        return "the busy account's lines come two to a voucher: at most half of the lines";
    if (o.holdingLines < 0 || o.holdingLines > 20000000)
        return "the number of holding lines must be at most 20000000";
    // A client holds each security at most once in each of its two commonest states.
    if (holdingLinesOf(o) > static_cast<std::int64_t>(o.clients) * securityCountFor(o.clients) * 2)
        return "the clients cannot hold that many holdings: give more clients or fewer holding lines";
    // Zero takes receiptLinesOf's default; an explicit 1 is refused, matching that default's floor
    // of 2.
    if (o.receiptLines < 0 || o.receiptLines > 50000000 || (o.receiptLines != 0 && o.receiptLines < 2))
        return "the number of receipt lines must lie between 2 and 50000000 (0 for the default)";
    // Zero takes isinLinesOf's default; an explicit count needs at least one line per security, so
    // 400 clients, with 60 + 16 = 76 securities, refuse 1 to 75.
    if (o.isinLines < 0 || o.isinLines > 1000000 ||
        (o.isinLines != 0 && o.isinLines < securityCountFor(o.clients)))
        return "the number of ISIN lines must lie between the branch's securities (" +
               std::to_string(securityCountFor(o.clients)) + ") and 1000000";
    // The day is turned back into calendar parts only to bound its year; month and day need no
    // check.
    int y, m, d;
    civilFromDay(o.asOn, &y, &m, &d);
    if (y < 1990 || y > 2200)
        return "the as-on date must lie between 1990 and 2200";
    return {};
}

std::string archiveName(const std::string& branch)
{
    return "VANT" + branch + ".zip";
}

std::string holdingArchiveName(const std::string& branch)
{
    return "HOLD" + branch + ".zip";
}

std::string receiptArchiveName(const std::string& branch)
{
    return "RCPT" + branch + ".zip";
}

// One security per 25 clients on top of 60, capped at 400: 400 clients give 76, 10000 give 460,
// which is cut to 400; the cap is reached at 8500 clients.
int securityCountFor(int clients)
{
    const int count = 60 + clients / 25;
    return count > 400 ? 400 : count;
}

std::int64_t holdingLinesOf(const SampleOptions& o)
{
    // Six per client by default: 400 clients give 2400 lines.
    return o.holdingLines > 0 ? o.holdingLines : static_cast<std::int64_t>(o.clients) * 6;
}

std::int64_t receiptLinesOf(const SampleOptions& o)
{
    if (o.receiptLines > 0)
        return o.receiptLines;
    // A tenth of the accounts lines by integer division, floored at 2: 15 lines give 1, raised to
    // 2; 20000 give 2000.
    const std::int64_t lines = o.lines / 10;
    return lines < 2 ? 2 : lines;
}

std::int64_t isinLinesOf(const SampleOptions& o)
{
    // Five per security by default: 400 clients give 76 × 5 = 380 lines.
    return o.isinLines > 0 ? o.isinLines : securityCountFor(o.clients) * 5;
}

} // namespace vantora::samplegen
