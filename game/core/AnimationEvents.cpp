/*
 * Binds both handlers under the names the clip events call, and drops an event quietly when the
 * skater handle resolves to nothing.
 */
#include "core/AnimationEvents.h"

#include "core/Skater.h"

void AnimationEvents::reflect(engine::TypeBuilder& t) {
    t.field("_skater", &AnimationEvents::_skater);
    t.method("JumpEnd", &AnimationEvents::JumpEnd);
    t.method("CrouchEnd", &AnimationEvents::CrouchEnd);
}

void AnimationEvents::JumpEnd() {
    if (Skater* s = _skater.get()) s->setJumpEnd();
}

void AnimationEvents::CrouchEnd() {
    if (Skater* s = _skater.get()) s->setCrouchEnd();
}
