/*
 * Picks the build parameters a scene's navmesh uses, falling back to the component's own settings
 * when the record it names is not found.
 */
#include "engine/nav/nav_mesh_settings.h"

#include "engine/scene/content.h"
#include "engine/scene/type_builder.h"

namespace bw {

NavBuildSettings NavMeshSettings::resolve(const Content& content) const {
    if (record.empty()) return settings;
    const auto shared = content.record<NavBuildSettings>(record);  // a missing one is logged
    return shared ? *shared : settings;
}

BW_REFLECT(NavMeshSettings) {
    BW_FIELD(settings);
    BW_FIELD(record);
}

}  // namespace bw
