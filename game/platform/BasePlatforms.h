#pragma once
// Common base of the bindings: the bridge's callable, through which a binding may answer a request by
// naming one of the bridge's handlers and its text argument.
#include <functional>
#include <optional>
#include <string>

using PlatformCallback = std::function<void(const std::string& method, const std::optional<std::string>& value)>;

class BasePlatforms {
public:
    virtual ~BasePlatforms() = default;

    void Initialize(PlatformCallback callback);
    void Callback(const std::string& method, const std::string& value);

protected:
    PlatformCallback callback;
};
