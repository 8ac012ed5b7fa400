#pragma once
// The ghost's look: a see-through copy of a skater's model, made of the same shapes in the same tree,
// that takes the skater's pose every frame (where it is, how it leans, what its animation does to
// each part). The skater it follows may live in another world: the copy holds nothing of it but
// handles, and has no collider, no tag and no behaviour but its renderers, so that nothing in the
// run it is shown in can touch it, find it or count it.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class World;
}

struct GhostLook {
    engine::Vec4 tint{1.0f};  // the colour every part leans toward
    float tintShare = 0.5f;   // how far: 0 keeps the skater's colours, 1 is the tint alone
    float alpha = 0.4f;       // how much of the ghost covers what lies behind it
};

class GhostModel {
public:
    // Copies the drawn parts of `skater` (its "Model" child and everything under it) into `world`,
    // under a new root object named `name`; nothing when the skater has no model.
    static GhostModel build(engine::World& world, const engine::Object& skater, const GhostLook& look,
                            const char* name = "Ghost");
    GhostModel() = default;

    // Takes the pose of the skater it was built from: false, with the copy hidden, once that skater
    // is gone.
    bool follow();
    void setShown(bool shown);
    engine::Object* root() const { return _root.get(); }
    // Removes the copy from its world.
    void destroy();

private:
    struct Part {
        engine::Handle<engine::Object> source;
        engine::Handle<engine::Object> copy;
    };
    engine::Handle<engine::Object> _skater;
    engine::Handle<engine::Object> _root;
    std::vector<Part> _parts;  // parents before children
};
