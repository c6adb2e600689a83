#pragma once
#include "platform/forms/ControlTable.h"

#include <array>
#include <vector>

namespace vantora::clientinfo {

// The client screen's controls: three tabs, the six segment frames, the nine depository frames,
// the bank, PAN and branch, and the brokerage panels.

// A segment's frame on the first tab and the labels the load fills.
struct SegmentFrame {
    const char* code;        // SEGCODE
    const char* frame;
    const char* frameCaption;
    const char* link;        // the ledger link label
    const char* linkCaption;
    const char* linkTip;
    const char* balance;
    const char* balanceStart; // the balance label's caption until the load writes it
    const char* mark;
    const char* asOn;
    const char* amount;
    const char* description;
    const char* payout;      // none for NCDEX and MCX
};
extern const std::array<SegmentFrame, 6> kSegmentFrames;
// The frame of a segment code; null for another code.
const SegmentFrame* segmentFrame(const char* code);

// The four value labels of a depository frame, in the client master's depository order.
struct DepositoryLabels {
    const char* dpId;
    const char* clientId;
    const char* dpName;
    const char* clientName;
};
extern const std::array<DepositoryLabels, 9> kDepositoryLabels;

// The whole table, built once.
const std::vector<forms::ControlSpec>& clientInfoControls();

// A caption as a label shows it: "&" marks no access key on a label, "&&" is one "&".
QString labelCaption(const char* caption);

} // namespace vantora::clientinfo
