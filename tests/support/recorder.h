#pragma once
// A behaviour that writes every hook it receives into a shared journal, so tests can assert on
// the order of hooks across objects, routines and delayed calls.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"

namespace testing_support {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Recorder)
public:
    static void reflect(engine::TypeBuilder& t) {
        t.field("label", &Recorder::label);
        t.field("target", &Recorder::target);
        t.field("spawn", &Recorder::spawn);
        t.method("ping", &Recorder::ping);
        t.method("pingAgain", &Recorder::pingAgain);
    }

    std::string label = "?";
    engine::Handle<engine::Object> target;
    engine::TemplateRef spawn;
    int pings = 0;

    void ping() {
        ++pings;
        note("ping");
    }
    void pingAgain() {
        note("pingAgain");
        invoke("ping", 0.0f);
    }
    void note(const std::string& what) { journal().push_back(label + ":" + what); }

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

}  // namespace testing_support
