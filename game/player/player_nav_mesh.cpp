#include "game/player/player_nav_mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/platform/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/core/main_events.h"
#include "game/enemies/enemy_group.h"
#include "game/player/player_anim.h"

namespace bw {

namespace {

constexpr float kNoTargetDistance = 1000;

bool sendsMiniLevelEvents() {
    return MainEvents::Instance && !(GameManager::Instance && GameManager::Instance->isBoss);
}

}  // namespace

void PlayerNavMesh::awake() {
    if (Instance && Instance.get() != this) {
        object().world().remove(this);
        return;
    }
    Instance = this;
    playerAnim = object().getComponent<PlayerAnim>();
    if (!playerAnim) playerAnim = object().world().findComponent<PlayerAnim>();
    if (!nma) nma = object().getComponent<NavMeshAgent>();

    std::vector<EnemyGroup*> groups = object().world().findComponents<EnemyGroup>();
    std::stable_sort(groups.begin(), groups.end(),
                     [](const EnemyGroup* a, const EnemyGroup* b) { return a->index < b->index; });
    egs.assign(groups.begin(), groups.end());
    initialEgAmmount = int(egs.size());
}

int PlayerNavMesh::groupNumber() const {
    return initialEgAmmount - int(egs.size()) + 1;
}

void PlayerNavMesh::IncrementEnemyGroup(EnemyGroup* finished) {
    if (GameManager::Instance && GameManager::Instance->State == GameState::Lose) return;
    if (finished && sendsMiniLevelEvents()) MainEvents::Instance->MiniLevelCompleted(groupNumber());
    std::erase_if(egs, [finished](const Ref<EnemyGroup>& g) { return finished && g == finished; });
    if (!egs.empty() && sendsMiniLevelEvents())
        MainEvents::Instance->MiniLevelStarted(groupNumber());

    if (egs.empty()) {
        if (GameManager::Instance) GameManager::Instance->UpdateGameState(GameState::Victory);
        if (finished) egs.push_back(finished);
        return;
    }

    EnemyGroup* group = GetMyEg();
    if (!group) return;
    if (group->jumpScare) group->EnableAllEnemies(true);
    group->ConfigureImNext(true);

    egClosestEnemy = GetClosestEnemy();
    if (!egClosestEnemy) egClosestEnemy = group->object().getComponentInChildren<Sliceable>();
    initialDistanceToGroup = egClosestEnemy ? glm::distance(transform().position(),
                                                            egClosestEnemy->transform().position())
                                            : kNoTargetDistance;
}

EnemyGroup* PlayerNavMesh::GetMyEg() {
    while (!egs.empty() && !egs.front()) egs.erase(egs.begin());
    eg = egs.empty() ? nullptr : egs.front().get();
    return eg.get();
}

Sliceable* PlayerNavMesh::GetClosestEnemy() {
    if (eg) {
        for (Sliceable* s : eg->object().getComponentsInChildren<Sliceable>())
            if (s->object().compareTag("Enemy")) return s;
    }
    Log::error("Could not find a closest enemy, its null!");
    return nullptr;
}

void PlayerNavMesh::CleanUp() {
    if (playerAnim) playerAnim->UpdateAnimState(playerAnim->celebration);
    if (nma) nma->speed = 0;
}

BW_REFLECT(PlayerNavMesh) {
    type.field("nma", &PlayerNavMesh::nma).operation("CleanUp", &PlayerNavMesh::CleanUp);
}

}  // namespace bw
