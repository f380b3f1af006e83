#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace bw::test {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// Headers only .cpp files include: they may use the whole JSON library, which costs every file
// that parses it about a second of compiling.
constexpr std::array<std::string_view, 4> kCppOnlyHeaders = {"field_codec.h", "field_serializer.h",
                                                             "type_builder.h", "read_helpers.h"};

bool isCppOnly(const fs::path& header) {
    return std::ranges::find(kCppOnlyHeaders, header.filename().string()) != kCppOnlyHeaders.end();
}

// What each header of engine/ and game/ includes that brings in the whole library.
struct HeavyIncludes {
    std::vector<std::string> offences;
    bool sawCodecHeader = false;  // field_codec.h, found with its own include of the library
};

HeavyIncludes scanHeaders() {
    HeavyIncludes out;
    const fs::path root = fs::path(BW_CONTENT_DIR).parent_path();
    for (const char* folder : {"engine", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (!line.starts_with("#include")) continue;
                const bool library = line.find("<nlohmann/json.hpp>") != std::string::npos;
                const auto open = line.find('"');
                const bool cppOnlyHeader =
                    open != std::string::npos &&
                    isCppOnly(fs::path(line.substr(open + 1, line.rfind('"') - open - 1)));
                if (entry.path().filename() == "field_codec.h" && library)
                    out.sawCodecHeader = true;
                if ((library || cppOnlyHeader) && !isCppOnly(entry.path()))
                    out.offences.push_back(fs::relative(entry.path(), root).string() + ": " + line);
            }
        }
    }
    return out;
}

TEST(JsonIncludes, OnlyHeadersForCppFilesParseTheWholeLibrary) {
    const HeavyIncludes scan = scanHeaders();
    ASSERT_TRUE(scan.sawCodecHeader) << "the scan does not see the tree's includes";
    EXPECT_THAT(scan.offences, IsEmpty())
        << "name JSON through engine/scene/json.h and FieldCodec through field_codec_fwd.h";
}

}  // namespace
}  // namespace bw::test
