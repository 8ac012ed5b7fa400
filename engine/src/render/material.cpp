/*
 * Holds a material's colour, emission and named numbers, and moves the named numbers to and from
 * JSON. The setters log and refuse values that are not finite, leaving the previous value in
 * place.
 */
#include "engine/material.h"

#include "engine/log.h"

namespace engine {

void FieldTraits<FloatProperties>::read(const Json& j, FloatProperties& v, RefResolver&) {
    if (!j.is_object()) throw AssetError("expected an object of named numbers");
    // Collected aside and moved into v only at the end, so an entry that is not a number throws
    // without leaving v half filled.
    FloatProperties out;
    for (const auto& [name, value] : j.items()) {
        if (!value.is_number()) throw AssetError(name + ": expected a number");
        out[name] = value.get<float>();
    }
    v = std::move(out);
}

Json FieldTraits<FloatProperties>::write(const FloatProperties& v) {
    Json j = Json::object();
    for (const auto& [name, value] : v) j[name] = value;
    return j;
}

void Material::setColor(const Vec4& color) {
    if (!isFinite(Vec3(color)) || !isFinite(color.w)) {
        log::warning("Material: refused a colour that is not finite");
        return;
    }
    _color = color;
}

void Material::setEmission(const Vec4& emission) {
    if (!isFinite(Vec3(emission))) {
        log::warning("Material: refused an emission that is not finite");
        return;
    }
    _emission = emission;
}

void Material::setFloat(std::string_view name, float value) {
    if (!isFinite(value)) {
        log::warning("Material: refused " + std::string(name) + " = " + std::to_string(value));
        return;
    }
    // Searching by view first means that updating an existing property builds no string; only a
    // new name is copied into the map.
    if (auto it = _floats.find(name); it != _floats.end())
        it->second = value;
    else
        _floats.emplace(std::string(name), value);
}

// The fallback covers only names that are absent; a stored 0 is returned as 0.
float Material::getFloat(std::string_view name, float fallback) const {
    const auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

}  // namespace engine
