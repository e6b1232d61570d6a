// The machine's time zone database read through Qt (QTimeZone), installed
// for the core at start-up.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "astro/clock_time.h"

namespace obk {

class QtZoneDatabase final : public ZoneDatabase {
public:
    QtZoneDatabase();
    bool available() const override;
    const UtcOffsetRule* find(const std::string& name) const override;
    std::vector<std::string> names() const override;

private:
    std::vector<std::string> names_;
    // The rules handed out, one per zone, for the database's lifetime.
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::unique_ptr<const UtcOffsetRule>> rules_;
};

// The one database of the program, installed with install_zone_database.
void install_qt_zone_database();

}  // namespace obk
