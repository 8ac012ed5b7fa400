#pragma once
// Runs the game binary headless as a player's device would, on a data folder the test owns, and reads
// back what it left: its exit code, its log, the scene it dumped.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace testing_support {

struct GameRun {
    int exitCode = -1;
    std::string log;  // everything the game wrote to stderr
};

inline std::string readWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `args` are passed through the shell as they stand; the log lands in `logFile`.
inline GameRun runGame(const std::string& args, const std::string& logFile) {
    const std::string command = std::string(TARMIRO_BINARY) + " " + args + " >/dev/null 2>" + logFile;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWhole(logFile)};
}

// The first object (depth first) carrying a component of that type, with the component's fields.
inline const nlohmann::json* findComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    for (const auto& child : object["children"])
        if (const nlohmann::json* found = findComponent(child, type)) return found;
    return nullptr;
}

inline const nlohmann::json* findComponentInDump(const nlohmann::json& dump, const std::string& type) {
    for (const auto& o : dump["objects"])
        if (const nlohmann::json* found = findComponent(o, type)) return found;
    return nullptr;
}

inline const nlohmann::json* findObjectNamed(const nlohmann::json& object, const std::string& name) {
    if (object["name"] == name) return &object;
    for (const auto& child : object["children"])
        if (const nlohmann::json* found = findObjectNamed(child, name)) return found;
    return nullptr;
}

inline const nlohmann::json* findObjectInDump(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (const nlohmann::json* found = findObjectNamed(o, name)) return found;
    return nullptr;
}

}  // namespace testing_support
