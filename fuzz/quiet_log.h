#pragma once
// Every target reads hostile input on purpose: the warnings it earns would only slow the run down.
#include "engine/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::LogLevel, std::string_view) {});
    return 0;
}
