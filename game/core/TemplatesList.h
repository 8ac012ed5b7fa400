#pragma once
// The catalogue of object templates: every object made at run time is a copy of one of these.
#include <vector>

#include "engine/behaviour.h"
#include "market/Configuration.h"

class TemplatesList : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TemplatesList)
public:
    using Template = engine::TemplateRef;
    static void reflect(engine::TypeBuilder& t);

    // The last skater template whose Skater has that type; empty when none has.
    Template getSkater(eSkaterType pType) const;
    Template getSkaterTutorial() const { return SkaterTutorial; }
    Template getStreet() const { return pick(Street); }
    Template getObstacle() const { return pick(Obstacles); }
    Template getObstacleHard() const { return pick(ObstaclesHard); }
    Template getCar() const { return pick(Cars); }
    Template getCoin() const { return Coin; }
    Template getIman() const { return Iman; }
    Template getMultiplicador() const { return Multiplicador; }
    Template getObstacleToDuck() const { return ObstacleToDuck; }
    Template getObstacleToJump() const { return ObstacleToJump; }
    Template getObstacleTutorial() const { return pick(ObstaclesTutorial); }
    // The last GUI template with exactly that name; empty when none has it.
    Template getGui(std::string_view pName) const;

protected:
    void onCreate() override;

private:
    Template pick(const std::vector<Template>& list) const;

    std::vector<Template> Street;
    std::vector<Template> Skater;
    Template SkaterTutorial;
    std::vector<Template> Gui;
    std::vector<Template> Obstacles;
    std::vector<Template> ObstaclesHard;
    std::vector<Template> Cars;
    Template Coin;
    Template Iman;
    Template Multiplicador;
    Template ObstacleToJump;
    Template ObstacleToDuck;
    std::vector<Template> ObstaclesTutorial;
};

// A holder of one list of templates, copied once by the loading scene to bring them into memory.
class TemplatesLoader : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TemplatesLoader)
public:
    static void reflect(engine::TypeBuilder& t) { t.field("List", &TemplatesLoader::List); }
    const std::vector<engine::TemplateRef>& getList() const { return List; }

private:
    std::vector<engine::TemplateRef> List;
};
