/*
 * Shows or hides the question and, on a yes, hands the engine the list of files to wipe and the
 * scene to start from. Nothing is deleted by the click or cancel handlers.
 */
#include "game/ui/data_deletion_prompt.h"

#include "engine/nav/nav_mesh_store.h"
#include "engine/platform/base/preference_store.h"
#include "engine/platform/base/written_files.h"
#include "engine/platform/services/local_publisher.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_builder.h"
#include "game/progression/armoury_data.h"
#include "game/ui/settings_panel.h"

namespace bw {

namespace {

// The boot scene, as a fresh install starts.
constexpr int kBootScene = 0;

}  // namespace

// The wipe takes its file names from this list, so a new kind of saved file has to be added here.
WrittenFiles DataDeletionPrompt::gameFiles() {
    WrittenFiles files;
    // The suffixes are those of SQLite's write-ahead log, shared memory and rollback journal,
    // which belong to the store and must go with it.
    files.add(std::string(PreferenceStore::kFileName), {"-wal", "-shm", "-journal"})
        .add(ArmouryData::kFileName)
        // The conquest map's saves.
        .add("metaMapData.json")
        .add("blockData.json")
        .add(NavMeshStore::fileName("*"))
        .add(LocalPublisher::kLogFile, {".1"});
    return files;
}

void DataDeletionPrompt::onDeleteDataClicked() {
    if (confirmation) confirmation->setActive(true);
}

void DataDeletionPrompt::onDeleteDataCancelled() {
    if (confirmation) confirmation->setActive(false);
}

void DataDeletionPrompt::onDeleteDataConfirmed() {
    if (confirmation) confirmation->setActive(false);
    if (settings) settings->onSettingsClosed();
    engine().requestFreshStart(gameFiles(), kBootScene);
}

BW_REFLECT(DataDeletionPrompt) {
    BW_FIELD(confirmation);
    BW_FIELD(settings);
    BW_OPERATION(onDeleteDataClicked);
    BW_OPERATION(onDeleteDataCancelled);
    BW_OPERATION(onDeleteDataConfirmed);
}

}  // namespace bw
