/*
 * Builds live scene objects from JSON, for whole scenes and for single templates. A scene's
 * objects are built depth first, each with its properties, then its components, then its children;
 * an object that names a template is built from the template's body first and then changed by its
 * own keys. Problems go into a LoadContext rather than stopping the work, and references between
 * objects are resolved once the tree stands. Both entry paths hold a World::BuildScope and abandon
 * it if the context has failed, so no half-built scene is handed out. The two depth counters
 * belong to the loader and bound the recursion.
 */
#include "engine/scene/scene_loader.h"

#include "engine/scene/json_file.h"

#include <nlohmann/json.hpp>

#include "engine/scene/content.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/template_ref.h"
#include "engine/scene/world.h"

namespace bw {

namespace {

// Stops a template that contains itself: with 16 bodies open, the seventeenth is refused with an
// error.
constexpr int kMaxTemplateNesting = 16;
// Children inside children, counted through templates too, so that data built in code (parsed
// files are already bounded) cannot take the loader's recursion past the stack.
constexpr int kMaxObjectNesting = 64;

// Counts one level for as long as it lives, so the depth is restored on every return and also when
// an exception passes through.
class NestingScope {
public:
    explicit NestingScope(int& depth) : depth_(depth) { ++depth_; }
    ~NestingScope() { --depth_; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int& depth_;
};

// False only when the value is not an object. An unknown key is reported at its own path but still
// gives true, so the caller goes on reading; the failed context is what rejects the load in the
// end.
bool expectKeys(const Json& j, std::initializer_list<std::string_view> allowed, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.fail("expected an object");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (!known) {
            JsonPathScope at(ctx, key);
            ctx.fail("unknown field \"" + key + "\"");
        }
    }
    return true;
}

// A value as the error names it; dump() would throw on text that is not UTF-8 (data built in code).
std::string quoted(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// Null empties the reference. A refused value leaves the name as it was, and the name is checked
// against the known templates only if the context has content to ask.
void FieldCodec<TemplateRef>::read(TemplateRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out.name.clear();
        return;
    }
    if (!j.is_string()) return ctx.fail("expected a template name");
    const std::string name = j.get<std::string>();
    if (ctx.content() && !ctx.content()->hasTemplate(name))
        return ctx.fail("unknown template \"" + name + "\"");
    out.name = name;
}

Json FieldCodec<TemplateRef>::write(const TemplateRef& t) {
    return t.name;
}

std::string LoadResult::errorText() const {
    std::string out;
    for (const auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e.text();
    }
    return out;
}

// On failure the error is put at the path "/", the whole document, and result.ok keeps its default
// of false, so callers can return the result as it is.
std::optional<Json> SceneLoader::parseFile(const std::filesystem::path& file, LoadResult& result) {
    std::string error;
    auto json = readJsonFile(file, error);
    if (!json) result.errors = {{file.string(), "/", error}};
    return json;
}

LoadResult SceneLoader::loadSceneFile(const std::filesystem::path& file) {
    LoadResult result;
    auto scene = parseFile(file, result);
    return scene ? build(*scene, file.string(), true) : result;
}

LoadResult SceneLoader::checkSceneFile(const std::filesystem::path& file) {
    LoadResult result;
    auto scene = parseFile(file, result);
    return scene ? build(*scene, file.string(), false) : result;
}

LoadResult SceneLoader::loadScene(const Json& scene, const std::string& file) {
    return build(scene, file, true);
}

// With keep false everything is still built in the world, since that is how the data gets checked,
// and is then abandoned even when no problem was found.
LoadResult SceneLoader::build(const Json& scene, const std::string& file, bool keep) {
    LoadContext ctx(&content_, file);
    LoadResult result;
    World::BuildScope build(world_);
    if (expectKeys(scene, {"name", "objects"}, ctx)) {
        JsonPathScope at(ctx, "objects");
        const auto it = scene.find("objects");
        if (it == scene.end() || !it->is_array()) {
            ctx.fail("expected a list of objects");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                JsonPathScope item(ctx, i);
                // A refused root is left out and the loop goes on, so the objects after it are
                // checked too.
                if (SceneObject* o = buildObject((*it)[i], nullptr, ctx)) result.roots.push_back(o);
            }
        }
    }
    std::vector<Transform*> roots;
    for (SceneObject* o : result.roots) roots.push_back(&o->transform());
    ctx.setPathRoots(roots);
    // References wait until every root exists, so an object can name one that comes later in the
    // file. Resolving can itself fail, so ctx.failed() must be read after this.
    ctx.resolveDeferred();
    result.ok = !ctx.failed();
    result.errors = ctx.errors();
    if (!result.ok || !keep) {
        build.abandon();
        // These pointers lead to objects that have just been given up, so they must not reach the
        // caller.
        result.roots.clear();
    }
    return result;
}

LoadResult SceneLoader::instantiate(const std::string& templateName, const glm::vec3& position,
                                    const glm::quat& rotation, Transform* parent) {
    LoadContext ctx(&content_, "templates");
    LoadResult result;
    World::BuildScope build(world_);
    // Wrapping the name as {"template": name} sends it down the same path as an instance written
    // in a scene, with the same checks.
    SceneObject* o = buildTemplateInstance(Json{{"template", templateName}}, parent, ctx);
    if (ctx.failed() || !o) {
        build.abandon();
        result.errors = ctx.errors();
        return result;
    }
    // These are world values even with a parent: under an unturned, unscaled parent at x = 10, a
    // position of x = 12 is stored as a local x of 2. They replace the template root's own values
    // while the build scope is still open.
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    result.ok = true;
    result.roots.push_back(o);
    return result;
}

// Returns null if the object itself is refused, which happens before anything is created for it.
// Trouble in its properties, components or children is only recorded in ctx, and the object is
// still returned.
SceneObject* SceneLoader::buildObject(const Json& j, Transform* parent, LoadContext& ctx) {
    if (objectDepth_ >= kMaxObjectNesting) {
        ctx.fail("objects nest more than " + std::to_string(kMaxObjectNesting) + " deep");
        return nullptr;
    }
    // Taken before the template branch, so an instance among the children uses two levels: one for
    // its entry and one for the template's body.
    NestingScope nested(objectDepth_);
    // Must come before the key check below, which would report "template" as an unknown field.
    if (j.is_object() && j.contains("template")) return buildTemplateInstance(j, parent, ctx);
    if (!expectKeys(j, {"name", "tag", "layer", "active", "transform", "components", "children"},
                    ctx))
        return nullptr;
    // A name of another kind is refused by readObjectProperties; value() would throw on it.
    const auto name = j.find("name");
    SceneObject* o = world_.createObject(
        name != j.end() && name->is_string() ? name->get<std::string>() : "Object", parent);
    readObjectProperties(*o, j, ctx);
    if (auto it = j.find("components"); it != j.end()) {
        JsonPathScope at(ctx, "components");
        readComponents(*o, *it, ctx);
    }
    if (auto it = j.find("children"); it != j.end()) {
        JsonPathScope at(ctx, "children");
        if (!it->is_array()) {
            ctx.fail("expected a list of objects");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                JsonPathScope item(ctx, i);
                // The result can be ignored: a built child is already attached through its parent,
                // and a refused one has left its error in ctx.
                buildObject((*it)[i], &o->transform(), ctx);
            }
        }
    }
    return o;
}

