#pragma once
#include "samplegen/CivilDate.h"
#include "samplegen/Rng.h"
#include "samplegen/SampleOptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantora::samplegen {

// The six market segments, in the order the files list them.
enum Segment { CM, BM, FO, BF, FOC, MCX, SegmentCount };
const char* segmentCode(int segment);  // "CM", "BM", "FO", "BF", "FOC", "MCX"
const char* segmentWord(int segment);  // "NSE", "BSE", "NSEFO", "BSEFO", "NCDEX", "MCX"
inline bool isCashSegment(int segment) { return segment == CM || segment == BM; }

struct Security {
    std::string isin;     // INE...: twelve characters with a valid check digit
    std::string symbol;   // at most 10 characters
    std::string name;     // "ANANT TEXTILES LTD"
    std::string bseCode;  // six digits
    std::int64_t pricePaise = 0;
    int lot = 1;          // derivatives lot size
    char bseGroup = 'A';
    bool derivatives = false; // has futures and options contracts
};

struct Client {
    std::string code;      // account code, at most 8 characters
    std::string name;
    char kind = 'P';       // the PAN's fourth letter: P person, H family (HUF), F firm
    std::string add1, add2, add3, city, pin, phone, email, pan;
    std::string clientId, dpId, dpName; // demat account
    bool bseGroup = true, foGroup = true; // whether the BSE and F&O depository groups are filled
    int bank = 0;          // index into pools::banks
    std::string bankAc, bankBranch, bankPlace;
    bool web = false, poa = false;
    Day opened = 0;
    std::string payout;    // how pay-outs reach the client
    std::array<int, SegmentCount> account{}; // index into Branch::accounts, -1 without account
    bool billed = false;   // has a bill of a cash segment in this archive
    // Joint holders of the demat account and the client's status, for the holding and receipt
    // archives (see addJointHolders).
    std::string secondName, thirdName, pan2, pan3;
    const char* status = "ACTIVE";
};

// One account of one segment: a client's, or one of the branch's own (bank, clearing, interest).
struct Account {
    std::string code;
    std::string name;
    int segment = CM;
    int client = -1;       // -1 for the branch's own accounts
    const char* led = "";
    std::int64_t opening = 0; // paise, credit positive
    std::int64_t dr = 0, cr = 0;
    Day lastBill = -1000000;
    std::int64_t balance() const { return cr - dr; }
};

struct HouseAccounts {
    int bank[2];
    int clearing;
    int interest;
};

struct Branch {
    SampleOptions options;
    int branchNumber = 0;  // the branch code as a number (12)
    Day firstDay = 0;      // first day of the year of transactions
    std::vector<Client> clients;
    std::vector<Security> securities;
    std::vector<Account> accounts;
    std::array<std::vector<int>, SegmentCount> clientAccounts; // per segment, in client order
    std::array<HouseAccounts, SegmentCount> house{};
    std::vector<Day> tradingDays; // weekdays of the year, ascending
};

// Clients, securities, accounts and the calendar: everything the files share.
Branch buildBranch(const SampleOptions& options, Rng& rng);

// Joint holders (second and third names with their PANs) and the status of each client, drawn
// from their own stream so that the accounts archive stays as it was.
void addJointHolders(Branch& branch, Rng& rng);

// A client's balance over every segment, in paise (credit positive).
std::int64_t clientBalance(const Branch& branch, const Client& client);

// Helpers shared by the file writers.
std::string zeroPadded(std::int64_t value, int width);
std::string randomDigits(Rng& rng, int count);
std::string isinCheckDigit(const std::string& first11);

} // namespace vantora::samplegen
