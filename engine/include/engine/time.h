#pragma once
// Frame time. Game time advances by the scaled frame time; real time by the unscaled one.

namespace engine {

struct Time {
    float deltaTime = 0.0f;          // scaled frame time of the current frame
    float unscaledDeltaTime = 0.0f;  // frame time before the time scale
    float timeScale = 1.0f;          // 1 while playing, 0 while paused
    double gameTime = 0.0;           // sum of scaled frame times
    double realTime = 0.0;           // sum of unscaled frame times
    long frameCount = 0;             // frames started so far; the first frame is 1
};

}  // namespace engine
