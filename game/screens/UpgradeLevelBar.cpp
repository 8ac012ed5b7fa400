/*
 * Paints an owned level onto the bar from scratch on each call, so levels may go down as well as
 * up. With five segments, level 3 lights indices 0 to 2, and only level 5 shows the mark.
 */
#include "screens/UpgradeLevelBar.h"

#include "engine/object.h"
#include "engine/world.h"

void UpgradeLevelBar::reflect(engine::TypeBuilder& t) {
    t.field("_levels", &UpgradeLevelBar::_levels);
    t.field("_valor", &UpgradeLevelBar::_valor);
    t.field("_upgraded", &UpgradeLevelBar::_upgraded);
}

void UpgradeLevelBar::setLevel(int pLevel, float pValor) {
    for (int i = 0; i < static_cast<int>(_levels.size()); ++i)
        if (engine::Object* segment = _levels[i].get()) segment->setActive(i < pLevel);
    if (engine::Object* mark = _upgraded.get()) mark->setActive(pLevel == static_cast<int>(_levels.size()));
    if (engine::TextLabel* label = _valor.get()) label->setText(world().platform().formatN0(pValor));
}
