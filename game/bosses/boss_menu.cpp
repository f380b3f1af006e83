/*
 * Shows one boss at a time and starts the fight against it. Enabling the panel rebuilds the view
 * from saved progress, and the arrows go through switchBoss to showBoss. A challenge is paid for
 * with a ticket or a watched video; both ways save the shown index before the boss level is
 * loaded, since that level reads its boss from there.
 */
#include "game/bosses/boss_menu.h"

#include <algorithm>
#include <string>

#include "engine/platform/base/log.h"
#include "engine/platform/services/publisher.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/bosses/boss_rewards.h"
#include "game/core/button_manager.h"
#include "game/core/publisher_access.h"
#include "game/core/saved_keys.h"

namespace bw {

void BossMenu::onEnable() {
    showTickets();
    // Once the last boss is beaten, the saved number equals the list size: with 5 bosses, 5 is
    // brought back to index 4. An empty list gives 0, which showBoss then refuses.
    const int last = std::max(0, int(bosses.size()) - 1);
    shownBoss_ = std::min(read(keys::bossNumber), last);
    for (int i = 0; i < int(bosses.size()); ++i) bosses[size_t(i)].cleared = i < shownBoss_;
    showBoss(shownBoss_);
}

void BossMenu::showTickets() {
    const int tickets = read(keys::bossTicketsLeft);
    if (ticketsText) ticketsText->text = std::to_string(tickets);
    if (noTicketNotice) noTicketNotice->setActive(tickets <= 0);
    if (ticketNotice) ticketNotice->setActive(true);
}

void BossMenu::showBoss(int index) {
    // An index outside the list leaves the current view as it is.
    if (index < 0 || index >= int(bosses.size())) return;
    shownBoss_ = index;
    const BossRecord& boss = bosses[size_t(index)];
    if (nameText) nameText->text = std::to_string(index + 1) + ". " + boss.name;
    if (healthText) healthText->text = std::to_string(boss.health) + " HP";
    if (clearedBadge) clearedBadge->setActive(boss.cleared);
    if (picture) {
        picture->sprite = boss.picture;
        picture->colour = boss.pictureColour;
    }
    if (multiplierText) multiplierText->text = "X" + multiplierLabel(boss.multiplier);
    // The saved number is the index of the first unbeaten boss, which is itself open: with 2
    // saved, bosses 0 to 2 can be challenged and 3 is locked.
    const bool locked = index > read(keys::bossNumber);
    for (const Ref<SceneObject>& lock : locks)
        if (lock) lock->setActive(locked);
    if (challengeButton) challengeButton->interactable = !locked;
}

void BossMenu::switchBoss(bool toRight) {
    const int next = shownBoss_ + (toRight ? 1 : -1);
    if (next < 0 || next >= int(bosses.size())) {
        Log::debug("INDEX OUTSIDE, return");
        return;
    }
    showBoss(next);
}

void BossMenu::onChallengeClicked() {
    if (read(keys::bossTicketsLeft) > 0) {
        write(keys::bossNumberClicked, shownBoss_);
        add(keys::bossTicketsLeft, -1);
        showTickets();
        startChallenge();
        return;
    }
    Publisher* sdk = publisher();
    // Without a ticket and without a ready video the press has no effect.
    if (!sdk || !sdk->isRewardedVideoReady()) return;
    // The video ends long after this call returns, and the menu may be gone by then; the callback
    // checks the Ref before using it.
    Ref<BossMenu> self = this;
    sdk->showRewardedVideo("damageUpgrade", [self](bool watched) {
        if (self) self->onChallengeVideoDone(watched);
    });
}

void BossMenu::onChallengeVideoDone(bool isSuccess) {
    // A video that was not watched to its end starts no fight. This way takes no ticket.
    if (!isSuccess) return;
    write(keys::bossNumberClicked, shownBoss_);
    startChallenge();
}

void BossMenu::startChallenge() {
    if (auto* buttons = object().world().findComponent<ButtonManager>(true))
        buttons->loadBossLevel();
}

void BossMenu::open() {
    object().setActive(true);
}

void BossMenu::close() {
    object().setActive(false);
}

BW_REFLECT(BossRecord) {
    BW_FIELD(name);
    BW_FIELD(health);
    BW_FIELD(picture);
    BW_FIELD(pictureColour);
    BW_FIELD(multiplier);
}

BW_REFLECT(BossMenu) {
    BW_FIELD(bosses);
    BW_FIELD(nameText);
    BW_FIELD(healthText);
    BW_FIELD(multiplierText);
    BW_FIELD(ticketsText);
    BW_FIELD(picture);
    BW_FIELD(clearedBadge);
    BW_FIELD(locks);
    BW_FIELD(challengeButton);
    BW_FIELD(noTicketNotice);
    BW_FIELD(ticketNotice);
    BW_OPERATION(onLeftClicked);
    BW_OPERATION(onRightClicked);
    BW_OPERATION(onChallengeClicked);
    BW_OPERATION(open);
    BW_OPERATION(close);
}

}  // namespace bw
