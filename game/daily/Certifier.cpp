#include "daily/Certifier.h"

namespace Daily {
namespace {

// Takes the day's first seed as it is, without a search.
class Unsearched final : public Certifier {
public:
    Unsearched(const Date& date, float distance) : _date(date), _distance(distance) {}
    std::optional<CertifiedStreet> poll() override {
        const std::uint64_t seed = seedOf(_date);
        return CertifiedStreet{seed, true,
                               "Daily street " + _date.text() + ": seed " + std::to_string(seed) + " taken to " +
                                   std::to_string(static_cast<int>(_distance)) + " m without a search"};
    }

private:
    Date _date;
    float _distance;
};

}  // namespace

std::unique_ptr<Certifier> startCertification(engine::World&, const Date& date, float distance) {
    return std::make_unique<Unsearched>(date, distance);
}

}  // namespace Daily
