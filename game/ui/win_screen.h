#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bosses/ticket_bar.h"

namespace bw {

// The win screen; it also keeps the coins the current level has paid.
class WinScreen : public Component {
public:
    static inline Ref<WinScreen> instance;

    Ref<Text> titleText;
    Ref<Text> levelCoinsText;
    Ref<Text> slicesText;
    Ref<Text> rankText;
    std::vector<std::string> ranks;
    Ref<SceneObject> settingsButton;
    TemplateRef confetti;
    Ref<SceneObject> rocketCard;
    Ref<Image> rocketFill;
    Ref<Text> rocketProgressText;
    std::vector<SpriteShape> rocketSprites;
    Ref<SceneObject> rocketEarnedBadge;
    Ref<SceneObject> bossTicketEarnedBadge;
    Ref<TicketBar> ticketBar;
    Ref<SceneObject> tripleCoinsButton;

    // How long the coin sum takes to count up to its amount, and again to the tripled amount.
    static constexpr float kCountUpSeconds = 0.8f;  // real seconds [> 0]
    static constexpr float kColourStep = 0.2f;      // of the way to the next colour per win

    WinScreen();

    // Opens the win screen: the level's coins, the rank title, the rocket progress, the ticket
    // bar's steps (regular levels only) and a boss ticket when one was earned. The rewards are
    // credited once per level, however often it opens.
    void open();
    // The triple-coins button: a rewarded video that pays the level's coins twice more.
    void onTripleCoinsClicked();
    // A watched video pays the level's coins twice more, and the sum counts on up to the triple.
    void onTripleCoinsVideoDone(bool isSuccess);
    // Ends any count: the sum shows its full amount (tripled once the video paid).
    void showLevelCoins();
    // The number the coin sum shows now.
    int shownLevelCoins() const { return shownCoins_; }

    // Coins this level paid, before the coin multiplier. Every in-level reward counts here the
    // moment it is given, though the counter pays it when its coin arrives.
    int levelCoins() const { return levelCoins_; }
    void addLevelCoins(int coins);
    // The level earned a boss ticket: the win screen hands it over when it opens.
    void awardBossTicket();
    // One step toward the next body colour; every fifth credited win opens one.
    void unlockColourStep();

protected:
    void awake() override;
    void start() override;

private:
    int levelCoins_ = 0;
    bool bossTicketAwarded_ = false;
    bool rewardsCredited_ = false;
    bool tripled_ = false;
    int shownCoins_ = 0;
    SequenceHandle counting_;

    int countedCoins() const { return tripled_ ? 3 * levelCoins_ : levelCoins_; }
    void showCoins(int coins);
    void countUpTo(int coins);
    Sequence countUp(int from, int to);
    Sequence rocketProgress();
    void showRocketFill(float fill, const std::string& text);
};

}  // namespace bw
