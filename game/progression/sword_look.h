#pragma once

#include "engine/scene/math.h"
#include "engine/scene/template_ref.h"

namespace bw {

class Content;

// The colour at the start of the trail particles' colour-over-life in a sword template, read from
// the template's data (white when it has no particle trail).
glm::vec4 trailStartColour(const Content& content, const TemplateRef& swordLook);

}  // namespace bw
