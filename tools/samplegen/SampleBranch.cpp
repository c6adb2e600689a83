/*
 * Drives generation of one sample branch. It validates options, builds the branch model from the
 * seed, writes the accounts file set, then optionally the holding and receipt sets, and can pack
 * each set into an archive. writeSampleSets forks one Rng per part from the seed in a fixed order,
 * so each part's data depends only on the seed. Joint holders are added after the accounts files
 * are written, so only the later sets include them. When accounts files are not wanted they are
 * still written, into a scratch folder that is removed afterwards. Line counts are returned in a
 * SampleSummary.
 */
#include "samplegen/SampleBranch.h"

#include "samplegen/ArchiveWriter.h"
#include "samplegen/BranchModel.h"
#include "samplegen/ClientHoldingFile.h"
#include "samplegen/DematHoldings.h"
#include "samplegen/LedgerFiles.h"
#include "samplegen/MarginFiles.h"
#include "samplegen/MasterFiles.h"
#include "samplegen/ReceiptFiles.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace vantora::samplegen {

namespace {

// Counts newline bytes in 64 KiB chunks. A missing or unreadable file gives 0, and a last line
// without a trailing newline is not counted.
std::int64_t countLines(const std::filesystem::path& file)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return 0;
    std::int64_t n = 0;
    char buf[1 << 16];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        for (std::size_t i = 0; i < got; ++i)
            n += buf[i] == '\n';
    std::fclose(f);
    return n;
}

// A scratch folder that goes away with the object, whatever happens in between.
class ScratchDir {
public:
    // mkdtemp replaces the XXXXXX with unique characters and creates the folder, so two runs in
    // the same parent do not collide.
    explicit ScratchDir(const std::filesystem::path& parent)
    {
        std::string pattern = (parent / ".samplegen-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a scratch folder in " + parent.string());
        path_ = pattern;
    }
    // Errors are taken into an error_code so the destructor never throws, even while an exception
    // is unwinding.
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Refuses options that make no sound branch, then makes the folder the files go to.
void checkAndCreate(const SampleOptions& options, const std::filesystem::path& dir)
{
    // An empty message from checkOptions means the options are acceptable. Checking happens before
    // any folder is created.
    const std::string problem = checkOptions(options);
    if (!problem.empty())
        throw std::invalid_argument(problem);
    std::error_code ec;
    // Folders that already exist are not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
}

// The lines of the file of that name in a list of counts; 0 when it is not there.
std::int64_t lineCount(const std::vector<std::pair<std::string, std::int64_t>>& counts, const std::string& name)
{
    // Returns the first entry with a matching name.
    for (const auto& f : counts)
        if (f.first == name)
            return f.second;
    return 0;
}

} // namespace

std::int64_t SampleSummary::linesOf(const std::string& name) const
{
    return lineCount(files, name);
}

std::int64_t SampleSummary::receiptLinesOf(const std::string& name) const
{
    return lineCount(receiptFiles, name);
}

// The order is also the order in which writeSampleArchives packs the accounts archive.
const std::vector<std::string>& inputFileNames()
{
    static const std::vector<std::string> names = {
        "ACMFAS.txt", "TRANFAS.txt", "CLIENT.txt", "FR.txt",   "TSECU.txt",  "SECURITY.txt",
        "POSITION.txt", "ALLPARAM.txt", "FAS.txt", "BROK.txt", "HPWA.txt",   "LHTIME.txt",
        "HISIN.txt",  "BICLIENT.txt", "BILLTRAN.txt", "BILLDET.txt"};
    return names;
}

SampleSummary writeSampleFiles(const SampleOptions& options, const std::filesystem::path& dir)
{
    // Asks for the accounts set only, written directly into `dir`.
    return writeSampleSets(options, {dir, {}, {}});
}

