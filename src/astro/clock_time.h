// Clock time at the observing site: the offset from UT in force at an
// instant.  A site keeps its fixed standard offset (Location::time_zone)
// unless it carries a named zone, a rule that gives the offset at each
// instant (daylight saving included).  The rules come from a zone database
// that the program installs at start-up; the core never reads one itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "astro/calendar.h"

namespace obk {

// The offsets of one named zone (an IANA name such as "Europe/London").
class UtcOffsetRule {
public:
    virtual ~UtcOffsetRule() = default;
    // Local clock time minus UT, hours, at the instant `ut`.
    virtual double offset_hours(JulianDay ut) const = 0;
    // The zone's standard offset (without daylight saving) at `ut`, hours.
    virtual double standard_hours(JulianDay ut) const = 0;
    // True when the zone's present rules keep daylight saving time for a
    // part of the year.
    virtual bool has_daylight_saving() const = 0;
    virtual const std::string& name() const = 0;
};

// The zones the machine knows.
class ZoneDatabase {
public:
    virtual ~ZoneDatabase() = default;
    // False when the machine has no zone database at all.
    virtual bool available() const = 0;
    // The rule of zone `name`, kept by the database for its lifetime; null
    // when there is no such zone.
    virtual const UtcOffsetRule* find(const std::string& name) const = 0;
    // Every zone name, sorted.
    virtual std::vector<std::string> names() const = 0;
};

// Installs the zone database (not owned; null removes it).  Without one no
// named zone can be found and every site keeps its fixed offset.
void install_zone_database(const ZoneDatabase* database);
const ZoneDatabase* zone_database();

// The rule of zone `name` from the installed database; null when there is
// no database or no such zone.
const UtcOffsetRule* find_zone(const std::string& name);

// The zone names whose standard offset at `ut` is `standard_hours` (to the
// minute), sorted; empty without a database.
std::vector<std::string> zones_with_standard_offset(double standard_hours, JulianDay ut);

}  // namespace obk
