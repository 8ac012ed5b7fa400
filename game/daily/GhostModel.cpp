/*
 * Builds a second tree of objects that only draw, mirroring a skater's "Model" subtree, and keeps
 * it in step by copying poses. build() pairs every source part with its copy as handles, and
 * follow() looks these up again on each call, so either side may vanish in between. Shapes and
 * colours are taken once, in build(); afterwards only poses and active states are carried over.
 */
#include "daily/GhostModel.h"

#include "engine/mesh.h"
#include "engine/world.h"

namespace {

// A channel of 0.2 with tint 1.0 and share 0.5 becomes 0.6. The look's alpha replaces the part's
// own.
engine::Vec4 ghostColour(const engine::Vec4& colour, const GhostLook& look) {
    const engine::Vec3 rgb = glm::mix(engine::Vec3(colour), engine::Vec3(look.tint), look.tintShare);
    return {rgb, look.alpha};
}

// Local values are enough because the copy has the same parent chain as its source.
void copyPose(const engine::Object& from, engine::Object& to) {
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    if (to.activeSelf() != from.activeSelf()) to.setActive(from.activeSelf());
}

}  // namespace

GhostModel GhostModel::build(engine::World& world, const engine::Object& skater, const GhostLook& look,
                             const char* name) {
    GhostModel ghost;
    engine::Object* model = skater.findChild("Model");
    // The empty result has no root, so its follow() returns false and its destroy() does nothing.
    if (!model) return ghost;
    engine::Object* root = world.createObject(name);
    root->setLayer(skater.layer());
    // The cast serves only to obtain a handle; the skater is not changed through it.
    ghost._skater = const_cast<engine::Object&>(skater).handle();
    ghost._root = root;
    // Breadth first, so that a part's parent is always posed before it.
    std::vector<std::pair<engine::Object*, engine::Object*>> queue{{model, root}};
    // By index, because the body appends to the queue and growth would invalidate iterators.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        auto [source, parent] = queue[next];
        engine::Object* copy = world.createObject(source->name(), parent);
        copy->setLayer(source->layer());
        copyPose(*source, *copy);
        if (const auto* shape = source->getComponent<engine::MeshRenderer>()) {
            auto* renderer = copy->addComponent<engine::MeshRenderer>();
            renderer->setShape(shape->shape());
            renderer->setSize(shape->size());
            renderer->setSegments(shape->segments());
            renderer->setSmooth(shape->smooth());
            renderer->setVisible(shape->visible());
            renderer->setColor(ghostColour(shape->color(), look));
        }
        ghost._parts.push_back({source->handle(), copy->handle()});
        for (engine::Object* child : source->children()) queue.emplace_back(child, copy);
    }
    // Puts the root at the skater at once, before the first regular update.
    ghost.follow();
    return ghost;
}

bool GhostModel::follow() {
    engine::Object* root = _root.get();
    const engine::Object* skater = _skater.get();
    if (!root) return false;
    if (!skater) {
        setShown(false);
        return false;
    }
    root->setPosition(skater->position());
    root->setRotation(skater->rotation());
    // Set as a local scale, so it equals the skater's world scale only under an unscaled parent.
    root->setLocalScale(skater->lossyScale());
    for (const Part& part : _parts)
        if (const engine::Object* source = part.source.get())
            if (engine::Object* copy = part.copy.get()) copyPose(*source, *copy);
    return true;
}

void GhostModel::setShown(bool shown) {
    if (engine::Object* root = _root.get(); root && root->activeSelf() != shown) root->setActive(shown);
}

// Clearing the root handle makes a second call harmless and lets follow() stop at its first check.
void GhostModel::destroy() {
    if (engine::Object* root = _root.get()) root->world().destroy(root);
    _root.reset();
    _parts.clear();
}
