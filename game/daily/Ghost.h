#pragma once
// The ghost of the day's best attempt in a later attempt at the same street: the best's recording
// ridden again beside the run (GhostRide), one of its frames for each frame in which the run's time
// goes on, and shown as a see-through copy of its skater (GhostModel). It is no part of the run: it
// lives under this object, on the screens' layer, and has no collider, so it never collides, never
// takes a coin and leaves the run's gameplay as it would be without it. Where there is no daily
// attempt or no best yet, it does nothing.
#include <memory>

#include "daily/GhostModel.h"
#include "engine/behaviour.h"

namespace Daily {
class GhostRide;
}

class Ghost : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Ghost)
public:
    static void reflect(engine::TypeBuilder& t);
    Ghost();
    ~Ghost() override;

    // The see-through skater, or nullptr while there is no ghost.
    engine::Object* figure() const { return _model.root(); }
    // The ride it follows, or nullptr.
    const Daily::GhostRide* ride() const { return _ride.get(); }

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void end();

    // The look (GhostLook): the colour its parts lean toward, how far, and how much it covers.
    engine::Vec4 _tint{1.0f};
    float _tintShare = 0.5f;
    float _alpha = 0.4f;
    std::unique_ptr<Daily::GhostRide> _ride;
    GhostModel _model;
};
