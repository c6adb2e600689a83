/*
 * Describes the client screen's controls as data. These are a three-page tab (segment balances,
 * other details with depository and bank frames, brokerage boxes) plus a date field, each control
 * a ControlSpec. makeTable builds the table once, page by page, and clientInfoControls returns
 * that one static copy. The segment and depository tables are public, and segmentFrame finds a
 * segment's frame by its code. labelCaption turns an accelerator caption into plain text. Names
 * made at run time are kept in a deque so the pointers stored in the table stay valid.
 */
#include "clientinfo/windows/ClientInfoLayout.h"

#include "clientinfo/Brokerage.h"

#include <QString>

#include <cstring>
#include <deque>
#include <string>

namespace vantora::clientinfo {

// Rows follow the top-to-bottom order of the balance tab, with CM first, which differs from the
// load order in kInfoSegments. The NCDEX and MCX rows have no payout name.
const std::array<SegmentFrame, 6> kSegmentFrames{{
    {"CM", "Frame1", "&NSE", "NLGR", "BALANCE", "CLICK HERE TO SEE LEGER OF THIS CLIENT IN NSE", "LNBAL",
     "NO DATA IN NSE", "LNCD", "NDT", "LNAMT", "LNTD", "NLP"},
    {"BM", "Frame11", "&BSE", "BLGR", "&BSE BALANCE", "CLICK HERE TO SEE LEGER OF THIS CLIENT IN BSE", "LBBAL",
     "NO DATA IN BSE", "LBCD", "BDT", "LBAMT", "LBTD", "BLP"},
    {"FO", "Frame15", "NSE &FO", "FLGR", "NSE &FO BALANCE", "CLICK HERE TO SEE LEGER OF THIS CLIENT IN FO", "LFBAL",
     "NO DATA IN NSE FO", "LFCD", "FDT", "LFAMT", "LFTD", "FLP"},
    {"BF", "Frame12", "BS&E  FO", "Label7", "BS&E FO BALANCE", "CLICK HERE TO SEE LEGER OF THIS CLIENT IN FO", "LBFBAL",
     "NO DATA IN BSE FO", "LBFCD", "BFDT", "LBFAMT", "LBFTD", "BFLP"},
    {"FOC", "Frame13", "N&CDEX", "FOLGR", "N&CDEX BALANCE", "CLICK HERE TO SEE LEGER OF THIS CLIENT IN FOCOM",
     "LFOBAL", "NO DATA IN NCDEX", "LFOCD", "FODT", "LFOAMT", "LFOTD", nullptr},
    {"MCX", "Frame14", "&MCX", "MLGR", "&MCX  BALANCE", "CLICK HERE TO SEE LEGER OF THIS CLIENT IN MCX", "LMBAL",
     "NO DATA IN MCX", "LMCD", "MDT", "LMAMT", "LMTD", nullptr},
}};

// Paired by index with kDepositoryFrames: DEMAT, INWARD and OUTWARD for NSE, then BSE, then FO.
const std::array<DepositoryLabels, 9> kDepositoryLabels{{
    {"dpid", "clid", "dpnam", "cnam"},
    {"idpid", "iclid", "idpnam", "icnam"},
    {"odpid", "oclid", "odpnam", "ocnam"},
    {"BDPID", "BCLID", "BDPNAM", "BCNAM"},
    {"BIDPID", "BICLID", "BIDPNAM", "BICNAM"},
    {"BODPID", "BOCLID", "BODPNAM", "BOCNAM"},
    {"FDPID", "FCLID", "FDPNAM", "FCNAM"},
    {"FIDPID", "FICLID", "FIDPNAM", "FICNAM"},
    {"FODPID", "FOCLID", "FODPNAM", "FOCNAM"},
}};

// A linear search by exact code; it gives nullptr for an unknown code. The code must not be null,
// since strcmp reads it.
const SegmentFrame* segmentFrame(const char* code)
{
    for (const SegmentFrame& f : kSegmentFrames) {
        if (std::strcmp(f.code, code) == 0)
            return &f;
    }
    return nullptr;
}

// A doubled ampersand becomes one, and a single one is dropped, e.g. "BS&E  FO" gives "BSE  FO"
// and "F&&O" gives "F&O". A trailing lone ampersand is dropped too.
QString labelCaption(const char* caption)
{
    QString out;
    const QString in = QString::fromLatin1(caption);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QLatin1Char('&') && i + 1 < in.size() && in[i + 1] == QLatin1Char('&'))
            out += in[++i];
        else if (in[i] != QLatin1Char('&'))
            out += in[i];
    }
    return out;
}

