#pragma once
#include "platform/Db.h"
#include "platform/Message.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vantora::clientinfo {

// The six brokerage panels of the client screen's third tab: the client's BROKERAGE row of one
// segment in 19 boxes, boxes without a value hidden with their labels.

enum class PanelKind { Cash, Futures }; // cash panels write 13 boxes, F&O panels all 19

struct BrokerageSegment {
    const char* code;    // SEGCODE
    const char* button;  // the segment's button on the tab
    const char* title;   // the panel title a button press shows
    PanelKind kind;
    const char* word;    // in "Client Not Found in <word>,Please Check!!!"
};
inline constexpr int kBrokerageSegmentCount = 6;
inline constexpr std::array<BrokerageSegment, kBrokerageSegmentCount> kBrokerageSegments{{
    {"CM", "CMDN", "NSE BROKERAGE", PanelKind::Cash, "NSE"},
    {"BM", "CMDB", "BSE BROKERAGE", PanelKind::Cash, "BSE"},
    {"FO", "CMDNF", "NSE FO BROKERAGE", PanelKind::Futures, "FO"},
    {"BF", "CMDBF", "BSE FO BROKERAGE", PanelKind::Cash, "BSEFO"},
    {"FOC", "CMDF", "FOCOM BROKERAGE", PanelKind::Futures, "NCDEX"},
    {"MCX", "cmdMcx", "MCX BROKERAGE", PanelKind::Futures, "MCX"},
}};
// The order in which the screen's load runs the panels; NSE last.
inline constexpr std::array<std::size_t, kBrokerageSegmentCount> kBrokerageLoadOrder{1, 2, 3, 4, 5, 0};

// When a box counts as empty and is hidden with its label.
enum class HideWhen {
    OneBlank,      // the text is exactly one blank
    NumberZero,    // the text reads as the number 0 ("0", "0.00")
    TextZero,      // the text is exactly "0"
    Empty,         // the text is empty
    TextZeroOrEmpty,
};

struct BrokerageBox {
    const char* label;
    const char* caption;
    const char* box;
    const char* column;  // the BROKERAGE column that fills it
    bool futuresOnly;    // written by F&O panels only (the OPTIONS frame)
    HideWhen hideWhen;
};
inline constexpr int kBoxCount = 19;
inline constexpr int kOptionsFirstBox = 13; // the OPTIONS frame's boxes are the last six
extern const std::array<BrokerageBox, kBoxCount> kBrokerageBoxes;

// The box texts of one BROKERAGE row: each value in its default text, an empty number as 0;
// an empty ROUND_FLAG as one blank and an empty ROUND_BY as 0, as the import stores them.
using BrokerageTexts = std::array<QString, kBoxCount>;
std::optional<BrokerageTexts> readBrokerage(db::Database& db, int32_t branchCode, const QString& acno,
                                            const QString& segCode);

// What the tab shows; persists from one panel to the next while the screen is open.
struct BrokeragePanel {
    QString title;                 // the title label above the frames
    std::array<QString, kBoxCount> text;
    std::array<bool, kBoxCount> visible;
    bool optionsShown = true;      // the OPTIONS frame
    QString futuresCaption;        // the purchase-and-sale frame: "FUTURES" under an F&O panel
    std::array<bool, kBrokerageSegmentCount> enabled; // the segment buttons, by kBrokerageSegments

    BrokeragePanel()
    {
        visible.fill(true);
        enabled.fill(true);
    }
};

// A segment button (or its digit key): the segment's title, then its row into the boxes; a
// client without a row there gets empty boxes and the returned message.
std::optional<Message> showBrokerage(BrokeragePanel& panel, db::Database& db, int32_t branchCode,
                                     const QString& acno, int segment);
// The screen's load: every panel in load order, a segment without a row disabling its button
// silently. The title names the last segment shown, and stays empty when none has a row.
BrokeragePanel loadBrokerage(db::Database& db, int32_t branchCode, const QString& acno);

// Hides, with its label, every box whose text counts as empty; shows the others.
void hideEmptyBrokerage(BrokeragePanel& panel);

} // namespace vantora::clientinfo
