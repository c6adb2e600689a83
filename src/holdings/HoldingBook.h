#pragma once
#include "platform/Db.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vantora::holdings {

// One entry of the viewer's paired lists: a distinct pair of client id and first name.
struct ClientEntry {
    std::optional<int64_t> id;
    std::optional<QString> name;

    QString idText() const { return id ? QString::number(*id) : QString(); }
    QString nameText() const { return name.value_or(QString()); }
    friend bool operator==(const ClientEntry&, const ClientEntry&) = default;
};

enum class ListOrder { ById, ByName };

// The side of the balance, which colours the balance line.
enum class BalanceSide { Credit, Debit, Neither };

// What the arrow keys and the id look-up refresh: the balance line and the as-on stamp.
struct BalanceLine {
    QString balance; // "######.00"
    QString drCr;
    QString date;    // dd/mm/yyyy
    QString time;
};

// One security of the client, as the grid shows it.
struct HoldingLine {
    QString isin;
    QString script;
    QString status;
    QString qty;
    bool beneficiary = false; // the status is exactly "Beneficiary"
};

// Everything the client display shows, every text already as shown (no value: empty).
struct ClientView {
    QString balance; // "#####0.00"
    QString drCr;
    BalanceSide side = BalanceSide::Neither;
    QString date;
    QString time;
    QString secondName;
    QString thirdName;
    QString pan1; // "NOT SUBMITTED" when there is none
    QString pan2; // empty unless there is a second name
    QString pan3; // empty unless there is a third name
    QString clientStatus;
    bool secondNameShown = false; // "2nd Name" is shown exactly when the second name is not empty
    bool thirdNameShown = false;
    std::vector<HoldingLine> lines; // in script order
};

// The first row of a typed client id.
struct FoundClient {
    ClientEntry entry;
    BalanceLine line;
};

inline constexpr const char* kNotSubmitted = "NOT SUBMITTED";

// The holding database as the client holding viewer reads it: opened read-only, never created.
// Every value is bound; the table name comes from a checked branch code and is quoted.
class HoldingBook {
public:
    // The page cache of the viewer's connection.
    static constexpr int kPageCacheKib = 16 * 1024;

    // Opens DATA/HOLD<branch>.mdb (any letter case). Throws db::Error with a message for the
    // user when the branch code is not three digits or the database is missing or unreadable.
    static HoldingBook open(const QString& dataDir, const QString& branch, const QString& key);
    // The branch code from Param.txt, the key from the settings, the DATA folder of the home.
    // Fails with a message (missing Param.txt, bad branch code, no database).
    static std::optional<HoldingBook> openForViewer(QString* error);

    // The distinct pairs of client id and name, by id or by name.
    std::vector<ClientEntry> clients(ListOrder order);
    // The client's display; nothing when the table holds no row of that pair.
    std::optional<ClientView> client(const ClientEntry& who);
    // The first row of the pair's balance line; nothing when there is none.
    std::optional<BalanceLine> balance(const ClientEntry& who);
    // The first row of a typed id; nothing when the text is not a whole number or no row has it.
    std::optional<FoundClient> findId(const QString& typed);

    // A typed id as a number: digits with an optional sign, blanks around them; nothing else.
    static std::optional<int64_t> parseId(const QString& typed);

    // The branch code whose database this is.
    const QString& branch() const { return branch_; }

private:
    HoldingBook(db::Database db, QString branch);
    db::Database db_;
    QString branch_;
    std::string quoted_; // the quoted name of the branch's table
};

} // namespace vantora::holdings
