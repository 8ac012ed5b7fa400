#pragma once
// The tutorial's street: the run's endless chain of segments, with the skater and the catalogue
// found by their object names (the tutorial has no run controller). Reset only when it starts.
#include "core/StreetSpawner.h"

class StreetSpawnerTutorial : public StreetSpawner {
    ENGINE_BEHAVIOUR(StreetSpawnerTutorial)
public:
    static void reflect(engine::TypeBuilder& t);

protected:
    void findPartners() override;
    TemplatesList* catalogue() const override { return _templates.get(); }

private:
    engine::Handle<TemplatesList> _templates;
};
