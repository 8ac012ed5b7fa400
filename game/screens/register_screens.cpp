/*
 * Adds the loading scene, the menu scene loaders, the screens and their helper components to the
 * type registry it is handed, one call per class.
 */
#include "screens/register_screens.h"

#include "daily/Ghost.h"
#include "screens/CountDownContinue.h"
#include "screens/DimmedLook.h"
#include "screens/EdgeAnchor.h"
#include "screens/GuiContinue.h"
#include "screens/GuiGameOver.h"
#include "screens/GuiMainMenu.h"
#include "screens/GuiOptions.h"
#include "screens/GuiSkaterSelection.h"
#include "screens/GuiStore.h"
#include "screens/ResourcesLoader.h"
#include "screens/SceneLoaders.h"
#include "screens/UpgradeLevelBar.h"

// A further loader or screen of this group needs its header included above and its own add line
// here; the registry passed in is the only thing changed.
void registerScreenTypes(engine::TypeRegistry& types) {
    types.add<ResourcesLoader>();
    types.add<MainMenuLoader>();
    types.add<SkaterSelectionLoader>();
    types.add<StoreLoader>();
    types.add<CountDownContinue>();
    types.add<GuiContinue>();
    types.add<GuiGameOver>();
    types.add<GuiOptions>();
    types.add<GuiMainMenu>();
    types.add<GuiSkaterSelection>();
    types.add<GuiStore>();
    types.add<UpgradeLevelBar>();
    types.add<EdgeAnchor>();
    types.add<DimmedLook>();
    // The daily attempt's ghost, which lives on the screens' layer beside the run.
    types.add<Ghost>();
}
