#pragma once
// A sound output that is still opening. Opening one can take a tenth of a second or more (a sound
// server to reach, a driver that fails before the silent one stands in for it), and the game does
// not wait: its first frames, the loading screen's among them, go on meanwhile. The AudioSystem
// remembers what every channel plays, so when the output arrives it is told to start whatever still
// sounds (late by the time the opening took, as music that starts with the first picture would be)
// and is handed the clips asked for meanwhile; from then on every call goes straight to it.
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/log.h"

namespace engine {

// What opening an output gave: the device, or nothing, and what to log about it. The lines are
// written on the main thread when the output is taken: the log is not for other threads.
struct OpenedAudio {
    std::unique_ptr<AudioDevice> device;
    std::vector<LogLine> lines;
};

class PendingAudioDevice final : public AudioDevice {
public:
    // `finishOpening`, when given, waits for whatever opens the output to be done (a thread to end);
    // it is called once, when the output is taken or else as this device goes.
    explicit PendingAudioDevice(std::future<OpenedAudio> opening, std::function<void()> finishOpening = {});
    ~PendingAudioDevice() override;
    PendingAudioDevice(const PendingAudioDevice&) = delete;
    PendingAudioDevice& operator=(const PendingAudioDevice&) = delete;

    void submit(const AudioEvent& event, const AudioChannel& channel) override;
    // Takes the output at the first frame after it has opened.
    void update(const std::vector<const AudioChannel*>& channels) override;
    void closeChannel(int channel) override;
    // While it opens, clips are made ready to hand over; without an output, none are.
    bool convertsClips() const override;
    void prepare(const AudioClipPtr& clip) override;
    void setPaused(bool paused) override;

    // Until the opening is over; the output is taken at the next update. For tests.
    void waitForOpening() const;
    // The output once taken; null while it opens or when none could be opened.
    AudioDevice* output() const { return _output.get(); }

private:
    void take(const std::vector<const AudioChannel*>& channels);
    void finishOpening();

    std::future<OpenedAudio> _opening;
    std::function<void()> _finishOpening;
    bool _taken = false;
    std::unique_ptr<AudioDevice> _output;
    std::vector<AudioClipPtr> _toPrepare;  // in the order asked for
    // The sources' names in the events of that start, kept as long as an output may keep the events.
    std::set<std::string, std::less<>> _names;
};

}  // namespace engine
