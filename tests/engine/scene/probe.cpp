/*
 * Writes a hook down in the journal before running the test's callback for it, and lists the names
 * under which Probe's fields, settings and modes can be set from scene data.
 */
#include "probe.h"

#include "engine/scene/enum_names.h"
#include "engine/scene/type_builder.h"

BW_ENUM_NAMES(bw::test::ProbeMode, {bw::test::ProbeMode::Slow, "Slow"},
              {bw::test::ProbeMode::Fast, "Fast"});

namespace bw::test {

std::vector<std::string>& Probe::journal() {
    // One list for all probes; it outlives any engine, so a test has to start by clearing it.
    static std::vector<std::string> j;
    return j;
}

void Probe::awake() {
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
    BW_FIELD(gain);
    BW_FIELD(names);
}

BW_REFLECT(Probe) {
    BW_FIELD(speed);
    BW_FIELD(count);
    BW_FIELD(label);
    BW_FIELD(mode);
    BW_FIELD(offset);
    BW_FIELD(tint);
    BW_FIELD(target);
    BW_FIELD(partner);
    BW_FIELD(spawn);
    BW_FIELD(modes);
    BW_FIELD(settings);
    BW_OPERATION(Ping);
}

}  // namespace bw::test
