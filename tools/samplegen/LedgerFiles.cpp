/*
 * Generates a branch's ledger files: every voucher line, the trades and tax lines behind each cash
 * bill, and each bill's charges. LedgerWriter::run fixes the voucher-line total at options.lines,
 * writes opening balances, then gives each trading day a line budget that busy-account journals
 * and a random mix of bills, receipts, payments and journals use up exactly. Each voucher passes
 * through emit, which adds its lines to the accounts' dr and cr totals that later vouchers read to
 * choose sides and amounts. The account master and billed-client list read those totals and billed
 * flags, so they follow writeLedgerFiles.
 */
#include "samplegen/LedgerFiles.h"

#include "samplegen/NamePools.h"
#include "samplegen/TextFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantora::samplegen {

namespace {

// Every amount is an integer count of paise.
constexpr std::int64_t kRupee = 100;

// One line of a voucher before it is written. Empty texts and -1 numbers are written as
// empty fields, as the head office leaves the columns it has nothing for.
struct Line {
    int account = 0;
    // 'D' for debit and 'C' for credit; val holds the magnitude.
    char sou = 'D';
    std::int64_t val = 0;
    std::string refacno;
    const char* trcode = "JV";
    const char* soudes = "JV";
    const char* uname = "ACCTS1";
    std::string desc1, desc2, desc3;
    std::int64_t refdocno = -1;
    std::string refdocdt;
    int modepay = -1;
    std::string bank, recldate;
    std::int64_t bankRefno = -1;
    std::string banknam, bankbran;
};

// Rounds half away from zero to whole rupees: 12350 gives 12400 and -12349 gives -12300.
std::int64_t roundToRupee(std::int64_t paise)
{
    const std::int64_t a = paise < 0 ? -paise : paise;
    const std::int64_t r = (a + kRupee / 2) / kRupee * kRupee;
    return paise < 0 ? -r : r;
}

// Per mille of a value, rounded to the paisa.
std::int64_t share(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    // value * numerator / denominator, rounded to nearest for non-negative inputs: share(1000000,
    // 15, 1000) = 15000.
    return (value * numerator + denominator / 2) / denominator;
}

std::string timeText(int seconds)
{
    char buf[16];
    // 34200 seconds gives 09:30:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// Characters 1-7 hold the settlement number and 9-18 its type: the bill view reads them there.
std::string billDescription(const std::string& settlement, int segment, const char* what, Day day)
{
    std::string desc1 = settlement;
    // Padding or cutting to 18 characters keeps the segment word at the same column: "2024123 N"
    // gets nine trailing spaces.
    desc1.resize(18, ' ');
    return desc1 + " " + segmentWord(segment) + " " + what + " " + ddmmyyyy(day, '-');
}

bool hasAccount(const std::vector<Line>& v, int account)
{
    // Keeps a receipt or payment to one line per client account.
    return std::any_of(v.begin(), v.end(), [account](const Line& l) { return l.account == account; });
}

// Builds vouchers as vectors of Line and writes them through emit, keeping the running document,
// trade, order, bill and cheque numbers. It also holds the current day and the busy-account
// allowance that writeDay and writeBusyVouchers share.
class LedgerWriter {
public:
    // The three writers take 26, 19 and 26 fields a line.
    LedgerWriter(Branch& branch, Rng& rng, const std::filesystem::path& dir)
        : b_(branch), rng_(rng), tran_(dir / "TRANFAS.txt", 26), billTran_(dir / "BILLTRAN.txt", 19),
          billDet_(dir / "BILLDET.txt", 26)
    {
        int y, m, d;
        civilFromDay(b_.firstDay, &y, &m, &d);
        // Two-digit year of the first day, used as the prefix of contract numbers: 2024 gives
        // "24".
        fyPrefix_ = zeroPadded(y % 100, 2);
        branchText_ = std::to_string(b_.branchNumber);
        // Settlements are numbered by year and trading day of that year: 2024123.
        int year = 0, n = 0;
        // On the first trading day of each year, n starts at the number of weekdays before it;
        // each trading day then adds one. With three weekdays before it, the year's first trading
        // day gets 2024004 and the next one 2024005.
        for (const Day day : b_.tradingDays) {
            civilFromDay(day, &y, &m, &d);
            if (y != year) {
                year = y;
                n = 0;
                for (Day x = dayFromCivil(y, 1, 1); x < day; ++x)
                    n += isWeekday(x) ? 1 : 0;
            }
            settlementNumbers_.push_back(std::to_string(y) + zeroPadded(++n, 3));
        }
    }

    LedgerCounts run();

private:
    enum Kind { CashBill, DerivativeBill, Receipt, Payment, Journal };

    void writeOpenings(std::vector<int>& openings);
    void writeDay(std::size_t dayIndex, std::int64_t budget, std::int64_t busyVouchers);
    std::int64_t writeBusyVouchers(std::int64_t count);
    bool build(Kind kind, std::size_t dayIndex, std::int64_t maxClientLines, std::vector<Line>& v);
    bool cashBill(std::size_t dayIndex, std::int64_t k, std::vector<Line>& v);
    bool derivativeBill(std::size_t dayIndex, std::int64_t k, std::vector<Line>& v);
    bool receipt(std::int64_t k, std::vector<Line>& v);
    bool payment(std::int64_t k, std::vector<Line>& v);
    bool journal(std::vector<Line>& v);
    // The segment's house bank account, paired with the pool bank entry drawn with it.
    struct HouseBank {
        int account;
        const pools::Bank& bank;
    };

    int takeUnbilledAccount(int segment, Day day);
    Line billLine(int account, const std::string& desc1) const;
    bool closeWithClearing(int segment, std::vector<Line>& v, const std::string& desc1);
    HouseBank pickHouseBank(int segment);
    bool closeWithBank(const HouseBank& house, std::vector<Line>& v, const char* desc1);
    std::int64_t writeBill(int segment, int account, const std::string& settlNo, const std::string& settlType);
    void emit(Day day, std::vector<Line>& v);
    int pickSegment(const int (&weights)[SegmentCount], bool cashOnly, bool derivativesOnly);
    // Callers have to make sure the segment has client accounts; pickSegment only returns segments
    // that do.
    int pickClientAccount(int segment) { return b_.clientAccounts[segment][rng_.skewed(b_.clientAccounts[segment].size())]; }
    // Returns the cached text, which stays valid only until the next call for a different day.
    const std::string& dateText(Day d);
    const std::string& settlementNumber(std::size_t dayIndex) const;

    Branch& b_;
    Rng& rng_;
    TextFileWriter tran_, billTran_, billDet_;
    LedgerCounts counts_;
    // Every number below is incremented before use, so the first voucher is 100001.
    std::int64_t docno_ = 100000;
    std::int64_t tradeNo_[SegmentCount] = {10000000, 20000000, 0, 0, 0, 0};
    std::int64_t orderNo_ = 1000000000000000;
    // Per-segment bill counters; writeBill increments them, so the first cash-market bill is
    // number 1.
    std::int64_t billNo_[SegmentCount] = {0, 500000, 0, 0, 0, 0};
    std::int64_t chequeNo_ = 4501;
    std::string fyPrefix_, branchText_;
    // Set by writeDay and used for dates inside the day's vouchers.
    Day today_ = 0;
    std::vector<std::string> settlementNumbers_;
    int busyAccount_ = -1; // the busy client account, when one is asked for
    std::int64_t busyLeft_ = 0;
    // -1 never matches a day passed in, so the first call always formats.
    Day cachedDay_ = -1;
    std::string cachedDate_;
};

const std::string& LedgerWriter::dateText(Day d)
{
    if (d != cachedDay_) {
        cachedDay_ = d;
        cachedDate_ = formatDate(d, b_.options.dates);
    }
    return cachedDate_;
}

const std::string& LedgerWriter::settlementNumber(std::size_t dayIndex) const
{
    return settlementNumbers_[dayIndex];
}

// Weights of segments that a filter excludes or that have no client accounts count as zero; a roll
// below the total then walks the weights. With 70 and 30 allowed, a roll of 85 passes 70 and, at
// 15, lands in segment 1. Returns -1 when every weight is zero.
int LedgerWriter::pickSegment(const int (&weights)[SegmentCount], bool cashOnly, bool derivativesOnly)
{
    int total = 0;
    int usable[SegmentCount];
    for (int s = 0; s < SegmentCount; ++s) {
        const bool allowed = !(cashOnly && !isCashSegment(s)) && !(derivativesOnly && isCashSegment(s));
        usable[s] = allowed && !b_.clientAccounts[s].empty() ? weights[s] : 0;
        total += usable[s];
    }
    if (total == 0)
        return -1;
    auto roll = static_cast<int>(rng_.below(static_cast<std::uint64_t>(total)));
    for (int s = 0; s < SegmentCount; ++s) {
        if (roll < usable[s])
            return s;
        roll -= usable[s];
    }
    return -1;
}

LedgerCounts LedgerWriter::run()
{
    // Total number of TRANFAS lines the run has to produce.
    const std::int64_t target = b_.options.lines;
    // Opening balances, at most a quarter of the lines.
    std::int64_t clientAccountCount = 0;
    for (const auto& list : b_.clientAccounts)
        clientAccountCount += static_cast<std::int64_t>(list.size());
    std::int64_t openingChance = 600; // per mille
    // The expected number of openings is accounts * chance / 1000, so this cap keeps it near a
    // quarter of the target: 1000 lines over 2000 client accounts gives 125 per mille, about 250
    // openings.
    if (clientAccountCount > 0 && target * 250 / clientAccountCount < openingChance)
        openingChance = target * 250 / clientAccountCount;
    std::vector<int> openings;
    for (std::size_t i = 0; i < b_.accounts.size(); ++i)
        if (b_.accounts[i].client >= 0 && rng_.perMille(static_cast<int>(openingChance)))
            openings.push_back(static_cast<int>(i));
    if (static_cast<std::int64_t>(openings.size()) > target)
        openings.resize(static_cast<std::size_t>(target));
    std::int64_t remaining = target - static_cast<std::int64_t>(openings.size());
    // Every voucher has at least two lines, so a single line left over cannot be placed.
    if (remaining == 1) {
        if (!openings.empty()) {
            openings.pop_back();
            remaining = 2;
        } else {
            openings.push_back(b_.clientAccounts[CM].empty() ? b_.house[CM].bank[0] : b_.clientAccounts[CM][0]);
            remaining = 0;
        }
    }
    writeOpenings(openings);

    // The first cash-market client account receives options.busyLines two-line journals spread
    // over the days.
    if (b_.options.busyLines > 0 && !b_.clientAccounts[CM].empty()) {
        busyAccount_ = b_.clientAccounts[CM][0];
        busyLeft_ = b_.options.busyLines;
        counts_.busyAccount = b_.accounts[static_cast<std::size_t>(busyAccount_)].code;
    }
    const std::size_t days = b_.tradingDays.size();
    for (std::size_t i = 0; i < days; ++i) {
        const std::int64_t daysLeft = static_cast<std::int64_t>(days - i);
        std::int64_t budget;
        if (daysLeft == 1) {
            budget = remaining;
        } else {
            // An even spread with some busy and some quiet days; never leave a single line.
            const std::int64_t even = remaining / daysLeft;
            // Outside the last day, the budget varies by up to a quarter of the even share once
            // that share exceeds 4: 1000 lines left over 10 days gives range(-25, 25) around 100.
            budget = even + (even > 4 ? rng_.range(-even / 4, even / 4) : 0);
            // A budget of 1 becomes 2, or 0 when fewer than 2 lines remain; a budget that would
            // leave 1 line takes it as well.
            if (budget == 1)
                budget = remaining >= 2 ? 2 : 0;
            if (remaining - budget == 1)
                budget += 1;
        }
        // The last day takes all busy vouchers still owed; any that do not fit today's budget stay
        // in busyLeft_ for later days.
        const std::int64_t busyToday = daysLeft == 1 ? busyLeft_ : busyLeft_ / daysLeft;
        writeDay(i, budget, busyToday);
        remaining -= budget;
    }
    tran_.close();
    billTran_.close();
    billDet_.close();
    // Bill-detail lines are not reported here; counts_.cashBills counts one per bill.
    counts_.tranfas = tran_.lines();
    counts_.billTrans = billTran_.lines();
    return counts_;
}

// Each opening is a one-line voucher dated on the first day. The signed amount goes into the
// account's opening field, and emit also adds it to dr or cr.
void LedgerWriter::writeOpenings(std::vector<int>& openings)
{
    for (const int a : openings) {
        // Debit balances are a little more common than credit ones.
        const bool debit = rng_.perMille(550);
        // 500 to 250000 rupees plus up to 99 paise.
        const std::int64_t amount = rng_.range(500, 250000) * kRupee + rng_.range(0, 99);
        b_.accounts[static_cast<std::size_t>(a)].opening = debit ? -amount : amount;
        std::vector<Line> v(1);
        v[0].account = a;
        v[0].sou = debit ? 'D' : 'C';
        v[0].val = amount;
        v[0].trcode = "OB";
        v[0].soudes = "OPBL";
        v[0].uname = "HOADMIN";
        v[0].desc1 = "OPENING BALANCE";
        emit(b_.firstDay, v);
    }
}

void LedgerWriter::writeDay(std::size_t dayIndex, std::int64_t budget, std::int64_t busyVouchers)
{
    const Day day = b_.tradingDays[dayIndex];
    today_ = day;
    if (busyVouchers > 0) {
        // Two lines a voucher; an odd budget keeps three lines for the rest of the day.
        const std::int64_t room = (budget - (budget % 2 == 1 ? 3 : 0)) / 2;
        budget -= 2 * writeBusyVouchers(std::min(busyVouchers, std::max<std::int64_t>(room, 0)));
    }
    std::vector<Line> v;
    while (budget >= 2) {
        // Mix of vouchers: bills dominate, then receipts, payments and journals.
        const auto roll = rng_.below(1000);
        const Kind kind = roll < 450 ? CashBill : roll < 600 ? DerivativeBill : roll < 850 ? Receipt
                        : roll < 950 ? Payment : Journal;
        v.clear();
        // One line is kept back for the closing clearing or bank line, so a voucher never exceeds
        // the budget.
        const std::int64_t maxClientLines = budget - 1;
        // When the kind drawn cannot be made, because no segment has accounts, no account is
        // unbilled or none has the balance needed, a receipt is tried. A receipt fails only when
        // no segment has client accounts.
        if (!build(kind, dayIndex, maxClientLines, v)) {
            v.clear();
            if (!build(Receipt, dayIndex, maxClientLines, v) || v.empty())
                throw std::logic_error("no voucher could be made for " + isoDate(day));
        }
        // Never leave one line: split the last line in two parts of the same account.
        if (budget - static_cast<std::int64_t>(v.size()) == 1) {
            // Both halves keep the account and side, so the voucher still balances: 10001 becomes
            // 5000 and 5001.
            Line extra = v.back();
            const std::int64_t half = v.back().val / 2;
            extra.val = v.back().val - half;
            v.back().val = half;
            v.push_back(std::move(extra));
        }
        budget -= static_cast<std::int64_t>(v.size());
        emit(day, v);
    }
}

// Journal vouchers between the busy account and the NSE clearing account, the busy account's
// side turning with its balance; a third of them carry narrations. Returns how many it wrote.
std::int64_t LedgerWriter::writeBusyVouchers(std::int64_t count)
{
    const Account& busy = b_.accounts[static_cast<std::size_t>(busyAccount_)];
    const int clearing = b_.house[CM].clearing;
    std::vector<Line> v(2);
    for (std::int64_t i = 0; i < count; ++i) {
        Line& l = v[0];
        l = Line();
        l.account = busyAccount_;
        // The draw favours a debit when balance() is positive and a credit otherwise; emit updates
        // the balance after each voucher, so the side keeps following it.
        l.sou = busy.balance() > 0 ? (rng_.perMille(700) ? 'D' : 'C') : (rng_.perMille(700) ? 'C' : 'D');
        l.val = rng_.range(100, 50000) * kRupee + rng_.range(0, 99);
        l.refacno = b_.accounts[static_cast<std::size_t>(clearing)].code;
        if (rng_.perMille(333)) {
            // Numbered by the running busy-line count, so the narrations never repeat.
            l.desc1 = "TRADE ADJUSTMENT " + std::to_string(counts_.busyLines + 1);
            l.desc2 = "AS PER CONTRACT NOTE";
            if (rng_.perMille(500))
                l.desc3 = "SETTLEMENT " + settlementNumber(0);
        }
        Line& c = v[1];
        // The copy keeps the amount and narrations; flipping the account and side balances the
        // voucher, and refacno points each line at the other account.
        c = l;
        c.account = clearing;
        c.sou = l.sou == 'D' ? 'C' : 'D';
        c.refacno = busy.code;
        emit(today_, v);
        ++counts_.busyLines;
    }
    busyLeft_ -= count;
    return count;
}

bool LedgerWriter::build(Kind kind, std::size_t dayIndex, std::int64_t maxClientLines, std::vector<Line>& v)
{
    // k is 1 to min(6, maxClientLines); maxClientLines is at least 1 because writeDay only builds
    // with 2 or more lines left. Receipts are capped at 5 client lines and payments at 4; journals
    // ignore k and always make 2 lines.
    const std::int64_t k = 1 + static_cast<std::int64_t>(rng_.below(static_cast<std::uint64_t>(std::min<std::int64_t>(6, maxClientLines))));
    switch (kind) {
    case CashBill:
        return cashBill(dayIndex, k, v);
    case DerivativeBill:
        return derivativeBill(dayIndex, k, v);
    case Receipt:
        return receipt(std::min<std::int64_t>(k, 5), v);
    case Payment:
        return payment(std::min<std::int64_t>(k, 4), v);
    case Journal:
        return journal(v);
    }
    return false;
}

// A client account of the segment not billed on day yet (a few tries), now marked as billed;
// -1 when none is found.
int LedgerWriter::takeUnbilledAccount(int segment, Day day)
{
    // lastBill marks the account at pick time, so later vouchers of the same day never bill it
    // twice; after 8 skewed picks that hit billed accounts it gives up.
    for (int tries = 0; tries < 8; ++tries) {
        const int a = pickClientAccount(segment);
        Account& acc = b_.accounts[static_cast<std::size_t>(a)];
        if (acc.lastBill != day) {
            acc.lastBill = day;
            return a;
        }
    }
    return -1;
}

Line LedgerWriter::billLine(int account, const std::string& desc1) const
{
    Line l;
    l.account = account;
    l.refacno = "BILL";
    l.trcode = "BL";
    l.soudes = "BILL";
    l.uname = "HOBILL";
    l.desc1 = desc1;
    return l;
}

// A bill voucher ends with the clearing account taking the net of the client lines. False
// when no client line was made.
bool LedgerWriter::closeWithClearing(int segment, std::vector<Line>& v, const std::string& desc1)
{
    if (v.empty())
        return false;
    // Client lines credited 5000 and debited 2000 give a net of 3000, so the clearing line debits
    // 3000; a net of 0 gives a zero credit line.
    std::int64_t net = 0; // credit to the clients positive
    for (const auto& l : v)
        net += l.sou == 'C' ? l.val : -l.val;
    // Copying the first line keeps trcode, refacno and the user; the fields specific to the
    // contract note are cleared.
    Line c = v.front();
    c.account = b_.house[segment].clearing;
    c.sou = net > 0 ? 'D' : 'C';
    c.val = net < 0 ? -net : net;
    c.desc1 = desc1;
    c.desc2.clear();
    c.refdocno = -1;
    c.refdocdt.clear();
    v.push_back(std::move(c));
    return true;
}

LedgerWriter::HouseBank LedgerWriter::pickHouseBank(int segment)
{
    // The same index picks the house account and the pool bank, so the two stay paired.
    const int bankIndex = static_cast<int>(rng_.below(2));
    return {b_.house[segment].bank[bankIndex], pools::banks[bankIndex]};
}

// A receipt or payment ends with the house bank's line: the total of the client lines, on the
// other side. False when no client line was made.
bool LedgerWriter::closeWithBank(const HouseBank& house, std::vector<Line>& v, const char* desc1)
{
    if (v.empty())
        return false;
    const Line& first = v.front();
    Line bankLine;
    bankLine.account = house.account;
    // Receipt client lines are all credits and payment client lines are all debits, so the first
    // line's side stands for all of them.
    bankLine.sou = first.sou == 'C' ? 'D' : 'C';
    for (const auto& l : v)
        bankLine.val += l.val;
    bankLine.trcode = first.trcode;
    bankLine.soudes = first.soudes;
    bankLine.uname = first.uname;
    bankLine.modepay = first.modepay;
    bankLine.desc1 = desc1;
    bankLine.desc2 = house.bank.name;
    bankLine.bank = house.bank.shortName;
    v.push_back(std::move(bankLine));
    return true;
}

bool LedgerWriter::cashBill(std::size_t dayIndex, std::int64_t k, std::vector<Line>& v)
{
    static const int weights[SegmentCount] = {70, 30, 0, 0, 0, 0};
    const int seg = pickSegment(weights, true, false);
    if (seg < 0)
        return false;
    const Day day = b_.tradingDays[dayIndex];
    const std::string settlNo = settlementNumber(dayIndex);
    const bool special = rng_.perMille(50);
    // A perMille(50) draw picks the special settlement type: W instead of N in the cash market, T
    // instead of D in the other segment.
    const std::string settlType = seg == CM ? (special ? "W" : "N") : (special ? "T" : "D");
    const std::string desc1 = billDescription(settlNo + " " + settlType, seg, "BILL", day);
    // Stops early when no unbilled account is found; with no client line at all, the bill fails.
    for (std::int64_t j = 0; j < k; ++j) {
        const int account = takeUnbilledAccount(seg, day);
        if (account < 0)
            break;
        // Positive when the client is owed money, which makes the line a credit.
        const std::int64_t value = writeBill(seg, account, settlNo, settlType);
        Line l = billLine(account, desc1);
        l.sou = value >= 0 ? 'C' : 'D';
        l.val = value < 0 ? -value : value;
        // writeBill has just incremented billNo_, so this contract number matches the bill-detail
        // line: prefix "24" and bill 1 give 24000001.
        l.desc2 = "CONTRACT NO " + fyPrefix_ + zeroPadded(billNo_[seg], 6);
        l.refdocno = std::stoll(fyPrefix_ + zeroPadded(billNo_[seg], 6));
        l.refdocdt = dateText(day);
        v.push_back(std::move(l));
    }
    return closeWithClearing(seg, v, desc1);
}

// Mark-to-market amounts are drawn directly, with no trade or bill-detail lines, and the client is
// not flagged as billed.
bool LedgerWriter::derivativeBill(std::size_t dayIndex, std::int64_t k, std::vector<Line>& v)
{
    static const int weights[SegmentCount] = {0, 0, 55, 10, 10, 25};
    const int seg = pickSegment(weights, false, true);
    if (seg < 0)
        return false;
    const Day day = b_.tradingDays[dayIndex];
    const std::string desc1 = billDescription(settlementNumber(dayIndex) + " MTM", seg, "DAILY MTM", day);
    for (std::int64_t j = 0; j < k; ++j) {
        const int account = takeUnbilledAccount(seg, day);
        if (account < 0)
            break;
        // A perMille(700) draw chooses 200 to 25000 rupees, otherwise 25000 to 250000, plus up to
        // 99 paise.
        const std::int64_t amount = (rng_.perMille(700) ? rng_.range(200, 25000) : rng_.range(25000, 250000)) * kRupee +
                                    rng_.range(0, 99);
        Line l = billLine(account, desc1);
        l.sou = rng_.perMille(480) ? 'C' : 'D';
        l.val = amount;
        v.push_back(std::move(l));
    }
    return closeWithClearing(seg, v, desc1);
}

bool LedgerWriter::receipt(std::int64_t k, std::vector<Line>& v)
{
    static const int weights[SegmentCount] = {50, 15, 20, 3, 4, 8};
    const int seg = pickSegment(weights, false, false);
    if (seg < 0)
        return false;
    const HouseBank house = pickHouseBank(seg);
    const auto modeRoll = rng_.below(100);
    // Rolls below 55 give cheque (1), below 95 NEFT (2), and the rest RTGS (3), one mode for the
    // whole voucher.
    const int mode = modeRoll < 55 ? 1 : (modeRoll < 95 ? 2 : 3); // cheque, NEFT, RTGS
    for (std::int64_t j = 0; j < k; ++j) {
        const int a = pickClientAccount(seg);
        // A repeated account leaves its slot unused, so a receipt can carry fewer than k lines.
        if (hasAccount(v, a))
            continue;
        const Account& acc = b_.accounts[static_cast<std::size_t>(a)];
        const Client& c = b_.clients[static_cast<std::size_t>(acc.client)];
        const pools::Bank& bank = pools::banks[c.bank];
        std::int64_t amount;
        // A debit balance beyond 1000 rupees collects 50 to 100% of it, rounded down to hundreds
        // of rupees: -2345678 paise at 60% gives 1407407, which becomes 1400000. Other accounts
        // deposit margin money in steps of 500 rupees.
        if (acc.balance() < -1000 * kRupee)
            amount = share(-acc.balance(), rng_.range(50, 100), 100) / (100 * kRupee) * (100 * kRupee);
        else
            amount = rng_.range(10, 400) * 500 * kRupee; // margin money
        // Never below 1000 rupees.
        if (amount < 1000 * kRupee)
            amount = 1000 * kRupee;
        Line l;
        l.account = a;
        l.sou = 'C';
        l.val = amount;
        l.refacno = b_.accounts[static_cast<std::size_t>(house.account)].code;
        l.trcode = "BR";
        l.soudes = "RCPT";
        l.uname = rng_.perMille(500) ? "ACCTS1" : "ACCTS2";
        l.modepay = mode;
        // The cheque date falls 0 to 3 days before today.
        const std::string chequeDate = ddmmyyyy(today_ - static_cast<Day>(rng_.range(0, 3)), '-');
        if (mode == 1) {
            const std::int64_t cheque = rng_.range(100000, 999999);
            l.desc1 = "CHQ NO " + std::to_string(cheque) + " DT " + chequeDate;
            l.bankRefno = cheque;
            l.refdocno = cheque;
        } else {
            l.desc1 = std::string(mode == 2 ? "NEFT" : "RTGS") + " UTR " + bank.ifsc + (mode == 2 ? "N" : "R") +
                      randomDigits(rng_, 11);
        }
        l.desc2 = bank.name;
        if (acc.balance() >= 0)
            l.desc3 = "MARGIN MONEY";
        l.refdocdt = dateText(today_);
        l.bank = bank.shortName;
        l.banknam = bank.name;
        l.bankbran = c.bankBranch;
        // Without the perMille(800) draw, the reconciliation date stays empty.
        if (rng_.perMille(800))
            l.recldate = ddmmyyyy(today_ + static_cast<Day>(rng_.range(1, 3)), '-');
        v.push_back(std::move(l));
    }
    return closeWithBank(house, v, mode == 1 ? "CHEQUES DEPOSITED" : "ONLINE RECEIPTS");
}

bool LedgerWriter::payment(std::int64_t k, std::vector<Line>& v)
{
    static const int weights[SegmentCount] = {55, 15, 18, 3, 3, 6};
    const int seg = pickSegment(weights, false, false);
    if (seg < 0)
        return false;
    const HouseBank house = pickHouseBank(seg);
    const bool byCheque = rng_.perMille(400);
    for (std::int64_t j = 0; j < k; ++j) {
        int account = -1;
        // Up to 10 picks per slot, looking for an account not yet in the voucher with a balance
        // above 1000 rupees; a slot with no match is skipped.
        for (int tries = 0; tries < 10 && account < 0; ++tries) {
            const int a = pickClientAccount(seg);
            if (!hasAccount(v, a) && b_.accounts[static_cast<std::size_t>(a)].balance() > 1000 * kRupee)
                account = a;
        }
        if (account < 0)
            continue;
        const Account& acc = b_.accounts[static_cast<std::size_t>(account)];
        const Client& c = b_.clients[static_cast<std::size_t>(acc.client)];
        // 50 to 100% of the balance, rounded down to whole rupees.
        const std::int64_t amount = share(acc.balance(), rng_.range(50, 100), 100) / kRupee * kRupee;
        Line l;
        l.account = account;
        l.sou = 'D';
        l.val = amount;
        l.refacno = b_.accounts[static_cast<std::size_t>(house.account)].code;
        l.trcode = "BP";
        l.soudes = "PYMT";
        l.uname = "ACCTS1";
        l.modepay = byCheque ? 1 : 2;
        if (byCheque) {
            // Cheque numbers run on across all payments of the run.
            const std::int64_t cheque = chequeNo_++;
            l.desc1 = "CHQ NO " + zeroPadded(cheque, 6) + " DT " + ddmmyyyy(today_, '-');
            l.bankRefno = cheque;
            l.refdocno = cheque;
        } else {
            l.desc1 = "NEFT TO " + std::string(pools::banks[c.bank].shortName) + " A/C XXXX" +
                      c.bankAc.substr(c.bankAc.size() - 4);
        }
        l.desc2 = "PAYOUT AS PER CLIENT REQUEST";
        l.refdocdt = dateText(today_);
        l.bank = house.bank.shortName;
        l.banknam = house.bank.name;
        l.bankbran = "FORT";
        if (rng_.perMille(850))
            l.recldate = ddmmyyyy(today_ + static_cast<Day>(rng_.range(1, 4)), '-');
        v.push_back(std::move(l));
    }
    return closeWithBank(house, v, byCheque ? "CHEQUES ISSUED" : "ONLINE PAYOUTS");
}

bool LedgerWriter::journal(std::vector<Line>& v)
{
    const std::size_t n = b_.clients.size();
    // Half the time it first tries a transfer; if 10 tries find no client with both kinds of
    // balance, it falls through to interest.
    if (rng_.perMille(500)) {
        // Transfer between two segments of one client: from a credit to a debit balance.
        for (int tries = 0; tries < 10; ++tries) {
            const Client& c = b_.clients[rng_.skewed(n)];
            int from = -1, to = -1;
            for (int s = 0; s < SegmentCount; ++s) {
                if (c.account[s] < 0)
                    continue;
                const auto bal = b_.accounts[static_cast<std::size_t>(c.account[s])].balance();
                // The first segment above 1000 rupees is the source and the first below -1000
                // rupees is the target.
                if (bal > 1000 * kRupee && from < 0)
                    from = s;
                else if (bal < -1000 * kRupee && to < 0)
                    to = s;
            }
            if (from < 0 || to < 0)
                continue;
            const auto avail = b_.accounts[static_cast<std::size_t>(c.account[from])].balance();
            const auto owed = -b_.accounts[static_cast<std::size_t>(c.account[to])].balance();
            // The smaller of the two magnitudes.
            const std::int64_t amount = std::min(avail, owed);
            Line d;
            d.account = c.account[from];
            d.sou = 'D';
            d.val = amount;
            d.refacno = c.code;
            d.desc1 = std::string("TRF FROM ") + segmentWord(from) + " TO " + segmentWord(to);
            d.desc2 = "AS PER CLIENT LETTER";
            Line cr = d;
            cr.account = c.account[to];
            cr.sou = 'C';
            v.push_back(std::move(d));
            v.push_back(std::move(cr));
            return true;
        }
    }
    // Delayed payment charges on a large debit balance.
    for (int tries = 0; tries < 10; ++tries) {
        // A perMille(700) draw picks the cash market, otherwise any segment; segments with no
        // client accounts are retried.
        const int seg = rng_.perMille(700) ? CM : static_cast<int>(rng_.below(SegmentCount));
        if (b_.clientAccounts[seg].empty())
            continue;
        const int a = pickClientAccount(seg);
        const auto bal = b_.accounts[static_cast<std::size_t>(a)].balance();
        // Only balances of -10000 rupees or lower are charged.
        if (bal > -10000 * kRupee)
            continue;
        int y, m, d;
        // Names the month 28 days back: a day in early March gives FEB and that year.
        civilFromDay(today_ - 28, &y, &m, &d);
        static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        Line l;
        l.account = a;
        l.sou = 'D';
        // 15 per thousand of the debit a month, which is 18% a year over twelve months: -1000000
        // paise gives 15000.
        l.val = share(-bal, 15, 1000);
        l.refacno = "INTEREST";
        l.desc1 = std::string("DELAYED PAYMENT CHARGES ") + months[m - 1] + "-" + std::to_string(y);
        l.desc2 = "@ 18% P.A.";
        Line c = l;
        // The credit goes to the segment's house interest account.
        c.account = b_.house[seg].interest;
        c.sou = 'C';
        c.refacno = b_.accounts[static_cast<std::size_t>(a)].code;
        v.push_back(std::move(l));
        v.push_back(std::move(c));
        return true;
    }
    // After 10 failed tries, writeDay falls back to a receipt.
    return false;
}

// Trades of one client in one settlement, their tax lines and the bill summary. Returns
// the bill value in paise, credit to the client positive.
std::int64_t LedgerWriter::writeBill(int seg, int account, const std::string& settlNo, const std::string& settlType)
{
    Account& acc = b_.accounts[static_cast<std::size_t>(account)];
    // Only this function sets billed, and only cash bills call it, so the billed-client list holds
    // clients with cash bills.
    b_.clients[static_cast<std::size_t>(acc.client)].billed = true;
    const std::string segCode = segmentCode(seg);
    const auto secRoll = rng_.below(10);
    // Rolls give 1 security for 6 in 10, 2 for 3 in 10 and 3 for 1 in 10; a repeated pick is
    // dropped, so a bill can carry fewer.
    const int securities = secRoll < 6 ? 1 : (secRoll < 9 ? 2 : 3);
    std::vector<std::size_t> chosen;
    std::int64_t buyTotal = 0, sellTotal = 0, brokerage = 0, turnover = 0, buyValue = 0;
    int deliveriesOut = 0;
    for (int s = 0; s < securities; ++s) {
        std::size_t si = rng_.skewed(b_.securities.size());
        if (std::find(chosen.begin(), chosen.end(), si) != chosen.end())
            continue;
        chosen.push_back(si);
        const Security& sec = b_.securities[si];
        const auto sideRoll = rng_.below(100);
        const int side = sideRoll < 55 ? 0 : (sideRoll < 90 ? 1 : 2); // buy, sell, same-day square-off
        // A square-off always has a buy and then a sell; otherwise 1 trade, or after more draws 2
        // or 3.
        int trades = side == 2 ? 2 : 1 + (rng_.perMille(500) ? 0 : (rng_.perMille(700) ? 1 : 2));
        const std::int64_t targetValue = (rng_.perMille(800) ? rng_.range(5000, 60000) : rng_.range(60000, 400000)) * kRupee;
        std::int64_t qtyTotal = targetValue / sec.pricePaise;
        // At least one share per trade.
        if (qtyTotal < trades)
            qtyTotal = trades;
        std::vector<int> times;
        for (int t = 0; t < trades; ++t)
            times.push_back(static_cast<int>(rng_.range(9 * 3600 + 15 * 60, 15 * 3600 + 28 * 60)));
        std::sort(times.begin(), times.end());
        std::int64_t pq = 0, sq = 0, secBuyNet = 0, secSellNet = 0, secBuyValue = 0, secSellValue = 0;
        // share(gross, bps, 10000): 1000000 paise at 30 gives 3000 paise of brokerage.
        const int bps = side == 2 ? 3 : 30; // brokerage in hundredths of a per cent
        std::int64_t left = qtyTotal;
        for (int t = 0; t < trades; ++t) {
            const bool buy = side == 0 || (side == 2 && t == 0);
            std::int64_t qty;
            if (side == 2)
                qty = qtyTotal;
            else
                qty = t + 1 == trades ? left : std::max<std::int64_t>(1, left / (trades - t) + rng_.range(-left / 8, left / 8));
            if (side != 2) {
                if (qty > left - (trades - t - 1))
                    qty = left - (trades - t - 1);
                left -= qty;
            }
            // Within ±2% of the price, rounded down to a multiple of 5 paise, never below 5.
            std::int64_t rate = sec.pricePaise * (1000 + rng_.range(-20, 20)) / 1000 / 5 * 5;
            if (rate < 5)
                rate = 5;
            const std::int64_t gross = qty * rate;
            const std::int64_t brok = share(gross, bps, 10000);
            brokerage += brok;
            turnover += gross;
            // Brokerage is added to buys and taken off sells, so buyTotal and sellTotal already
            // include it and the charges below do not add it again.
            const std::int64_t buyNet = buy ? gross + brok : 0;
            const std::int64_t sellNet = buy ? 0 : gross - brok;
            if (buy) {
                pq += qty;
                secBuyValue += gross;
                secBuyNet += buyNet;
            } else {
                sq += qty;
                secSellValue += gross;
                secSellNet += sellNet;
            }
            const int orderTime = times[static_cast<std::size_t>(t)] - static_cast<int>(rng_.range(0, 90));
            // A perMille(50) draw flags the trade as delivered; square-offs never are.
            const bool delivered = side != 2 && rng_.perMille(50);
            billTran_.number(++tradeNo_[seg])
                .text(timeText(times[static_cast<std::size_t>(t)]))
                .number(++orderNo_)
                .text(timeText(orderTime))
                .text(sec.symbol)
                .number(buy ? qty : 0)
                .number(buy ? 0 : qty)
                .amount(rate)
                .amount(brok)
                .amount(buyNet)
                .amount(sellNet)
                .empty()
                .empty()
                .text(settlNo)
                .text(acc.code)
                .text(settlType)
                .text(delivered ? "Y" : "N")
                .text(segCode)
                .text(branchText_);
            billTran_.endLine();
        }
        // Securities transaction tax: both sides on delivery, the sell side on square-offs.
        const std::int64_t sttBuy = side == 2 ? 0 : share(secBuyValue, 1, 1000);
        const std::int64_t sttSell = side == 2 ? share(secSellValue, 25, 100000) : share(secSellValue, 1, 1000);
        // Tax is folded into a net only when that side has trades.
        const std::int64_t taxBuyNet = secBuyNet ? secBuyNet + sttBuy : 0;
        const std::int64_t taxSellNet = secSellNet ? secSellNet - sttSell : 0;
        buyTotal += taxBuyNet;
        sellTotal += taxSellNet;
        buyValue += secBuyValue;
        // Each sell security adds one DP charge entry.
        if (side == 1)
            ++deliveriesOut;
        // One summary line per security: "STT:" in the trade-number column, total bought and sold
        // quantities, and the combined tax.
        billTran_.text("STT:")
            .text(timeText(times.back()))
            .empty()
            .text(timeText(times.back()))
            .text(sec.symbol)
            .number(pq)
            .number(sq)
            .amount(0)
            .amount(sttBuy + sttSell)
            .amount(taxBuyNet)
            .amount(taxSellNet)
            .empty()
            .empty()
            .text(settlNo)
            .text(acc.code)
            .text(settlType)
            .text("N")
            .text(segCode)
            .text(branchText_);
        billTran_.endLine();
    }
    // Charges of the bill, all computed here so that the bill view's totals agree.
    const std::int64_t tun = share(turnover, 325, 10000000);     // exchange turnover charge 0.00325 %
    const std::int64_t tranchg = share(turnover, 1, 1000000);    // regulator's fee 0.0001 %
    const std::int64_t stamp = share(buyValue, 15, 100000);      // stamp duty 0.015 % of purchases
    // 18% of brokerage, turnover charge and regulator's fee.
    const std::int64_t serv = share(brokerage + tun + tranchg, 18, 100);
    // 1593 paise per delivery out.
    const std::int64_t dmat = deliveriesOut * 1593;
    const std::int64_t debit = buyTotal + tun + tranchg + stamp + serv + dmat;
    // Positive means the client receives money.
    const std::int64_t net = sellTotal - debit;
    // -1234567 paise rounds to -1234600; the round-off field shows -33 and the payable amount
    // shows 1234600.
    const std::int64_t rounded = roundToRupee(net);
    const std::int64_t billNo = ++billNo_[seg];
    ++counts_.cashBills;
    billDet_.text("0.00325")
        .amount(tun)
        .amount(turnover)
        .text("SEBI TURNOVER FEES")
        .amount(tranchg)
        .text("STAMP DUTY")
        .amount(stamp)
        .text("18.00")
        .text("GST ON BROKERAGE AND CHARGES")
        .amount(serv)
        .number(deliveriesOut)
        .text("DP CHARGES (NO OF ENTRIES)")
        .amount(dmat)
        .text("ROUND OFF")
        .amount(rounded - net)
        .text(rounded >= 0 ? "NET AMOUNT RECEIVABLE BY YOU" : "NET AMOUNT PAYABLE BY YOU")
        .amount(rounded < 0 ? -rounded : rounded)
        .text(fyPrefix_ + zeroPadded(billNo, 6))
        .text(acc.code)
        .text(branchText_)
        .text(dateText(today_))
        .text(settlNo)
        .text(settlType)
        .amount(tranchg)
        .text("0.0001")
        .text(segCode);
    billDet_.endLine();
    return rounded;
}

// Every line of a voucher shares one document number and date, and srno counts the lines from 1.
// Each line is posted to the account's cr or dr before it is written, so the balances used by
// later vouchers include it.
void LedgerWriter::emit(Day day, std::vector<Line>& v)
{
    ++docno_;
    ++counts_.vouchers;
    counts_.lastDay = std::max(counts_.lastDay, day);
    // Nothing in the loop calls dateText, so the cached reference stays valid.
    const std::string& date = dateText(day);
    int srno = 0;
    for (const auto& l : v) {
        Account& acc = b_.accounts[static_cast<std::size_t>(l.account)];
        (l.sou == 'C' ? acc.cr : acc.dr) += l.val;
        tran_.number(++srno).text(l.uname).number(docno_).text(date).text(l.trcode).text(acc.code);
        tran_.text(std::string_view(&l.sou, 1)).text(l.refacno);
        if (l.refdocno >= 0)
            tran_.number(l.refdocno);
        else
            tran_.empty();
        tran_.text(l.refdocdt).amount(l.val);
        if (l.modepay >= 0)
            tran_.number(l.modepay);
        else
            tran_.empty();
        tran_.text(l.desc1).text(l.desc2).text(l.desc3).text("N").text(l.soudes).text(l.bank).empty().text(l.recldate);
        tran_.text(branchText_).text(acc.led);
        if (l.bankRefno >= 0)
            tran_.number(l.bankRefno);
        else
            tran_.empty();
        tran_.text(l.banknam).text(l.bankbran).text(segmentCode(acc.segment));
        tran_.endLine();
    }
}

} // namespace

// Updates the branch: account opening, dr, cr and lastBill, and the clients' billed flags.
LedgerCounts writeLedgerFiles(Branch& branch, Rng& rng, const std::filesystem::path& dir)
{
    LedgerWriter w(branch, rng, dir);
    return w.run();
}

// Lists accounts segment by segment, in the branch's order within each. Client accounts get C and
// their client's details; the others get G with only the branch. The opening balance fills two
// fields, and receiptColumns adds a 1 for clients whose status is not ACTIVE and a Y for
// non-client accounts.
std::int64_t writeAccountMaster(const Branch& b, const std::filesystem::path& dir, bool receiptColumns)
{
    TextFileWriter f(dir / "ACMFAS.txt", receiptColumns ? 20 : 18);
    const std::string ason = formatDate(b.options.asOn, b.options.dates);
    const std::string branch = std::to_string(b.branchNumber);
    for (int s = 0; s < SegmentCount; ++s) {
        for (const auto& a : b.accounts) {
            if (a.segment != s)
                continue;
            const Client* c = a.client >= 0 ? &b.clients[static_cast<std::size_t>(a.client)] : nullptr;
            f.text(c ? "C" : "G").text(a.led).text(a.code).text(a.name);
            f.amount(a.opening).amount(a.opening).amount(a.dr).amount(a.cr).amount(a.balance()).text(ason);
            if (c) {
                const auto& bank = pools::banks[c->bank];
                f.text(c->phone).text(c->name).text(bank.shortName).text(branch).text(c->payout).text(c->bankAc).text(bank.name);
            } else {
                f.empty().empty().empty().text(branch).empty().empty().empty();
            }
            f.text(segmentCode(s));
            if (receiptColumns)
                f.number(c && std::string(c->status) != "ACTIVE" ? 1 : 0).text(c ? "N" : "Y");
            f.endLine();
        }
    }
    f.close();
    return f.lines();
}

// Lists only clients flagged billed by writeLedgerFiles.
std::int64_t writeBillClients(const Branch& b, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "BICLIENT.txt", 13);
    const std::string branch = std::to_string(b.branchNumber);
    for (const auto& c : b.clients) {
        if (!c.billed)
            continue;
        f.text(c.code).text(b.options.branch).text(c.name).text(c.add1).text(c.add2).text(c.add3).text(c.city);
        f.text(c.pin).text(c.phone).text(c.email).text(c.clientId).text(c.dpId).text(branch);
        f.endLine();
    }
    f.close();
    return f.lines();
}

} // namespace vantora::samplegen
