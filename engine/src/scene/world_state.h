#pragma once
// What a World keeps behind its header: the object store, the lifecycles that deliver the hooks, the
// scheduler of routines and delayed calls, the template prototypes, the pictures' histories, the
// scene to load and the messages to deliver. World's own functions (world.cpp) drive the frame over
// them; the engine's scene code reaches them through SceneAccess::state.
#include <map>
#include <memory>
#include <string>

#include "app/input_recorder.h"
#include "engine/input_playback.h"
#include "engine/messages.h"
#include "engine/world.h"
#include "input/desktop_controls.h"
#include "scene/lifecycles.h"
#include "scene/object_store.h"
#include "scene/scheduler.h"
#include "scene/template_prototype.h"
#include "scene/transform_history.h"

namespace engine {

struct WorldState {
    WorldState(World& world, const Time& time, const std::vector<std::unique_ptr<System>>& systems)
        : scheduler(std::make_unique<Scheduler>(time)), lifecycles(world, store, *scheduler, systems) {}

    // Every object, by creation order, name and type; the lifecycles decide when they come and go.
    ObjectStore store;
    // Ends with the world, before the objects whose routines it holds.
    std::unique_ptr<Scheduler> scheduler;
    Lifecycles lifecycles;
    // Each template that has been copied without a fault, ready for the next copies.
    std::map<std::string, std::unique_ptr<const TemplatePrototype>, std::less<>> prototypes;
    DesktopControls controls;
    // Kept once drawing asks for blends; a world that is never drawn in between pays nothing.
    std::unique_ptr<TransformHistory> history;
    // The transforms a held picture shows, remembered at the end of the step that asked for it.
    std::unique_ptr<TransformHistory> heldPicture;
    double pictureHeldUntil = 0.0;
    bool holdAsked = false;
    std::shared_ptr<MessageQueue> messages = std::make_shared<MessageQueue>();
    std::string sceneName;
    std::string pendingScene;
    bool phaseTiming = false;
    World::PhaseTimes phaseTimes;
    Session* session = nullptr;
    // The input kept since startInputRecording(), and how many steps it holds.
    std::unique_ptr<InputRecorder> inputRecording;
    long recordedFrames = 0;
    // The input played in place of the device's since startInputPlayback(), how many steps it gave,
    // the last step's, and what the device gave that step.
    std::unique_ptr<InputPlayback> inputPlayback;
    long playedFrames = 0;
    FrameInput playedInput;
    FrameInput givenInput;
    // What the game keeps for this world apart (World::perWorld), by type slot.
    std::vector<std::shared_ptr<void>> perWorld;
};

}  // namespace engine
