// Touch scripts as text and as files: what they say, and every line or file they refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/TouchScript.h"
#include "support/TemporaryFolder.h"

namespace {
namespace fs = std::filesystem;
using Kind = TouchScriptEvent::Kind;

// An event as "FRAME KIND X Y", so a table can spell out what a script says.
std::string Describe(const TouchScriptEvent& e) {
    // The table is indexed by the integer value of the kind, so its order has to follow the
    // enumerators of Kind. A kind added there without a name here would read past the end of the
    // array.
    static const char* const kinds[] = {"down", "move", "up", "hide", "show"};
    std::ostringstream out;
    out << e.frame << ' ' << kinds[static_cast<int>(e.kind)];
    // Only these two kinds carry a position, so the others end after their name, as in "5 up".
    // Coordinates print with the stream's default six significant digits, which is why 1000000
    // appears as 1e+06 in the tables below.
    if (e.kind == Kind::Down || e.kind == Kind::Move)
        out << ' ' << e.position.x << ' ' << e.position.y;
    return out.str();
}

// Keeps the script's order, so comparing the result with a list checks the number and order of
// events as well as their content.
std::vector<std::string> Describe(const TouchScript& script) {
    std::vector<std::string> events;
    for (const TouchScriptEvent& e : script.events) events.push_back(Describe(e));
    return events;
}

// The first fenced block after the heading `heading` in the Markdown file at `path`.
std::string FencedBlockUnder(const std::string& path, const std::string& heading) {
    // A file that can't be opened needs no check of its own: the first getline fails and the
    // function returns an empty string, which the caller tests for.
    std::ifstream in(path);
    std::string line, block;
    bool underHeading = false, inBlock = false;
    while (std::getline(in, line)) {
        if (inBlock) {
            // While inside the block only the closing fence counts. Testing this first keeps a
            // touch script comment such as "# start" from being taken for the next Markdown
            // heading.
            if (line.starts_with("```")) return block;
            block += line + '\n';
        } else if (line == heading) {
            underHeading = true;
        } else if (underHeading && line.starts_with("```")) {
            inBlock = true;
        } else if (underHeading && line.starts_with('#')) {
            // The next heading of any level ends the search, so a section without an example can't
            // borrow the block of a later one.
            break;
        }
    }
    // Reached when the heading is absent, when its section has no block, and when a block is never
    // closed; in the last case the text gathered so far is dropped.
    return "";
}
}  // namespace

// Ties the documentation to the parser: the printed example has to parse, and each of its event
// lines has to become one event.
TEST(TouchScript, TheReadmesExampleRunsAsPrinted) {
    const std::string example = FencedBlockUnder(LANECHASE_README, "### Touch scripts");
    ASSERT_FALSE(example.empty()) << "no example under the touch scripts heading";
    std::string error;
    std::optional<TouchScript> script = TouchScript::Parse(example, error);
    ASSERT_TRUE(script) << error;
    std::istringstream lines(example);
    size_t events = 0;
    // Adds 1 for a line that starts with "at " and 0 for any other. The parser also takes indented
    // events, but this count doesn't, so the example must keep its events at the start of the
    // line.
    for (std::string line; std::getline(lines, line);) events += line.starts_with("at ");
    EXPECT_EQ(script->events.size(), events) << example;
}

// Each text is parsed and then spelled out again by Describe, so a row shows the value that was
// understood rather than the way it was written: "1e2 2.5E1" comes back as "100 25".
TEST(TouchScript, GoodScriptsSayWhatTheyPrint) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> events;
    };
    for (const Case& c : std::vector<Case>{
             {"every event",
              "at 1 down 100 50\nat 3 move 140.5 -20\nat 5 up\nat 6 hide\nat 9 show",
              {"1 down 100 50", "3 move 140.5 -20", "5 up", "6 hide", "9 show"}},
             {"comments after events",
              "at 1 down 5 6 # down\nat 2 up\t#lifts, 3 4\nat 3 hide #\n",
              {"1 down 5 6", "2 up", "3 hide"}},
             {"comment lines, blank lines and indents",
              "# start\n\n   # indented comment\n  at 2 up\n\t\n",
              {"2 up"}},
             {"exponents", "at 4 move 1e2 2.5E1", {"4 move 100 25"}},
             {"Windows line ends", "at 1 down 1 2\r\nat 2 up\r\n", {"1 down 1 2", "2 up"}},
             {"events in the same frame", "at 7 down 1 1\nat 7 up", {"7 down 1 1", "7 up"}},
             {"the last frame and the farthest point",
              "at 1000000000 down -1000000 1e6",
              {"1000000000 down -1e+06 1e+06"}},
             {"nothing at all", "", {}}}) {
        std::string error;
        std::optional<TouchScript> script = TouchScript::Parse(c.text, error);
        // Stops the whole test at the first text that is refused, because the next line
        // dereferences the result.
        ASSERT_TRUE(script) << c.name << ": " << error;
        EXPECT_EQ(Describe(*script), c.events) << c.name;
    }
}