// The order gives the instance the last word: the template's body, then the instance's properties,
// components and children, and the overrides at the end, where they can also address what the
// instance has added.
SceneObject* SceneLoader::buildTemplateInstance(const Json& j, Transform* parent,
                                                LoadContext& ctx) {
    if (!expectKeys(j,
                    {"template", "name", "tag", "layer", "active", "transform", "overrides",
                     "components", "children"},
                    ctx))
        return nullptr;
    auto failAtName = [&ctx](const std::string& message) {
        JsonPathScope at(ctx, "template");
        ctx.fail(message);
    };
    if (!j["template"].is_string()) {
        failAtName("expected a template name");
        return nullptr;
    }
    const std::string name = j["template"].get<std::string>();
    if (templateDepth_ >= kMaxTemplateNesting) {
        failAtName("templates nest too deep (a template that contains itself?) at \"" + name +
                   "\"");
        return nullptr;
    }
    std::string error;
    const Json* body = content_.templateJson(name, &error);
    if (!body) {
        failAtName(error);
        return nullptr;
    }
    // The template's own references resolve inside it, and its problems name its file.
    LoadContext inner(&content_, content_.templateFile(name));
    SceneObject* root = nullptr;
    {
        // The scope closes before the instance's own children are read, so a template among those
        // counts from the depth outside this body.
        NestingScope nested(templateDepth_);
        root = buildObject(*body, parent, inner);
    }
    if (root) {
        // Resolved before the instance's own keys are applied, so the template's references see
        // the tree as the template describes it.
        inner.setPathRoots({&root->transform()});
        inner.resolveDeferred();
    }
    // Each inner error, with its own file and path in the text, is reported again at the outer
    // "template" key. This marks the outer context as failed too, level by level up to the load
    // that must be abandoned.
    for (const auto& e : inner.errors()) failAtName(e.text());
    if (!root) return nullptr;
    readObjectProperties(*root, j, ctx);
    if (auto it = j.find("components"); it != j.end()) {
        JsonPathScope c(ctx, "components");
        readComponents(*root, *it, ctx);
    }
    if (auto it = j.find("children"); it != j.end()) {
        JsonPathScope c(ctx, "children");
        for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
            JsonPathScope item(ctx, i);
            buildObject((*it)[i], &root->transform(), ctx);
        }
    }
    if (auto it = j.find("overrides"); it != j.end()) {
        JsonPathScope o(ctx, "overrides");
        applyOverrides(*root, *it, ctx);
    }
    return root;
}

