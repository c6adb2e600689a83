/*
 * Declares the accounts database as a list of loader::TableDef values: each table's name, its
 * input file, its load mode, its columns with their rules and widths, and its indexes. makeTables
 * builds the list once; accountsTables keeps it in a function-local static, so every caller, the
 * name lookup accountsTable included, sees the same objects. The helpers table, texts, doubles and
 * concat only assemble values, keeping columns in the order they are written. accountsInputFiles
 * and accountsArchiveName give the names a build deletes once it has run.
 */
#include "accountsdb/AccountsTables.h"

namespace vantora::accountsdb {

using namespace vantora::loader;

namespace {

// Moves every argument into the new TableDef; a table with no indexes gets an empty list through
// the default.
TableDef table(std::string name, std::string file, LoadMode mode, std::vector<ColumnDef> columns,
                std::vector<IndexDef> indexes = {})
{
    TableDef t;
    t.name = std::move(name);
    t.file = std::move(file);
    t.mode = mode;
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    return t;
}

// Text columns of the given width, all by rule T.
std::vector<ColumnDef> texts(std::initializer_list<const char*> names, int width = kDefaultTextWidth)
{
    // One column per name, in the order written, all sharing the one width.
    std::vector<ColumnDef> cols;
    for (const char* n : names)
        cols.push_back(textColumn(n, Rule::T, width));
    return cols;
}

// Number columns, each by rule N, in the order named.
std::vector<ColumnDef> doubles(std::initializer_list<const char*> names)
{
    std::vector<ColumnDef> cols;
    for (const char* n : names)
        cols.push_back(doubleColumn(n, Rule::N));
    return cols;
}

// Joins the parts in order; e.g. FR's {BRAN_CODE} followed by four texts of width 200 gives five
// columns with BRAN_CODE first.
std::vector<ColumnDef> concat(std::initializer_list<std::vector<ColumnDef>> parts)
{
    std::vector<ColumnDef> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<TableDef> makeTables()
{
    std::vector<TableDef> t;
    // Only the three BR_ tables below use AppendNew; every other table that has an input file uses
    // Replace.
    const LoadMode R = LoadMode::Replace;
    const LoadMode A = LoadMode::AppendNew;

    // Two indexes: account with segment, and segment, branch and account for the per-segment
    // lists.
    t.push_back(table("ACMFAS", "ACMFAS.txt", R,
                      {textColumn("rectype"), textColumn("led"), textColumn("acno"), textColumn("nam", Rule::TT),
                       doubleColumn("lyr"), doubleColumn("opb"), doubleColumn("dr"), doubleColumn("cr"),
                       doubleColumn("clb"), dateColumn("ason", Rule::DI), textColumn("phone"),
                       textColumn("chq_name", Rule::TT), textColumn("bank"), doubleColumn("bran_code"),
                       textColumn("payout"), textColumn("BANK_AC"), textColumn("BANK_NAME", Rule::TT),
                       textColumn("SEGCODE")},
                      {{"IX_ACMFAS_ACNO", {"acno", "SEGCODE"}},
                       // the balance lists and statements: one segment of one branch, by account
                       {"IX_ACMFAS_SEGCODE", {"SEGCODE", "bran_code", "acno"}}}));

    // acno is 8 wide and sou 155 wide; the other text columns keep the default width.
    t.push_back(table("TRANFAS", "TRANFAS.txt", R,
                      {doubleColumn("SRNO"), textColumn("UNAME"), doubleColumn("docno"), dateColumn("date1"),
                       textColumn("trcode"), textColumn("acno", Rule::T, 8), textColumn("sou", Rule::T, 155),
                       textColumn("refacno"), doubleColumn("refdocno"), textColumn("refdocdt", Rule::TT),
                       doubleColumn("val"), doubleColumn("modepay"), textColumn("desc1"), textColumn("desc2"),
                       textColumn("desc3"), textColumn("flushflg"), textColumn("soudes"), textColumn("bank"),
                       textColumn("remark"), textColumn("recldate"), doubleColumn("bran_code"), textColumn("led"),
                       doubleColumn("bank_refno"), textColumn("banknam"), textColumn("bankbran"),
                       textColumn("segcode")},
                      // an account's ledger, in date, voucher and line order (storage order last)
                      {{"IX_TRANFAS_ACNO", {"acno", "segcode", "date1", "docno", "SRNO"}},
                       {"IX_TRANFAS_DOCNO", {"docno"}},
                       // the transactions of a day, per segment, by account
                       {"IX_TRANFAS_DATE1", {"date1", "segcode", "acno"}}}));

    // No input file and load mode None, so nothing in OB comes from the 16 files, and OB has no
    // name in accountsInputFiles.
    t.push_back(table("OB", "", LoadMode::None,
                      {textColumn("acno", Rule::None, 15), doubleColumn("SOFCAMT", Rule::None),
                       doubleColumn("SOFDAMT", Rule::None), doubleColumn("OPBAL", Rule::None),
                       dateColumn("PERDF", Rule::None), dateColumn("PERDT", Rule::None)}));

    {
        // 32 names, at indexes 0 to 31; the cols[9] line below depends on this order.
        auto cols = texts({"CLIENT",    "CLIENTDES", "CLIENT_ID",  "DP_ID",      "DP_NAME",    "ICLIENTID",
                           "IDPID",     "IDPNAME",   "OCLIENTID",  "ODPID",      "ODPNAME",    "BDP_ID",
                           "BDPNAME",   "BICLIENTID", "BIDP_ID",   "BIDPNAME",   "BOCLIENTID", "BODP_ID",
                           "BODPNAME",  "FDP_ID",    "FDPNAME",    "FICLIENTID", "FIDP_ID",    "FIDPNAME",
                           "FOCLIENTID", "FODP_ID",  "FODPNAME",   "BANK_AC",    "BANK_NAME",  "BANK_ADD1",
                           "BANK_ADD2", "INTERNET"});
        // Index 9 is ODPID only while the list above keeps its order; adding or removing a name
        // before it moves the rule change onto another column.
        cols[9].rule = Rule::TT; // ODPID
        // Appended after the 32 text columns, so PAN_NO is column 32 and PWA the last of 37.
        cols.push_back(textColumn("PAN_NO", Rule::T, 50));
        cols.push_back(doubleColumn("BRAN_CODE"));
        cols.push_back(textColumn("PHONE"));
        cols.push_back(dateColumn("DATE1"));
        cols.push_back(doubleColumn("PWA"));
        t.push_back(table("CLIENT", "CLIENT.txt", R, std::move(cols), {{"IX_CLIENT_CLIENT", {"CLIENT"}}}));
    }

    t.push_back(table("FR", "FR.txt", R,
                      concat({{doubleColumn("BRAN_CODE")}, texts({"CLIENTDES", "PHONE", "PHONE1", "PHONE2"}, 200)})));

    // The table name and the file name are set separately: DN_MAIN_TSECU is loaded from TSECU.txt.
    t.push_back(table("DN_MAIN_TSECU", "TSECU.txt", R,
                      concat({{doubleColumn("BRAN_CODE")}, texts({"ISIN_NO", "SEC_TYPE", "SYMBOL", "CLIENT"}, 200),
                              doubles({"QTY", "RATE"}), texts({"CLIENTID"}, 200)}),
                      {{"IX_DN_MAIN_TSECU_CLIENT", {"CLIENT"}}}));

    t.push_back(table("DN_MAIN_SECURITY", "SECURITY.txt", R,
                      concat({{doubleColumn("BRAN_CODE")}, texts({"CLIENT", "ISIN_NO", "SYMBOL", "SEC_TYPE"}, 200),
                              doubles({"QTY", "RATE", "VALUE"}), texts({"SEG"}, 200)}),
                      {{"IX_DN_MAIN_SECURITY_CLIENT", {"CLIENT"}}}));

    // CLIENT comes before BRAN_CODE here, unlike the tables above, because concat keeps the parts
    // in the order listed.
    t.push_back(table("DN_MAIN_POSITION", "POSITION.txt", R,
                      concat({texts({"CLIENT"}, 200), {doubleColumn("BRAN_CODE")}, texts({"INSTR", "SYMBOL"}, 200),
                              {dateColumn("EXPdate"), doubleColumn("STRIK_PRIC")}, texts({"OPTION_TYP"}, 200),
                              doubles({"QTY", "AVGRATE", "CLRATE", "PROFIT", "SPANRATE", "SPANMARGIN", "MARGINEXPO",
                                       "OPTIONMTM", "GROSSEXPO"}),
                              texts({"SEG"}, 200)}),
                      {{"IX_DN_MAIN_POSITION_CLIENT", {"CLIENT", "SEG"}}}));

    t.push_back(table("DN_ALLPARAM", "ALLPARAM.txt", R,
                      {dateColumn("FOBILLDATE"), dateColumn("MCXBILLDATE"), dateColumn("FOBSEBILLDATE"),
                       dateColumn("FOCOMBILLDATE"), dateColumn("SECUVALDATE")}));

    t.push_back(table("DN_MAIN_FAS", "FAS.txt", R,
                      concat({texts({"CLIENT", "CLIENTDES"}, 200),
                              doubles({"BRAN_CODE", "FOCURRBAL", "FOSECUVAL", "FOCMDVAL1", "FOCMDVAL2", "MCCURRBAL",
                                       "MCSECUVAL", "MCVAL3", "MCMARGIN", "FCCURRBAL", "FCSECUVAL", "FCVAL3", "FCVAL4",
                                       "FCMARGIN", "FBCURRBAL", "FBSECUVAL", "FBCMDVAL3", "FBCMDVAL4"})}),
                      {{"IX_DN_MAIN_FAS_CLIENT", {"CLIENT"}}}));

    // The flag columns are 2 wide and SEGCODE 3 wide; the index is on client and segment.
    t.push_back(table("BROKERAGE", "BROK.txt", R,
                      concat({texts({"CLIENT"}, 200),
                              doubles({"BR_PER", "DELI_PER", "MIN_DELE", "DDELI_PER", "MISC_PER", "MIN_BROK"}),
                              texts({"ROUND_FLAG"}, 2), doubles({"ROUND_BY"}), texts({"TCHARG"}, 2),
                              doubles({"FP_PER", "FS_PER", "FSQ_PER", "FFP_RATE", "FFS_RATE", "FFSQ_RATE", "OP_PER",
                                       "OS_PER", "OSSQ_PER", "OPSQ_PER", "OFP_RATE", "OFS_RATE", "OFSQ_RATE"}),
                              texts({"SPANIND"}, 2),
                              doubles({"MAR_PER", "TURN_PER", "SERV_PER", "DMAT_RATE", "BRAN_CODE"}),
                              texts({"SEGCODE"}, 3)}),
                      {{"IX_BROKERAGE_CLIENT", {"CLIENT", "SEGCODE"}}}));

    // LINENO1 and QTY are numbers by rule Z rather than the default rule.
    t.push_back(table("PR_HOLDPWA", "HPWA.txt", R,
                      {textColumn("RECID"), doubleColumn("LINENO1", Rule::Z), textColumn("BRANCH"),
                       textColumn("CLIENTID"), textColumn("CMACTG"), textColumn("ISIN_NO"), textColumn("AC_TYPE"),
                       doubleColumn("QTY", Rule::Z), textColumn("CC"), textColumn("MKTTYPE"), textColumn("SETTLENO"),
                       textColumn("BLTCFLAG"), textColumn("BLCLCODE")},
                      {{"IX_PR_HOLDPWA_CLIENTID", {"CLIENTID"}}}));

    t.push_back(table("LASTHOLDINGTIME", "LHTIME.txt", R,
                      {textColumn("LINE1"), textColumn("DPID", Rule::Z), textColumn("DATEFROMM"),
                       textColumn("DATETOM"), textColumn("TIME1"), textColumn("RECORDS"), dateColumn("DATEFROM"),
                       dateColumn("DATETO")}));

    // Seven text columns, BSECODE, nine more text columns, then ino: 18 columns in all.
    t.push_back(table("ISIN", "HISIN.txt", R,
                      concat({texts({"ISIN", "scrip", "ISINDESC", "SEC_TYPE", "LOTNO", "SYMBOLNSE", "SYMBOLBSE"}),
                              {doubleColumn("BSECODE", Rule::Z)},
                              texts({"ACTIVE", "SYMBOLOLD1", "SYMBOLOLD2", "SYMBOLOLD3", "SYMBOLOLD4", "SYMBOLOLD5",
                                     "SYMBOLOLD6", "SEC_TYPEbse", "SEC_TYPEnse"}),
                              {doubleColumn("ino", Rule::Z)}}),
                      {{"IX_ISIN_ISIN", {"ISIN"}}}));

    // AppendNew, like the two bill tables after it.
    t.push_back(table("BR_CLIENT", "BICLIENT.txt", A,
                      texts({"CLIENT", "FR", "CLIENTDES", "ADD1", "ADD2", "ADD3", "CITY", "PIN", "PHONE", "EMAIL",
                             "CLIENT_ID", "DP_ID", "BRAN_CODE"}),
                      {{"IX_BR_CLIENT_CLIENT", {"CLIENT"}}}));

    t.push_back(table("BR_BILLTRANS", "BILLTRAN.txt", A,
                      texts({"TRADE", "TRDE_TIME", "ORDER1", "ORDE_TIME", "SYMBOL", "PQTY", "SQTY", "RATE", "TBROK",
                             "TPRATE", "TSRATE", "ORDERME", "FLAGQTY", "SETTLNO", "CLIENT", "SETTLTYPE", "DELIVERY",
                             "SEGCODE", "BRAN_CODE"}),
                      {{"IX_BR_BILLTRANS_CLIENT", {"CLIENT", "SETTLNO", "SETTLTYPE"}}}));

    t.push_back(table("BR_BILLSUMMARY", "BILLDET.txt", A,
                      texts({"TURN_PER", "TUN",      "TURNGVAL",  "EXPR1",     "TRANCHG",  "EXPR2",   "STAMPCHG",
                             "SERV_PER", "EXPR3",    "SERVCHG",   "NOENTRIES", "EXPR4",    "DMATCHG", "EXPR5",
                             "MISCCHG",  "EXPR6",    "BILLVAL",   "BILL_NO",   "CLIENT",   "BRAN_CODE",
                             "BILL_DATE", "SETTL_NO", "SETTL_TYPE", "SEBIFEES", "SEBIPER", "SEGCODE"}),
                      {{"IX_BR_BILLSUMMARY_CLIENT", {"CLIENT", "SETTL_NO", "SETTL_TYPE"}}}));

    // Like OB, no input file and load mode None; its content is the seed rows below.
    TableDef actype = table("ACTYPE", "", LoadMode::None,
                             {textColumn("AC_TYPE", Rule::None), textColumn("AC_DESC", Rule::None)});
    // Each seed row gives AC_TYPE then AC_DESC; codes 10 and 11 share one description, as do 14
    // and 16.
    actype.seedRows = {{"11", "Beneficiary"}, {"10", "Beneficiary"},   {"14", "Pledge"},
                       {"16", "Pledge"},      {"12", "Pending Demat"}, {"13", "Pending Remat"}};
    t.push_back(std::move(actype));
    return t;
}

} // namespace

const std::vector<TableDef>& accountsTables()
{
    // Built on the first call only; C++ makes that first initialisation happen once even when
    // several threads call at the same time.
    static const std::vector<TableDef> tables = makeTables();
    return tables;
}

// A linear, case-insensitive search of the 18 tables: "acmfas" finds ACMFAS, an unknown name gives
// nullptr. The pointer stays valid until the program exits, as the list is a static.
const TableDef* accountsTable(const QString& name)
{
    for (const TableDef& t : accountsTables()) {
        if (QString::fromStdString(t.name).compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// One name for each of the 16 tables that have an input file; six of them are spelled with ".TXT"
// here while their TableDef file names end in ".txt".
QStringList accountsInputFiles()
{
    return {QStringLiteral("ACMFAS.txt"),   QStringLiteral("TRANFAS.txt"),  QStringLiteral("CLIENT.txt"),
            QStringLiteral("FR.txt"),       QStringLiteral("TSECU.txt"),    QStringLiteral("SECURITY.txt"),
            QStringLiteral("POSITION.txt"), QStringLiteral("ALLPARAM.txt"), QStringLiteral("FAS.txt"),
            QStringLiteral("BROK.txt"),     QStringLiteral("BICLIENT.TXT"), QStringLiteral("BILLDET.TXT"),
            QStringLiteral("BILLTRAN.TXT"), QStringLiteral("HISIN.TXT"),    QStringLiteral("HPWA.TXT"),
            QStringLiteral("LHTIME.TXT")};
}

// No check of the branch here: "012" gives "VANT012.zip".
QString accountsArchiveName(const QString& branch)
{
    return QStringLiteral("VANT") + branch + QStringLiteral(".zip");
}

} // namespace vantora::accountsdb
