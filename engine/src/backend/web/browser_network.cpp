#include <emscripten.h>

#include "engine/platform.h"

namespace engine {

// The browser's own answer, which it keeps current as it goes online and offline. Outside a
// browser (a run under Node) there is no navigator, and the machine is taken to be online.
void Platform::useSystemNetworkProbe() {
    _networkProbe = [] {
        // clang-format would split JavaScript's === in two.
        // clang-format off
        return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; }) != 0;
        // clang-format on
    };
}

}  // namespace engine
