// OBK.INI as a real file in the user's configuration folder (scratch
// folders standing in for the program's directory and the user's home).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "../support/scratch.h"
#include "base/file_io.h"
#include "drawing/colors.h"
#include "fake_desktop.h"
#include "fake_dialog.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = obk::testing::make_scratch_dir("obk-colors");
        ASSERT_FALSE(directory.empty());
        use_directory(directory);
        // Made beforehand because an ofstream creates no folders. The test of a missing folder
        // removes it again.
        fs::create_directories(scope.user.config());
    }
    void TearDown() override { fs::remove_all(directory); }

    void use_directory(const fs::path& where) {
        scope.headless.set_program_directory(where.string());
        scope.headless.set_settings_directory(where.string());
    }
    fs::path ini() const { return scope.user.config() / "OBK.INI"; }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is in the file before the next step reads it.
    void write(const std::string& text) { std::ofstream(ini(), std::ios::binary) << text; }
    // A missing file reads as an empty string, the same as an empty file.
    std::string read() const {
        std::ifstream in(ini(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Makes Venus blue through the dialog, so that the table counts as changed.
    void change_venus() {
        testing::FakeDialog dialog(assign_colors_template());
        DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::init, 0, 0});
        // The selection has to be in the dialog before the event, which only says that it changed.
        // Index 4 is Venus, counting from Sun = 0, Moon, Earth, Mercury.
        dialog.selections[ASSIGN_OBJECT_LIST] = 4;
        DIAL_ASSIGN_COLORS(dialog,
                           {DialogEventKind::command, ASSIGN_OBJECT_LIST, LIST_SELECTION_CHANGED});
        // The swatch's offset from the first one is the palette index, so Venus becomes 9, the
        // value the tests expect in the file.
        DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::command, ASSIGN_FIRST_SWATCH + 9, 0});
        DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::command, DIALOG_OK, 0});
        ASSERT_TRUE(colors_modified());
    }
    // Texts in the order the boxes were shown, questions and errors alike, so comparing the whole
    // list also proves that no further box came up.
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : scope.headless.message_boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    testing::HeadlessScope scope;
    fs::path directory;
};

// With false, an unchanged table is neither asked about nor written. With true it is written even
// when unchanged, as the tests below rely on.
TEST_F(SettingsFileTest, NoFileMeansDefaultsAndNothingWrittenAtExit) {
    load_colors();
    EXPECT_EQ(slot_color(4), 10);
    EXPECT_EQ(slot_color(SLOT_MAIN_STAR), 12);
    save_colors(false);
    EXPECT_FALSE(fs::exists(ini()));
    EXPECT_TRUE(scope.headless.message_boxes().empty());
}

// A value that is out of range, unreadable or in another section leaves the slot at its default,
// and does not stop the lines after it from being read. 16 is the first index past the palette,
// which runs from 0 to 15.
TEST_F(SettingsFileTest, ValuesAreReadByNameSlotBySlot) {
    write("; colours\n[Orbisk]\nVenus=16\nMars=-3\nSun=0\nMain Star=3\nio=5\n"
          "Saturn=x\n[Other]\nMoon=1\n");
    load_colors();
    EXPECT_EQ(slot_color(4), 10);        // 16: outside the palette
    EXPECT_EQ(slot_color(5), 12);        // -3
    EXPECT_EQ(slot_color(SLOT_SUN), 0);  // 0 is black, a real choice
    EXPECT_EQ(slot_color(SLOT_MAIN_STAR), 3);
    EXPECT_EQ(slot_color(SLOT_IO), 5);    // keys match without regard to case
    EXPECT_EQ(slot_color(7), 13);         // unreadable
    EXPECT_EQ(slot_color(SLOT_MOON), 8);  // another section
}

TEST_F(SettingsFileTest, SaveWritesAllTwentyKeysInOrderAndKeepsTheRest) {
    write("; kept\n[Orbisk]\nVenus=3\n");
    load_colors();
    change_venus();
    // Queued before the save, since the question is asked and answered inside save_colors.
    scope.headless.queue_answer(MessageAnswer::yes);
    save_colors(false);
    ASSERT_EQ(box_texts(), (std::vector<std::string>{"Save assigned colors?"}));
    EXPECT_EQ(scope.headless.message_boxes()[0].caption, "Orbisk");
    EXPECT_EQ(scope.headless.message_boxes()[0].buttons, MessageButtons::yes_no);
    EXPECT_FALSE(colors_modified());
    // Venus keeps its line and only its value changes. The nineteen keys the file lacked follow in
    // table order, and the comment line stays on top.
    EXPECT_EQ(read(),
              "; kept\n[Orbisk]\nVenus=9\nSun=12\nMoon=8\nEarth=8\nMercury=4\nMars=12\n"
              "Jupiter=11\nSaturn=13\nUranus=9\nNeptune=6\nPluto=7\nStars=0\nMain Star=12\n"
              "Companion=9\nPenumbra=8\nUmbra=7\nIo=12\nEuropa=10\nGanymede=9\nCallisto=13\n");

    // With no old file to follow, Venus moves to its fifth place in table order. The table no
    // longer counts as changed here, so the write comes from the argument true alone.
    fs::remove(ini());
    save_colors(true);
    EXPECT_EQ(read(),
              "[Orbisk]\nSun=12\nMoon=8\nEarth=8\nMercury=4\nVenus=9\nMars=12\n"
              "Jupiter=11\nSaturn=13\nUranus=9\nNeptune=6\nPluto=7\nStars=0\nMain Star=12\n"
              "Companion=9\nPenumbra=8\nUmbra=7\nIo=12\nEuropa=10\nGanymede=9\nCallisto=13\n");
}

