/*
 * Finds out whether the developer system is installed in the engine.
 */
#include "game/core/developer_keys.h"

namespace bw {

bool DeveloperKeys::on() {
    return engine().system<DeveloperKeys>() != nullptr;
}

}  // namespace bw
