/*
 * Stores calls that scene data or code attaches to an event and runs them by operation name.
 * Loading parses the operation and argument first, then resolves the target through a callback
 * that checks the component type and the operation. invoke goes through the bindings in order and
 * skips those without a live target.
 */
#include "engine/scene/component_event.h"

#include "engine/platform/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_object.h"

namespace bw {

// The operation name is not checked here; a wrong one shows up as a warning when the event is
// invoked.
void ComponentEvent::bind(Component* target, std::string operation, OperationArg arg) {
    bindings_.push_back({target, std::move(operation), std::move(arg)});
}

void ComponentEvent::invoke() const {
    const auto calls = bindings_;  // a call may rebind
    for (const auto& b : calls) {
        Component* target = b.target.get();
        if (!target) continue;
        if (!target->callOperation(b.operation, b.arg))
            Log::warning("No operation \"" + b.operation + "\" on \"" + target->object().path() +
                         "\"");
    }
}

void FieldCodec<ComponentEvent>::read(ComponentEvent& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.fail("expected a list of {\"target\", \"call\"} bindings");
    // Sized up front because the callback below holds a reference to its element, so the list must
    // not be resized before that callback has run. A rejected entry keeps its slot with no target,
    // which invoke passes over.
    out.bindings_.assign(j.size(), {});
    for (size_t i = 0; i < j.size(); ++i) {
        JsonPathScope at(ctx, i);
        const auto& b = j[i];
        if (!b.is_object() || !b.contains("target") || !b.contains("call") ||
            !b["call"].is_string()) {
            ctx.fail("expected {\"target\": \"/Path:Type\", \"call\": \"Operation\"}");
            continue;
        }
        ComponentEvent::Binding& binding = out.bindings_[i];
        binding.operation = b["call"].get<std::string>();
        if (auto arg = b.find("arg"); arg != b.end()) {
            // Integers are tested first because is_number() is true for them too: 3 is stored as
            // an int and 3.0 as a float.
            if (arg->is_number_integer())
                binding.arg = arg->get<int>();
            else if (arg->is_number())
                binding.arg = arg->get<float>();
            else if (arg->is_string())
                binding.arg = arg->get<std::string>();
            else
                ctx.fail("an argument is a number or a string");
        }
        JsonPathScope target(ctx, "target");
        const std::string operation = binding.operation;
        codec::readObjectRef(
            b["target"], ctx,
            [&binding, &ctx, operation](SceneObject* o, const std::string& typeName) {
                if (!o) return ctx.fail("a binding needs a target");
                const TypeInfo* type = TypeRegistry::instance().find(typeName);
                if (!type) return ctx.fail("name the target's component type (\"/Path:Type\")");
                Component* c = codec::findComponentOfType(*o, *type);
                if (!c) return ctx.fail("the object has no " + typeName);
                // Checking the name at load reports a misspelt operation at its place in the data
                // rather than when the event fires.
                if (!type->operation(operation))
                    return ctx.fail(typeName + " has no operation \"" + operation + "\"");
                // Set last, so a binding that fails a check above keeps an empty target.
                binding.target = c;
            });
    }
}

Json FieldCodec<ComponentEvent>::write(const ComponentEvent&) {
    return nullptr;
}

}  // namespace bw
