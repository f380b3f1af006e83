#pragma once

#include <string>
#include <vector>

#include "engine/scene/field_codec_fwd.h"
#include "engine/scene/ref.h"
#include "engine/scene/type_registry.h"

namespace bw {

class Component;

// Calls bound in scene data: each names a component and one of its operations, with an optional
// argument ({"target": "/Panels/Win:ButtonManager", "call": "nextScene"}).
class ComponentEvent {
public:
    struct Binding {
        Ref<Component> target;
        std::string operation;
        OperationArg arg;
    };

    void bind(Component* target, std::string operation, OperationArg arg = {});
    void invoke() const;
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty(); }

private:
    friend struct FieldCodec<ComponentEvent>;
    std::vector<Binding> bindings_;
};

template <>
struct FieldCodec<ComponentEvent> {
    static void read(ComponentEvent& out, const Json& j, LoadContext& ctx);
    static Json write(const ComponentEvent&);
};

}  // namespace bw
