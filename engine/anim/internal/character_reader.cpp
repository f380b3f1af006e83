/*
 * Converts a character's JSON into a CharacterDescription, checking it on the way. Sections are
 * read in dependency order: the palette and bones come first because parts look up both by name,
 * and attachments look up bones. A problem is recorded in `ctx` under the JSON path that the
 * nested scopes build up, and reading goes on, so one load can report several mistakes. The result
 * may therefore hold unusable values such as a bone index of -1, and is only fit for use if `ctx`
 * has no errors.
 */
#include "engine/anim/internal/animation_readers.h"
#include "engine/anim/internal/read_helpers.h"

namespace bw {
namespace {

using animdata::readOptional;

// Resolves a bone name to its index among the bones read so far. A missing key is an error here,
// so callers with an optional reference test for the key first.
int boneNamed(const Json& json, const char* key, const CharacterDescription& character,
              LoadContext& ctx) {
    JsonPathScope at(ctx, std::string(key));
    if (!json.contains(key)) {
        ctx.fail("missing");
        return -1;
    }
    std::string name;
    FieldCodec<std::string>::read(name, json[key], ctx);
    const int index = character.boneIndex(name);
    if (index < 0) ctx.fail("no bone \"" + name + "\" listed before this");
    return index;
}

void readBone(const Json& json, CharacterDescription& character, LoadContext& ctx) {
    BoneDescription bone;
    animdata::rejectUnknownKeys(json, {"name", "parent", "position", "rotation", "scale", "tag"},
                                ctx);
    readOptional(json, "name", bone.name, ctx);
    // Names are how parents, parts and attachments refer to bones, so a duplicate would make those
    // references ambiguous.
    if (bone.name.empty() || character.boneIndex(bone.name) >= 0)
        ctx.fail("every bone has a name of its own");
    // Looked up before this bone is added, so a bone cannot be its own parent and parents always
    // have lower indices. Without the key, the parent stays -1, the character's root.
    if (json.contains("parent")) bone.parent = boneNamed(json, "parent", character, ctx);
    readOptional(json, "position", bone.position, ctx);
    readOptional(json, "rotation", bone.rotation, ctx);
    readOptional(json, "tag", bone.tag, ctx);
    // A single number scales evenly: 2 becomes (2, 2, 2). Anything else is read as a vector.
    if (json.contains("scale") && json["scale"].is_number()) {
        bone.scale = glm::vec3(json["scale"].get<float>());
    } else {
        readOptional(json, "scale", bone.scale, ctx);
    }
    // Added even after an error, so that later references to this name still resolve and do not
    // raise errors of their own.
    character.bones.push_back(std::move(bone));
}

// "body" names a palette entry; "#rrggbb" is a fixed colour.
void readPartColour(const Json& json, BodyPart& part, const CharacterDescription& character,
                    LoadContext& ctx) {
    if (!json.contains("colour")) return;
    JsonPathScope at(ctx, std::string("colour"));
    const Json& value = json["colour"];
    // Strings without a leading "#" are palette names. The slot name is kept along with a copy of
    // its present colour; other values go to the colour codec and leave the slot empty.
    if (value.is_string() && !value.get<std::string>().starts_with("#")) {
        part.colourSlot = value.get<std::string>();
        auto it = character.palette.find(part.colourSlot);
        if (it == character.palette.end())
            return ctx.fail("no palette colour \"" + part.colourSlot + "\"");
        part.colour = it->second;
        return;
    }
    FieldCodec<glm::vec4>::read(part.colour, value, ctx);
}

void readPart(const Json& json, CharacterDescription& character, LoadContext& ctx) {
    BodyPart part;
    animdata::rejectUnknownKeys(json,
                                {"name", "shape", "bone", "blendTo", "center", "radius", "radiusTo",
                                 "from", "to", "size", "rotation", "colour"},
                                ctx);
    readOptional(json, "name", part.name, ctx);
    if (part.name.empty()) ctx.fail("every part has a name");
    readOptional(json, "shape", part.shape, ctx);
    part.bone = boneNamed(json, "bone", character, ctx);
    if (json.contains("blendTo")) {
        part.blendBone = boneNamed(json, "blendTo", character, ctx);
        // Relies on the shape having been read already. A part that gives no shape is a sphere, so
        // "blendTo" is refused there too.
        if (part.shape != BodyShape::Capsule) ctx.fail("only capsules bend with a second bone");
    }
    readOptional(json, "center", part.center, ctx);
    readOptional(json, "radius", part.radius, ctx);
    readOptional(json, "radiusTo", part.radiusTo, ctx);
    readOptional(json, "from", part.from, ctx);
    readOptional(json, "to", part.to, ctx);
    readOptional(json, "size", part.size, ctx);
    readOptional(json, "rotation", part.rotation, ctx);
    readPartColour(json, part, character, ctx);
    // Checked for every shape, used or not: a sphere may leave out its size because the default is
    // positive, but a box with an explicit radius of 0 is rejected.
    if (part.radius <= 0 || glm::any(glm::lessThanEqual(part.size, glm::vec3(0))))
        ctx.fail("a part needs a positive radius and size");
    // Building the capsule divides by the length of its axis, so ends closer than 0.0001 are
    // refused here.
    if (part.shape == BodyShape::Capsule && glm::length(part.to - part.from) < 1e-4f)
        ctx.fail("a capsule needs two distinct ends");
    character.parts.push_back(std::move(part));
}

void readAttachment(const Json& json, CharacterDescription& character, LoadContext& ctx) {
    AttachmentPoint point;
    animdata::rejectUnknownKeys(json, {"name", "bone", "position", "rotation", "tag"}, ctx);
    readOptional(json, "name", point.name, ctx);
    if (point.name.empty()) ctx.fail("every attachment point has a name");
    point.bone = boneNamed(json, "bone", character, ctx);
    readOptional(json, "position", point.position, ctx);
    readOptional(json, "rotation", point.rotation, ctx);
    readOptional(json, "tag", point.tag, ctx);
    character.attachments.push_back(std::move(point));
}

// Runs `read` on each object of the list under `key`, in file order, with the item's index in the
// error path. An absent key counts as an empty list.
template <class Read>
void readEach(const Json& json, const char* key, Read read, CharacterDescription& character,
              LoadContext& ctx) {
    if (!json.contains(key)) return;
    JsonPathScope at(ctx, std::string(key));
    const Json& list = json[key];
    if (!list.is_array()) return ctx.fail("expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
        JsonPathScope item(ctx, i);
        // Reported and skipped, since the item readers look up keys and expect an object; the
        // remaining items are still read.
        if (!list[i].is_object()) {
            ctx.fail("expected an object");
            continue;
        }
        read(list[i], character, ctx);
    }
}

}  // namespace

CharacterDescription readCharacter(const Json& json, std::string name, LoadContext& ctx) {
    CharacterDescription character;
    character.name = std::move(name);
    if (!json.is_object()) {
        ctx.fail("expected a character object");
        return character;
    }
    animdata::rejectUnknownKeys(json, {"segments", "palette", "bones", "parts", "attachments"},
                                ctx);
    readOptional(json, "segments", character.segments, ctx);
    // Both limits are allowed: 3 and 64 pass, 2 and 65 fail. The scope adds the key to the path,
    // as the value has already been read by now.
    if (character.segments < 3 || character.segments > 64) {
        JsonPathScope at(ctx, std::string("segments"));
        ctx.fail("expected 3 to 64 segments");
    }
    if (json.contains("palette")) {
        JsonPathScope at(ctx, std::string("palette"));
        if (!json["palette"].is_object()) ctx.fail("expected colours by name");
        for (const auto& [slot, value] : json["palette"].items()) {
            JsonPathScope item(ctx, slot);
            FieldCodec<glm::vec4>::read(character.palette[slot], value, ctx);
        }
    }
    readEach(json, "bones", readBone, character, ctx);
    // Catches an absent list as well as an empty one, because readEach accepts both silently.
    if (character.bones.empty()) ctx.fail("a character needs at least one bone");
    readEach(json, "parts", readPart, character, ctx);
    readEach(json, "attachments", readAttachment, character, ctx);
    return character;
}

}  // namespace bw