namespace {

using forms::ControlSpec;
using forms::Kind;

// A deque never moves its existing elements on emplace_back, so each returned pointer stays valid
// for the program's life. Each call stores a new copy, even of a name already kept.
const char* kept(const std::string& name)
{
    static std::deque<std::string> names;
    return names.emplace_back(name).c_str();
}

// The depository frames of the inner tabs: page, frame, caption, in depository order.
struct DepositoryFrame {
    int page;
    const char* frame;
    const char* caption;
};
// page indexes the inner SSTab1 pages, and entries pair with kDepositoryLabels by index.
constexpr std::array<DepositoryFrame, 9> kDepositoryFrames{{
    {0, "Frame10", "DEMAT"}, {0, "Frame9", "INWARD"}, {0, "Frame8", "OUTWARD"},
    {1, "Frame2", "DEMAT"},  {1, "Frame3", "INWARD"}, {1, "Frame4", "OUTWARD"},
    {2, "Frame7", "DEMAT"},  {2, "Frame6", "INWARD"}, {2, "Frame5", "OUTWARD"},
}};

// Where each brokerage box sits: its frame, row, label and box left, box width.
struct BoxPlace {
    const char* frame;
    int row;
    int labelLeft;
    int boxLeft;
    int boxWidth;
};
// Entries pair with kBrokerageBoxes by index. Row 0 sits at top 240 and row 1 at 600 within its
// frame.
constexpr std::array<BoxPlace, kBoxCount> kBoxPlaces{{
    // The captions of the first row start a little left of their described places, so that
    // "Round By", "Turn Over Chg" and "Turn Over %" stand whole before their boxes.
    {"Frame17", 0, 120, 1080, 450},   {"Frame17", 0, 1560, 2400, 855}, {"Frame17", 0, 3285, 4440, 855},
    {"Frame17", 0, 5355, 6360, 855},  {"Frame17", 1, 120, 1080, 1335}, {"Frame17", 1, 2520, 3480, 1095},
    // The middle captions of the futures and options start 60 twips left of their described
    // places, so that "FI Sale Rate" stands whole before its box.
    {"Frame17", 1, 5160, 5880, 1335}, {"FRMFF", 0, 120, 1080, 1335},   {"FRMFF", 0, 2460, 3480, 1335},
    {"FRMFF", 0, 5040, 5880, 1335},   {"FRMFF", 1, 120, 1080, 1335},   {"FRMFF", 1, 2460, 3480, 1335},
    {"FRMFF", 1, 5040, 5880, 1335},   {"FRMFO", 0, 120, 1080, 1335},   {"FRMFO", 0, 2460, 3480, 1335},
    {"FRMFO", 0, 5040, 5880, 1335},   {"FRMFO", 1, 120, 1080, 1335},   {"FRMFO", 1, 2460, 3480, 1335},
    {"FRMFO", 1, 5040, 5880, 1335},
}};

void balanceTab(std::vector<ControlSpec>& t)
{
    // page carries just the tab and page. on adds both to options that set something else, such as
    // a cut or colour.
    const forms::ControlOptions page{.parent = "SSTab", .page = 0};
    auto on = [&](forms::ControlOptions o) {
        o.parent = "SSTab";
        o.page = 0;
        return o;
    };
    t.push_back({Kind::Label, "LACNO", nullptr, {120, 120, 1935, 285}, on({})});
    t.push_back({Kind::Label, "LANAM", nullptr, {2160, 120, 6000, 285}, on({.cut = true})});
    t.push_back({Kind::Label, "Label6", "BALANCE", {1560, 480, 1455, 255}, on({})});
    t.push_back({Kind::Label, "Label11", "C OR D", {2880, 480, 615, 255}, on({})});
    t.push_back({Kind::Label, "Label14", "LAST TRANSACTION", {3540, 480, 4095, 255}, on({})});
    t.push_back({Kind::Label, "Label15", "DATE", {3540, 720, 1035, 255}, on({})});
    t.push_back({Kind::Label, "Label16", "AMOUNT", {4620, 720, 1635, 255}, on({})});
    t.push_back({Kind::Label, "Label17", "DESCRIPTION", {6300, 720, 1335, 255}, on({})});
    t.push_back({Kind::Label, "Label2", "PAYOUT", {7680, 720, 975, 255}, on({})});
    // Frames are 525 high and step 570 apart. The sixth ends at 1020 + 5 x 570 + 525 = 4395, just
    // above the PH NO. row at 4500.
    int top = 1020;
    for (const SegmentFrame& f : kSegmentFrames) {
        t.push_back({Kind::Frame, f.frame, f.frameCaption, {60, top, 8655, 525}, page});
        // Controls inside a frame name only the frame as parent, and their positions are given
        // within it.
        const forms::ControlOptions in{.parent = f.frame};
        const auto right = Qt::AlignRight | Qt::AlignVCenter;
        t.push_back({Kind::Label, f.link, f.linkCaption, {120, 240, 1440, 255},
                     {.parent = f.frame, .fore = QColor(0, 0, 192)}});
        t.push_back({Kind::Label, f.balance, f.balanceStart, {1575, 240, 1380, 255}, {.parent = f.frame, .align = right}});
        t.push_back({Kind::Label, f.mark, nullptr, {3000, 240, 435, 255}, in});
        t.push_back({Kind::Label, f.asOn, nullptr, {3480, 240, 1035, 255}, in});
        t.push_back({Kind::Label, f.amount, nullptr, {4560, 240, 1635, 255}, {.parent = f.frame, .align = right}});
        t.push_back({Kind::Label, f.description, nullptr, {6240, 240, 1335, 255}, {.parent = f.frame, .cut = true}});
        // The NCDEX and MCX frames get no payout label.
        if (f.payout)
            t.push_back({Kind::Label, f.payout, nullptr, {7620, 240, 975, 255}, in});
        top += 570;
    }
    t.push_back({Kind::Label, "Label18", "PH NO.", {60, 4500, 855, 255}, on({})});
    t.push_back({Kind::Label, "CPNO", nullptr, {960, 4500, 2415, 255}, page});
    // A doubled ampersand stands for a literal one, the convention labelCaption reads.
    t.push_back({Kind::Label, "Label1",
                 "PRESS ->  N - NSE  B - BSE  F - NSE F&&O  E - BSE F&&O  C - NCDEX   M - MCX ",
                 {60, 4860, 8655, 255}, on({.fore = QColor(128, 0, 0)})});
    t.push_back({Kind::Button, "CMDRETURN", "<<", {60, 5640, 615, 375}, page});
    t.push_back({Kind::Button, "CMDM", "MAR&GIN", {780, 5640, 1215, 375}, on({})});
}

void otherDetailTab(std::vector<ControlSpec>& t)
{
    auto on = [&](forms::ControlOptions o) {
        o.parent = "SSTab";
        o.page = 1;
        return o;
    };
    const forms::ControlOptions page = on({});
    t.push_back({Kind::Label, "ACNO", nullptr, {120, 120, 1935, 285}, on({})});
    t.push_back({Kind::Label, "CLNAM", nullptr, {2160, 120, 6000, 285}, on({.cut = true})});
    // The pipe separates the three inner page captions, pages 0 to 2 as used by kDepositoryFrames.
    t.push_back({Kind::Tabs, "SSTab1", "NSE |BSE|FO", {60, 480, 5415, 3975}, page});
    for (std::size_t i = 0; i < kDepositoryFrames.size(); ++i) {
        const DepositoryFrame& f = kDepositoryFrames[i];
        const DepositoryLabels& l = kDepositoryLabels[i];
        // i % 3 stacks DEMAT, INWARD and OUTWARD on each page at tops 60, 1200 and 2340.
        const int top = 60 + static_cast<int>(i % 3) * 1140;
        const std::string frame = f.frame;
        t.push_back({Kind::Frame, f.frame, f.caption, {60, top, 5235, 1080}, {.parent = "SSTab1", .page = f.page}});
        const forms::ControlOptions in{.parent = f.frame};
        // Caption labels have no fixed name, so one is built from the frame's, e.g.
        // "Frame10DpIdCaption", and kept alive by kept.
        t.push_back({Kind::Label, kept(frame + "DpIdCaption"), "DP ID", {120, 240, 855, 255}, in});
        t.push_back({Kind::Label, l.dpId, nullptr, {1020, 240, 1455, 255}, {.parent = f.frame}});
        t.push_back({Kind::Label, kept(frame + "ClientIdCaption"), "CLIENT ID", {2580, 240, 975, 255}, in});
        t.push_back({Kind::Label, l.clientId, nullptr, {3600, 240, 1515, 255}, {.parent = f.frame}});
        t.push_back({Kind::Label, kept(frame + "DpNameCaption"), "DP NAME", {120, 600, 855, 255}, in});
        t.push_back({Kind::Label, l.dpName, nullptr, {1020, 600, 2400, 255}, {.parent = f.frame, .cut = true}});
        t.push_back({Kind::Label, l.clientName, nullptr, {3480, 600, 1635, 255}, {.parent = f.frame, .cut = true}});
    }
    t.push_back({Kind::Frame, "S", "BANK DETAILS", {5580, 480, 3135, 1575}, on({})});
    // Names, addresses and the e-mail address are free text, cut at their labels' edges.
    t.push_back({Kind::Label, "BNAM", nullptr, {120, 300, 2895, 255}, {.parent = "S", .cut = true}});
    t.push_back({Kind::Label, "BACNO", nullptr, {120, 630, 2895, 255}, {.parent = "S"}});
    t.push_back({Kind::Label, "BADD", nullptr, {120, 960, 2895, 495}, {.parent = "S", .cut = true}});
    const std::pair<const char*, const char*> pairs[] = {
        {"BC", "BRANCH CODE"}, {"BN", "BRANCH NAME"}, {"PN", "PAN NO"}, {"Label3", "FR PH NO"}, {"Label4", "POA"}};
    const char* values[] = {"BCODE", "BNAME", "LPAN", "PHNO", "POA"};
    const int tops[] = {2160, 2520, 2880, 3660, 4020};
    // PAN NO (i 2) gets a taller value label at 345, and POA (i 4) starts with the caption "POA".
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        t.push_back({Kind::Label, pairs[i].first, pairs[i].second, {5580, tops[i], 1335, 255}, on({})});
        t.push_back({Kind::Label, values[i], i == 4 ? "POA" : nullptr, {7020, tops[i], 1695, i == 2 ? 345 : 255},
                     on({.cut = i == 1})}); // the branch's name is cut at the edge
    }
    // LWC fills the 3300 row that the paired list skips between PAN NO and FR PH NO.
    t.push_back({Kind::Label, "LWC", nullptr, {5580, 3300, 1335, 255}, on({})});
    t.push_back({Kind::Label, "Label20", "ACCOUNT OPENED ON ", {60, 4560, 1935, 255}, on({})});
    t.push_back({Kind::Label, "AODT", nullptr, {2040, 4560, 1215, 255}, page});
    t.push_back({Kind::Label, "PNO", nullptr, {3360, 4560, 2235, 255}, page});
    t.push_back({Kind::Label, "Label21", "EMAIL ID ", {60, 4920, 975, 255}, on({})});
    t.push_back({Kind::Label, "EID", "EMAIL ID ", {1080, 4920, 4335, 255}, on({.cut = true})});
    t.push_back({Kind::Label, "Label5",
                 "PRESS-> 1-NSE  2-BSE  3-NSE F&&O  F2-NSE HOLDING F3-BSE HOLDING ALT + R -RETURN",
                 {60, 5280, 8655, 255}, on({.fore = QColor(128, 0, 0)})});
    t.push_back({Kind::Button, "cmdr", "<<", {60, 5640, 615, 375}, page});
    t.push_back({Kind::Button, "CMDG", "MAR&GIN", {780, 5640, 1215, 375}, on({})});
    t.push_back({Kind::TextBox, "Text2", nullptr, {8520, 5640, 150, 285}, on({.hidden = true})});
}

