/*
 * Measures a preference store opened on a scratch folder, which both benchmarks fill under the
 * same thousand generated key names. One times a round of mixed writes together with the flush
 * that commits them; the other fills and flushes the store before timing starts, then times a
 * single integer read.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/platform/base/preference_store.h"
#include "tests/support/scratch_folder.h"

namespace {

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("upgrade." + std::to_string(i) + ".level");
    return keys;
}

// A busy frame: a thousand keys of every type change, then the end-of-frame commit.
void BM_ThousandWritesAndFlush(benchmark::State& state) {
    // On the real disk: the point is what a commit costs there.
    bw::test::ScratchFolder folder;
    auto store = bw::PreferenceStore::open(folder.root());
    const std::vector<std::string> keys = makeKeys(1000);
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            // Adding the round gives each key a new value every time: key 3 gets 4 in round 1 and
            // 5 in round 2, so no write repeats the one before.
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
    bw::test::ScratchFolder folder;
    auto store = bw::PreferenceStore::open(folder.root());
    const std::vector<std::string> keys = makeKeys(1000);
    for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], int32_t(i));
    if (!store->flush()) return state.SkipWithError("flush failed");
    // Stored above as 500, so the timed read finds a real value, not the -1 passed with it.
    const std::string& key = keys[500];
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key, -1));
}
BENCHMARK(BM_ReadOneInt);

}  // namespace
