/*
 * Builds the data that every generated file shares for one branch: a year of weekdays, securities
 * with unique symbols, clients with names, addresses, bank and demat details, and the ledger
 * accounts of the branch and of each client per segment. buildBranch draws securities, clients and
 * accounts from three separate forks of the caller's generator, so each part keeps its values when
 * another part draws more or fewer numbers. addJointHolders runs later on another generator and
 * fills joint holders and status. The formatting helpers are shared with the file writers.
 */
#include "samplegen/BranchModel.h"

#include "samplegen/NamePools.h"

#include <cstdio>
#include <set>

namespace vantora::samplegen {

namespace {

// These tables are indexed by Segment, so their order must match the enum.
const char* const kSegmentCodes[SegmentCount] = {"CM", "BM", "FO", "BF", "FOC", "MCX"};
const char* const kSegmentWords[SegmentCount] = {"NSE", "BSE", "NSEFO", "BSEFO", "NCDEX", "MCX"};
// Chance in thousandths that a client trades in a segment.
const int kSegmentShare[SegmentCount] = {920, 550, 350, 80, 70, 150};

const char* const kClearingNames[SegmentCount] = {
    "NSE CLEARING A/C", "BSE CLEARING A/C", "NSE F&O CLEARING A/C",
    "BSE F&O CLEARING A/C", "NCDEX CLEARING A/C", "MCX CLEARING A/C"};

// An empty word gives a one-character string holding the terminating zero.
std::string initialOf(const char* word)
{
    return std::string(1, word[0]);
}

// Only ASCII capitals change; any other byte passes through unchanged.
std::string lowerCase(std::string s)
{
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string randomLetters(Rng& rng, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += static_cast<char>('A' + rng.below(26));
    return s;
}

// A mobile number is ten digits starting with 7, 8 or 9. A landline is the STD code, a dash, a
// first digit from 2 to 7 and the remaining digits, seven in all after a three-digit code and six
// otherwise.
std::string phoneNumber(Rng& rng, const pools::City& city)
{
    if (rng.perMille(450)) // mobile
        return std::string(1, static_cast<char>('7' + rng.below(3))) + randomDigits(rng, 9);
    const int localDigits = std::string(city.stdCode).size() == 3 ? 8 : 7;
    return std::string(city.stdCode) + "-" + std::to_string(2 + rng.below(6)) + randomDigits(rng, localDigits - 1);
}

Security makeSecurity(Rng& rng, int index, const std::string& word, const std::string& industry)
{
    Security s;
    s.name = word + " " + industry + " LTD";
    // Up to seven letters of the word plus three of the industry keep the symbol at most 10
    // characters; substr accepts shorter words.
    s.symbol = word.substr(0, 7) + industry.substr(0, 3);
    char issuer[8];
    // The issuer part is three digits and a letter: index 0 gives "900A" and index 137 gives
    // "937B".
    std::snprintf(issuer, sizeof issuer, "%03d%c", 900 + index % 100, static_cast<char>('A' + index / 100));
    // 3 + 4 + 2 + 1 + 1 characters: exactly the eleven that the check digit needs.
    const std::string first11 = std::string("INE") + issuer + "01" + "0" + std::to_string(1 + rng.below(9));
    s.isin = first11 + isinCheckDigit(first11);
    s.bseCode = std::to_string(530001 + index * 7);
    // Price tiers of a cash market: many cheap shares, few expensive ones.
    const auto tier = rng.below(100);
    // Of every 100 securities, about 35 fall below 120 rupees, 40 below 700, 18 below 2500 and 7
    // above that.
    const std::int64_t rupees = tier < 35   ? rng.range(20, 120)
                                : tier < 75 ? rng.range(120, 700)
                                : tier < 93 ? rng.range(700, 2500)
                                            : rng.range(2500, 7500);
    s.pricePaise = rupees * 100 + rng.range(0, 19) * 5;
    // About 60% of securities fall in group A, 28% (0.4 × 0.7) in B and 12% in T.
    s.bseGroup = rng.perMille(600) ? 'A' : (rng.perMille(700) ? 'B' : 'T');
    // Lot worth roughly five to ten lakh rupees, in steps of 25.
    std::int64_t lot = (750000 / rupees) / 25 * 25;
    s.lot = static_cast<int>(lot < 25 ? 25 : lot);
    return s;
}

} // namespace

const char* segmentCode(int segment)
{
    return kSegmentCodes[segment];
}

const char* segmentWord(int segment)
{
    return kSegmentWords[segment];
}

// The result is padded but never cut: 7 at width 3 gives "007", and 12345 at width 4 stays
// "12345".
std::string zeroPadded(std::int64_t value, int width)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

std::string randomDigits(Rng& rng, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += static_cast<char>('0' + rng.below(10));
    return s;
}

std::string isinCheckDigit(const std::string& first11)
{
    // Letters become two digits (A = 10 .. Z = 35); then the Luhn sum from the right,
    // doubling the rightmost digit and every second one before it.
    std::string digits;
    for (const char c : first11)
        digits += (c >= 'A' && c <= 'Z') ? std::to_string(c - 'A' + 10) : std::string(1, c);
    int sum = 0;
    // The loop starts doubling at the rightmost expanded digit, because the check digit is
    // appended after it.
    bool twice = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, twice = !twice) {
        int d = *it - '0';
        if (twice) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // The outer modulo turns a sum that is already a multiple of ten into 0 rather than 10: a sum
    // of 47 gives 3 and a sum of 50 gives 0.
    return std::to_string((10 - sum % 10) % 10);
}

void addJointHolders(Branch& b, Rng& rng)
{
    // Each holder draws a gender, a first name, and in 90% of cases a PAN, so the calls change the
    // stream by how many holders are made.
    auto holder = [&](const Client& c, std::string* name, std::string* pan) {
        const bool female = rng.perMille(500);
        const std::string first = female ? pools::femaleNames[rng.below(pools::femaleNameCount)]
                                         : pools::maleNames[rng.below(pools::maleNameCount)];
        // Family members share the surname: the last word of the first holder's name.
        const std::string surname = c.name.substr(c.name.rfind(' ') + 1);
        *name = (first + " " + surname).substr(0, 25);
        if (rng.perMille(900))
            *pan = randomLetters(rng, 3) + "P" + surname.substr(0, 1) + randomDigits(rng, 4) + randomLetters(rng, 1);
    };
    for (Client& c : b.clients) {
        // Only persons get joint holders: 25% get a second holder, and 20% of those also get a
        // third (5% of persons).
        if (c.kind == 'P' && rng.perMille(250)) {
            holder(c, &c.secondName, &c.pan2);
            if (rng.perMille(200))
                holder(c, &c.thirdName, &c.pan3);
        }
        const auto roll = rng.below(100);
        // Each client draws a status: 92% ACTIVE, 6% DORMANT, 2% SUSPENDED.
        c.status = roll < 92 ? "ACTIVE" : roll < 98 ? "DORMANT" : "SUSPENDED";
    }
}

std::int64_t clientBalance(const Branch& b, const Client& c)
{
    std::int64_t sum = 0;
    // Segments without an account hold -1 and are skipped.
    for (const int a : c.account) {
        if (a >= 0)
            sum += b.accounts[static_cast<std::size_t>(a)].balance();
    }
    return sum;
}

Branch buildBranch(const SampleOptions& o, Rng& rng)
{
    Branch b;
    b.options = o;
    // std::stoi throws if the branch text does not start with a number.
    b.branchNumber = std::stoi(o.branch);
    // The range from asOn - 364 to asOn covers 365 days, both ends included.
    b.firstDay = o.asOn - 364;
    for (Day d = b.firstDay; d <= o.asOn; ++d)
        if (isWeekday(d))
            b.tradingDays.push_back(d);

    // Securities: unique (word, industry) pairs.
    Rng secRng = rng.fork(1);
    const int securityCount = securityCountFor(o.clients);
    std::set<std::string> symbols;
    while (static_cast<int>(b.securities.size()) < securityCount) {
        const std::string word = pools::companyWords[secRng.below(pools::companyWordCount)];
        const std::string industry = pools::industries[secRng.below(pools::industryCount)];
        Security s = makeSecurity(secRng, static_cast<int>(b.securities.size()), word, industry);
        // A rejected symbol does not advance the index, so issuer numbers and BSE codes stay
        // consecutive over the securities that are kept.
        if (!symbols.insert(s.symbol).second)
            continue;
        b.securities.push_back(std::move(s));
    }
    // The first two fifths are the actively traded ones with derivatives.
    for (std::size_t i = 0; i < b.securities.size() * 2 / 5; ++i)
        b.securities[i].derivatives = true;

    // Clients.
    Rng cRng = rng.fork(2);
    b.clients.reserve(static_cast<std::size_t>(o.clients));
    for (int i = 0; i < o.clients; ++i) {
        Client c;
        const auto kindRoll = cRng.below(100);
        // About 90% of clients are persons, 6% families and 4% firms; only persons can be female
        // (30%).
        c.kind = kindRoll < 90 ? 'P' : (kindRoll < 96 ? 'H' : 'F');
        std::string first, surname, emailName;
        if (c.kind == 'F') {
            const std::string word = pools::firmWords[cRng.below(pools::firmWordCount)];
            c.name = word + " " + pools::firmKinds[cRng.below(pools::firmKindCount)];
            surname = word;
            emailName = lowerCase(word);
        } else {
            const bool female = c.kind == 'P' && cRng.perMille(300);
            first = female ? pools::femaleNames[cRng.below(pools::femaleNameCount)]
                           : pools::maleNames[cRng.below(pools::maleNameCount)];
            surname = pools::surnames[cRng.below(pools::surnameCount)];
            const std::string middle(1, static_cast<char>('A' + cRng.below(26)));
            c.name = c.kind == 'H' ? surname + " " + first + " HUF" : first + " " + middle + " " + surname;
            emailName = lowerCase(first) + "." + lowerCase(surname);
        }
        // The code is the surname's initial and 1001 + i: "SHAH" as the first client gives
        // "S1001".
        c.code = initialOf(surname.c_str()) + zeroPadded(1001 + i, 4);
        c.pan = randomLetters(cRng, 3) + std::string(1, c.kind) + initialOf(surname.c_str()) + randomDigits(cRng, 4) +
                randomLetters(cRng, 1);
        // The first client always keeps a PAN.
        if (i > 0 && cRng.perMille(20))
            c.pan.clear(); // old accounts opened before PAN was asked for

        // The first city is taken 75% of the time, and can also come from the uniform draw.
        const auto& city = cRng.perMille(750) ? pools::cities[0] : pools::cities[cRng.below(pools::cityCount)];
        const std::string area = city.areas[cRng.below(city.areaCount)];
        c.add1 = (cRng.perMille(500) ? "FLAT " + std::to_string(1 + cRng.below(40))
                                     : std::string(1, static_cast<char>('A' + cRng.below(6))) + "-" +
                                           std::to_string(101 + cRng.below(12) * 100 + cRng.below(8))) +
                 " " + pools::buildings[cRng.below(pools::buildingCount)];
        c.add2 = pools::roads[cRng.below(pools::roadCount)];
        c.add3 = area;
        c.city = city.name;
        c.pin = std::string(city.pinPrefix) + zeroPadded(static_cast<std::int64_t>(cRng.below(100)), 3);
        c.phone = phoneNumber(cRng, city);
        c.email = emailName + std::to_string(cRng.below(100)) + "@example.in";

        if (cRng.perMille(600)) {
            c.dpId = pools::houseDpId;
            c.dpName = pools::houseDpName;
        } else {
            const auto& dp = pools::otherDepositories[cRng.below(pools::otherDepositoryCount)];
            c.dpId = dp.id;
            c.dpName = dp.name;
        }
        // Unique within the branch: one bucket of seven numbers per client.
        c.clientId = "1" + zeroPadded(1000 + static_cast<std::int64_t>(i) * 7 + static_cast<std::int64_t>(cRng.below(7)), 7);
        c.bseGroup = cRng.perMille(850);
        c.foGroup = cRng.perMille(700);

        c.bank = static_cast<int>(cRng.below(pools::bankCount));
        // The account number has 12 to 15 digits; a leading zero is raised to 1.
        c.bankAc = randomDigits(cRng, 1 + static_cast<int>(cRng.below(4))) + randomDigits(cRng, 11);
        if (c.bankAc[0] == '0')
            c.bankAc[0] = '1';
        c.bankBranch = city.areas[cRng.below(city.areaCount)];
        c.bankPlace = std::string(city.name) + " " + c.pin;
        c.web = cRng.perMille(300);
        // Power of attorney is given only for clients of the house depository.
        c.poa = c.dpId == pools::houseDpId && cRng.perMille(700);
        c.opened = o.asOn - static_cast<Day>(cRng.range(60, 3650));
        const auto payoutRoll = cRng.below(10);
        c.payout = payoutRoll < 6 ? "NEFT" : (payoutRoll < 9 ? "CHEQUE" : "HOLD");
        // -1 marks "no account yet"; the account loop below replaces it.
        c.account.fill(-1);
        b.clients.push_back(std::move(c));
    }

    // Accounts: the branch's own in every segment, then the clients' per segment.
    const pools::Bank& bank1 = pools::banks[0];
    const pools::Bank& bank2 = pools::banks[1];
    // Each segment's four house accounts are added before any client account, so segment s holds
    // indices 4s to 4s+3.
    for (int s = 0; s < SegmentCount; ++s) {
        auto add = [&](std::string code, std::string name, const char* led) {
            Account a;
            a.code = std::move(code);
            a.name = std::move(name);
            a.segment = s;
            a.led = led;
            b.accounts.push_back(std::move(a));
            return static_cast<int>(b.accounts.size() - 1);
        };
        b.house[s].bank[0] = add("BNK" + std::string(bank1.shortName) + "01", std::string(bank1.name) + " CLIENT A/C", "BANK");
        b.house[s].bank[1] = add("BNK" + std::string(bank2.shortName) + "02", std::string(bank2.name) + " CLIENT A/C", "BANK");
        b.house[s].clearing = add("CLEARING", kClearingNames[s], "CLEARING");
        b.house[s].interest = add("INTEREST", "DELAYED PAYMENT CHARGES", "INCOME");
    }
    Rng aRng = rng.fork(3);
    for (std::size_t ci = 0; ci < b.clients.size(); ++ci) {
        Client& c = b.clients[ci];
        bool any = false;
        for (int s = 0; s < SegmentCount; ++s) {
            // The first client trades everywhere, so every segment has at least one account.
            const bool has = o.everySegment || ci == 0 || aRng.perMille(kSegmentShare[s]);
            if (!has)
                continue;
            any = true;
            // Zero only marks the segment as chosen; the next loop replaces it with the real
            // index.
            c.account[s] = 0;
        }
        // A client drawn into no segment still gets a CM account, so every client has at least
        // one.
        if (!any)
            c.account[CM] = 0;
        // Accounts are added client by client, so each clientAccounts list follows client order.
        for (int s = 0; s < SegmentCount; ++s) {
            if (c.account[s] < 0)
                continue;
            Account a;
            a.code = c.code;
            a.name = c.name;
            a.segment = s;
            a.client = static_cast<int>(ci);
            a.led = "CLIENT";
            b.accounts.push_back(std::move(a));
            c.account[s] = static_cast<int>(b.accounts.size() - 1);
            b.clientAccounts[s].push_back(c.account[s]);
        }
    }
    return b;
}

} // namespace vantora::samplegen