// Keys it does not handle, such as "components", pass silently because the callers have already
// checked the key set. A key that is absent changes nothing, so an instance keeps the template's
// value.
void SceneLoader::readObjectProperties(SceneObject& o, const Json& j, LoadContext& ctx) {
    for (const auto& [key, value] : j.items()) {
        JsonPathScope at(ctx, key);
        if (key == "name") {
            if (value.is_string())
                o.name = value.get<std::string>();
            else
                ctx.fail("expected a name");
        } else if (key == "tag") {
            if (!value.is_string() || !content_.isTag(value.get<std::string>()))
                ctx.fail("unknown tag " + quoted(value));
            else
                o.tag = value.get<std::string>();
        } else if (key == "layer") {
            // Stays at -1 for a value that is neither an integer nor a string, which the range
            // check then refuses. The wide type matters: 4294967296 would commonly become 0 in an
            // int and pass as a layer.
            long long layer = -1;
            if (value.is_number_integer()) layer = value.get<long long>();
            if (value.is_string()) layer = content_.layerFromName(value.get<std::string>());
            if (layer < 0 || layer > 31)
                ctx.fail("unknown layer " + quoted(value));
            else
                o.setLayer(int(layer));
        } else if (key == "active") {
            if (value.is_boolean())
                o.setActive(value.get<bool>());
            else
                ctx.fail("expected true or false");
        } else if (key == "transform") {
            readTransform(o, value, ctx);
        }
    }
}

