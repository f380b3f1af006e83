#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/progression/armoury_file.h"

namespace bw {

namespace {

// Objects open at once that the scan keeps apart (an entry's record reference is the third);
// objects deeper than this are passed over, so memory stays fixed however deep the text goes.
constexpr size_t kMostNesting = 8;

enum class Field { EquippedId, Prestige, Level, Owned, Order, SetAside, SwordId };

struct KnownKey {
    std::string_view quoted;
    Field field;
};

constexpr std::array kKnownKeys{
    KnownKey{"\"equippedID\"", Field::EquippedId}, KnownKey{"\"perstigeMode\"", Field::Prestige},
    KnownKey{"\"currentLevel\"", Field::Level},    KnownKey{"\"available\"", Field::Owned},
    KnownKey{"\"unlockedOrder\"", Field::Order},   KnownKey{"\"backLog\"", Field::SetAside},
    KnownKey{"\"weaponID\"", Field::SwordId},
};

// The fields one object of the text held.
struct ObjectFields {
    std::optional<int> level, order, swordId;
    std::optional<bool> owned, setAside;

    bool isEntry() const { return level && owned && order && setAside; }
    bool hasSwordField() const { return level || owned || order || setAside; }
};

// Where a text stops being JSON, found without building it.
class FirstFault final : public nlohmann::json_sax<nlohmann::json> {
public:
    size_t byte = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception&) override {
        byte = position;
        return false;
    }
};

std::string whatIsWrong(std::string_view text) {
    FirstFault fault;
    if (nlohmann::json::sax_parse(text, &fault)) return "JSON, but not an object";
    return "not valid JSON from byte " + std::to_string(fault.byte);
}

// One pass over the text, byte by byte. Strings are not skipped as units, so a lost quote
// cannot turn the rest of the text inside out: a key counts wherever its quoted name is
// followed by a colon. Braces open and close objects (inside strings too: the game writes no
// string values); an object holding all four fields of a sword entry when it closes is one
// salvaged sword.
class Scan {
public:
    explicit Scan(std::string_view text) : text_(text) {}

    ArmouryFile::Parsed run() {
        out_.intact = false;
        out_.fault = whatIsWrong(text_);
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '{') {
                open();
            } else if (c == '}') {
                close();
            } else if (c == '"' && readKey()) {
                continue;
            }
            ++at_;
        }
        return std::move(out_);
    }

private:
    void open() {
        if (untracked_ == 0 && objects_.size() < kMostNesting)
            objects_.emplace_back();
        else
            ++untracked_;
    }

    void close() {
        if (untracked_ > 0) {
            --untracked_;
            return;
        }
        if (objects_.empty()) return;
        const ObjectFields done = objects_.back();
        objects_.pop_back();
        if (done.isEntry()) {
            SavedSword weapon;
            weapon.currentLevel = *done.level;
            weapon.owned = *done.owned;
            weapon.unlockedOrder = *done.order;
            weapon.setAside = *done.setAside;
            out_.data.swords.push_back(weapon);
            out_.swordIds.push_back(done.swordId);
            return;
        }
        // A record reference hands its sword id to the entry around it.
        if (!done.hasSwordField() && done.swordId && !objects_.empty() && !objects_.back().swordId)
            objects_.back().swordId = done.swordId;
    }

    // At a quote: a known key and its value, or false (and nothing read) for anything else.
    bool readKey() {
        for (const KnownKey& known : kKnownKeys) {
            if (text_.substr(at_, known.quoted.size()) != known.quoted) continue;
            const size_t colon = spaceEnd(at_ + known.quoted.size());
            if (colon >= text_.size() || text_[colon] != ':') return false;
            at_ = spaceEnd(colon + 1);
            readValue(known.field);
            return true;
        }
        return false;
    }

    // A value that is not of the field's type is left unread, for the main pass to go through.
    void readValue(Field field) {
        ObjectFields* fields = untracked_ == 0 && !objects_.empty() ? &objects_.back() : nullptr;
        switch (field) {
            case Field::EquippedId:
                if (const std::optional<int> id = readInt(); id && !out_.hasEquippedId) {
                    out_.data.equippedId = *id;
                    out_.hasEquippedId = true;
                }
                return;
            case Field::Prestige:
                if (const std::optional<bool> on = readBool(); on && !prestigeRead_) {
                    out_.data.prestigeMode = *on;
                    prestigeRead_ = true;
                }
                return;
            case Field::Level:
                keep(fields, &ObjectFields::level, readInt());
                return;
            case Field::Order:
                keep(fields, &ObjectFields::order, readInt());
                return;
            case Field::SwordId:
                keep(fields, &ObjectFields::swordId, readInt());
                return;
            case Field::Owned:
                keep(fields, &ObjectFields::owned, readBool());
                return;
            case Field::SetAside:
                keep(fields, &ObjectFields::setAside, readBool());
                return;
        }
    }

    template <class T>
    static void keep(ObjectFields* fields, std::optional<T> ObjectFields::*slot,
                     std::optional<T> value) {
        if (fields && value) fields->*slot = value;
    }

    // Digits past int's range are read on to their end and the number held at the range's end.
    std::optional<int> readInt() {
        using Limits = std::numeric_limits<int>;
        constexpr int64_t kPastRange = int64_t(Limits::max()) + 1;
        size_t end = at_;
        const bool negative = end < text_.size() && text_[end] == '-';
        if (negative) ++end;
        const size_t digits = end;
        int64_t magnitude = 0;
        for (; end < text_.size() && text_[end] >= '0' && text_[end] <= '9'; ++end)
            magnitude = std::min(magnitude * 10 + (text_[end] - '0'), kPastRange);
        if (end == digits) return std::nullopt;
        if (end < text_.size() && (text_[end] == '.' || text_[end] == 'e' || text_[end] == 'E'))
            return std::nullopt;
        at_ = end;
        return int(
            std::clamp<int64_t>(negative ? -magnitude : magnitude, Limits::min(), Limits::max()));
    }

    std::optional<bool> readBool() {
        for (const bool value : {true, false}) {
            const std::string_view word = value ? "true" : "false";
            if (text_.substr(at_, word.size()) != word) continue;
            at_ += word.size();
            return value;
        }
        return std::nullopt;
    }

    size_t spaceEnd(size_t from) const {
        while (from < text_.size() && (text_[from] == ' ' || text_[from] == '\t' ||
                                       text_[from] == '\n' || text_[from] == '\r'))
            ++from;
        return from;
    }

    std::string_view text_;
    size_t at_ = 0;
    std::vector<ObjectFields> objects_;
    size_t untracked_ = 0;
    bool prestigeRead_ = false;
    ArmouryFile::Parsed out_;
};

}  // namespace

ArmouryFile::Parsed ArmouryFile::salvage(std::string_view text) {
    return Scan(text).run();
}

}  // namespace bw
