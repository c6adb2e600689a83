/*
 * Maps a segment code to its ledger file in the home folder and its window caption through one
 * six-entry table. It also tells whether a path is one the program set itself, comparing paths
 * after localReportPath and absolute resolution.
 */
#include "reports/ledger/LedgerFiles.h"

#include "branch/SegmentCodes.h"
#include "platform/Home.h"
#include "reports/list/ReportList.h"

#include <QFileInfo>

namespace vantora::reports {

namespace {

struct LedgerFile {
    const char* code;
    const char* fileName;
    const char* captionSuffix;
};

constexpr LedgerFile kFiles[] = {
    {"FO", "FOLEDGER.TXT", " - VANTORA STOCKS PVT LTD"},
    {"CM", "CMLEDGER.TXT", " - VANTORA STOCKS PVT LTD"},
    {"BM", "BMLEDGER.TXT", " - VANTORA STOCKS PVT LTD"},
    {"BF", "BFLEDGER.TXT", " - VANTORA STOCKS PVT LTD"},
    {"FOC", "FOCOMLEDGER.TXT", " - VANTORA COMMODITIES BROKERS PVT LTD"},
    {"MCX", "MCXLEDGER.TXT", " - VANTORA COMMODITIES BROKERS PVT LTD"},
};

const LedgerFile* find(const QString& segCode)
{
    // Codes must match exactly, case included; any other code gives nullptr and so empty results.
    for (const LedgerFile& f : kFiles)
        if (segCode == QLatin1String(f.code))
            return &f;
    return nullptr;
}

bool samePath(const QString& a, const QString& b)
{
    // Two spellings of the same file compare equal once both are made absolute.
    return QFileInfo(localReportPath(a)).absoluteFilePath() == QFileInfo(localReportPath(b)).absoluteFilePath();
}

} // namespace

QString ledgerDefaultPath(const QString& segCode)
{
    const LedgerFile* f = find(segCode);
    return f ? Home::file(QLatin1String(f->fileName)) : QString();
}

QString ledgerCaption(const QString& segCode)
{
    const LedgerFile* f = find(segCode);
    return f ? ledgerWord(segCode) + QLatin1String(f->captionSuffix) : QString();
}

bool isOtherSegmentsLedgerPath(const QString& path, const QString& segCode)
{
    if (samePath(path, QLatin1String(kInitialLedgerPath)))
        return true;
    // The segment's own default path is skipped, so it is never reported as another segment's
    // path.
    for (const LedgerFile& f : kFiles)
        if (segCode != QLatin1String(f.code) && samePath(path, Home::file(QLatin1String(f.fileName))))
            return true;
    return false;
}

} // namespace vantora::reports
