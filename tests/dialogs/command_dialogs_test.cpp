// The command dialogs run on the headless desktop: how each opens, what it
// refuses and what it stores.
#include <string>
#include <vector>

#include "base/errors.h"
#include "dialog_fixture.h"

namespace obk::test {
namespace {

using Dialogs = DialogTest;

// Both runs have string 82 as title. The year dialog shows it, while the caption that planet_angle
// brings itself takes precedence.
TEST_F(Dialogs, CaptionsComeFromTheTitleUnlessTheTemplateHasOne) {
    params.title = 82;
    std::string caption;
    run(CommandDialog::year, [&](HeadlessDialog& d) {
        caption = d.caption();
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(caption, "Equation of Time");
    params.title = 82;
    run(CommandDialog::planet_angle, [&](HeadlessDialog& d) {
        caption = d.caption();
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(caption, "Planet Angle");
}

// The dialog edits the year alone, but a new year can make the stored day impossible: 29 February
// exists in 1992 and not in 1993, so OK resets the day to 1.
TEST_F(Dialogs, OkStoresTheYearAndMendsTheDay) {
    params.day = 29;
    params.month = 2;
    params.year = 1992;
    std::string shown;
    const int result = run(CommandDialog::year, [&](HeadlessDialog& d) {
        shown = text_of(d, 113);
        d.type_text(113, "1993");
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(result, DIALOG_OK);
    EXPECT_EQ(shown, "1992");
    EXPECT_FALSE(params.cancelled);
    EXPECT_EQ(params.year, 1993);
    EXPECT_EQ(params.day, 1);  // 29 February 1993 does not exist
}

// Now fills the edit fields from the desktop's clock; the values in params are left alone until
// OK. The new texts are read first, so the test proves that Cancel discards them.
TEST_F(Dialogs, CancelAfterNowLeavesEveryValueAsItWas) {
    desk.set_local_time(LocalDateTime{2001, 12, 31, 23, 59, 59});
    params.year = 1995;
    params.month = 6;
    params.day = 15;
    params.hour = 8;
    params.minute = 7;
    const CommandParams before = params;
    std::vector<std::string> after_now;
    const int result = run(CommandDialog::dn_movie, [&](HeadlessDialog& d) {
        EXPECT_EQ(text_of(d, 113), "1995");
        EXPECT_EQ(text_of(d, 116), " 8");
        d.press(CTL_NOW);
        // Fields 113 to 117 are year, month, day, hour and minute, in that order.
        for (int id = 113; id <= 117; ++id) {
            after_now.push_back(text_of(d, id));
        }
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(result, DIALOG_CANCEL);
    EXPECT_EQ(after_now, (std::vector<std::string>{"2001", "12", "31", "23", "59"}));
    // Comparing the whole struct also catches changes to members not named here; only cancelled
    // may differ.
    CommandParams expected = before;
    expected.cancelled = true;
    EXPECT_EQ(params, expected);
}

// The two months are sorted when the dialog opens, not when they are typed. Stored 11 and 2 open
// as 02 and 11, but typing 9 and 4 is refused and the focus goes to the stop month.
TEST_F(Dialogs, MonthRangesOpenInOrderAndRefuseAStopBeforeTheStart) {
    params.month = 3;
    params.stop_month = 5;
    std::vector<std::string> opened;
    auto read_months = [&](HeadlessDialog& d) { opened = {text_of(d, 115), text_of(d, 117)}; };
    run(CommandDialog::year_mr, [&](HeadlessDialog& d) {
        read_months(d);
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"03", "05"}));

    params.month = 11;
    params.stop_month = 2;
    bool stayed_open = false;
    run(CommandDialog::year_mr, [&](HeadlessDialog& d) {
        read_months(d);
        d.type_text(115, "9");
        d.type_text(117, "4");
        d.press(DIALOG_OK);
        // Noted before the second OK, which ends the dialog.
        stayed_open = !d.ended();
        EXPECT_EQ(d.focused_control(), 117);
        EXPECT_TRUE(d.text_selected(117));
        d.type_text(117, "12");
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"02", "11"}));
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Stop month cannot be less than start month"}));
    EXPECT_EQ(params.month, 9);
    EXPECT_EQ(params.stop_month, 12);
}

// Stored years 1995 and 1991 also open in rising order. Typing 2000 to 1999 is refused, 2000 to
// 2000 passes: start and stop may be equal.
TEST_F(Dialogs, YearRangesRefuseAStopBeforeTheStart) {
    params.year = 1995;
    params.stop_year = 1991;
    std::vector<std::string> opened;
    run(CommandDialog::year_range, [&](HeadlessDialog& d) {
        opened = {text_of(d, 115), text_of(d, 117)};
        d.type_text(115, "2000");
        d.type_text(117, "1999");
        d.press(DIALOG_OK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.focused_control(), 117);
        d.type_text(117, "2000");
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"1991", "1995"}));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Stop year cannot be less than start year"}));
    EXPECT_EQ(params.year, 2000);
    EXPECT_EQ(params.stop_year, 2000);
}

// With distances taken from the Earth, the Earth's box is cleared and disabled. The stored set
// holds only body 2, the Earth, so nothing is left checked and the first OK is refused.
TEST_F(Dialogs, PlanetDistanceFromTheEarthCannotChooseTheEarth) {
    params.show_earth = true;
    params.show_distance = true;
    params.show_months = false;
    params.planets = small_set_bit(2);
    params.distance_from = 0;
    run(CommandDialog::planets, [&](HeadlessDialog& d) {
        EXPECT_FALSE(shown_of(d, 114));
        EXPECT_FALSE(shown_of(d, 117));
        EXPECT_TRUE(shown_of(d, 119));
        EXPECT_TRUE(checked_of(d, 128));
        EXPECT_FALSE(checked_of(d, 119));
        EXPECT_FALSE(enabled_of(d, 119));
        d.press(DIALOG_OK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.focused_control(), 120);  // the Earth box is disabled
        // A check box has no text to select; only the focus moves.
        EXPECT_FALSE(d.text_selected(120));

        d.press(129);  // from the Sun
        EXPECT_TRUE(enabled_of(d, 119));
        // Enabling the box does not restore its earlier check.
        EXPECT_FALSE(checked_of(d, 119));
        d.press(119);
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Select at least one planet"}));
    EXPECT_EQ(params.planets, small_set_bit(2));
    EXPECT_EQ(params.distance_from, 1);

    // Message boxes pile up across runs, so the first run's are cleared. The second run opens with
    // the values the first stored.
    desk.clear_message_boxes();
    run(CommandDialog::planets, [&](HeadlessDialog& d) {
        EXPECT_TRUE(checked_of(d, 129));
        EXPECT_TRUE(checked_of(d, 119));
        d.press(119);
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 119);  // shown and enabled now
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Select at least one planet"}));
}

// Hidden controls neither count nor lose data. The default set contains the Earth, yet with its
// box hidden it is not a chosen planet, and distance_from keeps its 1 without its buttons.
TEST_F(Dialogs, PlanetListsWithoutTheEarthHideItAndKeepTheDistanceChoice) {
    params.distance_from = 1;
    params.show_earth = false;
    params.show_distance = false;
    params.show_months = true;
    params.month = 2;
    params.stop_month = 4;
    run(CommandDialog::planets, [&](HeadlessDialog& d) {
        EXPECT_FALSE(shown_of(d, 119));
        EXPECT_FALSE(shown_of(d, 128));
        EXPECT_FALSE(shown_of(d, 129));
        EXPECT_FALSE(shown_of(d, 130));
        EXPECT_TRUE(shown_of(d, 115));
        for (int box = 120; box <= 127; ++box) {
            d.press(box);  // all off: Mercury .. Pluto were checked
        }
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 120);
        d.press(123);  // Jupiter
        d.type_text(117, "1");
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 117);
        d.type_text(117, "6");
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Select at least one planet",
                                        "Stop month cannot be less than start month"}));
    // Box 123 is body 123 - 117 = 6; the default set's Earth bit is gone.
    EXPECT_EQ(params.planets, small_set_bit(6));
    EXPECT_EQ(params.stop_month, 6);
    EXPECT_EQ(params.distance_from, 1);
}

// A main planet's box among the others is cleared and disabled; the former one's box is enabled
// again but stays unchecked. Body numbers are id - 114 for the main buttons (118 is 4) and id -
// 122 for the boxes (126 is 4).
TEST_F(Dialogs, PlanetAngleDisablesTheMainPlanetAmongTheOthers) {
    params.main_planet = 4;  // Venus
    run(CommandDialog::planet_angle, [&](HeadlessDialog& d) {
        EXPECT_TRUE(checked_of(d, 118));
        EXPECT_FALSE(enabled_of(d, 126));
        EXPECT_FALSE(checked_of(d, 126));
        EXPECT_TRUE(checked_of(d, 125));
        d.press(119);  // Mars
        EXPECT_TRUE(enabled_of(d, 126));
        EXPECT_FALSE(checked_of(d, 126));
        EXPECT_FALSE(enabled_of(d, 127));
        EXPECT_FALSE(checked_of(d, 127));
        EXPECT_FALSE(checked_of(d, 118));
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(params.main_planet, 5);
    SmallSet others = 0;
    // Body 5 is the new main planet, and the box of body 4 stayed unchecked.
    for (int body : {3, 6, 7, 8, 9, 10}) {
        others = small_set_add(others, body);
    }
    EXPECT_EQ(params.planets, others);
}

// After a refusal the focus must land on a box that can be pressed: 126 while Mercury is the main
// planet, 125 once Jupiter is.
TEST_F(Dialogs, PlanetAngleWithNoOtherPlanetPointsAtTheFirstUsableBox) {
    params.planets = 0;
    params.main_planet = 3;  // Mercury: its box 125 is disabled
    run(CommandDialog::planet_angle, [&](HeadlessDialog& d) {
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 126);
        d.press(120);  // Jupiter main
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 125);
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Select at least one planet",
                                                     "Select at least one planet"}));
    EXPECT_TRUE(params.cancelled);
    EXPECT_EQ(params.main_planet, 3);
}

// Boxes 119 to 124 stand for bodies 2 to 7, while the default set goes up to 10. OK stores just
// what the boxes show, so a later planets dialog opens with bodies 8 to 10 unchecked.
TEST_F(Dialogs, PlanetApsidesKeepsOnlyEarthToSaturn) {
    run(CommandDialog::planet_apsides, [&](HeadlessDialog& d) {
        for (int box = 119; box <= 124; ++box) {
            EXPECT_TRUE(checked_of(d, box));
        }
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(params.planets, 0xFCu);  // bodies 2..7
    params.show_earth = false;
    params.show_months = false;
    params.show_distance = false;
    run(CommandDialog::planets, [&](HeadlessDialog& d) {
        EXPECT_TRUE(checked_of(d, 124));   // Saturn
        EXPECT_FALSE(checked_of(d, 125));  // Uranus
        EXPECT_FALSE(checked_of(d, 126));
        EXPECT_FALSE(checked_of(d, 127));
        d.press(DIALOG_CANCEL);
    });
}

// Here each OK reports one problem: first the year order, with the planets still checked, then the
// missing planets once 2010 has mended the years.
TEST_F(Dialogs, PlanetApsidesChecksItsYearsAndPlanets) {
    run(CommandDialog::planet_apsides, [&](HeadlessDialog& d) {
        d.type_text(128, "2000");
        d.type_text(130, "1990");
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 130);
        EXPECT_TRUE(d.text_selected(130));
        d.type_text(130, "2010");
        for (int box = 119; box <= 124; ++box) {
            d.press(box);
        }
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 119);
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Stop year cannot be less than start year",
                                                     "Select at least one planet"}));
}

// Both dialogs use the moon set in params. The first run leaves one moon chosen, so one press
// empties it in the second.
TEST_F(Dialogs, JupiterMoonsNeedAtLeastOneMoon) {
    params.label_moons = false;
    run(CommandDialog::jm_graph, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Jupiter Moons Orbit");
        EXPECT_FALSE(checked_of(d, 141));
        for (int box = 130; box <= 133; ++box) {
            d.press(box);
        }
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 130);
        d.press(132);
        d.press(141);
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Select at least one moon"}));
    // Box 132 is bit 132 - 130 = 2. The default has all sixteen bits set; those without a box are
    // dropped.
    EXPECT_EQ(params.moons, small_set_bit(2));
    EXPECT_TRUE(params.label_moons);

    desk.clear_message_boxes();
    run(CommandDialog::jm_movies, [&](HeadlessDialog& d) {
        d.press(132);
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 130);
        d.press(DIALOG_CANCEL);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Select at least one moon"}));
}

// 31 passes the day field's own range of 1 to 31, so 31 April has to be caught by a check of the
// complete date, which points at the day field.
TEST_F(Dialogs, DayNightRefusesAnImpossibleDateAndStoresTheStep) {
    params.dn_step = 2;
    run(CommandDialog::dn_movie, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Day/Night");
        EXPECT_TRUE(checked_of(d, 108));
        // The step is the button's id less 106: 108 is 2, 110 is 4.
        d.press(110);
        d.type_text(114, "4");
        d.type_text(115, "31");
        d.press(DIALOG_OK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.focused_control(), 115);
        EXPECT_TRUE(d.text_selected(115));
        d.type_text(115, "30");
        d.type_text(116, "7");
        d.type_text(117, "5");
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Invalid date"}));
    EXPECT_EQ(params.month, 4);
    EXPECT_EQ(params.day, 30);
    EXPECT_EQ(params.hour, 7);
    EXPECT_EQ(params.minute, 5);
    EXPECT_EQ(params.dn_step, 4);
}

// Command 63 hides the view angle, but field 142 is still filled with 90. Hidden fields are
// checked like the others, so OK needs a valid text there.
TEST_F(Dialogs, EclipticSideHidesTheViewAngleButStillChecksIt) {
    params.pending_command = 63;
    params.title = 64;
    run(CommandDialog::ec_movies, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Ecliptic Side");
        EXPECT_FALSE(shown_of(d, 141));
        EXPECT_FALSE(shown_of(d, 142));
        EXPECT_FALSE(shown_of(d, 143));
        EXPECT_EQ(text_of(d, 140), " 64");
        EXPECT_EQ(text_of(d, 142), "90");
        d.type_text(140, "65");
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 140);
        d.type_text(140, "-64");
        // Boxes 130 to 138 are bodies 2 to 10, all checked by default; pressing 131 afterwards
        // leaves body 3 alone.
        for (int box = 130; box <= 138; ++box) {
            d.press(box);
        }
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 130);
        d.press(131);
        d.press(161);
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Time speed must be between -64 and 64",
                                                     "Select at least one planet"}));
    EXPECT_EQ(params.time_speed, -64);
    EXPECT_EQ(params.view_angle, 90);
    EXPECT_EQ(params.planets, small_set_bit(3));
    EXPECT_FALSE(params.label_planets);
}

// Command 62 shows the view angle. 4 is one below the range, 5 is its lower limit.
TEST_F(Dialogs, EclipticTopShowsTheViewAngleAndRefusesFourDegrees) {
    params.pending_command = 62;
    run(CommandDialog::ec_movies, [&](HeadlessDialog& d) {
        EXPECT_TRUE(shown_of(d, 142));
        d.type_text(142, "4");
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 142);
        d.type_text(142, "5");
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"View angle must be between 5\xB0 and 90\xB0"}));
    EXPECT_EQ(params.view_angle, 5);
}

// The refusals have different causes: 32001 is a 16-bit number outside the year range, 40000 does
// not fit in 16 bits and so is an invalid number, and then no star is selected.
TEST_F(Dialogs, BinaryStarListsTheTenStarsAndNeedsOne) {
    params.binary_star = 4;
    params.binary_year = -3999;
    run(CommandDialog::bs_movie, [&](HeadlessDialog& d) {
        const ControlState* list = d.control(143);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->entries.size(), 10u);
        EXPECT_EQ(list->entries.front(), "eta Coronae Bor.");
        EXPECT_EQ(list->entries.back(), "Antares");
        EXPECT_EQ(list->selection, 4);
        EXPECT_EQ(text_of(d, 113), "-3999");
        d.type_text(113, "32001");
        d.press(DIALOG_OK);
        d.type_text(113, "40000");
        d.press(DIALOG_OK);
        d.type_text(113, "32000");
        // -1 removes the selection; entries count from 0, so 9 is the tenth.
        d.choose_entry(143, -1);
        d.press(DIALOG_OK);
        EXPECT_EQ(d.focused_control(), 143);
        d.choose_entry(143, 9);
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Year must be between -4000 and 32000",
                                                     "Invalid number", "Select a binary star"}));
    EXPECT_EQ(params.binary_year, 32000);
    EXPECT_EQ(params.binary_star, 9);
    EXPECT_EQ(params.year, 1992);  // the movie's own year only
}

