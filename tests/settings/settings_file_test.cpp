/*
 * The tests check how job settings are read from and written to a text file of ten lines: four
 * texts, then six flags. Loading is tolerant: it accepts short files, odd numbers and texts in
 * UTF-8 or code page 437, and keeps the defaults when there is no regular file. Saving is strict:
 * the bytes are compared exactly, and a failed save must report its reason, keep the old file and
 * leave no extra file in the folder. Each test works in a scratch folder of its own, and
 * SaveSettings returns an error code that tests false on success.
 */
#include "settings/settings_file.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <sys/types.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace mivo {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    // The base class makes the folder, so it has to run before dir_ is used.
    ScratchFolderTest::SetUp();
    path_ = (dir_ / SettingsFileName).string();
  }

  // The temporary stream is closed at the end of the statement, so the content is in the file
  // before a test loads it. Binary mode keeps the line ends as given.
  void Write(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Counts the entries directly in the folder, including links and subfolders but not what is
  // inside them. The save tests use it to notice a temporary file left behind.
  std::size_t FilesInDir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  std::string path_;
};

// The flags in the order of the file's lines 5 to 10.
struct Flags {
  // The tests fill this struct by position, so exchanging two members would silently change what
  // their lists of six values mean. Note that the footer's centring comes before the header's.
  bool StandardHeader, StandardFooter, CenterFooter, CenterHeader, FormFeed, LineNumbers;
  bool operator==(const Flags&) const = default;
};

// Gathers the flags into one value, so that a test compares the six of them at once.
Flags FlagsOf(const JobSettings& s) {
  return {s.StandardHeader, s.StandardFooter, s.CenterFooter,
          s.CenterHeader,   s.FormFeed,       s.LineNumbers};
}

TEST_F(SettingsFileTest, MissingFileKeepsTheDefaults) {
  JobSettings settings;
  LoadSettings(settings, path_);
  // The default input name is a single space, not an empty string; several saved files below begin
  // with it for that reason.
  EXPECT_EQ(settings.InputName, " ");
  EXPECT_EQ(settings.OutputName, "PRN");
  EXPECT_EQ(settings.HeaderText, "");
  EXPECT_EQ(settings.FooterText, "");
  EXPECT_EQ(FlagsOf(settings), (Flags{true, true, true, true, true, false}));
}

TEST_F(SettingsFileTest, NoRegularFileInPlaceKeepsTheDefaults) {
  // A folder cannot be read, a pipe with no writer would wait forever, a device never ends.
  const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
      {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }},
      {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
  };
  for (const auto& [name, make] : cases) {
    // The path still holds what the case before made. Removing a link this way leaves its target
    // alone.
    fs::remove_all(path_);
    make(path_);
    JobSettings settings;
    LoadSettings(settings, path_);
    EXPECT_EQ(settings.OutputName, "PRN") << name;
    EXPECT_EQ(FlagsOf(settings), (Flags{true, true, true, true, true, false})) << name;
  }
}

// One file content with the settings it must give. The expected texts are UTF-8 even where the
// content is in code page 437.
struct LoadCase {
  const char* Name;
  std::string Content;
  std::string Input, Output, Header, Footer;
  Flags Expected;
};

// The tail has a different letter, so a cut that comes too late shows up as an x.
const std::string Long300 = std::string(255, 'h') + std::string(45, 'x');

