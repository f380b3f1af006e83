#pragma once

#include <string>

namespace bw {

// Opens the address in the platform's browser; false when the platform refused it.
[[nodiscard]] bool openWebPage(const std::string& url);

}  // namespace bw