// The file name is joined straight to the program directory, so that string has to end with its
// separator.
TEST_F(Dialogs, HelpOpensTheDialogsTopic) {
    params.show_months = true;
    run(CommandDialog::planets, [&](HeadlessDialog& d) {
        d.request_help();
        d.press(DIALOG_CANCEL);
    });
    ASSERT_EQ(desk.help_requests().size(), 1u);
    const HelpRecord& help = desk.help_requests()[0];
    EXPECT_EQ(help.command, HelpCommand::context);
    EXPECT_EQ(help.context, 1008);
    EXPECT_EQ(help.file, desk.program_directory() + "obk.hlp");
}

// The error is raised inside the running dialog and leaves run_command_dialog as a FatalError,
// after two message boxes.
TEST_F(Dialogs, ARefusedHelpRequestIsFatal) {
    desk.set_help_available(false);
    desk.queue_dialog_script([](HeadlessDialog& d) { d.request_help(); });
    EXPECT_THROW(run_command_dialog(CommandDialog::bs_movie, params), FatalError);
    const std::vector<std::string> texts = box_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Help error");
    // A reverse search from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(texts[1].rfind("dial/", 0), 0u);
}

// Failure to create the dialog shows in the return value alone: params, its cancelled flag
// included, stays as it was. No script is queued, as no dialog would run it.
TEST_F(Dialogs, ADialogThatCannotBeCreatedReturnsMinusOne) {
    desk.set_dialogs_available(false);
    const CommandParams before = params;
    EXPECT_EQ(run_command_dialog(CommandDialog::year, params), -1);
    EXPECT_EQ(params, before);
}

}  // namespace
}  // namespace obk::test
