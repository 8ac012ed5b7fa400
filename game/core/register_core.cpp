#include "core/register_core.h"

#include "core/Main.h"
#include "core/TemplatesList.h"

void registerCoreTypes(engine::TypeRegistry& types) {
    types.add<Main>();
    types.add<TemplatesList>();
    types.add<TemplatesLoader>();
}
