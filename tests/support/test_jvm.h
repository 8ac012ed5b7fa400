#pragma once
// One Java VM for the whole test process (a second JNI_CreateJavaVM fails), started on first use with
// the test doubles' jar on its class path. Also installed as the process's VM for the engine's bridge.
struct JavaVM_;

namespace testing_support {

JavaVM_* testJavaVM();

}  // namespace testing_support
