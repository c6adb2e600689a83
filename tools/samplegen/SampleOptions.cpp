#include "samplegen/SampleOptions.h"

namespace vantora::samplegen {

bool applySizePreset(std::string_view name, SampleOptions* o)
{
    struct Preset {
        std::string_view name;
        int clients;
        std::int64_t lines;
    };
    static constexpr Preset presets[] = {
        {"small", 12, 1500},          {"medium", 400, 20000},        {"large", 3000, 300000},
        {"huge", 8000, 1000000},      {"max", 10000, 2000000},
    };
    for (const auto& p : presets) {
        if (p.name == name) {
            o->clients = p.clients;
            o->lines = p.lines;
            return true;
        }
    }
    return false;
}

std::string checkOptions(const SampleOptions& o)
{
    if (o.branch.size() != 3 || o.branch.find_first_not_of("0123456789") != std::string::npos)
        return "the branch code must be three digits, such as 012";
    if (o.branchName.empty() || o.branchName.size() > 20 ||
        o.branchName.find_first_of(",\r\n") != std::string::npos)
        return "the branch name must have 1 to 20 characters and no comma";
    if (o.clients < 1 || o.clients > 90000)
        return "the number of clients must lie between 1 and 90000";
    if (o.lines < 1 || o.lines > 50000000)
        return "the number of lines must lie between 1 and 50000000";
    if (o.busyLines < 0 || o.busyLines > o.lines / 2)
        return "the busy account's lines come two to a voucher: at most half of the lines";
    int y, m, d;
    civilFromDay(o.asOn, &y, &m, &d);
    if (y < 1990 || y > 2200)
        return "the as-on date must lie between 1990 and 2200";
    return {};
}

std::string archiveName(const std::string& branch)
{
    return "VANT" + branch + ".zip";
}

} // namespace vantora::samplegen
