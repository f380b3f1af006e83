/*
 * Decides whether a file name is one the game could have written, and deletes such files from a
 * folder. A name is tested against each added pattern; when it does not fit, one known suffix is
 * taken off its end and the shorter name is tried again, until it fits or the depth limit is
 * reached. Deletion first collects the matching files and then removes them, so the folder is not
 * changed while it is being listed.
 */
#include "engine/platform/base/written_files.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/base/log.h"
#include "engine/platform/base/save_file_suffixes.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

constexpr size_t kTemporaryTail = 6;  // characters mkstemp fills in
// A replacement's temporary, kept aside with a companion, is as deep as names go.
constexpr int kMaxDepth = 4;

bool allDigits(std::string_view text) {
    // Empty text is refused, so a name ending in a bare ".corrupt-" is not taken for a kept-aside
    // copy.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allAlphanumeric(std::string_view text) {
    // The cast is needed because std::isalnum is undefined for negative char values, which
    // non-ASCII names can hold.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// `fileName` without a ".corrupt-<n>" at its end; empty when it has none.
std::string_view withoutKeptAside(std::string_view fileName) {
    // The last marker counts: "a.corrupt-1.corrupt-2" becomes "a.corrupt-1", and the next round
    // strips the other.
    const size_t at = fileName.rfind(kKeptAsideSuffix);
    if (at == std::string_view::npos || !allDigits(fileName.substr(at + kKeptAsideSuffix.size())))
        return {};
    return fileName.substr(0, at);
}

}  // namespace

WrittenFiles& WrittenFiles::add(std::string name, std::vector<std::string> companions) {
    names_.push_back({std::move(name), std::move(companions)});
    return *this;
}

bool WrittenFiles::matchesBase(std::string_view fileName, const Name& name) const {
    const std::string_view pattern = name.pattern;
    // Only the first '*' is a wildcard; a later one is matched literally.
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return fileName == pattern;
    const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // The length check stops head and tail from sharing characters: "ab*ba" must not match "aba".
    // The '*' may stand for nothing.
    return fileName.size() >= head.size() + tail.size() && fileName.starts_with(head) &&
           fileName.ends_with(tail) &&
           fileName.substr(head.size(), fileName.size() - head.size() - tail.size()).find('/') ==
               std::string_view::npos;
}

// With the companion "-wal", "prefs.sqlite.corrupt-2-wal" loses "-wal" at depth 0 and ".corrupt-2"
// at depth 1, and fits "prefs.sqlite" at depth 2.
bool WrittenFiles::matches(std::string_view fileName, const Name& name, int depth) const {
    if (matchesBase(fileName, name)) return true;
    if (depth >= kMaxDepth) return false;
    const auto strip = [&](std::string_view shorter) {
        // An empty rest ends this branch; it is also how withoutKeptAside() reports that there was
        // nothing to strip.
        return !shorter.empty() && matches(shorter, name, depth + 1);
    };
    if (fileName.ends_with(kReplacementSuffix) &&
        strip(fileName.substr(0, fileName.size() - kReplacementSuffix.size())))
        return true;
    // The min keeps the subtraction from wrapping for names shorter than six characters. For
    // "s.tmp-aB3xYz" this gives 6, with ".tmp-" just before it and "s" left to match.
    const size_t temporary = fileName.size() - std::min(fileName.size(), kTemporaryTail);
    if (temporary >= kTemporarySuffix.size() &&
        fileName.substr(temporary - kTemporarySuffix.size(), kTemporarySuffix.size()) ==
            kTemporarySuffix &&
        allAlphanumeric(fileName.substr(temporary)) &&
        strip(fileName.substr(0, temporary - kTemporarySuffix.size())))
        return true;
    if (strip(withoutKeptAside(fileName))) return true;
    for (const std::string& companion : name.companions)
        if (fileName.ends_with(companion) &&
            strip(fileName.substr(0, fileName.size() - companion.size())))
            return true;
    return false;
}

bool WrittenFiles::contains(std::string_view fileName) const {
    if (fileName.find('/') != std::string_view::npos) return false;
    return std::any_of(names_.begin(), names_.end(),
                       [&](const Name& name) { return matches(fileName, name, 0); });
}

std::vector<std::string> WrittenFiles::eraseFrom(const fs::path& folder) const {
    std::vector<fs::path> doomed;
    std::error_code ec;
    // An error ends the loop without throwing, and the files found up to then are still removed.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // symlink_status: a link is judged as a link, never as what it points at.
        std::error_code statusError;
        if (fs::is_regular_file(fs::symlink_status(it->path(), statusError)) &&
            contains(it->path().filename().string()))
            doomed.push_back(it->path());
    }
    if (ec)
        Log::error(folder.string() + ": cannot be listed (" + ec.message() +
                   "); the files not reached are left in place");
    std::vector<std::string> removed;
    for (const fs::path& file : doomed) {
        std::error_code removeError;
        // A file that is already gone gives false without an error, so it is neither logged nor
        // returned.
        if (fs::remove(file, removeError))
            removed.push_back(file.filename().string());
        else if (removeError)
            Log::error(file.string() + ": cannot be removed (" + removeError.message() +
                       "); left in place");
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(removed.begin(), removed.end());
    return removed;
}

}  // namespace bw
