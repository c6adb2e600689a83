/*
 * Writes the eleven files of the receipt archive into one folder from an already built Branch.
 * writeReceiptFiles calls one writer per file in the order receiptFileNames lists them, and
 * records each name with the line count its TextFileWriter reports. All random choices come from
 * the single Rng passed in, consumed in a fixed sequence: receipts, then the security list, then
 * passwords. Changing that sequence changes the output for a given seed. The small lists go
 * through one generic writer, while receipts, securities, openings and clients are derived from
 * the branch's accounts, clients and securities.
 */
#include "samplegen/ReceiptFiles.h"

#include "samplegen/LedgerFiles.h"
#include "samplegen/NamePools.h"
#include "samplegen/TextFileWriter.h"

namespace vantora::samplegen {

namespace {

// Rupee figures are multiplied by this before being written as amounts, so 500 rupees becomes
// 50000.
constexpr std::int64_t kRupee = 100;
// The same three users sign receipts and become the rows of LOGIN.txt, one generated password
// each.
const char* const kUsers[] = {"ACCTS1", "ACCTS2", "CASHIER"};

// Emits receipts until exactly `total` lines are written. Each receipt is one or two client credit
// lines plus one bank debit line for their sum.
std::int64_t writeReceipts(const Branch& b, Rng& rng, const std::filesystem::path& dir)
{
    // 27 fields per line. The `line` lambda below writes exactly 27 fields: seven up to the debit
    // or credit flag, then reference account, cheque, date, amount, mode, and so on, ending with
    // segment and receipt number.
    TextFileWriter f(dir / "TRANFAS.txt", 27);
    const std::int64_t total = receiptLinesOf(b.options);
    const std::string branch = std::to_string(b.branchNumber);
    // Weights are per segment index. A segment with no client accounts contributes nothing, so it
    // can never be drawn.
    static const int weights[SegmentCount] = {50, 15, 20, 3, 4, 8};
    int weightSum = 0;
    for (int s = 0; s < SegmentCount; ++s)
        weightSum += b.clientAccounts[s].empty() ? 0 : weights[s];
    std::int64_t written = 0;
    // Document numbers start at 500001 and receipt numbers at 1, and both rise by one per receipt.
    std::int64_t docno = 500000;
    std::int64_t receiptNo = 0;
    while (written < total) {
        // One or two clients' credits and the bank's debit; never leave a single line over.
        const std::int64_t left = total - written;
        // Example: with 3 lines left, 2 clients finish exactly. With 4 left, the count is always
        // 1, leaving 2 for a final one-client receipt. Above 4, there is a 12% chance of two
        // clients.
        std::int64_t clients = left == 3 || (left > 4 && rng.perMille(120)) ? 2 : 1;
        if (left - (clients + 1) == 1)
            clients = 1;
        int seg = 0;
        // Weighted draw. With every segment filled the sum is 100; a roll of 60 gives 60−50=10 at
        // segment 0, then 10−15<0 at segment 1, so segment 1 is chosen. Empty segments are skipped
        // without subtracting.
        for (int roll = static_cast<int>(rng.below(static_cast<std::uint64_t>(weightSum)));; ++seg) {
            if (b.clientAccounts[seg].empty())
                continue;
            if ((roll -= weights[seg]) < 0)
                break;
        }
        // Day, mode, house bank account, user and document number are shared by all lines of one
        // receipt.
        const Day day = b.tradingDays[rng.below(b.tradingDays.size())];
        const std::string date = formatDate(day, b.options.dates);
        const auto modeRoll = rng.below(100);
        // Out of 100: 15 cash, 50 cheque, 35 NEFT.
        const int mode = modeRoll < 15 ? 0 : modeRoll < 65 ? 1 : 2; // cash, cheque, NEFT
        // Picks one of the first two house bank accounts of the chosen segment, so house[seg].bank
        // must hold at least two entries.
        const Account& bankAccount = b.accounts[static_cast<std::size_t>(b.house[seg].bank[rng.below(2)])];
        const char* user = rng.pick(kUsers);
        ++docno;
        ++receiptNo;
        std::int64_t sum = 0;
        int srno = 0;
        // srno numbers lines within the receipt from 1. Client lines use 'C' with the bank account
        // as reference; the bank line uses 'D' with none. Cheque fields stay empty unless a cheque
        // number is given. Only cheques get a clearing date, two days after the receipt day.
        auto line = [&](const std::string& acno, char sou, const std::string& refacno, std::int64_t amount,
                        const std::string& desc1, const pools::Bank* bank, const std::string& bankBranch,
                        const char* led, std::int64_t cheque) {
            f.number(++srno).text(user).number(docno).text(date).text("BR").text(acno).text(std::string(1, sou));
            f.text(refacno);
            if (cheque > 0)
                f.number(cheque);
            else
                f.empty();
            f.text(date).amount(amount).number(mode).text(desc1).text(bank ? bank->name : "").empty().text("N");
            f.text("RCPT").text(bank ? bank->shortName : "").empty().text(mode == 1 ? ddmmyyyy(day + 2, '-') : "");
            f.text(branch).text(led);
            if (cheque > 0)
                f.number(cheque);
            else
                f.empty();
            f.text(bank ? bank->name : "").text(bankBranch).text(segmentCode(seg)).number(receiptNo);
            f.endLine();
        };
        for (std::int64_t k = 0; k < clients; ++k) {
            const auto& list = b.clientAccounts[seg];
            // skewed favours the front of the segment's account list, so the same low-index
            // clients pay more often.
            const Account& a = b.accounts[static_cast<std::size_t>(list[rng.skewed(list.size())])];
            const Client& c = b.clients[static_cast<std::size_t>(a.client)];
            const pools::Bank& bank = pools::banks[c.bank];
            // Between 5 and 2000 steps of 500 rupees: from 2500 to 1000000 rupees, always a
            // multiple of 500.
            const std::int64_t amount = rng.range(5, 2000) * 500 * kRupee;
            sum += amount;
            const std::int64_t cheque = mode == 1 ? rng.range(100000, 999999) : 0;
            // The reference follows the mode. A cheque shows its six-digit number. NEFT shows the
            // client bank's four-letter code, N, then 11 random digits.
            const std::string desc = mode == 0   ? std::string("CASH RECEIVED")
                                     : mode == 1 ? "CHQ NO " + std::to_string(cheque)
                                                 : "NEFT UTR " + std::string(bank.ifsc) + "N" + randomDigits(rng, 11);
            // Cash lines carry no bank name; other modes name the client's own bank.
            line(a.code, 'C', bankAccount.code, amount, desc, mode == 0 ? nullptr : &bank, c.bankBranch, "CLIENT",
                 cheque);
        }
        // The debit is the sum of the credits just written, so every receipt balances.
        line(bankAccount.code, 'D', "", sum, mode == 0 ? "CASH DEPOSITED" : "RECEIPTS DEPOSITED", nullptr, "",
             "BANK", 0);
        written += clients + 1;
    }
    f.close();
    return f.lines();
}

// ISIN.txt: the branch's securities, then further companies' shares and bonds.
std::int64_t writeSecurityList(const Branch& b, Rng& rng, const std::filesystem::path& dir)
{
    // 22 fields per line. The `write` lambda emits exactly that many, including the empty trailing
    // ones.
    TextFileWriter f(dir / "ISIN.txt", 22);
    const std::int64_t total = isinLinesOf(b.options);
    const char* const kRegistrars[][2] = {{"IN200094", "SAHYADRI REGISTRY LTD"}, {"IN200711", "KAVERI SHARE SERVICES"}};
    // Every security gets the same issue date, 3650 days before the first trading day.
    const std::string issued = formatDate(b.firstDay - 3650, b.options.dates);
    auto write = [&](std::int64_t n, const std::string& isin, const std::string& shortName, const std::string& issuer,
                     bool bond) {
        // Registrars alternate by line number: odd lines get the second, even lines the first.
        const auto& reg = kRegistrars[n % 2];
        f.text("02").number(n).text(isin).text("NSDL" + zeroPadded(n, 6)).text(bond ? "P" : "S").text(shortName);
        f.text(issuer).text(bond ? "SECURED REDEEMABLE DEBENTURES" : "EQUITY SHARES").number(bond ? 2 : 1);
        f.number(bond ? 21 : 11).text(issued);
        if (bond)
            f.text(formatDate(b.options.asOn + 365 * (1 + static_cast<int>(n % 7)), b.options.dates));
        else
            f.empty();
        f.empty().amount(bond ? 100000 : 1000).amount(0).text(reg[0]).text(reg[1]).text("01").empty();
        f.text(bond ? "N" : "Y").empty().empty();
        f.endLine();
    };
    std::int64_t n = 0;
    // The branch's own securities come first, cut short if they alone reach `total`.
    for (const Security& s : b.securities) {
        if (n >= total)
            break;
        ++n;
        write(n, s.isin, s.symbol, s.name, false);
    }
    // Numbering continues from where the branch's securities stopped. k counts only the generated
    // issuers.
    for (std::int64_t k = 0; n < total; ++k) {
        ++n;
        // Issuer codes that begin with a letter, apart from the branch's own securities.
        const char* const digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // A letter followed by three base-36 digits of k. For example, k = 0 gives A000 and k =
        // 1297 gives A101. The letter advances every 36³ = 46656 issuers.
        std::string issuer(1, static_cast<char>('A' + (k / (36 * 36 * 36)) % 26));
        issuer += digits[(k / 1296) % 36];
        issuer += digits[(k / 36) % 36];
        issuer += digits[k % 36];
        const bool bond = rng.perMille(150);
        // 3 + 4 + 2 + 2 = 11 characters. The check digit appended below makes the usual 12.
        const std::string first11 = "INE" + issuer + (bond ? "07" : "01") + "01";
        const std::string word = pools::companyWords[rng.below(pools::companyWordCount)];
        // The short name is the word's first six letters plus the issuer code, e.g. NARMAD
        // followed by A000.
        write(n, first11 + isinCheckDigit(first11), word.substr(0, 6) + issuer,
              word + " " + pools::industries[rng.below(pools::industryCount)] + " LTD", bond);
    }
    f.close();
    return f.lines();
}

// Writes 8 fields per client. The status is 0 only for ACTIVE and 1 for anything else, matching
// codes 0 and 1 in STATUS.txt; code 2 is never written here.
std::int64_t writeClients(const Branch& b, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "CLIENT.txt", 8);
    for (const Client& c : b.clients) {
        f.text(c.code).number(std::string(c.status) == "ACTIVE" ? 0 : 1).text(c.name).text(c.secondName);
        f.text(c.thirdName).text(c.pan).text(c.pan2).text(c.pan3);
        f.endLine();
    }
    f.close();
    return f.lines();
}

// Writes only client accounts of the CM segment. Every line spans the same period, from the first
// trading day to asOn.
std::int64_t writeOpenings(const Branch& b, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "OB.txt", 6);
    const std::string from = formatDate(b.firstDay, b.options.dates);
    const std::string to = formatDate(b.options.asOn, b.options.dates);
    for (const int ai : b.clientAccounts[CM]) {
        const Account& a = b.accounts[static_cast<std::size_t>(ai)];
        f.text(a.code).amount(a.cr).amount(a.dr).amount(a.opening).text(from).text(to);
        f.endLine();
    }
    f.close();
    return f.lines();
}

