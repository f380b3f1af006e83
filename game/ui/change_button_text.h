#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace bw {

// A button whose label cycles through a list of names.
class ChangeButtonText : public Component {
public:
    int ValuetoGet = 0;
    std::vector<std::string> AnimationNames;
    std::string AnimationSelected;

    void ChangeText();

protected:
    void start() override;
};

}  // namespace bw
