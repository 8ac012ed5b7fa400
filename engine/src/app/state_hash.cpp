/*
 * Feeds names and positions into one running hash, each object before its children, so the result
 * depends on the order of the walk as well as on the values.
 */
#include "app/state_hash.h"

#include <bit>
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
    void floatBits(float f) {
        // Hashing the bits rather than the number makes the slightest difference count: even 0.0
        // and -0.0 hash differently.
        const std::uint32_t u = std::bit_cast<std::uint32_t>(f);
        bytes(&u, sizeof u);
    }
    std::uint64_t value() const { return _h; }

private:
    std::uint64_t _h = 14695981039346656037ull;
};

void add(Fnv& h, const Object& o) {
    h.bytes(o.name().data(), o.name().size());
    h.bytes("", 1);  // separates a name from the next one
    const Vec3 p = o.position();
    h.floatBits(p.x);
    h.floatBits(p.y);
    h.floatBits(p.z);
    for (const Object* c : o.children()) add(h, *c);
}

}  // namespace

std::uint64_t stateHash(const World& world) {
    Fnv h;
    for (const Object* root : world.roots()) add(h, *root);
    return h.value();
}

}  // namespace engine
