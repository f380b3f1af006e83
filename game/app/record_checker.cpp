/*
 * Indexes the JSON records on disk by file stem, has Content read each one as the type chosen by
 * its name or folder, then compares the sword catalogue with the sword records. The index is built
 * once, in the constructor, and drives both passes; reading goes through Content by name, so an
 * indexed path serves only to label problems. Findings go to one list owned by checkRecords.
 */
#include "game/app/record_checker.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/platform/services/local_publisher.h"
#include "engine/render/material_description.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "game/enemies/world_theme.h"
#include "game/player/enemy_armour_placer.h"
#include "game/player/projectile_manager.h"
#include "game/progression/armoury_data.h"
#include "game/progression/sword_record.h"
#include "game/ui/colour_blind_palette.h"
#include "game/ui/map_layout.h"
#include "game/ui/settings_panel.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalogue = "armoryData";
constexpr const char* kSwordFolder = "swords";

struct RecordFile {
    fs::path path;
    std::string folder;  // the folder under records/ it sits in; empty at the top
};

// Found by name as Content finds them: the overlay's replace the root's of the same name.
std::map<std::string, RecordFile> recordFiles(Engine& engine) {
    // Keyed by stem alone, because records are asked for by name without a folder; a record name
    // therefore has to be unique across the folders under records/.
    std::map<std::string, RecordFile> files;
    // The order matters: the overlay comes second, so its entries overwrite the root's.
    for (const fs::path& base : {engine.options().contentDir, engine.options().contentOverlayDir}) {
        // An unset folder has to be skipped, since an empty path joined with "records" would point
        // into the working directory.
        if (base.empty()) continue;
        const fs::path records = base / "records";
        // With an error code, a base that has no records folder gives false here instead of an
        // exception.
        std::error_code ec;
        if (!fs::is_directory(records, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(records, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const fs::path relative = entry.path().lexically_relative(records);
            // Only the first folder counts: swords/a.json and swords/old/a.json both give
            // "swords", while a.json directly under records/ gives an empty string.
            const std::string folder =
                relative.has_parent_path() ? relative.begin()->string() : std::string();
            // Path and folder are replaced together, so an overlay file placed in another folder
            // is also read by that folder's type.
            files.insert_or_assign(entry.path().stem().string(), RecordFile{entry.path(), folder});
        }
    }
    return files;
}

// What is wrong with a record is logged as it is read, with the file and the place; the caller
// keeps those lines.
template <class T>
void reads(const Content& content, const std::string& name) {
    (void)content.record<T>(name);
}
using Reader = void (*)(const Content&, const std::string&);

// The records the game reads under their default names, then whole folders of one type.
const std::map<std::string, Reader>& readersByName() {
    // Each reads<T> has the same signature whatever T is, so one table can hold readers of
    // different types. A new record with a fixed name needs an entry here, or it is reported as
    // unknown.
    static const std::map<std::string, Reader> readers = {
        {kCatalogue, reads<ArmouryCatalogue>},
        {"enemyColours", reads<ThemeTable>},
        {ColourBlindPalette::kRecord, reads<ColourBlindPalette>},
        {"armourSetUp", reads<EnemyArmourSettings>},
        {"projectileSettings", reads<ProjectileSettings>},
        {"legalLinks", reads<LegalLinks>},
        {"mapLayout", reads<MapLayout>},
        {"publisher", reads<PublisherSettings>},
    };
    return readers;
}
const std::map<std::string, Reader>& readersByFolder() {
    // Looked up only when the name has no reader of its own. The keys are first-level folder
    // names, as recordFiles stores them.
    static const std::map<std::string, Reader> readers = {
        {kSwordFolder, reads<SwordRecord>},
        // The special weapons' records: pickups offer them, no catalogue lists them.
        {"powerups", reads<SwordRecord>},
        {"materials", reads<MaterialRecord>},
    };
    return readers;
}

// Holds the state of one run. It keeps references to the engine's content and to the caller's
// list, so both must outlive it.
class RecordCheck {
public:
    RecordCheck(Engine& engine, std::vector<LevelProblem>& out)
        : content_(engine.content()), files_(recordFiles(engine)), out_(out) {}

    void run() {
        // The map is sorted by name, so problems come out in the same order on every run over the
        // same files.
        for (const auto& [name, file] : files_) readOne(name, file);
        checkSwords();
    }

private:
    void readOne(const std::string& name, const RecordFile& file) {
        Reader reader = nullptr;
        // The name wins over the folder: a mapLayout.json inside swords/ is still read as a
        // MapLayout, not as a sword.
        if (auto it = readersByName().find(name); it != readersByName().end())
            reader = it->second;
        else if (auto folder = readersByFolder().find(file.folder);
                 folder != readersByFolder().end())
            reader = folder->second;
        if (!reader) return report(file.path, "the game reads no record of this name or folder");
        reader(content_, name);
    }

    void checkSwords() {
        const auto catalogue = content_.record<ArmouryCatalogue>(kCatalogue);
        if (!catalogue) return;  // reported with the file
        // The path is only a label for reports; when the index has no catalogue file, the bare
        // record name stands in for it.
        const fs::path catalogueFile =
            files_.count(kCatalogue) ? files_.at(kCatalogue).path : fs::path(kCatalogue);
        // Maps each sword id to the first record that used it, shared by all checkSword calls of
        // this pass.
        std::map<int, std::string> ids;
        std::set<std::string> listed;
        for (const std::string& name : catalogue->swordRecords) {
            // Noted before the record is looked up, so the set holds every name in the catalogue
            // whether or not its record is found.
            listed.insert(name);
            if (!content_.hasRecord(name)) {
                report(catalogueFile, "lists \"" + name + "\", which has no record");
                continue;
            }
            // One that does not read is reported with its file.
            if (const auto sword = content_.record<SwordRecord>(name))
                checkSword(name, *sword, ids);
        }
        // The reverse direction: sword files the catalogue leaves out. The catalogue itself is
        // exempt, in case it lies in the same folder.
        for (const auto& [name, file] : files_)
            if (file.folder == kSwordFolder && name != kCatalogue && !listed.count(name))
                report(file.path, std::string("no catalogue lists this sword (") + kCatalogue +
                                      "), so no player can have it");
    }

    void checkSword(const std::string& name, const SwordRecord& sword,
                    std::map<int, std::string>& ids) {
        const fs::path file = files_.count(name) ? files_.at(name).path : fs::path(name);
        if (sword.swordName.empty()) report(file, "/swordName: blank");
        if (int(sword.levelLooks.size()) != SwordRecord::kLevelLooks)
            report(file, "/levelLooks: " + std::to_string(SwordRecord::kLevelLooks) +
                             " looks needed, one per level, not " +
                             std::to_string(sword.levelLooks.size()));
        // Runs over the looks that exist, so a short list gives one size problem and not one more
        // per absent level. Places count from 0: a nameless third look is reported as
        // /levelLooks/2.
        for (size_t level = 0; level < sword.levelLooks.size(); ++level)
            if (sword.levelLooks[level].name.empty())
                report(file, "/levelLooks/" + std::to_string(level) + ": no template");
        // emplace keeps the first owner of an id. If a, b and c all use 7, b and c are each
        // reported against a.
        if (auto [it, fresh] = ids.emplace(sword.swordId, name); !fresh)
            report(file, "/swordId: " + std::to_string(sword.swordId) + " is also \"" + it->second +
                             "\"'s");
    }

    void report(const fs::path& file, const std::string& text) {
        out_.push_back({file.string(), text});
    }

    const Content& content_;
    std::map<std::string, RecordFile> files_;
    std::vector<LevelProblem>& out_;
};

}  // namespace

// An empty result means these checks found nothing; a record that failed to read shows up in the
// log, not in this list.
std::vector<LevelProblem> checkRecords(Engine& engine) {
    std::vector<LevelProblem> problems;
    RecordCheck(engine, problems).run();
    return problems;
}

}  // namespace bw