// Repeats a text of several bytes, which the string constructor can do just for a single char.
// Zero times gives an empty string.
std::string Repeated(std::string_view text, std::size_t times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

const std::string E = "\xC3\xA9";  // é in UTF-8, 0x82 in code page 437
// Six set flags, for the cases that are about the texts.
const std::string Flags6 = "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n";

// clang-format off
const LoadCase LoadCases[] = {
    {"AllLines", "in.txt\r\nout.lst\r\nHead\r\nFoot\r\n1\r\n0\r\n1\r\n0\r\n0\r\n1\r\n",
     "in.txt", "out.lst", "Head", "Foot", {true, false, true, false, false, true}},
    {"LineFeedsOnly", "a\nb\nc\nd\n0\n1\n0\n1\n1\n0\n", "a", "b", "c", "d",
     {false, true, false, true, true, false}},
    {"TextsKeepTheirSpaces", " \r\n  out \r\n\r\n x\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", " ",
     "  out ", "", " x", {true, true, true, true, true, true}},
    {"ShortFileTwoLines", "in\r\nout\r\n", "in", "out", "", "", {false, false, false, false, false, false}},
    {"EmptyFile", "", "", "", "", "", {false, false, false, false, false, false}},
    {"EmptyFlagLineShiftsTheFlags", "a\r\nb\r\nc\r\nd\r\n\r\n1\r\n0\r\n1\r\n0\r\n1\r\n", "a", "b",
     "c", "d", {true, false, true, false, true, false}},
    {"WordsBlanksAndLowEightBits", "a\r\nb\r\nc\r\nd\r\n1 other words\r\n  0\r\n257\r\n256\r\n\t-1\r\n-256\r\n",
     "a", "b", "c", "d", {true, false, true, false, true, false}},
    {"NonNumericFlagEndsTheReading", "a\r\nb\r\nc\r\nd\r\n1\r\n1\r\n1\r\n1\r\nyes\r\n1\r\n", "a", "b",
     "c", "d", {true, true, true, true, false, false}},
    {"DigitsFollowedByLetterAreNoNumber", "a\r\nb\r\nc\r\nd\r\n1x\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", "a",
     "b", "c", "d", {false, false, false, false, false, false}},
    {"LoneSignIsNoNumber", "a\r\nb\r\nc\r\nd\r\n1\r\n-\r\n1\r\n1\r\n1\r\n1\r\n", "a", "b", "c", "d",
     {true, false, false, false, false, false}},
    {"LongHeaderKeepsItsFirst255", "a\r\nb\r\n" + Long300 + "\r\nd\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n",
     "a", "b", std::string(255, 'h'), "d", {true, true, true, true, true, true}},
    {"TextEndsAtItsCarriageReturn", "a\rrest\r\nb\r\nc\r\nd\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", "a",
     "b", "c", "d", {true, true, true, true, true, true}},
    {"ManyDigitsKeepTheLowBits", "a\r\nb\r\nc\r\nd\r\n99999999999999999999\r\n1000000000000000000000\r\n1\r\n1\r\n1\r\n1\r\n",
     "a", "b", "c", "d", {true, false, true, true, true, true}},
    {"Utf8TextsAsTheyStand", "caf" + E + ".txt\r\nout.lst\r\nRapport d'" + E + "t" + E + "\r\n\xE2\x82\xAC \xF0\x9F\x98\x80\r\n" + Flags6,
     "caf" + E + ".txt", "out.lst", "Rapport d'" + E + "t" + E, "\xE2\x82\xAC \xF0\x9F\x98\x80", {true, true, true, true, true, true}},
    {"Cp437TextsBecomeUtf8", "caf\x82.txt\r\nout.lst\r\nRapport d'\x82t\x82\r\n\x9C 5\r\n" + Flags6,
     "caf" + E + ".txt", "out.lst", "Rapport d'" + E + "t" + E, "\xC2\xA3 5", {true, true, true, true, true, true}},
    {"OneCp437TextMakesEveryTextCp437", E + "\r\nout\r\n\x82\r\n\r\n" + Flags6,
     "\xE2\x94\x9C\xE2\x8C\x90", "out", E, "", {true, true, true, true, true, true}},
    {"OverlongFormIsNoUtf8", "\xC0\xAF\r\n\r\n\r\n\r\n" + Flags6,
     "\xE2\x94\x94\xC2\xBB", "", "", "", {true, true, true, true, true, true}},
    {"SurrogateIsNoUtf8", "\xED\xA0\x80\r\n\r\n\r\n\r\n" + Flags6,
     "\xCF\x86\xC3\xA1\xC3\x87", "", "", "", {true, true, true, true, true, true}},
    {"ByteF5IsNoUtf8", "\xF5\x80\x80\x80\r\n\r\n\r\n\r\n" + Flags6,
     "\xE2\x8C\xA1\xC3\x87\xC3\x87\xC3\x87", "", "", "", {true, true, true, true, true, true}},
    {"TruncatedSequenceIsNoUtf8", "ab\xE2\x82\r\n\r\n\r\n\r\n" + Flags6,
     "ab\xCE\x93\xC3\xA9", "", "", "", {true, true, true, true, true, true}},
    {"LongUtf8HeaderKeepsItsFirst255Characters", "a\r\nb\r\n" + Repeated(E, 300) + "\r\nd\r\n" + Flags6,
     "a", "b", Repeated(E, 255), "d", {true, true, true, true, true, true}},
    {"LongCp437HeaderKeepsItsFirst255Characters", "a\r\nb\r\n" + std::string(300, '\x82') + "\r\nd\r\n" + Flags6,
     "a", "b", Repeated(E, 255), "d", {true, true, true, true, true, true}},
    {"Utf8LineLongerThanWhatIsReadStaysUtf8", "a\r\nb\r\nx" + Repeated("\xE2\x82\xAC", 400) + "\r\nd\r\n" + Flags6,
     "a", "b", "x" + Repeated("\xE2\x82\xAC", 254), "d", {true, true, true, true, true, true}},
};
// clang-format on

class LoadSettingsCases : public SettingsFileTest, public testing::WithParamInterface<LoadCase> {};

// A flag is a number of which the low eight bits count: 257 leaves 1 and is true, 256 leaves 0 and
// is false, and -1 leaves 255 and is true. Blank lines before a number are skipped, so an empty
// flag line moves the later flags up. The first word that is no number ends the reading, and that
// flag and the ones after it are false.
TEST_P(LoadSettingsCases, ReadsTextsAndFlags) {
  const LoadCase& c = GetParam();
  Write(c.Content);
  JobSettings settings;
  settings.LinesPerPage = 30;  // not in the file: left alone
  // A file that exists replaces the defaults even when it is empty: the texts become empty and the
  // flags false, unlike with a missing file.
  LoadSettings(settings, path_);
  // The encoding is decided for the file as a whole. One text that is not valid UTF-8 makes the
  // others code page 437 too, so the bytes C3 A9 in the first line turn into two characters, while
  // 82 in the third becomes é.
  EXPECT_EQ(settings.InputName, c.Input);
  EXPECT_EQ(settings.OutputName, c.Output);
  // The limit of 255 counts characters, not bytes: 300 times é is 600 bytes, of which 510 are
  // kept.
  EXPECT_EQ(settings.HeaderText, c.Header);
  EXPECT_EQ(settings.FooterText, c.Footer);
  EXPECT_EQ(FlagsOf(settings), c.Expected);
  EXPECT_EQ(settings.LinesPerPage, 30);
}

// Test listings show a case by its name.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.Name; }

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LoadSettingsCases, testing::ValuesIn(LoadCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(SettingsFileTest, SavesTheDefaultsOfAnAcceptedRunByteForByte) {
  JobSettings settings;
  settings.InputName = "";  // the dialog trims the default " "
  ASSERT_FALSE(SaveSettings(settings, path_));
  // An empty text still takes a line of its own, because the loader finds the texts by their
  // position.
  EXPECT_EQ(Read(), "\r\nPRN\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
}

TEST_F(SettingsFileTest, SavesFooterBeforeHeaderAndFormFeedBeforeLineNumbers) {
  JobSettings settings;
  settings.InputName = "report.txt";
  settings.OutputName = "out.lst";
  settings.HeaderText = "My Header";
  settings.FooterText = " footer ";
  // The flags alternate in the order of the file, so exchanging two neighbours there would change
  // the bytes compared below.
  settings.StandardHeader = false;
  settings.StandardFooter = true;
  settings.CenterFooter = false;
  settings.CenterHeader = true;
  settings.FormFeed = false;
  settings.LineNumbers = true;
  ASSERT_FALSE(SaveSettings(settings, path_));
  EXPECT_EQ(Read(),
            "report.txt\r\nout.lst\r\nMy Header\r\n footer \r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n");

  // A fresh object starts from the defaults, which differ from the saved values, so a match proves
  // that they were read.
  JobSettings loaded;
  LoadSettings(loaded, path_);
  EXPECT_EQ(loaded.InputName, settings.InputName);
  EXPECT_EQ(loaded.FooterText, settings.FooterText);
  EXPECT_EQ(FlagsOf(loaded), FlagsOf(settings));
}

TEST_F(SettingsFileTest, TextWithLineEndIsSavedUpToItSoTheLinesStayInPlace) {
  JobSettings settings;
  // A text is cut at its first carriage return or line feed. Written whole, "second" would stand
  // on the footer's line and the lines after it would be read as the wrong settings.
  settings.HeaderText = "first\r\nsecond";
  settings.FooterText = "foot\nmore";
  ASSERT_FALSE(SaveSettings(settings, path_));
  EXPECT_EQ(Read(), " \r\nPRN\r\nfirst\r\nfoot\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
}

TEST_F(SettingsFileTest, SaveReplacesTheFileAndLeavesNothingBeside) {
  // The old content is the longer one, so writing over it without shortening the file would leave
  // a tail.
  Write("old content that is longer than the new one\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  ::umask(022);
  ASSERT_FALSE(SaveSettings(JobSettings{}, path_));
  EXPECT_EQ(Read(), " \r\nPRN\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
  EXPECT_EQ(FilesInDir(), 1u);
  // These are the permissions 0644, which is what a mask of 022 leaves of 0666.
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST_F(SettingsFileTest, FailedWriteKeepsThePreviousFileWhole) {
  const std::string previous = "prev.txt\r\nPRN\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n";
  Write(previous);
  // A file size limit below the new file's size makes the write itself fail.
  std::signal(SIGXFSZ, SIG_IGN);
  // Going over the limit normally ends the process with SIGXFSZ; with the signal ignored, the
  // write returns an error that SaveSettings can report.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Eight bytes are fewer than the new input name alone. Lowering just the soft limit allows the
  // old value to be set again afterwards.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  JobSettings settings;
  settings.InputName = "a much longer input name than before.txt";
  // The result is kept and checked after the limit is restored, since the limit holds for whatever
  // else the process writes to files.
  std::error_code failure = SaveSettings(settings, path_);
  ::setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_EQ(failure, std::errc::file_too_large) << failure.message();
  // The old content can survive a write that breaks off halfway only if the new content does not
  // go straight into the old file.
  EXPECT_EQ(Read(), previous);
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(SettingsFileTest, SaveThatCannotReplaceReportsWhyAndCleansUp) {
  fs::create_directory(path_);  // a folder of that name cannot be replaced by a file
  // With an entry in it the folder cannot be removed as an empty one could, so it has to be still
  // there afterwards.
  fs::create_directory(fs::path(path_) / "inside");
  EXPECT_TRUE(SaveSettings(JobSettings{}, path_));
  EXPECT_TRUE(fs::is_directory(path_));
  // The one entry is the folder itself; a second would be a leftover of the failed save.
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(SettingsFileTest, Utf8TextsAreSavedAsTheyStandAndReadBackTheSame) {
  JobSettings settings;
  settings.InputName = "caf" + E + ".txt";
  settings.HeaderText = "Rapport d'" + E + "t" + E;
  ASSERT_FALSE(SaveSettings(settings, path_));
  // The bytes of é are written unchanged, not turned into code page 437.
  EXPECT_EQ(Read(), "caf" + E + ".txt\r\nPRN\r\nRapport d'" + E + "t" + E +
                        "\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
  JobSettings loaded;
  LoadSettings(loaded, path_);
  EXPECT_EQ(loaded.InputName, settings.InputName);
  EXPECT_EQ(loaded.HeaderText, settings.HeaderText);
}

TEST_F(SettingsFileTest, SaveThroughALinkReplacesTheFileItNamesWithItsPermissions) {
  fs::create_directory(dir_ / "conf");
  std::ofstream(dir_ / "conf" / "real.cfg") << "stale\r\n";
  // Mode 0600 differs from the 0644 that a new file gets under the usual mask, so permissions that
  // were not carried over would show.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(dir_ / "conf" / "real.cfg", mode);
  // The link's target is relative and is resolved from the folder of the link, not from the
  // current folder of the process.
  fs::create_symlink("conf/real.cfg", path_);
  ASSERT_FALSE(SaveSettings(JobSettings{}, path_));
  // Replacing the path itself would have put a plain file where the link was and left real.cfg
  // stale.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(Read(), " \r\nPRN\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
  // status follows the link, so this is the mode of real.cfg.
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::mask, mode);
  // The link and the conf folder.
  EXPECT_EQ(FilesInDir(), 2u);
}

TEST_F(SettingsFileTest, ReadOnlyFileIsNotReplacedAndTheMessageSaysWhy) {
  const std::string previous = "kept.txt\r\nPRN\r\n\r\n\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n";
  Write(previous);
  // Replacing a file by renaming needs write permission for its folder, not for the file, so the
  // file's own permissions have to be respected separately.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(SaveSettings(JobSettings{}, path_), std::errc::permission_denied);
  EXPECT_EQ(Read(), previous);
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(SettingsFileTest, SaveInFolderThatDoesNotExistReportsWhy) {
  // The missing folder is not created; the caller gets the system's reason.
  EXPECT_EQ(SaveSettings(JobSettings{}, (dir_ / "missing" / SettingsFileName).string()),
            std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace mivo
