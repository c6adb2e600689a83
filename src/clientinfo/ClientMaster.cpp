/*
 * Reads one client's CLIENT row into the client master the second tab shows, finding each column
 * by name so the table's column order does not matter. readClientMaster fills the name, the nine
 * depository frames, bank, phone, opening date, power of attorney, web flag and PAN, then asks
 * readBranch for the branch details.
 */
#include "clientinfo/ClientMaster.h"

#include "platform/DateText.h"
#include "reports/ValueText.h"

namespace vantora::clientinfo {

namespace {

// Column pairs of the nine depository frames: DP id, client id, DP name.
struct DepositoryColumns {
    const char* dpId;
    const char* clientId;
    const char* dpName;
};
// Entry i fills depository[i], so this order must match the frame order of ClientMaster.h; the
// three demat entries all read CLIENT_ID.
constexpr std::array<DepositoryColumns, kDepositoryCount> kDepositoryColumns{{
    {"DP_ID", "CLIENT_ID", "DP_NAME"},
    {"IDPID", "ICLIENTID", "IDPNAME"},
    {"ODPID", "OCLIENTID", "ODPNAME"},
    {"BDP_ID", "CLIENT_ID", "BDPNAME"},
    {"BIDP_ID", "BICLIENTID", "BIDPNAME"},
    {"BODP_ID", "BOCLIENTID", "BODPNAME"},
    {"FDP_ID", "CLIENT_ID", "FDPNAME"},
    {"FIDP_ID", "FICLIENTID", "FIDPNAME"},
    {"FODP_ID", "FOCLIENTID", "FODPNAME"},
}};

// A row read by column name.
class NamedRow {
public:
    explicit NamedRow(db::Statement& st) : st_(st) {}
    // A linear search of the statement's column names that ignores letter case; the first match
    // wins.
    int index(const char* name) const
    {
        for (int i = 0; i < st_.columnCount(); ++i) {
            if (st_.columnName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    QString text(const char* name) const
    {
        const int i = index(name);
        return st_.isNull(i) ? QString() : st_.getText(i);
    }
    std::optional<double> number(const char* name) const { return st_.getOptDouble(index(name)); }

private:
    db::Statement& st_;
};

std::optional<BranchDetails> readBranch(db::Database& db, int32_t branchCode, std::optional<double> clientBranch)
{
    // An empty optional compares unequal to both values, so a Null BRAN_CODE still reaches the
    // branch master; 0 and 1 mean the head office and need no query.
    if (clientBranch == 0.0 || clientBranch == 1.0)
        return BranchDetails{QStringLiteral("HO"), QStringLiteral("HEAD OFFICE"), std::nullopt, std::nullopt};
    // The lookup keys on the caller's branchCode, not on the client's own column, and only the
    // first row is used.
    auto st = db.prepare("SELECT BRAN_CODE, CLIENTDES, PHONE, PHONE1, PHONE2 FROM FR WHERE BRAN_CODE = ?1 "
                         "ORDER BY rowid LIMIT 1");
    st.bind(1, branchCode);
    if (!st.step())
        return std::nullopt;
    NamedRow row(st);
    BranchDetails b;
    b.code = st.isNull(0) ? QString() : numberText(st.getDouble(0));
    b.name = row.text("CLIENTDES");
    b.phone = row.text("PHONE");
    // When both phones are Null the result is a single blank, " ".
    b.phones = row.text("PHONE1") + QLatin1Char(' ') + row.text("PHONE2");
    return b;
}

} // namespace

std::optional<ClientMaster> readClientMaster(db::Database& db, int32_t branchCode, const QString& acno)
{
    auto st = db.prepare("SELECT * FROM CLIENT WHERE BRAN_CODE = ?1 AND CLIENT = ?2 ORDER BY rowid LIMIT 1");
    st.bind(1, branchCode).bind(2, acno);
    if (!st.step())
        return std::nullopt;
    const NamedRow row(st);
    ClientMaster m;
    m.acno = row.text("CLIENT");
    m.name = row.text("CLIENTDES");
    for (int i = 0; i < kDepositoryCount; ++i) {
        const DepositoryColumns& c = kDepositoryColumns[static_cast<std::size_t>(i)];
        // Every frame carries the master's own name as its client name.
        m.depository[static_cast<std::size_t>(i)] = {row.text(c.dpId), row.text(c.clientId), row.text(c.dpName), m.name};
    }
    m.bankAcno = row.text("BANK_AC");
    m.bankName = row.text("BANK_NAME");
    m.bankAddress = row.text("BANK_ADD1") + QLatin1Char(' ') + row.text("BANK_ADD2");
    m.phone = row.text("PHONE");
    m.openedOn = dayMonthYearOfIso(row.text("DATE1"));
    const std::optional<double> pwa = row.number("PWA");
    // Null or 0 gives "N" and 1 gives "Y"; any other value, such as 2, leaves the field empty.
    if (!pwa || *pwa == 0)
        m.powerOfAttorney = QStringLiteral("N");
    else if (*pwa == 1)
        m.powerOfAttorney = QStringLiteral("Y");
    m.webClient = row.text("INTERNET") == QLatin1String("Y");
    m.pan = row.text("PAN_NO");
    // Trimmed so that a PAN stored as one blank counts as missing.
    m.panMissing = m.pan.trimmed().isEmpty();
    m.branch = readBranch(db, branchCode, row.number("BRAN_CODE"));
    return m;
}

} // namespace vantora::clientinfo
