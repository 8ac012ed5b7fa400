/*
 * Enters the core behaviours in the engine's type registry, one add for each class. The function
 * keeps no state of its own and works only on the registry it is given.
 */
#include "core/register_core.h"

#include "core/AnimationEvents.h"
#include "core/CameraController.h"
#include "core/CameraShake.h"
#include "core/CoinSpawner.h"
#include "core/CoinsGainHud.h"
#include "core/CountDown.h"
#include "core/CountDownNumber.h"
#include "core/EffectBurst.h"
#include "core/FadeAway.h"
#include "core/Game.h"
#include "core/GuiHud.h"
#include "core/IndicadorIman.h"
#include "core/LabelsHud.h"
#include "core/Main.h"
#include "core/MusicManager.h"
#include "core/ObjectSpawner.h"
#include "core/PassedFader.h"
#include "core/PowerUpsSpawner.h"
#include "core/RunFeedback.h"
#include "core/Skater.h"
#include "core/SkaterCollider.h"
#include "core/SoundManager.h"
#include "core/SpeedWidening.h"
#include "core/StreetSpawner.h"
#include "core/TemplatesList.h"
#include "core/WindStreaks.h"

// A new core behaviour needs both its header included above and an add here, or this function
// leaves it unknown to the registry.
void registerCoreTypes(engine::TypeRegistry& types) {
    types.add<Main>();
    types.add<Game>();
    types.add<TemplatesList>();
    // TemplatesLoader is declared beside TemplatesList, in the same header.
    types.add<TemplatesLoader>();
    types.add<Skater>();
    types.add<SkaterCollider>();
    types.add<AnimationEvents>();
    types.add<StreetSpawner>();
    types.add<ObjectSpawner>();
    // CarController, CarBarricadeController, CoinController, PowerUpController and FitViewport
    // have no include under their own names; their declarations arrive through the other headers,
    // so dropping an include that looks unrelated can break this list.
    types.add<CarController>();
    types.add<CarBarricadeController>();
    types.add<CoinSpawner>();
    types.add<CoinController>();
    types.add<PowerUpsSpawner>();
    types.add<PowerUpController>();
    types.add<SoundManager>();
    types.add<MusicManager>();
    types.add<CameraController>();
    types.add<FitViewport>();
    types.add<SpeedWidening>();
    types.add<WindStreaks>();
    types.add<PassedFader>();
    types.add<GuiHud>();
    types.add<LabelsHud>();
    types.add<IndicadorIman>();
    types.add<CountDown>();
    types.add<CountDownNumber>();
    types.add<RunFeedback>();
    types.add<EffectBurst>();
    types.add<FadeAway>();
    types.add<CameraShake>();
    types.add<CoinsGainHud>();
}
