// The machine's time zone database read through Qt (QTimeZone), installed
// for the core at start-up.
#pragma once

#include "astro/clock_time.h"

namespace obk {

class QtZoneDatabase final : public ZoneDatabase {
public:
    QtZoneDatabase();
    bool available() const override;
    std::shared_ptr<const UtcOffsetRule> find(const std::string& name) const override;
    std::vector<std::string> names() const override;

private:
    std::vector<std::string> names_;
};

// The one database of the program, installed with install_zone_database.
void install_qt_zone_database();

}  // namespace obk
