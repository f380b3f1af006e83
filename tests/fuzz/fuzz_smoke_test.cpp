#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/base/log.h"
#include "tests/fuzz/byte_mutator.h"
#include "tests/support/scratch_folder.h"

// The fuzz targets' entry points, renamed by the build (tests/fuzz/targets.cmake).
extern "C" int fuzzArmoury(const uint8_t* data, size_t size);
extern "C" int fuzzSaves(const uint8_t* data, size_t size);
extern "C" int fuzzScene(const uint8_t* data, size_t size);
extern "C" int fuzzPreferences(const uint8_t* data, size_t size);
extern "C" int fuzzReplay(const uint8_t* data, size_t size);

namespace bw::test {
namespace {

struct FuzzTarget {
    const char* name;
    int (*run)(const uint8_t*, size_t);
    int mutatedInputs;  // kept small enough that the whole pass stays well inside the sanitizers'
                        // budget
};

void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}

std::vector<std::string> corpusOf(const FuzzTarget& target) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BW_FUZZ_CORPUS) / target.name))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> corpus;
    for (const auto& file : files) corpus.push_back(readBytes(file));
    return corpus;
}

int runOne(const FuzzTarget& target, const std::string& bytes) {
    return target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class FuzzSmoke : public ::testing::TestWithParam<FuzzTarget> {
protected:
    ~FuzzSmoke() override {
        Log::clear();
        Log::setEcho(true);
    }
};

// Every seed, including the reproducers of crashes found before, still runs to the end.
TEST_P(FuzzSmoke, EverySeedRuns) {
    const std::vector<std::string> corpus = corpusOf(GetParam());
    ASSERT_FALSE(corpus.empty());
    for (const auto& seed : corpus) EXPECT_EQ(runOne(GetParam(), seed), 0);
}

// A fixed-seed pass of mutated seeds: a target that aborts or trips a sanitizer ends the program.
TEST_P(FuzzSmoke, MutatedSeedsRun) {
    ByteMutator mutator(corpusOf(GetParam()), 20270103);
    for (int i = 0; i < GetParam().mutatedInputs; ++i) {
        const std::string input = mutator.next();
        ASSERT_EQ(runOne(GetParam(), input), 0) << "input " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSmoke,
                         ::testing::Values(FuzzTarget{"armoury", fuzzArmoury, 4000},
                                           FuzzTarget{"saves", fuzzSaves, 4000},
                                           FuzzTarget{"scene", fuzzScene, 4000},
                                           FuzzTarget{"preferences", fuzzPreferences, 3000},
                                           FuzzTarget{"replay", fuzzReplay, 4000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test
