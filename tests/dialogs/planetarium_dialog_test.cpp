// The Planetarium dialog with a small catalogue built here (294 stars of
// which 284 have names, in scrambled constellations) and with data/STARS.DAT.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/string_table.h"
#include "dialog_fixture.h"

namespace obk::test {
namespace {

// Drives the Planetarium dialog through scripted key presses and checks its star list, its
// refusals and the parameters it leaves behind. SetUp installs an invented catalogue before each
// test, and two tests replace it with a short one or the real file. The expected list is worked
// out from whichever catalogue is installed, so expected_order and entry_of must be called after
// installation. A script passed to run acts on the open dialog, while stored parameters and
// message boxes are examined once it has closed.
constexpr int STAR_COUNT = 294;

// True for 7, 37, 67 and so on up to 277: ten of the 294 stars, which leaves the 284 names the
// dialog insists on.
bool unnamed(int k) {
    return k % 30 == 7;
}

StarCatalogue fixture_catalogue(int named_wanted = PLANETARIUM_STAR_COUNT) {
    StarCatalogue catalogue;
    int named = 0;
    for (int k = 0; k < STAR_COUNT; ++k) {
        StarRecord star;
        // 53 and 88 share no factor, so 88 successive stars fall in 88 different constellations,
        // far from sorted order: stars 0, 1, 2 get 0, 53, 18.
        star.constellation = static_cast<std::uint8_t>((k * 53) % 88);
        // Once named_wanted names are given out, the remaining stars stay unnamed. With 283, just
        // the last star, 293, loses its name.
        const bool has_name = !unnamed(k) && named < named_wanted;
        star.name = static_cast<std::int16_t>(has_name ? 1 + k % 277 : 0);
        named += has_name ? 1 : 0;
        catalogue.stars.push_back(star);
    }
    // Both stars already have a name at this point, so these overrides change the texts but not
    // the number of named stars.
    catalogue.stars[0].name = 86;  // And: "Alpheratz"
    catalogue.stars[1].constellation = 87;
    catalogue.stars[1].name = 75;  // Vul: "Deneb"
    return catalogue;
}

class Planetarium : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        install_star_catalogue(fixture_catalogue());
    }

    // Catalogue numbers of the named stars, by constellation, then in
    // catalogue order.
    static std::vector<int> expected_order() {
        const StarCatalogue& catalogue = *star_catalogue();
        std::vector<int> order;
        for (int k = 0; k < static_cast<int>(catalogue.stars.size()); ++k) {
            if (catalogue.stars[static_cast<std::size_t>(k)].name != 0) {
                order.push_back(k);
            }
        }
        // The sort must be stable: stars of one constellation compare equal and have to keep their
        // catalogue order.
        std::stable_sort(order.begin(), order.end(), [&catalogue](int a, int b) {
            return catalogue.stars[static_cast<std::size_t>(a)].constellation <
                   catalogue.stars[static_cast<std::size_t>(b)].constellation;
        });
        return order;
    }

    // Constellation strings start at 500 and star names at 200, so star 0 (constellation 0, name
    // 86) reads strings 500 and 286, "And/Alpheratz".
    static std::string entry_of(int k) {
        const StarRecord& star = star_catalogue()->stars[static_cast<std::size_t>(k)];
        return load_string(500 + star.constellation) + "/" + load_string(200 + star.name);
    }
};

TEST_F(Planetarium, StarListIsOrderedByConstellationThenCatalogue) {
    std::vector<std::string> entries;
    // -2 is neither a list index nor the -1 of an empty selection, so a script that never ran
    // would show up.
    int selection = -2;
    run(CommandDialog::pl_movie, [&](HeadlessDialog& d) {
        entries = d.control(171)->entries;
        selection = d.control(171)->selection;
        d.press(DIALOG_CANCEL);
    });
    const std::vector<int> order = expected_order();
    ASSERT_EQ(entries.size(), 284u);
    ASSERT_EQ(order.size(), 284u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(entries[i], entry_of(order[i])) << i;
    }
    EXPECT_EQ(entries.front(), "And/Alpheratz");
    // Star 1 comes first in the catalogue among the stars of Vul.
    const auto first_vul = std::find_if(entries.begin(), entries.end(), [](const std::string& e) {
        return e.rfind("Vul/", 0) == 0;
    });
    ASSERT_NE(first_vul, entries.end());
    EXPECT_EQ(*first_vul, "Vul/Deneb");
    EXPECT_EQ(selection, 0);  // no star chosen yet: the first
}

