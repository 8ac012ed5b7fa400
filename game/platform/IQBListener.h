#pragma once
#include "platform/Placements.h"

// Hears that an advertisement has closed; `result` is true when the plugin reported success.
class IQBListener {
public:
    virtual ~IQBListener() = default;
    virtual void OnAdClose(Placements placement, bool result) = 0;
};

// Hears that the advertising plugin has finished its start-up.
class IQBCompleteListener {
public:
    virtual ~IQBCompleteListener() = default;
    virtual void OnInitializationComplete() = 0;
};
