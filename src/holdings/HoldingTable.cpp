/*
 * Describes HOLD<branch> for the loader. The table name and input file both come from the branch
 * code. holdingTable fills one TableDef with the load settings, the 18 columns in field order and
 * a single index.
 */
#include "holdings/HoldingTable.h"

namespace vantora::holdings {

using namespace vantora::loader;

QString holdingTableName(const QString& branch)
{
    return QStringLiteral("HOLD") + branch;
}

QString holdingInputFile(const QString& branch)
{
    return holdingTableName(branch) + QStringLiteral(".txt");
}

TableDef holdingTable(const QString& branch)
{
    TableDef t;
    t.name = holdingTableName(branch).toStdString();
    t.file = holdingInputFile(branch).toStdString();
    t.mode = LoadMode::Replace;
    t.emptyFieldIsNull = true;
    t.quotedFields = true;
    t.badValue = BadValue::LeaveEmpty;
    // Columns are matched to fields by position, so inserting or moving a column here shifts every
    // field after it.
    t.columns = {
        textColumn("Name", Rule::BT, 25),
        longColumn("Client_Id", Rule::BN),
        textColumn("Isin_no", Rule::BT, 12),
        textColumn("scode", Rule::BT, 50),
        doubleColumn("qty", Rule::BN),
        textColumn("status", Rule::BT, 20),
        dateColumn("date", Rule::BD),
        textColumn("time", Rule::HMS, 8),
        textColumn("ftpcode", Rule::BT, 5),
        integerColumn("ac_type", Rule::BN),
        doubleColumn("fas_bal", Rule::BN),
        textColumn("crdr", Rule::BT, 4),
        textColumn("SecondName", Rule::BT, 25),
        textColumn("ThirdName", Rule::BT, 25),
        textColumn("PAN1", Rule::BT, 25),
        textColumn("PAN2", Rule::BT, 25),
        textColumn("PAN3", Rule::BT, 25),
        textColumn("CSTATUS", Rule::BT, 25),
    };
    // The index name is built from the table name, e.g. "IX_HOLD012_CLIENT" for branch 012. It is
    // keyed on Client_Id then Name, the pair the viewer looks up.
    t.indexes = {{"IX_" + t.name + "_CLIENT", {"Client_Id", "Name"}}};
    return t;
}

} // namespace vantora::holdings
