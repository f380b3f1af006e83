/*
 * Turns a JSON clip into an AnimationClip of keyed tracks and timed events. readClip drives it:
 * readList walks the "tracks" and "events" lists and hands each element to readTrack or readEvent,
 * and readTrack passes its keys on to readKeys and readValue. Errors are not returned but reported
 * to the shared LoadContext, with JsonPathScope objects marking the place in the JSON, so a clip
 * comes back even after a failure and may be only partly filled. The length is settled last
 * because it depends on the keys and events already read.
 */
#include <algorithm>
#include <array>

#include "engine/anim/internal/animation_readers.h"
#include "engine/anim/internal/read_helpers.h"

namespace bw {
namespace {

using animdata::readOptional;

// The order must match the TrackProperty values: readTrack also uses the property as an index here
// to get its key name back.
constexpr std::array<std::pair<const char*, TrackProperty>, 5> kProperties{{
    {"position", TrackProperty::Position},
    {"rotation", TrackProperty::Rotation},
    {"scale", TrackProperty::Scale},
    {"active", TrackProperty::Active},
    {"field", TrackProperty::Field},
}};

// Numbers per value as written: a number, a bool, a list or a "#rrggbb" colour.
int widthOf(const Json& value) {
    if (value.is_array()) return int(value.size());
    // Any string counts as four numbers; its text is not checked here but when readValue passes it
    // on.
    if (value.is_string()) return 4;
    return 1;
}

bool readValue(const Json& j, int width, glm::vec4& out, LoadContext& ctx) {
    if (width == 1 && j.is_boolean()) {
        out = glm::vec4(j.get<bool>() ? 1.0f : 0.0f);
        return true;
    }
    // A single number fills all four components, so a scale written as 2 becomes (2, 2, 2, 2).
    if (width == 1) {
        double d;
        if (!codec::readNumber(j, d, ctx)) return false;
        out = glm::vec4(float(d));
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    if (!codec::readFloats(j, v, width, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

void readKeys(const Json& list, AnimationTrack& track, LoadContext& ctx) {
    if (!list.is_array() || list.empty()) return ctx.fail("expected a list of [time, value] keys");
    // 0 means not known yet: the first key sets the width and the later ones must match it.
    track.width = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        JsonPathScope at(ctx, i);
        const Json& key = list[i];
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            return ctx.fail("expected a key [time, value]");
        const int width = widthOf(key[1]);
        if (track.width == 0) track.width = width;
        // An empty list gives 0 and a list of five gives 5, and both fail here, as does [1, 2]
        // after a first value of [1, 2, 3].
        if (width != track.width || width < 1 || width > 4)
            return ctx.fail("every value of a track has the same 1 to 4 numbers");
        Keyframe frame;
        frame.time = key[0].get<float>();
        // Equal times pass, so 0, 1, 1 is accepted while 0, 2, 1 fails. readClip relies on this
        // order when it takes the last key as the latest.
        if (!track.keys.empty() && frame.time < track.keys.back().time)
            return ctx.fail("keys must be in time order");
        JsonPathScope value(ctx, size_t(1));
        if (!readValue(key[1], width, frame.value, ctx)) return;
        track.keys.push_back(frame);
    }
}

// The property key names the animated property and holds the keys; a field track names its field
// and has its keys under "keys".
void readTrack(const Json& j, AnimationTrack& track, LoadContext& ctx) {
    if (!j.is_object()) return ctx.fail("expected a track object");
    animdata::rejectUnknownKeys(j,
                                {"path", "position", "rotation", "scale", "active", "field",
                                 "component", "keys", "interpolation", "relative"},
                                ctx);
    int found = 0;
    // Counts the matches instead of stopping at the first, so that a track with both "position"
    // and "scale" is refused.
    for (const auto& [key, property] : kProperties)
        if (j.contains(key)) {
            ++found;
            track.property = property;
        }
    if (found != 1)
        return ctx.fail(
            "a track animates one of \"position\", \"rotation\", \"scale\", \"active\", \"field\"");
    readOptional(j, "path", track.path, ctx);
    readOptional(j, "interpolation", track.interpolation, ctx);
    readOptional(j, "relative", track.relative, ctx);
    const char* keysAt = "keys";
    if (track.property == TrackProperty::Field) {
        readOptional(j, "field", track.field, ctx);
        readOptional(j, "component", track.component, ctx);
    } else {
        keysAt = kProperties[size_t(track.property)].first;
    }
    JsonPathScope at(ctx, std::string(keysAt));
    // A missing list becomes a null value, which readKeys then reports as not being a list of
    // keys.
    readKeys(j.contains(keysAt) ? j[keysAt] : Json(), track, ctx);
    // The next line reaches into the first key, which is known to exist only if readKeys
    // succeeded.
    if (ctx.failed()) return;
    const bool isBool = j[keysAt][0][1].is_boolean();
    switch (track.property) {
        case TrackProperty::Position:
        case TrackProperty::Rotation:
            if (track.width != 3) ctx.fail("expected values of 3 numbers");
            break;
        case TrackProperty::Scale:
            if (track.width != 1 && track.width != 3) ctx.fail("expected a number or 3 numbers");
            break;
        case TrackProperty::Active:
            if (!isBool) ctx.fail("expected true or false");
            // Set after "interpolation" was read, so it overrides whatever the data asked for:
            // there is nothing between true and false to blend.
            track.interpolation = Interpolation::Step;
            break;
        case TrackProperty::Field:
            if (isBool) track.interpolation = Interpolation::Step;
            break;
    }
}

void readEvent(const Json& j, AnimationEvent& event, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("time") || !j.contains("call"))
        return ctx.fail("expected {\"time\": seconds, \"call\": \"Operation\"}");
    animdata::rejectUnknownKeys(j, {"time", "call", "arg"}, ctx);
    readOptional(j, "time", event.time, ctx);
    readOptional(j, "call", event.operation, ctx);
    if (!j.contains("arg")) return;
    const Json& arg = j["arg"];
    // Integers come first because is_number() is true for them as well: 2 is kept as an int, 2.5
    // as a float.
    if (arg.is_number_integer())
        event.arg = arg.get<int>();
    else if (arg.is_number())
        event.arg = arg.get<float>();
    else if (arg.is_string())
        event.arg = arg.get<std::string>();
    else {
        JsonPathScope at(ctx, std::string("arg"));
        ctx.fail("expected a number or a string");
    }
}

// A missing key is no error and leaves `out` as it was. Elements are added before they are read,
// so one that fails stays in the list with what it had so far.
template <class T, class Read>
void readList(const Json& json, const char* key, std::vector<T>& out, Read read, LoadContext& ctx) {
    if (!json.contains(key)) return;
    JsonPathScope at(ctx, std::string(key));
    const Json& list = json[key];
    if (!list.is_array()) return ctx.fail("expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
        JsonPathScope item(ctx, i);
        read(list[i], out.emplace_back(), ctx);
    }
}

}  // namespace

AnimationClip readClip(const Json& json, std::string name, LoadContext& ctx) {
    AnimationClip clip;
    clip.name = std::move(name);
    if (!json.is_object()) {
        ctx.fail("expected a clip object");
        return clip;
    }
    animdata::rejectUnknownKeys(json, {"length", "loop", "tracks", "events"}, ctx);
    readOptional(json, "loop", clip.loop, ctx);
    readList(json, "tracks", clip.tracks, readTrack, ctx);
    readList(json, "events", clip.events, readEvent, ctx);
    // Stable, so events at the same time keep the order they were written in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    float lastTime = 0;
    for (const AnimationTrack& track : clip.tracks)
        if (!track.keys.empty()) lastTime = std::max(lastTime, track.keys.back().time);
    for (const AnimationEvent& event : clip.events) lastTime = std::max(lastTime, event.time);
    clip.length = lastTime;
    // Replaces the computed length only if the key is present; a longer value leaves time after
    // the last key or event.
    readOptional(json, "length", clip.length, ctx);
    // The tolerance forgives rounding: with a last key at 2, a length of 1.99995 passes and 1.99
    // fails.
    if (clip.length < lastTime - 1e-4f) {
        JsonPathScope at(ctx, std::string("length"));
        ctx.fail("shorter than the clip's last key or event");
    }
    // The length check cannot catch these, since lastTime starts at 0 and never goes below it.
    for (const AnimationEvent& event : clip.events)
        if (event.time < 0) ctx.fail("an event before the clip starts");
    return clip;
}

}  // namespace bw
