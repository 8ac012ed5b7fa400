/*
 * Records the alpha of each mesh in the object's tree at start, then scales it down every frame by
 * the square of the time left.
 */
#include "core/FadeAway.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"

void FadeAway::reflect(engine::TypeBuilder& t) {
    t.field("_seconds", &FadeAway::_seconds);
}

void FadeAway::onStart() {
    std::vector<engine::MeshRenderer*> shapes;
    object().getComponentsInChildren(shapes);
    for (engine::MeshRenderer* shape : shapes) _shapes.emplace_back(shape, shape->material().color().w);
}

void FadeAway::onUpdate() {
    _age += time().unscaledDeltaTime;
    // Leaving here also keeps a zero _seconds from reaching the division below.
    if (_age >= _seconds) {
        world().destroy(&object());
        return;
    }
    // Eases out: most of the flash is gone in the first half.
    const float left = 1.0f - _age / _seconds;
    for (auto& [handle, alpha] : _shapes)
        if (engine::MeshRenderer* shape = handle.get()) {
            engine::Vec4 c = shape->material().color();
            // Halfway through, left is 0.5 and a quarter of the starting alpha remains.
            c.w = alpha * left * left;
            shape->material().setColor(c);
        }
}
