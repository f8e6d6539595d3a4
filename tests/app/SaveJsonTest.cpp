// `lanechase save show` and `save write` run as programs: what show prints, write takes back and
// writes as the game itself would; names of no character pass with a warning; two values under
// one key, and records the game could not load, are refused with status 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/SaveSystem.h"
#include "support/Program.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Bytes = std::vector<uint8_t>;

// The empty braces become the end-of-stream iterator. A file that cannot be opened gives an empty
// result, not an error, so callers have to check where that matters.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The saves lie outside this test's own data folder, hence the step up through "..".
fs::path Fixture(const std::string& name) {
    return fs::path(LANECHASE_TEST_DATA) / "../data/saves" / name;
}

// The record of a JSON object with every field; `owned` and `character` as given.
Json Record(Json character, Json owned) {
    // ordered_json keeps the keys in the order they are added here. The two parameters are Json
    // rather than strings so that a row can also pass a value of the wrong type, such as the
    // number 7.
    Json j;
    j["currentCharacter"] = std::move(character);
    j["ownedCharacters"] = std::move(owned);
    j["currentLevel"] = 4;
    j["currentDiamond"] = 1234;
    j["bestScore"] = 56;
    j["noAds"] = false;
    j["audioOn"] = true;
    return j;
}

// Only lines closed by a line break count: "a\nb\n" gives two, "a\nb" gives just "a", and an empty
// text gives none. Comparing the result thus also checks that the last message ends its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

// Each test has its own folder, so the written file does not exist until the test's own command
// creates it.
class SaveJson : public ::testing::Test {
  protected:
    // `lanechase save` with `arguments`, `input` on its standard input.
    ProgramRun Run(const std::string& arguments, const std::string& input = "") const {
        // Passing the input through a file avoids shell quoting, which matters for JSON full of
        // quotes and for names of 70000 letters. With no input given the program reads an empty
        // file instead of waiting on the test's own standard input.
        const fs::path in = folder / "input.txt";
        std::ofstream(in, std::ios::binary) << input;
        return RunProgram("save " + arguments + " <" + in.string(),
                          (folder / "errors.txt").string());
    }
    ProgramRun Show(const fs::path& file) const { return Run("show " + file.string()); }
    ProgramRun Write(const std::string& input) const {
        return Run("write " + written.string(), input);
    }

    // The order of these members matters, as the folder comes from this one and the written path
    // from the folder.
    TestSupport::TemporaryFolder temporary;
    const fs::path folder = temporary.path();
    // Where write puts its file.
    const fs::path written = folder / "PlayerData.game";
};

// One stored save and what a trip through show and write does to its bytes.
struct Fixed {
    const char* file;
    // Whether the written file is the fixture byte for byte, and why not where it is not.
    bool sameBytes;
    // Printed when the comparison does not turn out as sameBytes says.
    const char* why;
};

class SaveJsonFixture : public SaveJson, public ::testing::WithParamInterface<Fixed> {};

