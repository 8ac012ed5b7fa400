#pragma once
// One Java VM for the whole test process (a second JNI_CreateJavaVM fails), started on first use with
// the test doubles' jar on its class path. Also installed as the process's VM for the engine's bridge.
#include "engine/java_bridge.h"

struct JavaVM_;

namespace testing_support {

JavaVM_* testJavaVM();
// The game's activity (com.tarmiro.test.TestActivity, the real one with a chosen private folder),
// created and started when the VM starts.
engine::java::JavaObject& testActivity();

}  // namespace testing_support
