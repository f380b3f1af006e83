#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bw {

// A multicast event. Listeners added or removed while it is raised take effect from the next raise
// (a removed listener is not called again in the current one).
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token add(Listener listener) {
        listeners_.push_back({++lastToken_, std::move(listener)});
        return lastToken_;
    }
    void remove(Token token) {
        for (auto& l : listeners_)
            if (l.token == token) l.token = 0;
        if (raising_ == 0) compact();
    }
    void clear() {
        for (auto& l : listeners_) l.token = 0;
        if (raising_ == 0) compact();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.token != 0;
        return n;
    }

    void operator()(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].token == 0) continue;
            Listener call = listeners_[i].call;  // the vector may grow during the call
            call(args...);
        }
        if (--raising_ == 0) compact();
    }

private:
    struct Entry {
        Token token;
        Listener call;
    };
    void compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace bw
