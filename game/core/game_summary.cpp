/*
 * Builds the summary as a JSON object from the live GameManager and the saved keys, so the coins
 * and level number are filled in even when the state is null.
 */
#include "game/core/game_summary.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"

namespace bw {

Json gameSummaryFields() {
    Json fields = Json::object();
    fields["state"] = GameManager::instance
                          ? Json(std::string(enumName(GameManager::instance->state())))
                          : Json(nullptr);
    fields["coins"] = read(keys::coins);
    fields["lvl"] = read(keys::levelDisplay);
    return fields;
}

}  // namespace bw
