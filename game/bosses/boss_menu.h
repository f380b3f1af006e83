#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_record.h"

namespace bw {

// The boss menu: one boss at a time, arrows to the others, and the challenge that spends a ticket
// (or a watched video) on the boss level. Bosses after the first unbeaten one are locked. While
// its panel is open the level cannot be started by a touch; mend of an obvious fault: the panel is
// inactive while closed, so a closed menu never blocks the start touch.
class BossMenu : public Component {
public:
    std::vector<BossRecord> bosses;
    Ref<Text> nameText;
    Ref<Text> healthText;
    Ref<Text> multiplierText;
    Ref<Text> ticketsText;
    Ref<Image> picture;
    Ref<SceneObject> clearedBadge;
    std::vector<Ref<SceneObject>> locks;
    Ref<Button> challengeButton;
    Ref<SceneObject> noTicketNotice;
    Ref<SceneObject> ticketNotice;

    int shownBoss() const { return shownBoss_; }
    void showBoss(int index);
    // One boss to the right or left; at either end nothing changes.
    void switchBoss(bool toRight);
    void onLeftClicked() { switchBoss(false); }
    void onRightClicked() { switchBoss(true); }
    // With a ticket: spends it on the shown boss. Without one: offers a video for the fight.
    void onChallengeClicked();
    void onChallengeVideoDone(bool isSuccess);
    void open();
    void close();

protected:
    void onEnable() override;

private:
    void showTickets();
    void startChallenge();

    int shownBoss_ = 0;
};

}  // namespace bw
