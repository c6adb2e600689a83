/*
 * Writes one branch's holdings extract with one line per demat holding. It walks the clients in
 * order and asks DematHoldings for each client's list, which is redrawn from that client's own
 * seed. Every line repeats the client's details and a single extract date and time drawn once for
 * the whole file.
 */
#include "samplegen/ClientHoldingFile.h"

#include "samplegen/TextFileWriter.h"

namespace vantora::samplegen {

std::string holdingFileName(const std::string& branch)
{
    return "HOLD" + branch + ".txt";
}

std::int64_t writeClientHoldings(const Branch& b, const DematHoldings& holdings, Rng& rng,
                                 const std::filesystem::path& dir)
{
    TextFileWriter f(dir / holdingFileName(b.options.branch), 18);
    // One extract stamp for the whole file: its day and a morning time written hhmmss.
    const std::string asOn = formatDate(b.options.asOn, b.options.dates);
    // One draw for the file, kept below 10:00:00.
    const int seconds = static_cast<int>(rng.range(6 * 3600, 10 * 3600 - 1));
    // The time becomes hhmmss as a plain number with no leading zero: 27045 seconds is 7 h 30 min
    // 45 s and gives 73045.
    const std::string time = std::to_string(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);

    for (std::size_t ci = 0; ci < b.clients.size(); ++ci) {
        const Client& c = b.clients[ci];
        const std::int64_t balance = clientBalance(b, c);
        // The amount is written unsigned; a negative balance shows as DR in the field after it.
        const std::string balanceText = amountText(balance < 0 ? -balance : balance);
        for (const DematHolding& h : holdings.of(b, ci)) {
            const Security& s = b.securities[h.security];
            // substr(0, 25) keeps names shorter than 25 characters whole.
            f.text(c.name.substr(0, 25)).text(c.clientId).text(s.isin).text(s.name).number(h.qty).text(h.status);
            f.text(asOn).text(time).text(b.options.branch).text(h.acType);
            f.text(balanceText).text(balance < 0 ? "DR" : "CR");
            f.text(c.secondName).text(c.thirdName).text(c.pan).text(c.pan2).text(c.pan3).text(c.status);
            f.endLine();
        }
    }
    f.close();
    return f.lines();
}

} // namespace vantora::samplegen
