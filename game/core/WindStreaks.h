#pragma once
// Wind streaks at speed: thin pale strokes rush past the edges of the run camera's picture, fading in
// once the skater passes `_fromShare` of its speed range and growing to `_alpha` at its top speed.
// They are children of the camera, laid out in its own frame away from the middle of the picture
// (the skater and the lane ahead stay clear) at places that follow from their number and round alone,
// so they take nothing from the run's random numbers and every run draws them alike.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class MeshRenderer;
}

class WindStreaks : public engine::Behaviour {
    ENGINE_BEHAVIOUR(WindStreaks)
public:
    static void reflect(engine::TypeBuilder& t);

    // The strokes' renderers, for a look at them.
    std::vector<engine::MeshRenderer*> streaks() const;

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    void place(int index, float z);

    int _count = 0;
    float _length = 1.0f;  // along the view
    float _thickness = 0.02f;
    float _near = 1.0f;  // strokes run from `_far` ahead of the camera to `_near`, then start again
    float _far = 12.0f;
    float _clearX = 1.0f;   // half-width of the middle kept clear, in the camera's frame
    float _spreadX = 2.0f;  // how far beyond it strokes may lie
    float _rush = 1.4f;     // their speed past the camera, in the skater's forward speeds
    float _fromShare = 0.3f;
    float _alpha = 0.35f;
    std::vector<engine::Handle<engine::Object>> _strokes;
    std::vector<int> _rounds;
};
