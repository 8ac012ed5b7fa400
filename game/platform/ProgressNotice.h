#pragma once
// A line at the top of every screen while the player's progress cannot be kept: the data folder
// refuses writes (full, read-only) or another copy of the game keeps its progress there. It goes
// again once saving works. It lives on one persistent object of its own, beside every screen and
// the HUD, and touches nothing of theirs.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace engine {
class TextLabel;
}

class ProgressNotice : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ProgressNotice)
public:
    static void reflect(engine::TypeBuilder& t);
    static ProgressNotice* Instance();

    // What the line says now; empty while progress is kept.
    const std::string& shown() const { return _shown; }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    std::string message();

    engine::Handle<engine::TextLabel> _label;
    std::string _cannotSave;  // "{reason}" stands for the system's words ("No space left on device")
    std::string _otherCopy;
    float _recheckSeconds = 10.0f;  // how often a folder found unwritable at the start is tried again

    std::string _folderFault;  // why the data folder could not keep files when last tried
    float _sinceCheck = 0.0f;
    std::string _shown;
    static engine::SingletonSlot<ProgressNotice> s_instance;
};
