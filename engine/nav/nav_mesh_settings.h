#pragma once

#include <string>

#include "engine/nav/nav_build_settings.h"
#include "engine/scene/component.h"

namespace bw {

class Content;

// The scene's navmesh build parameters: its own, or a shared record named in `record`.
// A scene without one builds with the defaults.
class NavMeshSettings : public Component {
public:
    NavBuildSettings settings;
    std::string record;

    NavBuildSettings resolve(const Content& content) const;
};

}  // namespace bw
