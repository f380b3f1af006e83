#pragma once

#include <string_view>

namespace bw {

// The names the data folder's safe writes give the copies of a save, in one place: whatever
// clears the folder must know exactly these.
inline constexpr std::string_view kReplacementSuffix = ".new";     // written, waiting to go in
inline constexpr std::string_view kTemporarySuffix = ".tmp-";      // then six mkstemp characters
inline constexpr std::string_view kKeptAsideSuffix = ".corrupt-";  // then the copy's number

}  // namespace bw
