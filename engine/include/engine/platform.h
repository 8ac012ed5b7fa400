#pragma once
// System services a device offers: network reachability, opening an address, quitting, the screen's
// sleep setting, the runtime platform's name and locale-aware number formatting. The backend fills
// in what its device can do; headless values are sane defaults that tests can change.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Platform {
public:
    static constexpr int kSleepNever = -1;
    static constexpr int kSleepSystemSetting = -2;

    // Reachable by any means (mobile data or a local network). Headless runs answer the settable value;
    // a device run asks its probe each time.
    bool networkReachable() const { return _networkProbe ? _networkProbe() : _networkReachable; }
    void setNetworkReachable(bool reachable) { _networkReachable = reachable; }
    void setNetworkProbe(std::function<bool()> probe) { _networkProbe = std::move(probe); }
    // On a desktop: some network interface other than loopback is up and has an address.
    void useSystemNetworkProbe();

    // Hands the address to the device's browser; every address asked for is kept for tests.
    void openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }
    void setUrlOpener(std::function<void(const std::string&)> opener) { _urlOpener = std::move(opener); }

    // A short buzz of the phone's vibrator, or the gamepad's rumble on a desktop: `milliseconds` long
    // (1 to 1000) at `strength` (0..1, for the devices that can vary it). Headless runs only count
    // them and keep the last, for tests.
    struct Vibration {
        int milliseconds = 0;
        float strength = 0.0f;
    };
    void vibrate(int milliseconds, float strength);
    int vibrationCount() const { return _vibrationCount; }
    const Vibration& lastVibration() const { return _lastVibration; }
    void setVibrator(std::function<void(const Vibration&)> vibrator) { _vibrator = std::move(vibrator); }

    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    int sleepTimeout() const { return _sleepTimeout; }
    void setSleepTimeout(int timeout) { _sleepTimeout = timeout; }

    // "Android", "LinuxPlayer", "Headless", ...
    const std::string& platformName() const { return _platformName; }
    void setPlatformName(std::string name) { _platformName = std::move(name); }

    // The digit-group separator of the locale ("," for en-US, "." for de-DE, "" for none).
    const std::string& groupSeparator() const { return _groupSeparator; }
    void setGroupSeparator(std::string separator) { _groupSeparator = std::move(separator); }
    // Takes the separator from the process's locale (the environment's LANG / LC_NUMERIC).
    void useSystemLocale();
    // The "n0" format: rounded to a whole number (half away from zero), digits grouped by three.
    std::string formatN0(double value) const;

private:
    bool _networkReachable = true;
    bool _quitRequested = false;
    int _sleepTimeout = kSleepSystemSetting;
    std::string _platformName = "Headless";
    std::string _groupSeparator = ",";
    std::vector<std::string> _openedUrls;
    std::function<void(const std::string&)> _urlOpener;
    std::function<bool()> _networkProbe;
    int _vibrationCount = 0;
    Vibration _lastVibration;
    std::function<void(const Vibration&)> _vibrator;
};

}  // namespace engine
