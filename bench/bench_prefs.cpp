#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/base/preference_store.h"

namespace {

// The file has to be on the real disk: the point is what a commit costs there.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        root_ = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(root_); }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("upgrade." + std::to_string(i) + ".level");
    return keys;
}

// A busy frame: a thousand keys of every type change, then the end-of-frame commit.
void BM_ThousandWritesAndFlush(benchmark::State& state) {
    BenchFolder folder;
    auto store = bw::PreferenceStore::open(folder.root());
    const std::vector<std::string> keys = makeKeys(1000);
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            const int32_t value = round + int32_t(i);
            if (i % 3 == 0)
                store->setInt(keys[i], value);
            else if (i % 3 == 1)
                store->setFloat(keys[i], float(value) * 0.5f);
            else
                store->setString(keys[i], std::to_string(value));
        }
        if (!store->flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_ThousandWritesAndFlush)->Unit(benchmark::kMillisecond);

void BM_ReadOneInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = bw::PreferenceStore::open(folder.root());
    const std::vector<std::string> keys = makeKeys(1000);
    for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], int32_t(i));
    store->flush();
    const std::string& key = keys[500];
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key, -1));
}
BENCHMARK(BM_ReadOneInt);

}  // namespace
