/*
 * Turns a frame's input into a skater axis when the game has no HUD, then into an answer when the
 * run waits at an end screen that has no template. The listener callbacks keep _state, which says
 * which screen is due, and _firstY carries a swipe's starting height across frames.
 */
#include "bot/StandInControls.h"

#include <cmath>

#include "core/Common.h"
#include "core/Game.h"
#include "core/Skater.h"
#include "core/TemplatesList.h"
#include "engine/object.h"
#include "engine/world.h"

namespace {

bool hasGui(const Game& game, const char* name) {
    const TemplatesList* templates = game.getTemplates();
    return templates && !templates->getGui(name).empty();
}

}  // namespace

void StandInControls::apply(engine::World& world, const engine::FrameInput& input) {
    Game* game = Game::Instance();
    // The only null check on the Game; steer and answerScreen rely on it.
    if (!game) return;
    if (!game->getGuiHud()) steer(input);
    answerScreen(world, input);
}

void StandInControls::steer(const engine::FrameInput& input) {
    Game* game = Game::Instance();
    engine::Object* skaterObject = game->getSkater();
    Skater* skater = skaterObject ? skaterObject->getComponent<Skater>() : nullptr;
    if (!skater) return;
    sAxis axis;
    for (const engine::Touch& t : input.touches) {
        if (t.phase == engine::TouchPhase::Began) _firstY = t.position.y;
        const float d = t.position.y - _firstY;
        if (d < -static_cast<float>(Common::cMinDesplazamiento)) {
            axis.y = -1.0f;
            // Restarting the measure here makes one long drag count again only after another full
            // threshold: were that 50, a drag from 300 would fire at 360 and next beyond 410.
            _firstY = t.position.y;
        } else if (d > static_cast<float>(Common::cMinDesplazamiento)) {
            axis.y = 1.0f;
            _firstY = t.position.y;
        }
    }
    const float tilt = input.acceleration.x;
    // The dead zone gates but is not subtracted: 0.1 gives 0, 0.2 gives 0.4.
    axis.x = std::fabs(tilt) > 0.1f ? 2.0f * tilt : 0.0f;
    skater->setAxis(axis);
}

void StandInControls::answerScreen(engine::World& world, const engine::FrameInput& input) {
    Game* game = Game::Instance();
    const bool offerMissing = _state == State::Offered && !hasGui(*game, "GuiContinue");
    const bool gameOverMissing = _state == State::Ended && !hasGui(*game, "GuiGameOver");
    if (!offerMissing && !gameOverMissing) return;
    for (const engine::Touch& t : input.touches) {
        if (t.phase != engine::TouchPhase::Ended) continue;
        const bool upperHalf = t.position.y > world.input().screenSize().y * 0.5f;
        if (gameOverMissing) {
            game->reset();
        } else if (upperHalf && game->getCoins()) {
            game->setContinueCoins();
        } else {
            game->setGameOver();
        }
        // The flags above predate the call just made, so another touch would be judged by a state
        // that may have changed.
        return;  // one answer per frame
    }
}
