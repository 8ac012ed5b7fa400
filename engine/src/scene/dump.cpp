/*
 * Turns the world into a JSON tree: frame and time values first, then the root objects, each
 * carrying its components and, by recursion, its children. The exact flag travels down the
 * recursion and changes only how positions and rotations are written; component fields come out
 * the same either way.
 */
#include <cmath>

#include "engine/world.h"

namespace engine {
namespace {

// Positions and angles are rounded to 1e-4 so that dumps stay readable and diff well.
double tidy(float v) {
    // For example 1.23456 becomes 12345.6, rounds to 12346 and gives 1.2346.
    const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    // A tiny negative such as -0.00001 rounds to -0.0, which equals 0.0 and is replaced by it, so
    // no stray minus sign shows up in a diff.
    return r == 0.0 ? 0.0 : r;
}

Json vec(const Vec3& v) {
    return Json::array({tidy(v.x), tidy(v.y), tidy(v.z)});
}

Json exactVec(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

Json dumpObject(const Object& o, bool exact) {
    Json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    if (exact) {
        // Floats become doubles exactly, and a double's text reads back to the same bits.
        j["position"] = exactVec(o.position());
        const Quat q = o.rotation();
        // Written x, y, z, w, whereas the Quat constructor takes w first.
        j["rotation"] = Json::array({q.x, q.y, q.z, q.w});
    } else {
        j["position"] = vec(o.position());
        j["rotation"] = vec(o.eulerAngles());
    }
    Json components = Json::array();
    for (const auto& b : o.behaviours()) {
        Json c;
        c["type"] = b->type().name;
        c["enabled"] = b->enabled();
        Json fields = Json::object();
        for (const FieldInfo& f : b->type().fields) fields[f.name] = f.write(*b);
        c["fields"] = std::move(fields);
        components.push_back(std::move(c));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const Object* c : o.children()) children.push_back(dumpObject(*c, exact));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

Json World::dump(bool exact) const {
    Json j;
    j["frame"] = _time.frameCount;
    j["scene"] = sceneName();
    j["timeScale"] = _time.timeScale;
    j["gameTime"] = _time.gameTime;
    Json objects = Json::array();
    for (const Object* o : roots()) objects.push_back(dumpObject(*o, exact));
    j["objects"] = std::move(objects);
    return j;
}

}  // namespace engine
