// The dialogs open on the site's clock, not the computer's: UT now plus the
// site's offset at that instant (its zone's with daylight saving), the same
// reading the Now button gives.  The computer's clock here runs on UT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "astro/clock_time.h"
#include "desktop/zones/qt_zones.h"
#include "dialog_fixture.h"
#include "dialogs/templates.h"
#include "shell/main_window.h"

namespace obk::test {
namespace {

class SiteClockDefaults : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        const char* tz = std::getenv("TZ");
        saved_tz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
        install_zone_database(&database_);
        saved_location_ = shell().location;
    }
    void TearDown() override {
        shell().location = saved_location_;
        install_zone_database(nullptr);
        if (saved_tz_) {
            setenv("TZ", saved_tz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        DialogTest::TearDown();
    }

    // A site on `zone`'s clock, or on the fixed `offset` without one.
    Location site(const char* zone, double offset) {
        Location l;
        l.time_zone = offset;
        if (zone != nullptr) {
            l.zone = find_zone(zone);
        }
        return l;
    }

    QtZoneDatabase database_;
    std::optional<std::string> saved_tz_;
    Location saved_location_;
};

// The date and time fields 113-117 (year, month, day, hour, minute).
std::vector<std::string> date_fields(const HeadlessDialog& d) {
    std::vector<std::string> texts;
    for (int id = CTL_YEAR; id <= CTL_MINUTE; ++id) {
        const ControlState* control = d.control(id);
        texts.push_back(control ? control->text : "<none>");
    }
    return texts;
}

TEST_F(SiteClockDefaults, TheDialogsOpenOnTheSitesClockAndNowAgrees) {
    if (!database_.available()) {
        GTEST_SKIP() << "no time zone database on this machine";
    }
    // UT instants and the readings the tz database gives for them
    // (python3 zoneinfo, 2024 rules).
    const struct {
        const char* zone;
        double offset;  // the fixed offset, or the zone's standard one
        LocalDateTime ut;
        std::vector<std::string> shown;
    } cases[] = {
        {"America/New_York", -5.0, {2024, 7, 4, 14, 30, 20}, {"2024", "07", "04", "10", "30"}},
        {"America/New_York", -5.0, {2024, 1, 15, 3, 10, 0}, {"2024", "01", "14", "22", "10"}},
        {"Pacific/Kiritimati", 14.0, {2024, 12, 31, 10, 0, 0}, {"2025", "01", "01", " 0", "00"}},
        {"Australia/Sydney", 10.0, {2024, 10, 5, 16, 5, 0}, {"2024", "10", "06", " 3", "05"}},
        {nullptr, 5.5, {2024, 6, 21, 0, 0, 0}, {"2024", "06", "21", " 5", "30"}},
    };
    for (const auto& c : cases) {
        const Location l = site(c.zone, c.offset);
        ASSERT_EQ(c.zone != nullptr, l.zone != nullptr) << (c.zone ? c.zone : "fixed");
        shell().location = l;
        // The computer's own clock reads UT: the dialogs must not take it.
        desk.set_local_time(c.ut);
        desk.set_utc_time(c.ut);
        set_command_defaults(params, l);
        std::vector<std::string> opened;
        std::vector<std::string> after_now;
        run(CommandDialog::dn_movie, [&](HeadlessDialog& d) {
            opened = date_fields(d);
            d.press(CTL_NOW);
            after_now = date_fields(d);
            d.press(DIALOG_CANCEL);
        });
        EXPECT_EQ(opened, c.shown) << (c.zone ? c.zone : "fixed");
        EXPECT_EQ(after_now, c.shown) << (c.zone ? c.zone : "fixed");
    }
}

}  // namespace
}  // namespace obk::test