TEST_F(Planetarium, TheChosenStarIsStoredByItsCatalogueNumberAndOffered) {
    const std::vector<int> order = expected_order();
    run(CommandDialog::pl_movie, [&](HeadlessDialog& d) {
        EXPECT_FALSE(shown_of(d, 170));
        EXPECT_FALSE(shown_of(d, 171));
        d.press(141);  // Star
        EXPECT_TRUE(shown_of(d, 170));
        EXPECT_TRUE(shown_of(d, 171));
        d.choose_entry(171, 100);
        d.press(DIALOG_OK);
    });
    // The list position is translated to a catalogue number. Constellations 0 to 29 hold 100 named
    // stars here, so entry 100 is the first of constellation 30, star 62.
    EXPECT_EQ(params.star, order[100]);
    // The body follows the button's number less 130: 131 gives 1, 136 gives 6 and Star, 141, gives
    // 11.
    EXPECT_EQ(params.tracked_body, 11);
    int selection = -2;
    // Reopening with the same params tests the way back, from catalogue number to list position.
    run(CommandDialog::pl_movie, [&](HeadlessDialog& d) {
        EXPECT_TRUE(shown_of(d, 171));
        selection = d.control(171)->selection;
        d.press(136);  // Jupiter hides the list again
        EXPECT_FALSE(shown_of(d, 171));
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(selection, 100);
}

TEST_F(Planetarium, AStarNotInTheListSelectsNothingAndOkAsksForOne) {
    params.star = 7;  // an unnamed star
    run(CommandDialog::pl_movie, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.control(171)->selection, -1);
        d.press(DIALOG_OK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.focused_control(), 171);
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Select a star"}));
}

TEST_F(Planetarium, AListWithoutExactly284StarsIsAnInternalError) {
    install_star_catalogue(fixture_catalogue(283));
    // The script closes the dialog should it open after all, so that the test fails instead of
    // waiting.
    desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_CANCEL); });
    EXPECT_THROW(run_command_dialog(CommandDialog::pl_movie, params), FatalError);
    ASSERT_FALSE(box_texts().empty());
    EXPECT_EQ(box_texts()[0], "Internal error - please contact product support");
}

TEST_F(Planetarium, TheRealCatalogueFillsTheListWithItsNamedStars) {
    // The count and the first entry would be the same with the invented catalogue, so the load
    // itself has to be asserted.
    ASSERT_TRUE(load_star_catalogue(std::string(ORBISK_DATA_DIR) + "/" + STAR_FILE));
    std::vector<std::string> entries;
    run(CommandDialog::pl_movie, [&](HeadlessDialog& d) {
        entries = d.control(171)->entries;
        d.press(DIALOG_CANCEL);
    });
    ASSERT_EQ(entries.size(), 284u);
    EXPECT_EQ(entries.front(), "And/Alpheratz");
    for (const char* entry : {"CMa/Sirius", "UMi/Polaris", "Ori/Betelgeuse", "Cru/Acrux 2",
                              "PsA/Formalhaut", "Lyr/Vega", "Vel/Markeb"}) {
        EXPECT_NE(std::find(entries.begin(), entries.end(), entry), entries.end()) << entry;
    }
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(Planetarium, TurboNeedsTrackingOfAPlanetOrTheStar) {
    params.tracked_body = 1;  // the Moon
    params.free_view = 0;
    params.turbo = true;
    run(CommandDialog::pl_movie, [&](HeadlessDialog& d) {
        EXPECT_TRUE(checked_of(d, 131));
        EXPECT_TRUE(checked_of(d, 142));
        EXPECT_TRUE(checked_of(d, 151));
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 131);
        // The Moon is still chosen, yet the focus now goes to 142: tracking is tested before the
        // kind of body.
        d.press(142);  // tracking off
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 142);
        d.press(142);
        d.press(136);  // Jupiter
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Turbo mode requires that you track a planet or star",
                                        "Turbo mode requires that you track a planet or star"}));
    EXPECT_EQ(params.tracked_body, 6);
    EXPECT_TRUE(params.turbo);
    // free_view is the reverse of box 142: 0 while tracking is checked.
    EXPECT_EQ(params.free_view, 0);
}

TEST_F(Planetarium, ViewBoxesBecomeTheSkyObjects) {
    params.sky_objects = small_set_bit(3) | small_set_bit(11);
    run(CommandDialog::pl_movie, [&](HeadlessDialog& d) {
        EXPECT_FALSE(checked_of(d, 160));
        EXPECT_TRUE(checked_of(d, 161));
        EXPECT_TRUE(checked_of(d, 162));
        // With both boxes cleared nothing is left to view, and OK is refused before the date is
        // looked at.
        d.press(161);
        d.press(162);
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 160);
        d.press(160);
        d.press(162);
        // June has 30 days, so day 31 is refused with the focus on the day field, and 30 is then
        // accepted.
        d.type_text(115, "31");
        d.type_text(114, "6");
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 115);
        d.type_text(115, "30");
        d.type_text(150, "-3");
        d.type_text(153, "45");
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Select at least one item to view", "Invalid date"}));
    // Bit 3 is gone because 161 stayed cleared; 160 and 162 together give bits 0, 1 and 11.
    EXPECT_EQ(params.sky_objects, small_set_bit(0) | small_set_bit(1) | small_set_bit(11));
    EXPECT_EQ(params.day, 30);
    EXPECT_EQ(params.month, 6);
    EXPECT_EQ(params.time_speed, -3);
    EXPECT_EQ(params.view_angle, 45);
    EXPECT_EQ(params.free_view, 1);
    // Star is never pressed here, but OK still stores the entry selected by default, the first of
    // the list.
    EXPECT_EQ(params.star, expected_order()[0]);
}

}  // namespace
}  // namespace obk::test
