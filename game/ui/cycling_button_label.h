#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace bw {

// A button whose label cycles through a list of names.
class CyclingButtonLabel : public Component {
public:
    int nextLabel = 0;
    std::vector<std::string> labels;
    std::string firstLabel;

    void showNextLabel();

protected:
    void start() override;
};

}  // namespace bw
