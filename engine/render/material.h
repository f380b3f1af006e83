#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace bw {

enum class BlendMode { Opaque, Alpha, Additive };
enum class Shading { Lit, Unlit };

// Names of the properties the renderer's shader reads. "_BaseColour" is another name of "_Colour".
namespace MaterialProperty {
inline constexpr std::string_view Colour = "_Colour";
inline constexpr std::string_view BaseColour = "_BaseColour";
inline constexpr std::string_view Emission = "_EmissionColour";
// Bottom and top of a vertical blend over object height, from _Offset1.x up to _Offset1.y.
inline constexpr std::string_view Colour1 = "_Colour1";
inline constexpr std::string_view Colour2 = "_Colour2";
inline constexpr std::string_view Offset1 = "_Offset1";
inline constexpr std::string_view Metallic = "_Metallic";  // strength of a soft highlight
inline constexpr std::string_view Outline = "_Outline";    // outline width in world units
inline constexpr std::string_view OutlineColour = "_OutlineColour";
inline constexpr std::string_view MainTexture = "_MainTex";
inline constexpr std::string_view OverlayTexture = "_OverlayTex";  // drawn over, by its alpha
}  // namespace MaterialProperty

// Named values a material carries besides its fixed settings.
struct MaterialProperties {
    std::vector<std::pair<std::string, glm::vec4>> vectors;
    std::vector<std::pair<std::string, float>> floats;
};

// How a surface is drawn. Shared by every renderer that uses it unless a renderer makes its own
// instance (Renderer::material).
class Material {
public:
    std::string name;
    Shading shading = Shading::Lit;
    bool vertexColours = false;  // vertex colours multiply the colour
    bool doubleSided = false;
    glm::vec2 mainTextureOffset{0};
    glm::vec2 mainTextureScale{1};

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    // What it is drawn with: an opaque material faded below full alpha draws alpha-blended.
    BlendMode drawnBlendMode() const;

    // Colours and vectors share one store. An unset one reads as zero, except the main colour
    // (white). Values set must be finite (BW_ASSERT).
    void setColour(std::string_view property, const glm::vec4& value);
    glm::vec4 getColour(std::string_view property) const;
    bool hasColour(std::string_view property) const;
    void setVector(std::string_view property, const glm::vec4& value) {
        setColour(property, value);
    }
    glm::vec4 getVector(std::string_view property) const { return getColour(property); }

    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property, float fallback = 0) const;
    bool hasFloat(std::string_view property) const;

    glm::vec4 colour() const { return getColour(MaterialProperty::Colour); }
    void setColour(const glm::vec4& value) { setColour(MaterialProperty::Colour, value); }
    // The main colour's alpha, keeping its other channels.
    void setAlpha(float alpha);

    void setTexture(std::string_view property, TexturePtr texture);
    TexturePtr getTexture(std::string_view property) const;
    TexturePtr mainTexture() const { return getTexture(MaterialProperty::MainTexture); }
    void setMainTexture(TexturePtr t) { setTexture(MaterialProperty::MainTexture, std::move(t)); }

    // Every named value at once (scene data).
    void setProperties(const MaterialProperties& properties);
    const MaterialProperties& properties() const { return properties_; }

    std::shared_ptr<Material> clone() const;

private:
    BlendMode blend_ = BlendMode::Opaque;
    MaterialProperties properties_;
    std::vector<std::pair<std::string, TexturePtr>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace bw
