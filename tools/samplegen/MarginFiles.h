#pragma once
#include "samplegen/BranchModel.h"
#include "samplegen/DematHoldings.h"

#include <filesystem>
#include <string>

namespace vantora::samplegen {

struct MarginCounts {
    std::int64_t fas = 0, positions = 0, securities = 0, stock = 0, params = 0;
    // A client to show the margin summary with: NSE F&O positions, securities given as margin
    // (the FO stock), and demat holdings at the house participant. Empty when none is.
    std::string marginClient;
    std::string marginClientId; // its demat account's client id

};

// The head office's margin figures: open positions (POSITION.txt), securities given as margin
// (SECURITY.txt, also the NSE F&O stock of TSECU.txt), stock held per exchange (TSECU.txt), the
// balance-with-margin row of every derivatives or commodity client (FAS.txt, its balances those
// of ACMFAS, its security values those of its NSE F&O securities and BSE F&O stock, and its
// margins the sums of the client's positions) and the row of bill dates (ALLPARAM.txt).
MarginCounts writeMarginFiles(const Branch& branch, const DematHoldings& demat, Rng& rng,
                              const std::filesystem::path& dir);

// Depository holdings of the house participant's clients (HPWA.txt), as `demat` holds them, and
// the stamp of the extract (LHTIME.txt).
std::int64_t writeHoldingFiles(const Branch& branch, const DematHoldings& demat, Rng& rng,
                               const std::filesystem::path& dir);

} // namespace vantora::samplegen
