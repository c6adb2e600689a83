#pragma once
// A benchmark gives the program a settings folder of its own under its work folder: a run then
// neither depends on nor changes the version record and settings of the user who runs it.
#include <cstdlib>
#include <filesystem>

namespace vantora::bench {

// Points XDG_CONFIG_HOME at <work>/config for this process and the children it starts. Call
// before anything reads a setting.
inline void useOwnSettingsFolder(const std::filesystem::path& work)
{
    const std::filesystem::path config = std::filesystem::absolute(work / "config");
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

} // namespace vantora::bench
