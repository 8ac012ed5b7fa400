#pragma once
// Connects the game to the game-services layer: signs the player in during the launch, remembers whether
// that worked, submits best scores and opens the leaderboard, signing in again when the layer reports the
// player signed out. Desktop and headless runs use the local layer; headless runs author whether its
// sign-in succeeds (`headlessSignIn`).
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/messages.h"
#include "engine/singleton.h"
#include "platform/GameServices.h"

class GameServicesManager : public engine::Behaviour, public engine::MessageReceiver {
    ENGINE_BEHAVIOUR(GameServicesManager)
public:
    static void reflect(engine::TypeBuilder& t);

    static GameServicesManager* GetInstance();

    void Connect(std::function<void(bool)> callback);
    bool isConnected() const { return connected; }
    void OpenLeaderboard();
    void reportScore(float pScore, const std::string& id);

    // Replaces the layer (tests, another platform's SDK).
    void setServices(std::unique_ptr<GameServices> services) { _services = std::move(services); }
    GameServices& services() { return *_services; }
    // On Android the game-services layer's answers come as messages to this object.
    void receiveMessage(std::string_view handler, const std::optional<std::string>& argument) override;

protected:
    void onCreate() override;

private:
    void Report(std::int32_t score, const std::string& id);
    bool networkReachable() const;

    static engine::SingletonSlot<GameServicesManager> instance;
    bool connected = false;

    bool headlessSignIn = true;
    std::unique_ptr<GameServices> _services;
};

// Nearest whole number, an exact half going to the even neighbour; clamped to the 32-bit range.
std::int32_t roundHalfToEven(float value);
