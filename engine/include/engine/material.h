#pragma once
// The surface of a drawn thing: a colour with alpha (below 1 is blended over what lies behind), an
// emission colour added without lighting (glowing windows, headlights) and named float properties
// that the renderer reads. The one float the renderer knows today is "_Width": the filled fraction
// of a bar (see MeshRenderer).
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {

using FloatProperties = std::map<std::string, float, std::less<>>;

template <>
struct FieldTraits<FloatProperties> {
    static void read(const Json& j, FloatProperties& v, RefResolver&);  // {"_Width": 0.5, ...}
    static Json write(const FloatProperties& v);
};

class Material {
public:
    const Vec4& color() const { return _color; }
    void setColor(const Vec4& color);
    // Only red, green and blue count; alpha is ignored.
    const Vec4& emission() const { return _emission; }
    void setEmission(const Vec4& emission);
    bool transparent() const { return _color.w < 1.0f; }

    // Non-finite values are refused with a warning.
    void setFloat(std::string_view name, float value);
    // The named property, or `fallback` when it was never set.
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    bool hasFloat(std::string_view name) const { return _floats.find(name) != _floats.end(); }
    const FloatProperties& floats() const { return _floats; }

protected:
    // Lists the material's authored fields ("color", "emission", "floats") on a behaviour type C
    // that derives from Material.
    template <class C>
    static void reflectMaterial(TypeBuilder& t) {
        static_assert(std::is_base_of_v<Material, C>);
        t.field<C, Vec4>("color", static_cast<Vec4 C::*>(&Material::_color));
        t.field<C, Vec4>("emission", static_cast<Vec4 C::*>(&Material::_emission));
        t.field<C, FloatProperties>("floats", static_cast<FloatProperties C::*>(&Material::_floats));
    }

private:
    Vec4 _color{1.0f};
    Vec4 _emission{0.0f, 0.0f, 0.0f, 1.0f};
    FloatProperties _floats;
};

}  // namespace engine