TEST_F(SettingsFileTest, FailedWriteReportsAndLeavesTheOldFileWhole) {
    const std::string old = "[Orbisk]\nVenus=3\nMars=4\n";
    write(old);
    // The new file cannot be created where a directory stands in its way.
    fs::create_directory(scope.user.config() / "OBK.INI.new");
    // Opening a directory for writing fails with EISDIR, the reason the second box has to give.
    change_venus();
    scope.headless.queue_answer(MessageAnswer::yes);
    save_colors(false);
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Save assigned colors?",
                                        "Cannot save color information in file OBK.INI\n\n" +
                                            ini().string() + ": " + std::strerror(EISDIR)}));
    EXPECT_FALSE(fs::exists(directory / "OBK.INI")) << "never beside the program";
    EXPECT_EQ(scope.headless.message_boxes()[1].caption, "Orbisk - Error");
    EXPECT_EQ(read(), old);
    // The change still counts as unsaved after the failure, so a later save can offer it again.
    // The busy cursor must be gone on this path too.
    EXPECT_TRUE(colors_modified());
    EXPECT_FALSE(scope.headless.busy_cursor());
}

// The seam counts the replacements of a save and makes the disk full
// part-way through one.
int renames = 0;
// Counts the call, then does the real rename, so the save still takes effect. The count is global
// and has to be set to zero before the save under test.
int counting_rename(const char* from, const char* to) {
    ++renames;
    return ::rename(from, to);
}
// A longer write takes only 16 bytes, which is a legal short write, so the caller has to go on
// with the rest. Once 16 bytes or fewer are left the disk is full: a text of 40 bytes gets 32 into
// the file and fails on the last 8. A failure is thus certain for a text of any length.
ssize_t full_after_some(int fd, const void* data, size_t size) {
    if (size > 16) {
        return ::write(fd, data, 16);
    }
    errno = ENOSPC;
    return -1;
}

TEST_F(SettingsFileTest, ASaveIsOneReplacementAllOrNothing) {
    const std::string old = "; kept\n[Orbisk]\nVenus=3\nMars=4\n";
    write(old);
    load_colors();
    change_venus();
    renames = 0;
    // Put in place just before the save and taken out right after it, so that no other file work
    // is counted.
    file_calls().rename = counting_rename;
    save_colors(true);
    reset_file_calls();
    EXPECT_EQ(renames, 1) << "twenty keys, one replacement";
    // Mars, untouched by the dialog, keeps its value and its place after Venus.
    EXPECT_NE(read().find("Venus=9\nMars=4\n"), std::string::npos) << read();

    // A full disk part-way: the old file whole, nothing beside it, the reason.
    write(old);
    // Loading the old file again starts the table from Venus=3, so that the dialog makes a new
    // change to save.
    load_colors();
    change_venus();
    file_calls().write = full_after_some;
    save_colors(true);
    reset_file_calls();
    EXPECT_EQ(read(), old);
    EXPECT_FALSE(fs::exists(scope.user.config() / "OBK.INI.new"));
    // An assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_FALSE(box_texts().empty());
    EXPECT_EQ(box_texts().back(), "Cannot save color information in file OBK.INI\n\n" +
                                      ini().string() + ": " + std::strerror(ENOSPC));
    EXPECT_TRUE(colors_modified());
}

TEST_F(SettingsFileTest, MissingUserFolderIsMadeAndABlockedOneNamed) {
    // A user who never saved: the folders are made, nothing beside the program.
    fs::remove_all(scope.user.root() / "config");
    // The argument true saves without a question, so an empty list of boxes means that the save
    // reported no trouble.
    save_colors(true);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_NE(read().find("[Orbisk]\nSun=12\n"), std::string::npos) << read();
    EXPECT_FALSE(fs::exists(directory / "OBK.INI"));

    // A file where the base folder should be: the box names it and why.
    const fs::path blocker = scope.user.root() / "blocker";
    std::ofstream(blocker) << "not a folder";
    // The configuration folder now lies beneath a plain file, so making it fails with ENOTDIR. The
    // box must name the file in the way, not the full path of OBK.INI.
    scope.user.point(scope.user.root() / "data", blocker / "config");
    change_venus();
    save_colors(true);
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Cannot save color information in file OBK.INI\n\n" +
                                        blocker.string() + ": " + std::strerror(ENOTDIR)}));
    EXPECT_TRUE(colors_modified());
}

}  // namespace
}  // namespace obk
