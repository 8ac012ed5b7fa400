/*
 * Hashes the object tree by feeding names and raw float bits into one running FNV-1a value, parent
 * before children. Both hashes share the hasher and differ in what their recursive walk feeds it.
 * The order of the walk is part of the result, so the same objects in another order hash
 * differently.
 */
#include "app/state_hash.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/world.h"

namespace engine {
namespace {

// FNV-1a, 64 bits.
class Fnv {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) _h = (_h ^ p[i]) * 1099511628211ull;
    }
    // Compares bits, not values: 0.0 and -0.0 are equal as floats but hash differently.
    void floatBits(float f) {
        const std::uint32_t u = std::bit_cast<std::uint32_t>(f);
        bytes(&u, sizeof u);
    }
    // Without the separator, "ab" followed by "c" would feed the same bytes as "a" followed by
    // "bc".
    void name(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("", 1);  // separates a name from the next one
    }
    std::uint64_t value() const { return _h; }

private:
    std::uint64_t _h = 14695981039346656037ull;
};

void add(Fnv& h, const Object& o) {
    h.name(o.name());
    const Vec3 p = o.position();
    h.floatBits(p.x);
    h.floatBits(p.y);
    h.floatBits(p.z);
    for (const Object* c : o.children()) add(h, *c);
}

void addGameplay(Fnv& h, const Object& o, int uiLayer) {
    // Returns before the children are visited, so an object below a screen is left out even if its
    // own layer is a different one.
    if (o.layer() == uiLayer) return;
    h.name(o.name());
    const unsigned char active = o.activeSelf() ? 1 : 0;
    h.bytes(&active, 1);
    const Vec3 p = o.position();
    const Quat q = o.rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.floatBits(f);
    for (const Object* c : o.children()) addGameplay(h, *c, uiLayer);
}

}  // namespace

std::uint64_t stateHash(const World& world) {
    Fnv h;
    for (const Object* root : world.roots()) add(h, *root);
    return h.value();
}

std::uint64_t gameplayHash(const World& world, int uiLayer) {
    Fnv h;
    for (const Object* root : world.roots()) addGameplay(h, *root, uiLayer);
    return h.value();
}

int uiLayerOf(World& world) {
    const auto& layers = world.assets().build().layers;
    const auto ui = layers.find("UI");
    return ui == layers.end() ? -1 : ui->second;
}

std::string hashText(std::uint64_t hash) {
    // Sixteen digits and the terminating null. Leading zeros are kept, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
