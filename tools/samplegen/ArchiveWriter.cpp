/*
 * Packs the named files of a directory into a new zip archive, giving every entry the same stamp:
 * 20:00 local time on the given day, fastest deflate and Unix mode 0644. The output therefore
 * depends only on the file contents, the names and the day. Every libzip failure after the archive
 * is opened discards the unfinished archive and throws std::runtime_error with the library's
 * message.
 */
#include "samplegen/ArchiveWriter.h"

#include <zip.h>

#include <ctime>
#include <stdexcept>

namespace vantora::samplegen {

namespace {

// Returns the archive's last error text; a null handle or a null text gives a fixed fallback, so
// the message is never built from a null pointer.
std::string zipMessage(zip_t* za)
{
    const char* m = za ? zip_strerror(za) : nullptr;
    return m ? m : "unknown error";
}

} // namespace

void writeArchive(const std::filesystem::path& zipPath, const std::filesystem::path& dir,
                  const std::vector<std::string>& names, Day stamp)
{
    int error = 0;
    zip_t* za = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // With no archive handle, zip_open gives only an integer code, so the code is wrapped in a
    // temporary zip_error_t to get its text, which is released before the throw.
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const std::string message = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error("cannot create " + zipPath.string() + ": " + message);
    }
    // The archive stores local time; taking the stamp through mktime keeps it the same
    // (20:00 of the as-on day) in every time zone.
    int y, m, d;
    // tm counts years from 1900 and months from zero, so day 15 of month 3 of 2024 becomes tm_year
    // 124, tm_mon 2, tm_mday 15.
    civilFromDay(stamp, &y, &m, &d);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 20;
    // A negative flag lets mktime work out whether daylight saving applies on that date, instead
    // of the hour being shifted by one.
    tm.tm_isdst = -1;
    const std::time_t mtime = std::mktime(&tm);

    for (const auto& name : names) {
        const std::filesystem::path file = dir / name;
        // Start 0 and length -1 take the whole file.
        zip_source_t* src = zip_source_file(za, file.c_str(), 0, -1);
        if (!src) {
            const std::string message = zipMessage(za);
            zip_discard(za);
            throw std::runtime_error("cannot read " + file.string() + ": " + message);
        }
        // The entry name is the name as given, so subdirectories in a name become folders in the
        // archive; a repeated name replaces the earlier entry instead of failing.
        const zip_int64_t index = zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (index < 0) {
            // On failure libzip has not taken over the source, so it is freed here.
            zip_source_free(src);
            const std::string message = zipMessage(za);
            zip_discard(za);
            throw std::runtime_error("cannot add " + name + ": " + message);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // The fastest deflate level: the largest archives hold close to a gigabyte of text.
        if (zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 1) < 0 || zip_file_set_mtime(za, i, mtime, 0) < 0 ||
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(0100644) << 16) < 0) {
            const std::string message = zipMessage(za);
            zip_discard(za);
            throw std::runtime_error("cannot set up " + name + ": " + message);
        }
    }
    // Entries are compressed and written only here. On failure the handle stays open, so its
    // message is read before zip_discard frees it.
    if (zip_close(za) < 0) {
        const std::string message = zipMessage(za);
        zip_discard(za);
        throw std::runtime_error("cannot write " + zipPath.string() + ": " + message);
    }
}

} // namespace vantora::samplegen