SampleSummary writeSampleSets(const SampleOptions& options, const SampleTargets& targets)
{
    // The accounts files are always generated because the other sets reuse the same branch pass.
    // Without an accounts target they go into a scratch folder inside the holding target, or else
    // the receipt target.
    std::optional<ScratchDir> scratch;
    std::filesystem::path dir = targets.accounts;
    if (dir.empty()) {
        checkAndCreate(options, targets.holding.empty() ? targets.receipt : targets.holding);
        scratch.emplace(targets.holding.empty() ? targets.receipt : targets.holding);
        dir = scratch->path();
    }
    checkAndCreate(options, dir);

    // One stream per part of the branch, all from the seed.
    Rng root(options.seed);
    // Each fork takes one value from root, so streams depend on their position in this sequence.
    // Adding a fork at the end leaves the earlier ones as they were; inserting one earlier shifts
    // every later stream.
    Rng modelRng = root.fork(10), ledgerRng = root.fork(11), masterRng = root.fork(12), marginRng = root.fork(13),
        holdingRng = root.fork(14), holderRng = root.fork(15), clientHoldingRng = root.fork(16),
        receiptRng = root.fork(17);
    Branch branch = buildBranch(options, modelRng);
    // Built before any file is written. The same clientHoldingRng is handed to writeClientHoldings
    // later.
    const DematHoldings demat(branch, clientHoldingRng);

    SampleSummary summary;
    const LedgerCounts ledger = writeLedgerFiles(branch, ledgerRng, dir);
    summary.vouchers = ledger.vouchers;
    summary.cashBills = ledger.cashBills;
    summary.busyAccount = ledger.busyAccount;
    summary.busyLines = ledger.busyLines;
    summary.lastBusinessDay = ledger.lastDay;
    summary.accounts = writeAccountMaster(branch, dir);
    writeBillClients(branch, dir);
    writeClientMaster(branch, dir);
    // Branch master and brokerage share masterRng in this order, so swapping the two calls changes
    // both files.
    writeBranchMaster(branch, masterRng, dir);
    writeBrokerage(branch, masterRng, dir);
    writeSecurityMaster(branch, dir);
    const MarginCounts margin = writeMarginFiles(branch, demat, marginRng, dir);
    summary.marginClient = margin.marginClient;
    summary.marginClientId = margin.marginClientId;
    writeHoldingFiles(branch, demat, holdingRng, dir);
    // Line counts are reported only for a real accounts folder. TRANFAS and BILLTRAN counts come
    // from the ledger writer; every other file is counted by reading it back.
    if (!scratch) {
        for (const auto& name : inputFileNames())
            summary.files.emplace_back(name, name == "TRANFAS.txt" ? ledger.tranfas
                                             : name == "BILLTRAN.txt" ? ledger.billTrans
                                                                      : countLines(dir / name));
    }

    // Runs after every accounts file is written, so joint holders appear only in the holding and
    // receipt sets.
    addJointHolders(branch, holderRng);
    if (!targets.holding.empty()) {
        checkAndCreate(options, targets.holding);
        summary.holdingLines = writeClientHoldings(branch, demat, clientHoldingRng, targets.holding);
    }
    if (!targets.receipt.empty()) {
        checkAndCreate(options, targets.receipt);
        summary.receiptFiles = writeReceiptFiles(branch, receiptRng, targets.receipt);
    }
    return summary;
}

// Builds the accounts archive only, without holding or receipt archives.
SampleSummary writeSampleArchive(const SampleOptions& options, const std::filesystem::path& outDir,
                                 const std::filesystem::path& filesDir)
{
    return writeSampleArchives(options, outDir, {true, false, false}, filesDir);
}

SampleSummary writeSampleArchives(const SampleOptions& options, const std::filesystem::path& outDir,
                                  const ArchiveChoice& choice, const std::filesystem::path& filesDir)
{
    checkAndCreate(options, outDir);
    std::optional<ScratchDir> scratch;
    std::filesystem::path loose = filesDir;
    // Without `filesDir`, the loose files go to a scratch folder inside outDir that is removed
    // when this function returns, after the archives are written.
    if (loose.empty()) {
        scratch.emplace(outDir);
        loose = scratch->path();
    }
    SampleTargets targets;
    if (choice.accounts)
        targets.accounts = loose;
    if (choice.holding)
        targets.holding = loose;
    // Kept in a subfolder because the receipt set reuses names such as ACMFAS.txt, TRANFAS.txt and
    // CLIENT.txt with different contents.
    if (choice.receipt)
        targets.receipt = loose / "receipt";
    // When no set is chosen, nothing is generated and an empty summary is returned.
    if (targets.accounts.empty() && targets.holding.empty() && targets.receipt.empty())
        return {};
    SampleSummary summary = writeSampleSets(options, targets);
    if (choice.accounts) {
        summary.archive = outDir / archiveName(options.branch);
        // Packs the loose accounts files listed by inputFileNames, stamped with the asOn date.
        writeArchive(summary.archive, loose, inputFileNames(), options.asOn);
    }
    if (choice.holding) {
        summary.holdingArchive = outDir / holdingArchiveName(options.branch);
        writeArchive(summary.holdingArchive, loose, {holdingFileName(options.branch)}, options.asOn);
    }
    if (choice.receipt) {
        summary.receiptArchive = outDir / receiptArchiveName(options.branch);
        writeArchive(summary.receiptArchive, targets.receipt, receiptFileNames(), options.asOn);
    }
    return summary;
}

} // namespace vantora::samplegen
