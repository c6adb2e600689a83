/*
 * Fills the client screen's brokerage tab from BROKERAGE rows. readBrokerage queries the columns
 * of kBrokerageBoxes in table order and turns each value into box text. showRates copies the boxes
 * a panel kind writes, and hideEmptyBrokerage sets visibility from each box's rule. showBrokerage
 * serves one segment button, and loadBrokerage runs all six at load. Both write into the same
 * BrokeragePanel, so boxes a panel skips keep the previous panel's text.
 */
#include "clientinfo/Brokerage.h"

#include "reports/ValueText.h"

namespace vantora::clientinfo {

// Position is the link: the query's columns, the texts and the panel arrays all share this order.
// Entries 13 to 18 (from kOptionsFirstBox) are the futuresOnly OPTIONS boxes.
const std::array<BrokerageBox, kBoxCount> kBrokerageBoxes{{
    {"RF", "Round Flag", "txtNRoundFlag", "ROUND_FLAG", false, HideWhen::OneBlank},
    {"RB", "Round By", "txtNRoundBy", "ROUND_BY", false, HideWhen::NumberZero},
    {"TOC", "Turn Over Chg", "txtNTurnOverChg", "TCHARG", false, HideWhen::OneBlank},
    {"TOPP", "Turn Over %", "txtNTurnOver", "TURN_PER", false, HideWhen::TextZero},
    {"DC", "Deli Chg", "txtNDeliChg", "DELI_PER", false, HideWhen::NumberZero},
    {"MDC", "Min DelChg", "txtNMinDelChg", "MIN_DELE", false, HideWhen::NumberZero},
    {"MB", "Min Brok", "txtNMinBrok", "MIN_BROK", false, HideWhen::NumberZero},
    {"PP", "Pur %", "txtNfpper", "FP_PER", false, HideWhen::NumberZero},
    {"SP", "Sale %", "txtNfsper", "FS_PER", false, HideWhen::NumberZero},
    {"SQUP", "Sq Up %", "txtNfsqper", "FSQ_PER", false, HideWhen::NumberZero},
    {"FPR", "FI Pur Rate", "txtNffprate", "FFP_RATE", false, HideWhen::NumberZero},
    {"FSR", "FI Sale Rate", "txtNffsrate", "FFS_RATE", false, HideWhen::NumberZero},
    {"FSQR", "FI Sq Rate", "txtNffsqrate", "FFSQ_RATE", false, HideWhen::NumberZero},
    {"OPP", "Pur %", "txtNfpperO", "OP_PER", true, HideWhen::Empty},
    {"OSP", "Sale %", "txtNfsperO", "OS_PER", true, HideWhen::Empty},
    {"OSQUP", "Sq Up %", "txtNfsqperO", "OPSQ_PER", true, HideWhen::TextZeroOrEmpty},
    {"OFPR", "FI Pur Rate", "txtNffprateO", "OFP_RATE", true, HideWhen::TextZeroOrEmpty},
    {"OFSR", "FI Sale Rate", "txtNffsrateO", "OFS_RATE", true, HideWhen::TextZeroOrEmpty},
    {"OFSQR", "FI Sq Rate", "txtNffsqrateO", "OFSQ_RATE", true, HideWhen::TextZeroOrEmpty},
}};

namespace {

QString valueText(const db::Statement& st, int col, const QString& ifNull)
{
    // Integer and real values are read as double and formatted by numberText; NULL gives the
    // caller's default text.
    switch (st.kind(col)) {
    case db::Statement::Kind::Null:
        return ifNull;
    case db::Statement::Kind::Integer:
    case db::Statement::Kind::Real:
        return numberText(st.getDouble(col));
    default:
        return st.getText(col);
    }
}

bool countsAsEmpty(const QString& text, HideWhen rule)
{
    switch (rule) {
    case HideWhen::OneBlank:
        return text == QLatin1String(" ");
    case HideWhen::NumberZero:
        // Following the header's rule, "0" and "0.00" both read as zero and are hidden, while
        // "0.05" is shown.
        return numberFromText(text) == 0.0;
    case HideWhen::TextZero:
        return text == QLatin1String("0");
    case HideWhen::Empty:
        return text.isEmpty();
    case HideWhen::TextZeroOrEmpty:
        return text.isEmpty() || text == QLatin1String("0");
    }
    return false;
}

void showRates(BrokeragePanel& panel, const BrokerageTexts& texts, PanelKind kind)
{
    const bool futures = kind == PanelKind::Futures;
    for (std::size_t i = 0; i < kBrokerageBoxes.size(); ++i) {
        // A cash panel leaves the six futures-only boxes untouched, so they keep whatever an
        // earlier F&O panel wrote there.
        if (futures || !kBrokerageBoxes[i].futuresOnly)
            panel.text[i] = texts[i];
    }
    panel.optionsShown = futures;
    panel.futuresCaption = futures ? QStringLiteral("FUTURES") : QString();
    hideEmptyBrokerage(panel);
}

} // namespace

std::optional<BrokerageTexts> readBrokerage(db::Database& db, int32_t branchCode, const QString& acno,
                                            const QString& segCode)
{
    // Built once, on the first call, from kBrokerageBoxes, so column i of the result is box i.
    static const std::string sql = [] {
        std::string columns;
        for (const BrokerageBox& b : kBrokerageBoxes)
            columns += (columns.empty() ? "" : ", ") + std::string(b.column);
        return "SELECT " + columns + " FROM BROKERAGE WHERE BRAN_CODE = ?1 AND CLIENT = ?2 AND SEGCODE = ?3 ORDER BY rowid LIMIT 1";
    }();
    auto st = db.prepare(sql);
    st.bind(1, branchCode).bind(2, acno).bind(3, segCode);
    // No row for this branch, client and segment gives nullopt; when there are several rows, the
    // lowest rowid wins.
    if (!st.step())
        return std::nullopt;
    BrokerageTexts texts;
    for (int i = 0; i < kBoxCount; ++i)
        texts[static_cast<std::size_t>(i)] = valueText(st, i, i == 0 ? QStringLiteral(" ") : QStringLiteral("0"));
    return texts;
}

std::optional<Message> showBrokerage(BrokeragePanel& panel, db::Database& db, int32_t branchCode,
                                     const QString& acno, int segment)
{
    // The segment number indexes kBrokerageSegments; at() throws std::out_of_range outside 0 to 5.
    const BrokerageSegment& s = kBrokerageSegments.at(static_cast<std::size_t>(segment));
    panel.title = QLatin1String(s.title);
    const std::optional<BrokerageTexts> texts = readBrokerage(db, branchCode, acno, QLatin1String(s.code));
    // The title has already switched. The boxes are cleared, but their visibility stays as the
    // last panel set it.
    if (!texts) {
        for (QString& t : panel.text)
            t.clear();
        return Message{QStringLiteral("Client Not Found in %1,Please Check!!!").arg(QLatin1String(s.word)),
                       vbCritical, QStringLiteral("Client Not Found")};
    }
    showRates(panel, *texts, s.kind);
    return std::nullopt;
}

BrokeragePanel loadBrokerage(db::Database& db, int32_t branchCode, const QString& acno)
{
    BrokeragePanel panel;
    // Each segment that has a row overwrites the panel in turn. For example, a client with only BM
    // and FO rows ends on the FO panel, with the BF, FOC, MCX and CM buttons disabled.
    for (const auto segment : kBrokerageLoadOrder) {
        const BrokerageSegment& s = kBrokerageSegments[segment];
        const std::optional<BrokerageTexts> texts = readBrokerage(db, branchCode, acno, QLatin1String(s.code));
        if (!texts) {
            panel.enabled[segment] = false;
            continue;
        }
        showRates(panel, *texts, s.kind);
        panel.title = QLatin1String(s.title);
    }
    return panel;
}

void hideEmptyBrokerage(BrokeragePanel& panel)
{
    // Recomputes all 19 boxes from their current text, including boxes the latest panel did not
    // write.
    for (std::size_t i = 0; i < kBrokerageBoxes.size(); ++i)
        panel.visible[i] = !countsAsEmpty(panel.text[i], kBrokerageBoxes[i].hideWhen);
}

} // namespace vantora::clientinfo