// The small lists, one call a file: each line's fields as given.
std::int64_t writeList(const std::filesystem::path& file, int fields,
                       const std::vector<std::vector<std::string>>& lines)
{
    // Writes every value as a text field in the given order. The caller keeps each row's length
    // equal to `fields`.
    TextFileWriter f(file, fields);
    for (const auto& l : lines) {
        for (const auto& v : l)
            f.text(v);
        f.endLine();
    }
    f.close();
    return f.lines();
}

} // namespace

// The order matches the order in which writeReceiptFiles writes and reports the files.
const std::vector<std::string>& receiptFileNames()
{
    static const std::vector<std::string> names = {"ACMFAS.txt", "TRANFAS.txt", "BILLCTG.txt", "BS.txt",
                                                   "fr1.txt",    "ISIN.txt",    "LOGIN.txt",   "OB.txt",
                                                   "SERVRCPT.txt", "STATUS.txt", "CLIENT.txt"};
    return names;
}

std::vector<std::pair<std::string, std::int64_t>> writeReceiptFiles(const Branch& b, Rng& rng,
                                                                    const std::filesystem::path& dir)
{
    std::vector<std::pair<std::string, std::int64_t>> counts;
    // The true argument selects the account master variant for the receipt archive.
    counts.emplace_back("ACMFAS.txt", writeAccountMaster(b, dir, true));
    counts.emplace_back("TRANFAS.txt", writeReceipts(b, rng, dir));
    counts.emplace_back("BILLCTG.txt", writeList(dir / "BILLCTG.txt", 3,
                                                 {{"1", "0.50", "DELIVERY"}, {"2", "0.05", "SPECULATION"},
                                                  {"3", "0.02", "FUTURES AND OPTIONS"}, {"4", "0.00", "INSTITUTIONAL"}}));
    std::vector<std::vector<std::string>> banks;
    // Each bank is paired with one of the first city's areas, cycling if banks outnumber areas.
    for (std::size_t i = 0; i < pools::bankCount; ++i)
        banks.push_back({pools::banks[i].name, pools::cities[0].areas[i % pools::cities[0].areaCount]});
    counts.emplace_back("BS.txt", writeList(dir / "BS.txt", 2, banks));
    // The branch's own code and name, plus a fixed head office row with code 000.
    counts.emplace_back("fr1.txt", writeList(dir / "fr1.txt", 2,
                                             {{b.options.branch, b.options.branchName}, {"000", "HEAD OFFICE"}}));
    counts.emplace_back("ISIN.txt", writeSecurityList(b, rng, dir));
    std::vector<std::vector<std::string>> users;
    for (const char* u : kUsers) {
        std::string password;
        // The alphabet is 31 characters long, matching below(31), and leaves out i, l, o, 0 and 1.
        for (int i = 0; i < 8; ++i)
            password += "abcdefghjkmnpqrstuvwxyz23456789"[rng.below(31)];
        users.push_back({u, password});
    }
    counts.emplace_back("LOGIN.txt", writeList(dir / "LOGIN.txt", 2, users));
    // The opening balances come straight from the accounts and use no randomness.
    counts.emplace_back("OB.txt", writeOpenings(b, dir));
    counts.emplace_back("SERVRCPT.txt",
                        writeList(dir / "SERVRCPT.txt", 13,
                                  {{"1", "DEMAT CHARGES", "25", "25", "DPCHG", "Y", "STAX", "18", "C", "D", "B", "DPCHGC", "STAXC"},
                                   {"2", "PLEDGE CHARGES", "50", "50", "PLCHG", "Y", "STAX", "18", "C", "D", "B", "PLCHGC", "STAXC"},
                                   {"3", "ACCOUNT OPENING", "500", "", "AOCHG", "N", "", "0", "C", "D", "B", "AOCHGC", ""},
                                   {"4", "COURIER CHARGES", "", "100", "MISC", "N", "", "0", "C", "D", "B", "MISCC", ""}}));
    counts.emplace_back("STATUS.txt",
                        writeList(dir / "STATUS.txt", 2, {{"0", "ACTIVE"}, {"1", "DORMANT"}, {"2", "SUSPENDED"}}));
    // Written last, after addJointHolders has run in the caller, so the second and third names and
    // PANs are filled.
    counts.emplace_back("CLIENT.txt", writeClients(b, dir));
    return counts;
}

} // namespace vantora::samplegen
