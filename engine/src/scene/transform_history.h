#pragma once
// The transforms of the step before the last, so that a picture can show the world part of the way
// between two steps. Objects are matched by their serial numbers (never reused, and growing in the
// world's creation order); an object made in the last step is drawn where it is.
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class Object;

class TransformHistory {
public:
    // Called before a step: what every object's local transform is now.
    void remember(const std::vector<std::unique_ptr<Object>>& objects);
    // Moves every object `blend` (0..1) of the way from its remembered transform to its current one;
    // false when nothing moved. restore() must follow before the next step.
    bool blend(const std::vector<std::unique_ptr<Object>>& objects, float blend);
    // Puts back, bit for bit, the transforms blend() replaced.
    void restore();
    // Room to remember and blend `objects` objects, taken in the frame that made them: the steps and
    // pictures after it then allocate nothing.
    void reserve(std::size_t objects);

private:
    struct Pose {
        std::uint32_t serial;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Pose> _remembered;  // in creation order
    std::vector<std::pair<Object*, Pose>> _replaced;
};

}  // namespace engine