// Sends a save through show and then write, and compares the file with what decoding and encoding
// the same save gives inside the test. The program and the library thus have to agree on repairs
// as well as on layout.
TEST_P(SaveJsonFixture, ShowThenWriteGivesTheGamesOwnBytesForTheRecordShown) {
    const Fixed& c = GetParam();
    const Bytes original = ReadBytes(Fixture(c.file));
    // A missing fixture reads as empty, so this stops the test before it compares nothing.
    ASSERT_FALSE(original.empty());

    const ProgramRun shown = Show(Fixture(c.file));
    ASSERT_EQ(shown.status, 0) << shown.errors;
    const ProgramRun wrote = Write(shown.output);
    ASSERT_EQ(wrote.status, 0) << wrote.errors;
    EXPECT_EQ(wrote.errors, "") << "every fixture names known characters only";

    std::string error;
    // Decoded from the original file, not from the written one, so an error in show or write
    // cannot hide in the expected value.
    const std::optional<PlayerData> loaded = SaveSystem::Decode(original, error);
    ASSERT_TRUE(loaded) << error;
    const Bytes bytes = ReadBytes(written);
    EXPECT_EQ(bytes, SaveSystem::Encode(*loaded)) << "the game's own bytes for the record";
    // Comparing the two truth values checks both directions: a row marked false fails if the bytes
    // turn out equal.
    EXPECT_EQ(bytes == original, c.sameBytes) << c.why;

    const ProgramRun again = Show(written);
    ASSERT_EQ(again.status, 0) << again.errors;
    // Showing the written file must repeat the first output, so any repair has been made by then
    // and a second trip adds nothing.
    EXPECT_EQ(again.output, shown.output);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveJsonFixture,
    ::testing::Values(
        Fixed{"default.game", true, "the new record, as the game writes it"},
        Fixed{"progress.game", true, "a repeated name is written once either way"},
        Fixed{"no-ads.game", true, "noAds is kept as loaded"},
        Fixed{"empty-owned.game", false, "the empty list is repaired to [Slime1], room for 4"},
        Fixed{"character-not-owned.game", false, "Box1 is not owned: Slime1 is shown"},
        Fixed{"negative-values.game", false, "level, diamonds and best score are repaired"},
        Fixed{"nulls.game", false, "the missing name and list are repaired"},
        Fixed{"long-null-run.game", false, "the list's room of 300 is not part of the record"}),
    [](const auto& info) {
        std::string name = info.param.file;
        // Test names may hold only letters, digits and underscores, so "no-ads.game" becomes
        // "noadsgame".
        std::erase_if(name, [](char ch) { return ch == '-' || ch == '.'; });
        return name;
    });

// A record that write accepts, with the complete warnings expected for it.
struct Named {
    const char* name;
    Json record;
    // The stderr lines, in order.
    std::vector<std::string> warnings;
    // What the game loads from the written file.
    std::string loadedCharacter;
};

class SaveJsonNames : public SaveJson, public ::testing::WithParamInterface<Named> {};

// The game loads any name; a name it does not know is kept in the owned list and repaired as the
// character in play, so write takes it too and says so.
TEST_P(SaveJsonNames, NamesOfNoCharacterAreWrittenWithAWarningEach) {
    const Named& c = GetParam();
    const ProgramRun wrote = Write(c.record.dump());
    ASSERT_EQ(wrote.status, 0) << wrote.errors;
    // Whole lines are compared in order, so a row with an empty list demands that nothing is said.
    EXPECT_EQ(Lines(wrote.errors), c.warnings);
    EXPECT_EQ(wrote.output, "");

    std::string error;
    const std::optional<PlayerData> loaded = SaveSystem::Decode(ReadBytes(written), error);
    ASSERT_TRUE(loaded) << error;
    // An unknown character falls back to Slime1 even when the owned list holds another known name,
    // as in the row that owns Ghost and Box1.
    EXPECT_EQ(*loaded->currentCharacter, c.loadedCharacter);
    // Order and repeats count in this comparison: a list with Cat1 at both ends must come back
    // with both.
    EXPECT_EQ(Json(*loaded->ownedCharacters), c.record["ownedCharacters"])
        << "the owned list is written as given";
    const ProgramRun shown = Show(written);
    ASSERT_EQ(shown.status, 0) << shown.errors;
    // The same list must also come out of show, unknown names included.
    EXPECT_EQ(Json::parse(shown.output)["ownedCharacters"], c.record["ownedCharacters"]);
}

// Start shared by the expected lines; each row adds the rest, so the text is compared in full.
const std::string warning = "lanechase save: warning: ";

