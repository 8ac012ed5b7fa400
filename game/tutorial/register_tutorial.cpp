/*
 * Adds the tutorial's behaviour types to the engine's type registry, in one call that the program
 * makes with its registry.
 */
#include "tutorial/register_tutorial.h"

#include "tutorial/GuiHudTutorial.h"
#include "tutorial/IndicadorTutorial.h"
#include "tutorial/LabelsHudTutorial.h"
#include "tutorial/SkaterColliderTutorial.h"
#include "tutorial/SkaterTutorial.h"
#include "tutorial/StreetSpawnerTutorial.h"
#include "tutorial/Tutorial.h"

// A new tutorial behaviour needs its own line here; registering its base class does not add it.
void registerTutorialTypes(engine::TypeRegistry& types) {
    types.add<Tutorial>();
    types.add<GuiHudTutorial>();
    types.add<IndicadorTutorial>();
    types.add<IndicadorTutorialRotation>();
    types.add<LabelsHudTutorial>();
    types.add<SkaterTutorial>();
    types.add<SkaterColliderTutorial>();
    types.add<AnimationEventsTutorial>();
    types.add<StreetSpawnerTutorial>();
}
