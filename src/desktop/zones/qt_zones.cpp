/*
 * Answers offset questions for named time zones by turning a Julian day into a UTC QDateTime and
 * asking QTimeZone. The database lists the zone names once, when it is built, and makes a rule the
 * first time find() is asked for its zone; later calls get the same pointer.
 */
#include "desktop/zones/qt_zones.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace obk {

namespace {

constexpr double UNIX_EPOCH_JD = 2440587.5;
constexpr double MS_PER_DAY = 86400000.0;

QDateTime moment(JulianDay ut) {
    // Rounded to the nearest millisecond, since the fraction of a day is seldom exact in a double.
    // Example: 2440588.0 gives 0.5 * 86400000 = 43200000 ms, noon on 1 January 1970.
    const auto ms = static_cast<qint64>(std::llround((ut - UNIX_EPOCH_JD) * MS_PER_DAY));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

class QtZoneRule final : public UtcOffsetRule {
public:
    QtZoneRule(const QTimeZone& zone, std::string name) : zone_(zone), name_(std::move(name)) {}

    // Qt gives seconds east of UTC; dividing by 3600.0 keeps part hours, so 19800 becomes 5.5.
    double offset_hours(JulianDay ut) const override {
        return zone_.offsetFromUtc(moment(ut)) / 3600.0;
    }
    double standard_hours(JulianDay ut) const override {
        return zone_.standardTimeOffset(moment(ut)) / 3600.0;
    }
    // Judged from today onwards, so a zone that gave up summer time in the past answers false.
    bool has_daylight_saving() const override {
        // Four samples a quarter of a year apart cover both seasons.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int k = 0; k < 4; ++k) {
            const QDateTime at = now.addDays(91 * k);
            if (zone_.offsetFromUtc(at) != zone_.standardTimeOffset(at)) {
                return true;
            }
        }
        return false;
    }
    const std::string& name() const override { return name_; }

private:
    QTimeZone zone_;
    std::string name_;
};

}  // namespace

QtZoneDatabase::QtZoneDatabase() {
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        names_.push_back(id.toStdString());
    }
    // find() uses a binary search, which needs this order.
    std::sort(names_.begin(), names_.end());
}

bool QtZoneDatabase::available() const {
    // Without the system's database Qt still knows UTC and fixed offsets;
    // a real database has the regional names ("Area/Location").
    return std::any_of(names_.begin(), names_.end(), [](const std::string& name) {
        // "Etc/" names contain a slash too but are not regional, so they do not count.
        return name.find('/') != std::string::npos && name.rfind("Etc/", 0) != 0;
    });
}

const UtcOffsetRule* QtZoneDatabase::find(const std::string& name) const {
    if (!std::binary_search(names_.begin(), names_.end(), name)) {
        return nullptr;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto kept = rules_.find(name); kept != rules_.end()) {
        return kept->second.get();
    }
    QTimeZone zone(QByteArray::fromStdString(name));
    if (!zone.isValid()) {
        return nullptr;
    }
    auto rule = std::make_unique<QtZoneRule>(zone, name);
    // Taken before the move empties `rule`; the object stays at its address as the map grows.
    const UtcOffsetRule* found = rule.get();
    rules_.emplace(name, std::move(rule));
    return found;
}

std::vector<std::string> QtZoneDatabase::names() const {
    return names_;
}

void install_qt_zone_database() {
    // Static, so the installed pointer stays valid after this function returns.
    static const QtZoneDatabase database;
    install_zone_database(&database);
}

}  // namespace obk
