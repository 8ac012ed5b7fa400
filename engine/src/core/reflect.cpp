/*
 * Converts field values to and from JSON and keeps the registry of reflected types. A value of the
 * wrong form throws AssetError. An object reference is stored as a path of names, which the
 * RefResolver turns back into an object. Types are found by name in the registry, then their
 * fields and methods by a linear search that gives null for an unknown name.
 */
#include "engine/reflect.h"

#include <atomic>
#include <cstdlib>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {

Vec3 readVec3(const Json& j) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw AssetError("expected [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Vec4 readColor(const Json& j) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            throw AssetError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        char* end = nullptr;
        const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end != '\0') throw AssetError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Six digits get an opaque alpha so that both forms unpack alike: #FF8000 becomes
        // 0xFF8000FF, giving red 1, green 128/255, blue 0 and alpha 1.
        const unsigned long rgba = s.size() == 7 ? (v << 8) | 0xFF : v;
        return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
                (rgba & 0xFF) / 255.0f};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw AssetError("expected [r, g, b] or [r, g, b, a]");
    for (const auto& c : j)
        if (!c.is_number()) throw AssetError("expected [r, g, b] or [r, g, b, a]");
    // Array components are taken as they stand, neither divided by 255 nor clamped.
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

Object* ownerOf(const Behaviour* b) {
    return &b->object();
}

namespace detail {

Object* readObjectRef(const Json& j, RefResolver& r) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string())
        throw AssetError("expected {\"ref\": \"path/of/names\"} or null");
    return r.resolveObject(j["ref"].get<std::string>());
}

Json writeObjectRef(const Object* o) {
    if (!o) return nullptr;
    std::string path = o->name();
    // Each parent's name goes in front, so C under B under A gives "A/B/C".
    for (const Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return Json{{"ref", path}};
}

// The first match in the object's own order wins; null means none matched.
Behaviour* findBehaviourOf(Object* o, bool (*matches)(Behaviour*)) {
    for (const auto& b : o->behaviours())
        if (matches(b.get())) return b.get();
    return nullptr;
}

}  // namespace detail

void FieldTraits<Handle<Object>>::read(const Json& j, Handle<Object>& v, RefResolver& r) {
    v = detail::readObjectRef(j, r);
}

Json FieldTraits<Handle<Object>>::write(const Handle<Object>& v) {
    return detail::writeObjectRef(v.get());
}

const FieldInfo* TypeInfo::findField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

namespace {
constexpr std::size_t kCastSlotsTakenAtOnce = 128;
}  // namespace

// Each call takes a new slot, so a caller has to keep the number it was given.
std::size_t nextCastSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

TypeInfo& TypeRegistry::insert(std::string name) {
    static std::atomic<std::size_t> next{0};
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->index = next++;
    info->casts.assign(kCastSlotsTakenAtOnce, 0);  // room for every class a game looks up
    // Taken before the pointer is moved into the map. The TypeInfo itself stays where it is on the
    // heap, but inserting the same name again destroys it and leaves this reference dangling.
    TypeInfo& ref = *info;
    _types[std::move(name)] = std::move(info);
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : _types) out.push_back(info.get());
    return out;
}

}  // namespace engine
