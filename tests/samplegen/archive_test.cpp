/*
 * Checks the archive the sample generator writes. The same seed must give identical bytes and a
 * new seed different ones, and only the archive is left in its folder. Its entries must match
 * inputFileNames in order and content, and options refused by checkOptions must make
 * writeSampleArchive throw. Size presets must set client and line counts that pass checkOptions.
 * Each test works in its own TempHome.
 */
#include "SampleFiles.h"

#include <gtest/gtest.h>
#include <zip.h>

using namespace vantora;
using namespace vantora::test;

namespace {

// Writing into a named subfolder lets several archives of one test sit side by side; only the
// archive path of the returned summary is kept.
std::filesystem::path writeArchiveIn(const TempHome& home, const std::string& folder, const samplegen::SampleOptions& o)
{
    const std::filesystem::path dir = std::filesystem::path(home.root().toStdString()) / folder;
    return samplegen::writeSampleArchive(o, dir).archive;
}

} // namespace

TEST(SampleArchive, TheSameSeedGivesTheSameBytes)
{
    TempHome home;
    auto o = smallBranch(11);
    const auto a = writeArchiveIn(home, "a", o);
    const auto b = writeArchiveIn(home, "b", o);
    // The archive is named VANT plus the branch code; smallBranch keeps the default branch, which
    // this expectation shows as 012.
    EXPECT_EQ(a.filename(), "VANT012.zip");
    EXPECT_EQ(readBytes(a), readBytes(b));
    o.seed = 12;
    // Seed 12, written to a third folder, must change the bytes, so the seed really reaches the
    // content.
    EXPECT_NE(readBytes(a), readBytes(writeArchiveIn(home, "c", o)));
    // Only the archive stays in the folder: the scratch files are gone.
    std::size_t entries = 0;
    // Every folder entry is counted, so any scratch file left behind makes the count exceed one.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(a.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(SampleArchive, HoldsTheSixteenFilesAsTheyWereWritten)
{
    TempHome home;
    auto o = smallBranch();
    o.branch = "042";
    const std::filesystem::path root(home.root().toStdString());
    // The third path keeps the loose files in "files", so each archive entry can be compared byte
    // for byte with the file it came from.
    const auto summary = samplegen::writeSampleArchive(o, root / "out", root / "files");
    ASSERT_EQ(summary.archive, root / "out" / "VANT042.zip");
    int error = 0;
    // ZIP_CHECKCONS has libzip check the archive's consistency on open; a failure reports its
    // error code.
    zip_t* za = zip_open(summary.archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(za, nullptr) << error;
    const auto& names = samplegen::inputFileNames();
    ASSERT_EQ(zip_get_num_entries(za, 0), static_cast<zip_int64_t>(names.size()));
    // Entries are matched by index, so the archive must hold the files in the order inputFileNames
    // lists them.
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(za, i, 0, &st), 0);
        EXPECT_EQ(std::string(st.name), names[i]);
        const std::string expected = readBytes(root / "files" / names[i]);
        // The sizes must agree before reading, because got is sized from st.size and zip_fread is
        // asked for exactly that many bytes.
        ASSERT_EQ(st.size, expected.size());
        std::string got(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, i, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(zip_fread(f, got.data(), got.size()), static_cast<zip_int64_t>(got.size()));
        zip_fclose(f);
        EXPECT_EQ(got, expected);
    }
    zip_close(za);
}

TEST(SampleArchive, RefusesOptionsItCannotHonour)
{
    TempHome home;
    const std::filesystem::path dir(home.root().toStdString());
    struct Case {
        const char* what;
        void (*change)(samplegen::SampleOptions&);
    };
    const Case cases[] = {
        {"two-digit branch", [](samplegen::SampleOptions& o) { o.branch = "12"; }},
        {"letter in branch", [](samplegen::SampleOptions& o) { o.branch = "01A"; }},
        {"no clients", [](samplegen::SampleOptions& o) { o.clients = 0; }},
        {"no lines", [](samplegen::SampleOptions& o) { o.lines = 0; }},
        {"comma in branch name", [](samplegen::SampleOptions& o) { o.branchName = "FORT,MUMBAI"; }},
    };
    for (const auto& c : cases) {
        auto o = smallBranch();
        c.change(o);
        // The same options must both give a non-empty list from checkOptions and make the writer
        // throw invalid_argument.
        EXPECT_FALSE(samplegen::checkOptions(o).empty()) << c.what;
        EXPECT_THROW(samplegen::writeSampleArchive(o, dir / "x"), std::invalid_argument) << c.what;
    }
    // The two-digit branch case would have produced VANT12.zip, so its absence shows that a
    // refused option leaves no archive.
    EXPECT_FALSE(std::filesystem::exists(dir / "x" / "VANT12.zip"));
}

TEST(SampleArchive, SizePresetsSetClientsAndLines)
{
    const std::tuple<const char*, int, std::int64_t> cases[] = {
        {"small", 12, 1500}, {"medium", 400, 20000}, {"large", 3000, 300000}, {"huge", 8000, 1000000},
        {"max", 10000, 2000000},
    };
    for (const auto& [name, clients, lines] : cases) {
        samplegen::SampleOptions o;
        ASSERT_TRUE(samplegen::applySizePreset(name, &o)) << name;
        EXPECT_EQ(o.clients, clients);
        EXPECT_EQ(o.lines, lines);
        // Each preset must itself be accepted by checkOptions.
        EXPECT_TRUE(samplegen::checkOptions(o).empty());
    }
    samplegen::SampleOptions o;
    // An unknown preset name returns false.
    EXPECT_FALSE(samplegen::applySizePreset("enormous", &o));
}
