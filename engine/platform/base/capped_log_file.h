#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bw {

class DataFolder;

// A file of lines in the data folder that only ever grows at its end and stays under a cap:
// a line that would take it past the cap first moves the file to "<name>.1" (replacing the
// older one), so at most about twice the cap is kept. It is opened through the folder's rules
// (a regular file only, no link followed, nothing waited on); the first failed write of a run
// is logged, the ones after it are not.
class CappedLogFile {
public:
    static constexpr uint64_t kDefaultCapBytes = 1 << 20;  // bytes

    CappedLogFile(DataFolder& folder, std::string_view name, uint64_t capBytes = kDefaultCapBytes);

    // Appends `line` and a line break; false when it could not be written.
    bool append(std::string_view line);

    const std::filesystem::path& path() const { return file_; }
    const std::filesystem::path& olderPath() const { return older_; }

private:
    bool appendOnce(std::string_view line, std::string& failure);

    DataFolder& folder_;
    std::filesystem::path file_;
    std::filesystem::path older_;
    uint64_t capBytes_;
    bool failing_ = false;
};

}  // namespace bw
