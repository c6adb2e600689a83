// vantora-samplegen: writes a fictional branch as the head office's archives.
#include "samplegen/SampleBranch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

using namespace vantora::samplegen;

namespace {

// Prints the help text to the given stream: stdout for --help, stderr after an unknown option.
void usage(std::FILE* to)
{
    std::fputs(
        "Usage: vantora-samplegen [options]\n"
        "Writes a fictional branch as the head office's archives: DIR/VANT<branch>.zip with the\n"
        "16 comma-separated input files of the accounts database, DIR/HOLD<branch>.zip with the\n"
        "clients' demat holdings HOLD<branch>.txt and DIR/RCPT<branch>.zip with the eleven files\n"
        "of the receipt database, all of the same clients.\n\n"
        "  --size NAME        small (12 clients, 1,500 lines), medium (400, 20k), large (3,000, 300k),\n"
        "                     huge (8,000, 1M) or max (10,000, 2M); --clients and --lines override it\n"
        "  --clients N        clients of the branch (default 400)\n"
        "  --lines N          TRANFAS lines, met exactly (default 20000)\n"
        "  --branch CODE      three-digit branch code (default 012)\n"
        "  --branch-name TEXT the branch's name in the branch master (default ANDHERI WEST)\n"
        "  --seed S           the same seed gives the same bytes (default 1)\n"
        "  --as-on YYYY-MM-DD the day the balances stand on; the year of vouchers ends there\n"
        "                     (default 2025-03-31)\n"
        "  --dates iso|dmy    dates as 2025-03-31 (default) or 31/03/2025\n"
        "  --archives LIST    which archives, comma-separated: vant, hold, rcpt (default all three)\n"
        "  --holding-lines N  HOLD<branch>.txt lines, met exactly (default 6 per client)\n"
        "  --receipt-lines N  TRANFAS lines of the receipt set, met exactly (default a tenth of --lines)\n"
        "  --isin-lines N     ISIN lines of the receipt set, met exactly (default 5 per security traded)\n"
        "  --every-segment    every client has an account in all six segments\n"
        "  --busy-lines N     N of the lines go to one busy client's NSE account (the first\n"
        "                     client's), spread over the year, a third with narrations\n"
        "  --out DIR          folder of the archive (default .)\n"
        "  --files DIR        also keep the loose .txt files in DIR (the receipt files in DIR/receipt)\n"
        "  --no-zip           write only the loose files (needs --files)\n"
        "  --quiet            print nothing on success\n",
        to);
}

// Accepts a decimal number in [min, max] only when strtoll consumes the whole text, so 12x fails;
// strtoll itself still allows leading whitespace and a sign.
bool parseInteger(std::string_view text, long long min, long long max, long long* out)
{
    // Needed because strtoll on an empty string returns 0 with end already at the terminator,
    // which would pass the check below.
    if (text.empty())
        return false;
    char* end = nullptr;
    // Copied because strtoll needs a null-terminated buffer, which a string_view need not point
    // to.
    const std::string s(text);
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v < min || v > max)
        return false;
    *out = v;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Starts from SampleOptions' defaults; each flag overwrites one field, so a repeated flag
    // keeps its last value.
    SampleOptions o;
    std::string out = ".";
    std::string files;
    bool zip = true, quiet = false;
    // Clients and lines are held apart from o so that they override a --size preset wherever they
    // appear on the command line; the preset is applied only after the loop.
    bool clientsGiven = false, linesGiven = false;
    long long clients = 0, lines = 0;
    std::string size;
    ArchiveChoice choice;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as this flag's value by advancing i, or exits with status 2 when
        // the flag is the last argument.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vantora-samplegen: %s needs a value\n", argv[i]);
                std::exit(2);
            }
            return argv[++i];
        };
        // Reports a bad value and exits with status 2, the same status as every other usage error
        // in main.
        auto bad = [&](const std::string& what) {
            std::fprintf(stderr, "vantora-samplegen: %s\n", what.c_str());
            std::exit(2);
        };
        // Returns at once, so any arguments after it, valid or not, are never examined.
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--size") {
            size = value();
        } else if (a == "--clients") {
            // The range matches checkOptions, so an out-of-range count is refused here with a
            // message naming the flag.
            if (!parseInteger(value(), 1, 90000, &clients))
                bad("--clients takes a number from 1 to 90000");
            clientsGiven = true;
        } else if (a == "--lines") {
            if (!parseInteger(value(), 1, 50000000, &lines))
                bad("--lines takes a number from 1 to 50000000");
            linesGiven = true;
        } else if (a == "--branch") {
            // Branch code and name are taken as given here; checkOptions checks their form after
            // parsing.
            o.branch = value();
        } else if (a == "--branch-name") {
            o.branchName = value();
        } else if (a == "--seed") {
            long long s = 0;
            // Limited to the largest long long, so only the lower half of the unsigned seed range
            // can be given on the command line.
            if (!parseInteger(value(), 0, 9223372036854775807LL, &s))
                bad("--seed takes a non-negative number");
            o.seed = static_cast<std::uint64_t>(s);
        } else if (a == "--as-on") {
            // parseIsoDate's empty result means the text was not a date; the year range is checked
            // later by checkOptions.
            const auto d = parseIsoDate(value());
            if (!d)
                bad("--as-on takes a date written YYYY-MM-DD");
            o.asOn = *d;
        } else if (a == "--dates") {
            const auto v = value();
            if (v == "iso")
                o.dates = DateStyle::Iso;
            else if (v == "dmy")
                o.dates = DateStyle::DayFirst;
            else
                bad("--dates takes iso or dmy");
        } else if (a == "--busy-lines") {
            long long busy = 0;
            // 25000000 is half of the largest --lines; checkOptions then bounds it by half of the
            // lines actually chosen.
            if (!parseInteger(value(), 0, 25000000, &busy))
                bad("--busy-lines takes a number from 0 to 25000000");
            o.busyLines = busy;
        } else if (a == "--archives") {
            // Giving --archives clears all three choices, so only the listed archives are written;
            // a repeated word does no harm.
            choice = {false, false, false};
            std::string_view list = value();
            while (!list.empty()) {
                const auto comma = list.find(',');
                const std::string_view word = list.substr(0, comma);
                if (word == "vant")
                    choice.accounts = true;
                else if (word == "hold")
                    choice.holding = true;
                else if (word == "rcpt")
                    choice.receipt = true;
                else
                    bad("--archives takes vant, hold and rcpt, comma-separated");
                // With no comma left the list ends; otherwise it resumes past the comma, so a
                // trailing comma ends cleanly but two commas in a row give an empty word, which is
                // refused.
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
            }
        } else if (a == "--holding-lines" || a == "--receipt-lines" || a == "--isin-lines") {
            long long n = 0;
            // Zero cannot be given here, so the defaults apply only when the flag is absent;
            // holding lines over 20000000 and ISIN lines over 1000000 pass this check but are
            // refused by checkOptions.
            if (!parseInteger(value(), 1, 50000000, &n))
                bad(std::string(a) + " takes a number from 1 to 50000000");
            (a == "--holding-lines" ? o.holdingLines : a == "--receipt-lines" ? o.receiptLines : o.isinLines) = n;
        } else if (a == "--every-segment") {
            o.everySegment = true;
        } else if (a == "--out") {
            out = value();
        } else if (a == "--files") {
            files = value();
        } else if (a == "--no-zip") {
            zip = false;
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "vantora-samplegen: unknown option %s\n\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
    // Applied after all flags and before the explicit counts, so --clients and --lines win over
    // --size in any order.
    if (!size.empty() && !applySizePreset(size, &o)) {
        std::fprintf(stderr, "vantora-samplegen: unknown size %s (small, medium, large, huge, max)\n", size.c_str());
        return 2;
    }
    if (clientsGiven)
        o.clients = static_cast<int>(clients);
    if (linesGiven)
        o.lines = lines;
    // Without archives the loose files are the only output, so they need a folder.
    if (!zip && files.empty()) {
        std::fputs("vantora-samplegen: --no-zip needs --files DIR\n", stderr);
        return 2;
    }
    // Every usage error exits with status 2 before any file is touched; failures while writing
    // exit with 1 below.
    const std::string problem = checkOptions(o);
    if (!problem.empty()) {
        std::fprintf(stderr, "vantora-samplegen: %s\n", problem.c_str());
        return 2;
    }

    try {
        const auto started = std::chrono::steady_clock::now();
        // With archives, writeSampleArchives gets the files folder, or an empty path to keep no
        // loose files; with --no-zip, writeSampleSets gets that folder for each chosen set and an
        // empty path for the rest, with the receipt files in a receipt subfolder since their names
        // repeat some of the accounts files.
        const SampleSummary s =
            zip ? writeSampleArchives(o, out, choice, files)
                : writeSampleSets(o, {choice.accounts ? files : std::string(), choice.holding ? files : std::string(),
                                      choice.receipt ? files + "/receipt" : std::string()});
        // Measures only the generation, not option parsing.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!quiet) {
            std::printf("branch %s (%s), %d clients, %lld accounts, %lld vouchers, %lld cash bills, as on %s\n",
                        o.branch.c_str(), o.branchName.c_str(), o.clients, static_cast<long long>(s.accounts),
                        static_cast<long long>(s.vouchers), static_cast<long long>(s.cashBills), isoDate(o.asOn).c_str());
            // Printed only when the summary names a busy account, which per SampleSummary happens
            // when --busy-lines asked for one.
            if (!s.busyAccount.empty())
                std::printf("busy account %s: %lld lines\n", s.busyAccount.c_str(), static_cast<long long>(s.busyLines));
            if (!s.marginClient.empty())
                std::printf("margin client %s, demat id %s\n", s.marginClient.c_str(), s.marginClientId.c_str());
            // The last business day is reported only when the accounts set was chosen.
            if (choice.accounts)
                std::printf("last business day %s\n", isoDate(s.lastBusinessDay).c_str());
            for (const auto& [name, count] : s.files)
                std::printf("  %-13s %10lld lines\n", name.c_str(), static_cast<long long>(count));
            if (choice.holding)
                std::printf("holdings:\n  %-13s %10lld lines\n", ("HOLD" + o.branch + ".txt").c_str(),
                            static_cast<long long>(s.holdingLines));
            if (choice.receipt)
                std::printf("receipts:\n");
            for (const auto& [name, count] : s.receiptFiles)
                std::printf("  %-13s %10lld lines\n", name.c_str(), static_cast<long long>(count));
            std::string wrote;
            // Lists, comma-separated, each archive whose path is not empty, then the loose-files
            // folder when one was given.
            for (const auto* archive : {&s.archive, &s.holdingArchive, &s.receiptArchive})
                if (!archive->empty())
                    wrote += (wrote.empty() ? "" : ", ") + archive->string();
            if (!files.empty())
                wrote += (wrote.empty() ? "files in " : ", files in ") + files;
            std::printf("wrote %s in %.1f s\n", wrote.c_str(), seconds);
        }
    } catch (const std::exception& e) {
        // Any exception from generation, a file that cannot be written or a generator fault, ends
        // with status 1 after printing its message.
        std::fprintf(stderr, "vantora-samplegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