void brokerageTab(std::vector<ControlSpec>& t)
{
    auto on = [&](forms::ControlOptions o) {
        o.parent = "SSTab";
        o.page = 2;
        return o;
    };
    const forms::ControlOptions page = on({});
    const char* captions[] = {"NSE", "BSE", "NSEFO", "BSEFO", "NCDEX", "MCX"};
    for (std::size_t i = 0; i < kBrokerageSegments.size(); ++i) {
        // Buttons step 1380 twips from 360, so the six sit at 360, 1740, 3120, 4500, 5880 and
        // 7260.
        t.push_back({Kind::Button, kBrokerageSegments[i].button, captions[i],
                     {360 + static_cast<int>(i) * 1380, 120, 1215, 375}, on({})});
    }
    t.push_back({Kind::Label, "LBRK", nullptr, {360, 600, 8055, 375}, on({})});
    // Frame17 is a captionless box, while FRMFF and FRMFO are captioned frames.
    t.push_back({Kind::Box, "Frame17", nullptr, {360, 1200, 8055, 975}, page});
    t.push_back({Kind::Frame, "FRMFF", "", {360, 2280, 8055, 975}, on({})});
    t.push_back({Kind::Frame, "FRMFO", "OPTIONS", {360, 3360, 8055, 975}, on({})});
    for (std::size_t i = 0; i < kBrokerageBoxes.size(); ++i) {
        const BrokerageBox& b = kBrokerageBoxes[i];
        const BoxPlace& p = kBoxPlaces[i];
        const int top = p.row == 0 ? 240 : 600;
        // Each label sits 45 twips below its box's top and ends 45 twips before the box. For the
        // first box, that is a width of 1080 - 120 - 45 = 915.
        t.push_back({Kind::Label, b.label, b.caption, {p.labelLeft, top + 45, p.boxLeft - p.labelLeft - 45, 195},
                     {.parent = p.frame}});
        t.push_back({Kind::TextBox, b.box, nullptr, {p.boxLeft, top, p.boxWidth, 285}, {.parent = p.frame}});
    }
    t.push_back({Kind::Label, "Label23",
                 "PRESS ->  4 - NSE  5 - BSE  6 - NSE F&&O  7 - BSE F&&O  8 - NCDEX   9 - MCX ",
                 {360, 4440, 8055, 255}, on({.fore = QColor(128, 0, 0)})});
    t.push_back({Kind::Button, "Command1", "<<", {360, 4800, 615, 375}, page});
    t.push_back({Kind::Button, "Command2", "MAR&GIN", {1080, 4800, 1215, 375}, on({})});
    t.push_back({Kind::Label, "Label22", "CLIENT:", {360, 5280, 855, 255}, on({})});
    t.push_back({Kind::Label, "LBLNAME", nullptr, {1260, 5280, 3000, 255}, on({.cut = true})});
    t.push_back({Kind::Label, "Label97", "BRANCH", {4380, 5280, 855, 255}, on({})});
    t.push_back({Kind::Label, "LBLBRAN", nullptr, {5280, 5280, 1200, 255}, page});
    t.push_back({Kind::Label, "Label96", "FR", {6600, 5280, 375, 255}, on({})});
    t.push_back({Kind::Label, "LBLFR", nullptr, {7020, 5280, 1200, 255}, page});
    t.push_back({Kind::Label, "CBID", nullptr, {360, 5640, 1215, 255}, page});
}

std::vector<ControlSpec> makeTable()
{
    // The tab comes first and every frame precedes its contents, so each parent named in the table
    // appears before the controls that use it.
    std::vector<ControlSpec> t = {
        {Kind::Tabs, "SSTab", "BALANCE IN ALL &SEGMENT|CLIENT'S &OTHER DETAIL|CLIENT'S BRO&KERAGE",
         {60, 60, 8895, 6615}},
    };
    balanceTab(t);
    otherDetailTab(t);
    brokerageTab(t);
    // The date field sits below the tab, outside every page, and takes no tab stop.
    t.push_back({Kind::DateField, "DT", nullptr, {60, 6720, 1455, 315}, {.noTabStop = true}});
    return t;
}

} // namespace

const std::vector<forms::ControlSpec>& clientInfoControls()
{
    // A function-local static is built once, even under concurrent first calls, and the names made
    // by kept live on in their deque.
    static const std::vector<forms::ControlSpec> table = makeTable();
    return table;
}

} // namespace vantora::clientinfo
