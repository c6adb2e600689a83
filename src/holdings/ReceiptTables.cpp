/*
 * Defines the receipt database's tables once, on first use, and hands out the list, the load order
 * and the two file lists. makeTables builds each TableDef with small helpers: table() picks the
 * load mode from whether a file is named, accountsCopy copies an accounts table and appends
 * columns, and unloaded/memoColumn mark columns no load fills. receiptLoadedFiles derives its file
 * names from receiptLoadOrder.
 */
#include "holdings/ReceiptTables.h"

#include "accountsdb/AccountsTables.h"

#include <stdexcept>

namespace vantora::holdings {

using namespace vantora::loader;

namespace {

// Long text: nothing loads these columns, so their width never comes into play.
constexpr int kMemoWidth = 65535;

// A text column with no load rule and the widest width, used only in tables that are created
// empty.
ColumnDef memoColumn(std::string name)
{
    return textColumn(std::move(name), Rule::None, kMemoWidth);
}

// The column arrives by value, so the caller's definition is untouched; only its rule is cleared,
// and its type and width stay.
ColumnDef unloaded(ColumnDef c)
{
    c.rule = Rule::None;
    return c;
}

TableDef table(std::string name, std::string file, std::vector<ColumnDef> columns)
{
    TableDef t;
    t.name = std::move(name);
    t.file = std::move(file);
    // An empty file name gives LoadMode::None, so the table is created without rows; a named file
    // means its rows are replaced from that file. Indexes and every other setting keep TableDef's
    // defaults.
    t.mode = t.file.empty() ? LoadMode::None : LoadMode::Replace;
    t.columns = std::move(columns);
    return t;
}

// The accounts database's table, loaded from the same file name, with extra columns.
TableDef accountsCopy(const char* name, std::vector<ColumnDef> extra)
{
    // An unknown name throws logic_error. Because makeTables runs inside receiptTables' static
    // initialiser, that exception reaches the caller of receiptTables.
    const TableDef* source = accountsdb::accountsTable(QString::fromLatin1(name));
    if (!source)
        throw std::logic_error(std::string("the accounts database has no table ") + name);
    TableDef t = *source;
    // Indexes and seed rows are dropped, so the copy keeps only its columns and load settings. The
    // extra columns go after the source's own, so the source's fields keep their positions.
    t.indexes.clear();
    t.seedRows.clear();
    t.columns.insert(t.columns.end(), extra.begin(), extra.end());
    return t;
}

std::vector<TableDef> makeTables()
{
    std::vector<TableDef> t;
    t.push_back(accountsCopy("ACMFAS", {doubleColumn("AC_STATUS"), textColumn("HOLDNIL")}));
    t.push_back(table("BILLCTG", "BILLCTG.txt", {doubleColumn("BILL_CTG"), doubleColumn("RATE"), textColumn("desc1")}));
    t.push_back(table("BS", "BS.txt", {textColumn("bname"), textColumn("branch")}));
    // cashlock, recdetail and receipts1 pass an empty file name and give every column Rule::None,
    // so they are created and never loaded.
    t.push_back(table("cashlock", "",
                      {unloaded(textColumn("uname")), dateColumn("date1", Rule::None), unloaded(textColumn("time1")),
                       doubleColumn("rect_no", Rule::None), doubleColumn("tcash", Rule::None),
                       doubleColumn("tchq", Rule::None), doubleColumn("tdbt", Rule::None)}));
    {
        // CLIENT.txt puts ac_status second; every column takes the rule of blanks as empty.
        auto field = [](ColumnDef c, int f) {
            // Sets which field of a CLIENT.txt line fills the column, so columns can be listed in
            // table order while fields are read in file order. For example, ac_status is the third
            // column but takes field 1.
            c.field = f;
            return c;
        };
        t.push_back(table("client", "CLIENT.txt",
                          {field(textColumn("client_id", Rule::BT), 0), field(textColumn("fname1", Rule::BT), 2),
                           field(doubleColumn("ac_status", Rule::BN), 1), field(textColumn("name2", Rule::BT), 3),
                           field(textColumn("name3", Rule::BT), 4), field(textColumn("pan1", Rule::BT), 5),
                           field(textColumn("pan2", Rule::BT), 6), field(textColumn("pan3", Rule::BT), 7)}));
    }
    t.push_back(table("isin", "ISIN.txt",
                      {textColumn("rec_id"), doubleColumn("line_no"), textColumn("isin_no"), textColumn("nsdl_code"),
                       textColumn("bking_bas"), textColumn("isinshnam"), textColumn("isssuer"), textColumn("isindesc"),
                       doubleColumn("sec_type"), doubleColumn("sec_stype"), dateColumn("issu_date"),
                       dateColumn("matu_date"), dateColumn("conv_date"), doubleColumn("face_value"),
                       doubleColumn("conv_amt"), textColumn("r_bp_id"), textColumn("r_bpname"), textColumn("secu_stat"),
                       textColumn("secu_rem"), textColumn("deci_allow"), textColumn("filler"), textColumn("bisin")}));
    // The receipt users' names and passwords, stored as sent; nothing shows or logs them.
    t.push_back(table("login", "LOGIN.txt", {textColumn("uname"), textColumn("pword")}));
    t.push_back(table("fr1", "fr1.txt", {textColumn("fr"), textColumn("desc1")}));
    {
        TableDef ob = accountsCopy("OB", {});
        // The rule array has six entries and is indexed up to ob.columns.size(), so OB from the
        // accounts database must have at most six columns. The copy's file and mode are then
        // overridden, so OB loads from OB.txt whatever the accounts definition says.
        const Rule rules[] = {Rule::T, Rule::N, Rule::N, Rule::N, Rule::DU, Rule::DU};
        for (size_t i = 0; i < ob.columns.size(); ++i)
            ob.columns[i].rule = rules[i];
        ob.file = "OB.txt";
        ob.mode = LoadMode::Replace;
        t.push_back(std::move(ob));
    }
    t.push_back(table("recdetail", "",
                      {doubleColumn("rect_no", Rule::None), doubleColumn("service_id", Rule::None),
                       unloaded(textColumn("servicenam")), memoColumn("scrip"), memoColumn("isin"),
                       doubleColumn("qty", Rule::None), doubleColumn("rate", Rule::None),
                       doubleColumn("shares", Rule::None), doubleColumn("val", Rule::None), memoColumn("remark"),
                       doubleColumn("fasdocno", Rule::None), unloaded(textColumn("uname", Rule::T, 15)),
                       unloaded(textColumn("expflag", Rule::T, 15))}));
    t.push_back(table("receipts1", "",
                      {doubleColumn("SRNO", Rule::None), dateColumn("date1", Rule::None),
                       unloaded(textColumn("acno", Rule::T, 8)), doubleColumn("val", Rule::None),
                       doubleColumn("modepay", Rule::None), memoColumn("nam1"), memoColumn("nam2"), memoColumn("nam3"),
                       unloaded(textColumn("refacno")), doubleColumn("clb", Rule::None),
                       doubleColumn("rval", Rule::None), memoColumn("cheqno"), memoColumn("bank"),
                       doubleColumn("branch", Rule::None), doubleColumn("fascocno", Rule::None),
                       dateColumn("refdocdt", Rule::None), unloaded(textColumn("uname", Rule::T, 25))}));
    t.push_back(table("servrcpt", "SERVRCPT.txt",
                      {doubleColumn("Serv_id"), textColumn("desc1"), doubleColumn("rate"), doubleColumn("min_amt"),
                       textColumn("fasacno"), textColumn("siyn"), textColumn("sacno"), doubleColumn("stax"),
                       textColumn("cltd"), textColumn("cltc"), textColumn("bankd"), textColumn("fasacnoc"),
                       textColumn("sacnoc")}));
    t.push_back(table("status", "STATUS.txt", {doubleColumn("type"), textColumn("desc1")}));
    t.push_back(accountsCopy("TRANFAS", {doubleColumn("RECT_NO")}));
    return t;
}

} // namespace

const std::vector<TableDef>& receiptTables()
{
    // A function-local static: it is built on the first call and the same vector is returned after
    // that. If makeTables throws, the vector stays unbuilt and the next call tries again.
    static const std::vector<TableDef> tables = makeTables();
    return tables;
}

const std::vector<std::string>& receiptLoadOrder()
{
    // These are table names, not files; receiptLoadedFiles appends ".txt" to each, giving e.g.
    // "ACMFAS.txt" and "client.txt".
    static const std::vector<std::string> order = {"ACMFAS", "TRANFAS", "BILLCTG", "BS",     "fr1",   "isin",
                                                   "login",  "OB",      "servrcpt", "status", "client"};
    return order;
}

QStringList receiptLoadedFiles()
{
    QStringList names;
    // One name per loaded table, in load order: eleven entries.
    for (const std::string& table : receiptLoadOrder())
        names << QString::fromStdString(table) + QStringLiteral(".txt");
    return names;
}

QStringList receiptInputFiles()
{
    // This list is kept apart from the table definitions. It adds the six files nothing loads (FR,
    // CASHLOCK, COMPANY, RECDETAIL, RECEIPTS, RECEIPTS1) and spells the loaded ones in upper case,
    // e.g. CLIENT.txt and FR1.txt, for 17 names in all.
    return {QStringLiteral("ACMFAS.txt"),   QStringLiteral("TRANFAS.txt"),  QStringLiteral("CLIENT.txt"),
            QStringLiteral("FR.txt"),       QStringLiteral("BILLCTG.txt"),  QStringLiteral("BS.txt"),
            QStringLiteral("CASHLOCK.txt"), QStringLiteral("COMPANY.txt"),  QStringLiteral("ISIN.txt"),
            QStringLiteral("FR1.txt"),      QStringLiteral("LOGIN.txt"),    QStringLiteral("OB.txt"),
            QStringLiteral("RECDETAIL.txt"), QStringLiteral("RECEIPTS.txt"), QStringLiteral("RECEIPTS1.txt"),
            QStringLiteral("SERVRCPT.txt"), QStringLiteral("STATUS.txt")};
}

} // namespace vantora::holdings
