#pragma once
// How a button looks while it cannot act (too few coins for it): its shapes and text fade toward a
// dark grey. Only the look changes; the button takes taps, and does with them, as before.
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class MeshRenderer;
class TextLabel;
}  // namespace engine

class DimmedLook : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DimmedLook)
public:
    static void reflect(engine::TypeBuilder& t);

    void setDimmed(bool pDimmed);
    bool dimmed() const { return _dimmed; }

private:
    engine::Vec4 dim(const engine::Vec4& colour) const;
    void rememberColours();

    float _saturation = 0.25f;  // how much of the colour stays
    float _brightness = 0.7f;
    bool _dimmed = false;
    bool _remembered = false;
    std::vector<std::pair<engine::Handle<engine::MeshRenderer>, engine::Vec4>> _shapes;
    std::vector<std::pair<engine::Handle<engine::TextLabel>, engine::Vec4>> _texts;
};
