#include "game/core/game_systems.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_backend.h"
#include "engine/camera/camera_brain.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/base/motion_preference.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/platform/services/sdl_haptics.h"
#include "engine/platform/services/web_page.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_shapes.h"
#include "engine/ui/ui_system.h"
#include "game/core/haptics_system.h"
#include "game/core/player_settings.h"
#include "game/player/view_clearing.h"
#include "game/progression/armoury_data.h"
#include "game/ui/advert_panel.h"

namespace bw {

void installGameSystems(Engine& engine, bool headless) {
    installPhysics(engine);
    engine.install<NavSystem>(engine);
    engine.install<UiSystem>();
    engine.install<CameraRig>();
    // After the rig, so it sees where the camera is this frame.
    engine.install<ViewClearing>();
    auto settings = engine.content().record<PublisherSettings>("publisher");
    auto& publisher = engine.install<LocalPublisher>(settings ? *settings : PublisherSettings{});
    engine.install<AdvertPanel>(publisher);
    // Headless runs and tests only record the address.
    if (!headless) publisher.setUrlOpener([](const std::string& url) { (void)openWebPage(url); });
    engine.install<AudioSystem>(headless ? nullptr : openAudioOutput());
    engine.install<HapticsSystem>(headless ? nullptr : openHapticOutput());
    // Headless runs play the same whatever the desktop asks for.
    setReducedMotionByDefault(!headless && platformAsksForReducedMotion());
    engine.install<PlayerSettingsSystem>();
    installArmouryData(engine);
    // Synthesised on a worker rather than on first play, which would be a hitch mid-level, or at
    // start-up, which would hold the menu back. Headless runs need them too: a silent voice still
    // lasts as long as its clip.
    AudioClips::preloadInBackground();
    // The text atlas and the shape sprites are made once per process, on first draw: the first
    // frame of play would wait for them.
    Font::standard();
    for (SpriteShape shape :
         {SpriteShape::RoundedRect, SpriteShape::Circle, SpriteShape::Star, SpriteShape::Gradient})
        spriteTexture(shape);
}

}  // namespace bw
