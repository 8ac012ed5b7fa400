#pragma once
// The layout of what a camera shows, read from the live scene: every button's collider and every
// label's laid-out text as screen rectangles. A layout passes when everything lies inside the safe
// area, the text of a button fits the button, and no two buttons a player can tap overlap or come
// closer than a thumb's margin (4 % of the screen's width between their edges).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/text.h"
#include "engine/world.h"
#include "render/font_atlas.h"

namespace screens_test {

struct Shape {
    const char* name;
    engine::Vec2 screen;
    engine::SafeInsets insets;
};

// The phones and tablets the game is laid out for, each also with a camera cut-out and a gesture bar.
inline std::vector<Shape> shapes() {
    const std::vector<std::pair<const char*, engine::Vec2>> sizes = {{"3:4", {1536, 2048}},  {"9:16", {1080, 1920}},
                                                                     {"9:18", {1080, 2160}}, {"9:19.5", {1080, 2340}},
                                                                     {"9:20", {1080, 2400}}, {"9:21", {1080, 2520}}};
    std::vector<Shape> all;
    for (const auto& [name, size] : sizes) {
        all.push_back({name, size, {}});
        all.push_back({name, size, {100, 60, 0, 0}});
    }
    return all;
}

struct Rect {
    float left, bottom, right, top;
    bool inside(const Rect& o, float slack) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack && top <= o.top + slack;
    }
    // The gap between the edges (negative when they overlap): the larger of the two axes' gaps.
    float gapTo(const Rect& o) const {
        return std::max(std::max(o.left - right, left - o.right), std::max(o.bottom - top, bottom - o.top));
    }
};

inline std::string path(const engine::Object& o) {
    return o.parent() ? path(*o.parent()) + "/" + o.name() : o.name();
}

inline std::string describe(const Rect& r) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.0f..%.0f x %.0f..%.0f]", r.left, r.right, r.bottom, r.top);
    return s;
}

class Layout {
public:
    explicit Layout(engine::World& world) : _world(world) {
        const auto font = [&](const char* file) {
            const std::string path = std::string("fonts/") + file;
            return engine::FontAtlas::bakeBytes(world.assets().readFile(path).value_or(""), file);
        };
        _regular = font("DejaVuSans.ttf");
        _bold = font("DejaVuSans-Bold.ttf");
    }

    // Checks what `cameraName` shows. `tappableUnder`: only the buttons under that object take taps (an
    // overlay's shade covers the rest); empty: every button shown.
    void check(const std::string& cameraName, const std::string& tappableUnder = "") {
        const engine::Camera* camera = engine::Camera::find(_world, cameraName);
        ASSERT_NE(camera, nullptr) << "no " << cameraName;
        ASSERT_TRUE(_regular && _bold) << "the bundled fonts cannot be read";
        const engine::Vec4 s = _world.input().safeArea();
        const Rect safe{s.x, s.y, s.x + s.z, s.y + s.w};
        const float thumb = 0.04f * _world.input().screenSize().x;

        std::vector<std::pair<const engine::Object*, Rect>> buttons;
        for (const engine::BoxCollider* c : _world.findObjectsOfType<engine::BoxCollider>()) {
            const engine::Object& o = c->object();
            if (!c->enabled() || !o.activeInHierarchy() || !camera->drawsLayer(o.layer())) continue;
            const Rect r = colliderRect(*camera, *c);
            EXPECT_TRUE(r.inside(safe, 0.5f))
                << path(o) << " " << describe(r) << " leaves the safe area " << describe(safe);
            if (tappableUnder.empty() || isUnder(o, tappableUnder)) buttons.emplace_back(&o, r);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_GE(buttons[i].second.gapTo(buttons[j].second), thumb)
                    << path(*buttons[i].first) << " " << describe(buttons[i].second) << " and "
                    << path(*buttons[j].first) << " " << describe(buttons[j].second) << " are too close for a thumb";

        for (const engine::TextLabel* label : _world.findObjectsOfType<engine::TextLabel>()) {
            const engine::Object& o = label->object();
            if (!label->enabled() || !o.activeInHierarchy() || !camera->drawsLayer(o.layer())) continue;
            const std::optional<Rect> r = labelRect(*camera, *label);
            if (!r) continue;
            EXPECT_TRUE(r->inside(safe, 0.5f)) << path(o) << " \"" << label->text() << "\" " << describe(*r)
                                               << " leaves the safe area " << describe(safe);
            if (const engine::BoxCollider* panel = buttonAround(o)) {
                const Rect p = colliderRect(*camera, *panel);
                EXPECT_TRUE(r->inside(p, 0.5f)) << path(o) << " \"" << label->text() << "\" " << describe(*r)
                                                << " overflows its button " << describe(p);
            }
        }
    }

    // The screen rectangle of a label's text; nothing for an empty text.
    std::optional<Rect> labelRect(const engine::Camera& camera, const engine::TextLabel& label) const {
        const auto quads = (label.bold() ? *_bold : *_regular).layout(label.text(), label.size(), label.alignment());
        if (quads.empty()) return std::nullopt;
        engine::Vec2 lo(INFINITY), hi(-INFINITY);
        for (const engine::GlyphQuad& q : quads) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        const engine::Object& o = label.object();
        const engine::Vec3 scale = o.lossyScale();
        return project(camera, o.position(), {lo.x * scale.x, lo.y * scale.y}, {hi.x * scale.x, hi.y * scale.y});
    }

    static Rect colliderRect(const engine::Camera& camera, const engine::BoxCollider& c) {
        const engine::Object& o = c.object();
        const engine::Vec3 scale = o.lossyScale();
        const engine::Vec3 centre = o.position() + c.center() * scale;
        const engine::Vec2 half(c.size().x * scale.x * 0.5f, c.size().y * scale.y * 0.5f);
        return project(camera, centre, -half, half);
    }

private:
    static Rect project(const engine::Camera& camera, const engine::Vec3& at, engine::Vec2 lo, engine::Vec2 hi) {
        const engine::Vec3 a = camera.worldToScreenPoint(at + engine::Vec3(lo.x, lo.y, 0.0f));
        const engine::Vec3 b = camera.worldToScreenPoint(at + engine::Vec3(hi.x, hi.y, 0.0f));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static bool isUnder(const engine::Object& o, const std::string& name) {
        for (const engine::Object* p = &o; p; p = p->parent())
            if (p->name() == name) return true;
        return false;
    }
    // The nearest parent that is a button, if the label sits on one.
    static const engine::BoxCollider* buttonAround(const engine::Object& o) {
        for (const engine::Object* p = o.parent(); p; p = p->parent())
            if (const auto* c = p->getComponent<engine::BoxCollider>(); c && c->enabled()) return c;
        return nullptr;
    }

    engine::World& _world;
    std::optional<engine::FontAtlas> _regular, _bold;
};

// Reshapes the screen in place (as a resized window is) to each shape in turn, lets `step` run a
// frame, and checks what `camera` shows.
template <class Step>
void checkEveryShape(engine::World& world, Step step, const std::string& camera = "Gui Camera",
                     const std::string& tappableUnder = "") {
    Layout layout(world);
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(std::string(shape.name) + (shape.insets.top > 0 ? " with insets" : ""));
        world.input().setScreenSize(shape.screen);
        world.input().setSafeInsets(shape.insets);
        step();
        layout.check(camera, tappableUnder);
    }
}

}  // namespace screens_test
