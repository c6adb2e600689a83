#pragma once
// Small hand-made holding and receipt files for the build tests, written as Windows-1252 lines
// with CR LF, and the builds run on them with a scripted answer to the replace question.
#include "DbRows.h"
#include "TableLines.h"
#include "TempHome.h"
#include "holdings/HoldingBuild.h"
#include "holdings/HoldingTable.h"
#include "holdings/ReceiptBuild.h"
#include "holdings/ReceiptTables.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vantora::test {

inline const QString kBranch = QStringLiteral("012");
inline const QString kKey = QStringLiteral("tubrek");
inline const QDate kToday(2024, 3, 15);

// The questions a build asked, answered in turn from `answers` (Yes when they run out).
struct ScriptedAsk {
    std::vector<bool> answers;
    QStringList asked;

    holdings::AskYesNo ask()
    {
        return [this](const QString& text, const QString& title) {
            asked << title + QStringLiteral(": ") + text;
            const size_t i = static_cast<size_t>(asked.size() - 1);
            return i < answers.size() ? answers[i] : true;
        };
    }
};

inline holdings::BuildOptions buildOptions(const TempHome& home, ScriptedAsk* ask = nullptr)
{
    holdings::BuildOptions o;
    o.dataDir = home.data();
    o.branch = kBranch;
    o.key = kKey;
    o.today = kToday;
    if (ask)
        o.ask = ask->ask();
    return o;
}

// --- Holding ------------------------------------------------------------------------------

inline QByteArray holdingLine(const std::map<int, QByteArray>& overrides = {})
{
    return plainLine(holdings::holdingTable(kBranch), overrides);
}

inline QString holdingDb(const TempHome& home)
{
    return home.data() + QStringLiteral("/HOLD012.mdb");
}

// HOLD012.txt with these lines and a stand-in HOLD012.zip.
inline void writeHoldingFiles(const TempHome& home, const std::vector<QByteArray>& lines)
{
    writeLines(home.data() + QStringLiteral("/HOLD012.txt"), lines);
    writeArchiveStandIn(home.data() + QStringLiteral("/HOLD012.zip"));
}

inline BuildResult buildHolding(const TempHome& home, ScriptedAsk* ask = nullptr)
{
    return holdings::buildHoldingDatabase(buildOptions(home, ask));
}

// --- Receipt ------------------------------------------------------------------------------

// The eleven files of a receipt archive: file name -> its lines, one plain line each.
class ReceiptFiles : public TableFiles {
public:
    ReceiptFiles() : TableFiles(holdings::receiptTables()) {}
    // The files and a stand-in RCPT012.zip.
    void write(const TempHome& home) const
    {
        TableFiles::write(home.data());
        writeArchiveStandIn(home.data() + QStringLiteral("/RCPT012.zip"));
    }
};

inline QString receiptDb(const TempHome& home)
{
    return home.data() + QStringLiteral("/RCPT012.mdb");
}

inline BuildResult buildReceipt(const TempHome& home, ScriptedAsk* ask = nullptr)
{
    return holdings::buildReceiptDatabase(buildOptions(home, ask));
}

inline const loader::TableDef& receiptTable(const char* name)
{
    for (const auto& t : holdings::receiptTables()) {
        if (t.name == name)
            return t;
    }
    throw std::logic_error(std::string("no receipt table ") + name);
}

} // namespace vantora::test