// Each part starts from the current value and parts not given are left alone, so an instance that
// sets only a position keeps the template's rotation and scale.
void SceneLoader::readTransform(SceneObject& o, const Json& j, LoadContext& ctx) {
    if (!expectKeys(j, {"position", "rotation", "scale"}, ctx)) return;
    Transform& t = o.transform();
    for (const auto& [key, value] : j.items()) {
        JsonPathScope at(ctx, key);
        if (key == "position") {
            glm::vec3 p = t.localPosition();
            FieldCodec<glm::vec3>::read(p, value, ctx);
            t.setLocalPosition(p);
        } else if (key == "rotation") {
            glm::quat q = t.localRotation();
            FieldCodec<glm::quat>::read(q, value, ctx);
            t.setLocalRotation(q);
        } else {
            // A single number scales all axes alike: 2 becomes (2, 2, 2). Anything else is read as
            // a vector.
            glm::vec3 s = t.localScale();
            float uniform;
            if (!value.is_number())
                FieldCodec<glm::vec3>::read(s, value, ctx);
            else if (codec::readFloat(value, uniform, ctx))
                s = glm::vec3(uniform);
            t.setLocalScale(s);
        }
    }
}

namespace {

// Used for new components and for overrides. The instance and the component are the same object,
// the first in the form the field readers take. "enabled" is handled before the field lookup, so a
// registered field of that name would not be reached.
void readFields(void* instance, const TypeInfo& type, const Json& j, LoadContext& ctx,
                Component& component) {
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        JsonPathScope at(ctx, key);
        if (key == "enabled") {
            if (value.is_boolean())
                component.setEnabled(value.get<bool>());
            else
                ctx.fail("expected true or false");
            continue;
        }
        const FieldInfo* f = type.field(key);
        if (!f) {
            ctx.fail("unknown field \"" + key + "\" of " + type.name);
            continue;
        }
        f->read(instance, value, ctx);
    }
    // Runs after the last key so that it sees the final values, and runs again when an override
    // changes the component.
    component.checkLoadedFields(ctx);
}

}  // namespace

// A bad entry is reported and skipped, and the entries after it are still read.
void SceneLoader::readComponents(SceneObject& o, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) return ctx.fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        JsonPathScope item(ctx, i);
        const auto& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.fail("expected a component with a \"type\"");
            continue;
        }
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->createComponent) {
            JsonPathScope at(ctx, "type");
            ctx.fail("unknown component type \"" + typeName + "\"");
            continue;
        }
        // The object takes ownership here, before the fields are read; the pointer stays valid as
        // more components are added because the list holds unique_ptrs.
        Component* component = o.addComponent(type->createComponent());
        readFields(type->fromComponent(component), *type, c, ctx, *component);
    }
}

void SceneLoader::applyOverrides(SceneObject& root, const Json& overrides, LoadContext& ctx) {
    if (!overrides.is_object())
        return ctx.fail("expected an object of \"path:Type\" keys and their fields");
    for (const auto& [key, value] : overrides.items()) {
        JsonPathScope at(ctx, key);
        // Split at the first colon: "Arm/Hand:Light" means the Light on the child Arm/Hand, and
        // plain "Light" means the one on the root.
        const size_t colon = key.find(':');
        const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        Transform* target = path.empty() ? &root.transform() : root.transform().find(path);
        if (!target) {
            ctx.fail("no child \"" + path + "\" in the template");
            continue;
        }
        // A key that ends at its colon, such as "Arm:", sets the properties of the object itself
        // instead of a component's fields.
        if (typeName.empty()) {
            if (expectKeys(value, {"name", "tag", "layer", "active", "transform"}, ctx))
                readObjectProperties(target->object(), value, ctx);
            continue;
        }
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        // An unregistered type and a missing component both end as null here and share one
        // message.
        Component* component = type ? codec::findComponentOfType(target->object(), *type) : nullptr;
        if (!component) {
            ctx.fail("no component " + typeName + " on \"" + target->object().name + "\"");
            continue;
        }
        if (!value.is_object()) {
            ctx.fail("expected the fields to set");
            continue;
        }
        readFields(type->fromComponent(component), *type, value, ctx, *component);
    }
}

}  // namespace bw
