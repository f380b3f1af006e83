/*
 * Makes damaged inputs: next() copies a random seed, applies one to six random edits and cuts the
 * result to the size limit. Every choice draws from one generator, so adding or reordering a draw
 * changes all later inputs.
 */
#include "tests/fuzz/byte_mutator.h"

#include <array>
#include <string_view>

namespace bw::test {

namespace {

constexpr size_t kMaxInput = 64 * 1024;  // bytes
constexpr int kMaxMutations = 6;

constexpr std::array<std::string_view, 18> kTokens = {
    "1e999",    "-1e400", "3.5e38", "NaN",     "-0",   "18446744073709551616",
    "null",     "\"\"",   "[",      "]",       "{",    "}",
    "[[[[[[[[", ",",      ":",      "\\u0000", "true", "\"",
};

}  // namespace

ByteMutator::ByteMutator(std::vector<std::string> corpus, uint32_t seed)
    : corpus_(std::move(corpus)), rng_(seed) {
    // Guarantees a seed to pick, if only an empty one.
    if (corpus_.empty()) corpus_.emplace_back();
}

std::string ByteMutator::next() {
    std::string bytes = corpus_[below(corpus_.size())];
    const size_t mutations = 1 + below(kMaxMutations);
    for (size_t i = 0; i < mutations; ++i) mutateOnce(bytes);
    if (bytes.size() > kMaxInput) bytes.resize(kMaxInput);
    return bytes;
}

void ByteMutator::mutateOnce(std::string& bytes) {
    // May equal the size, meaning the end, which insert, erase and substr all accept.
    const size_t at = below(bytes.size() + 1);
    switch (below(7)) {
        case 0:
            if (!bytes.empty()) bytes[below(bytes.size())] ^= char(1u << below(8));
            break;
        case 1:
            bytes.insert(at, 1, char(below(256)));
            break;
        case 2:
            // The count may run past the end; erase stops there.
            bytes.erase(at, 1 + below(16));
            break;
        case 3:
            bytes.insert(at, kTokens[below(kTokens.size())]);
            break;
        case 4: {
            const size_t from = below(bytes.size() + 1);
            // substr copies the chunk first, so it may overlap the insertion point.
            bytes.insert(at, bytes.substr(from, 1 + below(64)));
            break;
        }
        case 5: {
            const std::string& other = corpus_[below(corpus_.size())];
            // Joins this input's head to a seed's tail; either may be empty.
            bytes = bytes.substr(0, at) + other.substr(below(other.size() + 1));
            break;
        }
        default:
            // A run of digits where a number is likely, to overflow what it is read into.
            bytes.insert(at, std::string(1 + below(40), char('0' + below(10))));
            break;
    }
}

}  // namespace bw::test
