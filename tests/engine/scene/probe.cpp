/*
 * Implements the test component that records its hooks in a shared journal and then runs an
 * optional callback, and registers its fields by name for reading and writing.
 */
#include "probe.h"

#include "engine/scene/enum_names.h"
#include "engine/scene/type_builder.h"

BW_ENUM_NAMES(bw::test::ProbeMode, {bw::test::ProbeMode::Slow, "Slow"},
              {bw::test::ProbeMode::Fast, "Fast"});

namespace bw::test {

std::vector<std::string>& Probe::journal() {
    // One list for the whole process, made on first use, so entries stay until a test clears them.
    static std::vector<std::string> j;
    return j;
}

void Probe::awake() {
    // Noted before the callback, so whatever the callback sets off appears later in the journal.
    note("awake");
    if (onAwake) onAwake(*this);
}

void Probe::start() {
    note("start");
    if (onStart) onStart(*this);
}

void Probe::update() {
    note("update");
    if (onUpdate) onUpdate(*this);
}

BW_REFLECT(ProbeSettings) {
    // The order here is the order of the written JSON, which the serializer test compares as text.
    type.field("gain", &ProbeSettings::gain).field("names", &ProbeSettings::names);
}

BW_REFLECT(Probe) {
    // The last entry makes Ping callable by name, as the delayed calls need.
    type.field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("label", &Probe::label)
        .field("mode", &Probe::mode)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("spawn", &Probe::spawn)
        .field("modes", &Probe::modes)
        .field("settings", &Probe::settings)
        .operation("Ping", &Probe::Ping);
}

}  // namespace bw::test
