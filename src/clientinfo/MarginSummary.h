#pragma once
#include "clientinfo/DrillDowns.h"
#include "platform/Db.h"
#include "platform/Message.h"
#include "reports/Money.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vantora::clientinfo {

// The balance with margin of one client in the four derivatives and commodity segments, as
// frmPrFasBal shows it: A (balance rows), B (margin rows), A-B tagged Excess or Shortage, and
// the segment's bill date. Every figure is first taken to two decimals, as its label shows it,
// and the totals add those two-decimal figures exactly.

enum MarginBlockId { kNseFo, kBseFo, kNcdex, kMcx, kMarginBlockCount };

struct MarginBlock {
    std::vector<reports::Money> balance; // the balance rows, to two decimals
    std::vector<reports::Money> margin;  // the margin rows, to two decimals
    reports::Money totalA;
    reports::Money totalB;
    reports::Money net;                  // A - B
    bool grouped = true;                 // shown in Indian grouping, 20 wide; BSE F&O keeps "0.00"
    QString billDate;                    // DD/MM/YYYY

    bool shortage() const { return net.isNegative(); }
    // "Shortage " or "Excess   ".
    QString tag() const;
    // An amount of this block as its label shows it.
    QString amountText(reports::Money amount) const;
};

struct MarginSummary {
    QString caption; // "Fas with Margin   - Client : <code> : <name>"
    std::array<MarginBlock, kMarginBlockCount> blocks;
    std::array<bool, kDrillDownCount> available; // by kDrillDowns: the client has rows behind it
};

// One run of the summary for the code typed: everything is read and checked before anything is
// shown, so a run that fails leaves the window as it was.
struct MarginOutcome {
    QString code;                          // the code trimmed and in upper case
    std::optional<MarginSummary> summary;  // the client's figures
    std::optional<QString> caption;        // the caption of a client without figures
    std::optional<Message> message;        // not found, or figures that cannot be shown
};

// The code is bound, so an apostrophe in it only fails to match.
MarginOutcome loadMarginSummary(db::Database& db, const QString& typedCode);

} // namespace vantora::clientinfo