// Positions in the warnings count from zero. The name with a line break must be printed in escaped
// form, or one warning would be split into two lines. A repeated known name gives no warning.
INSTANTIATE_TEST_SUITE_P(
    Records, SaveJsonNames,
    ::testing::Values(
        Named{"KnownNames", Record("Cat1", {"Slime1", "Cat1"}), {}, "Cat1"},
        Named{"RepeatedNames", Record("Cat1", {"Cat1", "Slime1", "Cat1"}), {}, "Cat1"},
        Named{"UnknownOwnedName",
              Record("Slime1", {"Slime1", "Dragón", "Slime1"}),
              {warning + "ownedCharacters[1] \"Dragón\" is not a character: kept, but it "
                         "counts for nothing"},
              "Slime1"},
        Named{"UnknownCharacterInPlay",
              Record("Ghost", {"Ghost", "Box1"}),
              {warning + "currentCharacter \"Ghost\" is not a character: the game plays "
                         "Slime1 instead",
               warning + "ownedCharacters[0] \"Ghost\" is not a character: kept, but it counts "
                         "for nothing"},
              "Slime1"},
        Named{"NameWithALineBreak",
              Record("Slime1", {"Slime1", "Two\nLines"}),
              {warning + "ownedCharacters[1] \"Two\\nLines\" is not a character: kept, but it "
                         "counts for nothing"},
              "Slime1"}),
    [](const auto& info) { return std::string(info.param.name); });

// An input that write must turn down, and a part of the message it gives.
struct Refused {
    const char* name;
    // Kept as text because a Json object holds one value per key and so could not carry the
    // repeated ones.
    std::string input;
    const char* says;
};

class SaveJsonRefused : public SaveJson, public ::testing::WithParamInterface<Refused> {};

// Expects exactly one line of errors, so a refused record must not bring warnings or a second
// message along.
TEST_P(SaveJsonRefused, SaysWhyWithStatusTwoAndWritesNothing) {
    const Refused& c = GetParam();
    const ProgramRun wrote = Write(c.input);
    EXPECT_EQ(wrote.status, 2);
    EXPECT_NE(wrote.errors.find(c.says), std::string::npos) << wrote.errors;
    EXPECT_EQ(Lines(wrote.errors).size(), 1u) << wrote.errors;
    EXPECT_FALSE(fs::exists(written));
}

// The record as text with `extra` spliced in just before the closing brace.
std::string WithExtra(const Json& record, const std::string& extra) {
    // Cuts off the last character, which must be the closing brace, and adds it again after the
    // new member. {"a":1} with "b":2 becomes {"a":1,"b":2}. The object must not be empty, or the
    // text would start with a comma.
    std::string text = record.dump();
    return text.substr(0, text.size() - 1) + "," + extra + "}";
}

// Acceptable by itself, so the spliced key is the only reason for a refusal.
const Json plain = Record("Slime1", {"Slime1"});

// A repeated key is refused even when both values agree, when the key is unknown, or when it lies
// inside another value. The list of 70000 names passes the limit of 65536 stated in its message.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SaveJsonRefused,
    ::testing::Values(Refused{"KeyTwiceWithAnotherValue", WithExtra(plain, R"("currentLevel":9)"),
                              "the key 'currentLevel' is given more than once"},
                      Refused{"KeyTwiceWithTheSameValue", WithExtra(plain, R"("audioOn":true)"),
                              "the key 'audioOn' is given more than once"},
                      Refused{"UnknownKeyTwice", WithExtra(plain, R"("extra":1,"extra":2)"),
                              "the key 'extra' is given more than once"},
                      Refused{"KeyTwiceInsideAValue",
                              R"({"currentCharacter":{"a":1,"a":2},"ownedCharacters":["Slime1"],)"
                              R"("currentLevel":1,"currentDiamond":0,"bestScore":0,"noAds":false,)"
                              R"("audioOn":true})",
                              "the key 'a' is given more than once"},
                      Refused{"NameLongerThanTheGameReads",
                              Record(std::string(70000, 'x'), {"Slime1"}).dump(),
                              "the game could not load this record: "},
                      Refused{"OwnedListLongerThanTheGameReads",
                              Record("Slime1", std::vector<std::string>(70000, "Slime1")).dump(),
                              "more than 65536 records"},
                      Refused{"NameThatIsNoText", Record(7, {"Slime1"}).dump(),
                              "currentCharacter must be a character name, not 7"},
                      Refused{"NotJson", "{\"currentLevel\":", "the input is not JSON: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
