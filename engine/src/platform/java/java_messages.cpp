// Java code posts messages to scene objects through a static native method of a class of ours. The
// method may be called from any Java thread; the queue hands the messages to the main thread.
#include <jni.h>

#include <mutex>

#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "platform/java/java_support.h"

namespace engine::java {
namespace {

std::mutex g_queueMutex;
std::shared_ptr<MessageQueue> g_queue;

void JNICALL sendMessage(JNIEnv* env, jclass, jstring objectName, jstring handler, jstring argument) {
    if (!objectName || !handler) {
        log::warning("Java: a message without an object or a handler name was dropped");
        return;
    }
    Message m{detail::toText(env, objectName), detail::toText(env, handler), std::nullopt};
    if (argument) m.argument = detail::toText(env, argument);
    std::shared_ptr<MessageQueue> queue;
    {
        std::lock_guard lock(g_queueMutex);
        queue = g_queue;
    }
    if (queue) queue->post(std::move(m));
}

}  // namespace

bool Bridge::bindMessageSender(std::string_view className, std::shared_ptr<MessageQueue> queue) const {
    JNIEnv* env = this->env();
    if (!env) return false;
    const std::string context = "binding " + std::string(className) + ".sendMessage";
    detail::LocalRef<jclass> cls(env, env->FindClass(detail::internalName(className).c_str()));
    if (detail::failed(env, context) || !cls) return false;
    {
        std::lock_guard lock(g_queueMutex);
        g_queue = std::move(queue);
    }
    static const JNINativeMethod kMethods[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&sendMessage)}};
    env->RegisterNatives(cls.get(), kMethods, 1);
    return !detail::failed(env, context);
}

}  // namespace engine::java
