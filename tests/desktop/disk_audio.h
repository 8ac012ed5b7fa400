#pragma once
// What the tests of the mixer device share: SDL's "disk" audio driver, which writes what it would
// play to a file (signed 16-bit stereo at 44.1 kHz) instead of a sound card, set for one test; and
// clips of one constant value, which make every output sample predictable.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/sdl_audio_device.h"
#include "engine/wav_bytes.h"

namespace testing_support {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// The disk driver for a device opened while this lives, writing to `output`.
class DiskAudioDriver {
public:
    explicit DiskAudioDriver(const std::filesystem::path& output) : _file("SDL_DISKAUDIOFILE", output.c_str()) {}

private:
    ScopedEnv _driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv _file;
    // One millisecond per buffer: faster than real time, slow enough not to flood the disk.
    ScopedEnv _delay{"SDL_DISKAUDIODELAY", "1"};
};

// The mixer device on the disk driver set by a DiskAudioDriver; nothing, with the reason in `error`,
// where that driver cannot be opened (or another one was).
inline std::unique_ptr<engine::SdlAudioDevice> openDiskDevice(std::string& error) {
    std::vector<engine::LogLine> notes;
    auto device = engine::SdlAudioDevice::open(error, notes);
    if (device && device->driver() != "disk") {
        error = "SDL opened '" + device->driver() + "' instead";
        device.reset();
    }
    return device;
}

// A mono clip at the output's rate, 44.1 kHz, every sample `value`.
inline std::string constantWav(std::int16_t value, std::uint32_t frames) {
    engine_test::WavSpec spec;
    spec.sampleRate = 44100;
    spec.frames = frames;
    spec.constantSample = value;
    return engine_test::makeWav(spec);
}

}  // namespace testing_support
