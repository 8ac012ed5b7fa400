/*
 * Builds a physics settings value from parsed JSON and keeps the table that says which layers
 * meet. Reading starts from the defaults, and a value replaces its default only after passing its
 * own checks, so a faulty gravity leaves the step and the pairs unaffected. Pairs to ignore are
 * read last and cleared one by one through setLayersCollide.
 */
#include "physics/physics_settings.h"

#include <optional>

#include "engine/log.h"

namespace engine::physics_detail {
namespace {

void complain(const std::string& what) {
    log::warning("Physics: build.json physics." + what);
}

// Takes a layer as a number or as a name looked up in the given map; an unknown name or another
// JSON type gives nullopt.
std::optional<int> layerOf(const Json& j, const std::map<std::string, int, std::less<>>& layers) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32) return j.get<int>();
    if (j.is_string())
        if (auto it = layers.find(j.get<std::string>()); it != layers.end()) return it->second;
    return std::nullopt;
}

}  // namespace

// Writes the pair from both sides, so layersCollide(a, b) and layersCollide(b, a) agree: for 2 and
// 5 it changes bit 5 of collides[2] and bit 2 of collides[5]. Both layers must be in 0..31, which
// the callers check.
void PhysicsSettings::setLayersCollide(int a, int b, bool collide) {
    if (collide) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
}

PhysicsSettings readPhysicsSettings(const Json& j, const std::map<std::string, int, std::less<>>& layers) {
    PhysicsSettings s;
    if (j.is_null()) return s;
    if (!j.is_object()) {
        complain(": expected an object; using the defaults");
        return s;
    }
    if (j.contains("gravity")) {
        const Json& g = j["gravity"];
        bool ok = g.is_array() && g.size() == 3;
        // Stops at the first bad component, and a component is converted only once it is known to
        // be a number.
        for (std::size_t i = 0; ok && i < 3; ++i) ok = g[i].is_number() && isFinite(g[i].get<float>());
        if (ok)
            s.gravity = Vec3(g[0].get<float>(), g[1].get<float>(), g[2].get<float>());
        else
            complain("gravity: expected [x, y, z]; using the default");
    }
    if (j.contains("fixedStep")) {
        const Json& f = j["fixedStep"];
        if (f.is_number() && f.get<float>() >= 0.001f && f.get<float>() <= 0.1f)
            s.fixedStep = f.get<float>();
        else
            complain("fixedStep: expected seconds in 0.001..0.1; using 1/60");
    }
    if (j.contains("maxSubSteps")) {
        const Json& m = j["maxSubSteps"];
        if (m.is_number_integer() && m.get<int>() >= 1 && m.get<int>() <= 64)
            s.maxSubSteps = m.get<int>();
        else
            complain("maxSubSteps: expected a whole number in 1..64; using 8");
    }
    if (j.contains("ignore")) {
        const Json& list = j["ignore"];
        if (!list.is_array()) {
            complain("ignore: expected a list of layer pairs");
            return s;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& pair = list[i];
            const auto a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0], layers) : std::nullopt;
            const auto b = pair.is_array() && pair.size() == 2 ? layerOf(pair[1], layers) : std::nullopt;
            if (!a || !b) {
                complain("ignore[" + std::to_string(i) + "]: " + pair.dump() +
                         " is not a pair of known layers; skipped");
                continue;
            }
            // The table starts with every bit set, so entries only clear bits; a repeated or
            // reversed pair changes nothing more.
            s.setLayersCollide(*a, *b, false);
        }
    }
    return s;
}

}  // namespace engine::physics_detail
