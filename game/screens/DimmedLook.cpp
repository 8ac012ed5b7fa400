/*
 * Fades a button by recolouring the shapes and texts under it. The first setDimmed call records
 * their colours, and each call works from that record, so dimming twice does not darken twice and
 * undimming restores the recorded colours exactly. Children added after that first call are not
 * touched.
 */
#include "screens/DimmedLook.h"

#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/text.h"

void DimmedLook::reflect(engine::TypeBuilder& t) {
    t.field("_saturation", &DimmedLook::_saturation);
    t.field("_brightness", &DimmedLook::_brightness);
}

void DimmedLook::rememberColours() {
    // Every shape and text of the button, shown or not, with the colour it was authored with.
    std::vector<engine::MeshRenderer*> shapes;
    object().getComponentsInChildren(shapes, true);
    for (engine::MeshRenderer* s : shapes) _shapes.emplace_back(s, s->color());
    std::vector<engine::TextLabel*> texts;
    object().getComponentsInChildren(texts, true);
    for (engine::TextLabel* t : texts) _texts.emplace_back(t, t->color());
    _remembered = true;
}

engine::Vec4 DimmedLook::dim(const engine::Vec4& colour) const {
    // Weighted brightness of the colour. With the default fields pure red gives grey 0.2126, mixes
    // to (0.41, 0.16, 0.16) and darkens to about (0.29, 0.11, 0.11); alpha stays.
    const float grey = 0.2126f * colour.x + 0.7152f * colour.y + 0.0722f * colour.z;
    const engine::Vec3 rgb = glm::mix(engine::Vec3(grey), engine::Vec3(colour), _saturation) * _brightness;
    return {rgb.x, rgb.y, rgb.z, colour.w};
}

void DimmedLook::setDimmed(bool pDimmed) {
    if (!_remembered) rememberColours();
    _dimmed = pDimmed;
    for (auto& [shape, colour] : _shapes)
        if (engine::MeshRenderer* s = shape.get()) s->setColor(pDimmed ? dim(colour) : colour);
    for (auto& [text, colour] : _texts)
        if (engine::TextLabel* t = text.get()) t->setColor(pDimmed ? dim(colour) : colour);
}