TEST(TouchScript, BadLinesAreNamedWithTheirReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : std::vector<Case>{
             {"at x down 1 2", "line 1: 'x' is not a frame number from 0 to 1000000000"},
             {"at -1 up", "line 1: '-1' is not a frame number"},
             {"at 1000000001 up", "line 1: '1000000001' is not a frame number"},
             {"at 9223372036854775807 up", "line 1: '9223372036854775807' is not a frame number"},
             {"at 99999999999999999999 up", "line 1: '99999999999999999999' is not a frame"},
             {"at +3 up", "line 1: '+3' is not a frame number"},
             {"at 1 down 1", "line 1: 'down' takes X and Y"},
             {"at 1 down 1 # 2", "line 1: 'down' takes X and Y"},
             {"at 1 up\nat 2 jump", "line 2: unknown event 'jump'"},
             {"at 1 hide 3", "line 1: 'hide' takes no position"},
             {"at 5 up\nat 2 up", "line 2: frame 2 comes before an earlier line's"},
             {"at 1 move a b",
              "line 1: position 'a b' is not two decimal numbers from -1000000 "
              "to 1000000"},
             {"at 1 down nan 400", "line 1: position 'nan 400' is not two decimal numbers"},
             {"at 1 down 400 NaN", "line 1: position '400 NaN' is not two"},
             {"at 1 down inf 400", "line 1: position 'inf 400' is not two"},
             {"at 1 down -infinity 400", "line 1: position '-infinity 400' is not two"},
             {"at 1 down 1e39 400", "line 1: position '1e39 400' is not two"},
             {"at 1 down 400 -1e39", "line 1: position '400 -1e39' is not two"},
             {"at 1 down 3e38 0", "line 1: position '3e38 0' is not two"},
             {"at 1 down 1000000.5 0", "line 1: position '1000000.5 0' is not two"},
             {"at 1 down 0x1p4 0", "line 1: position '0x1p4 0' is not two"},
             {"at 1 down 400#x 0", "line 1: position '400#x 0' is not two"},
             {"at 1 down 1e 0", "line 1: position '1e 0' is not two"},
             {"at 1 down . 0", "line 1: position '. 0' is not two"},
             {"at 2 up\n\n# fine\nat 1 down 4 4 # late", "line 4: frame 1 comes before"},
             {"go 1 up", "line 1: expected 'at FRAME down|move X Y' or 'at FRAME up|hide|show'"},
             {"at 1", "line 1: expected"}}) {
        std::string error;
        EXPECT_FALSE(TouchScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

// GoogleTest builds a new fixture for each test, so no test sees another's files. The folder must
// be declared before root, which is initialized from its path.
struct TouchScriptFile : ::testing::Test {
    TestSupport::TemporaryFolder folder;
    const fs::path root = folder.path();
};

TEST_F(TouchScriptFile, IsReadWhole) {
    const fs::path good = root / "good.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(good) << "at 2 down 10 20\nat 3 up # done\n";
    std::string error;
    std::optional<TouchScript> script = TouchScript::Read(good.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(Describe(*script), (std::vector<std::string>{"2 down 10 20", "3 up"}));
}

TEST_F(TouchScriptFile, IsRefusedNamingTheFileAndTheReason) {
    std::ofstream(root / "bad.txt") << "at 2 down 10 20\nat 1 up\n";
    // Creates an empty file, because resize_file works only on one that exists.
    std::ofstream(root / "huge.txt");
    // Grows the file to one byte over the limit, 16777217, without writing its contents from here.
    fs::resize_file(root / "huge.txt", TouchScript::maxBytes + 1);
    fs::create_directory(root / "folder");
    // Paths are joined as plain text so that the path handed to Read and the one expected in the
    // message are the same characters.
    const std::string at = root.string() + "/";
    const std::string cannot = "cannot read the touch script: ";
    struct Case {
        std::string path;
        std::string error;
    };
    // Content errors begin with the path and line, while files that can't be read at all begin
    // with the shared "cannot read" text. /dev/zero is among them because reading it to its end
    // would never finish.
    std::vector<Case> cases{
        {at + "bad.txt", at + "bad.txt: line 2: frame 1 comes before an earlier line's"},
        {at + "none.txt", cannot + at + "none.txt does not exist"},
        {at + "folder", cannot + at + "folder is not a regular file"},
        {"/dev/zero", cannot + "/dev/zero is not a regular file"},
        {at + "huge.txt",
         cannot + at + "huge.txt is 16777217 bytes, more than the limit of 16777216"},
    };
#ifndef __EMSCRIPTEN__
    // Nobody writes into the FIFO: a blocking open would wait here for ever. Emscripten's Node
    // file system reads a FIFO as an empty regular file, so the case is the native build's.
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    cases.push_back({at + "fifo", cannot + at + "fifo is not a regular file"});
#endif
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchScript::Read(c.path, error)) << c.path;
        // Compares the whole message, unlike the prefix test for single lines, so the path, the
        // size and the limit are all checked.
        EXPECT_EQ(error, c.error);
    }
}
