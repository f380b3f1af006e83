#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class SettingsPanel;
class WrittenFiles;

// The settings panel's "delete my data": asks first, then wipes every file the game wrote in its
// data folder and every preference, and starts again at a fresh install's menu.
class DataDeletionPrompt : public Component {
public:
    // Shown while the player is asked.
    Ref<SceneObject> confirmation;
    // Closed before the wipe, so the fresh start is not left frozen behind it.
    Ref<SettingsPanel> settings;

    void onDeleteDataClicked();
    void onDeleteDataCancelled();
    void onDeleteDataConfirmed();

    // The names of every file the game writes in its data folder, and nothing else.
    static WrittenFiles gameFiles();
};

}  // namespace bw
