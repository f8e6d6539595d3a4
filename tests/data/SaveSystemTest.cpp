#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/Profile.h"
#include "data/SaveSystem.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/storage/Storage.h"
#include "support/CapturedLog.h"
#include "support/TemporaryDataFolder.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(LANECHASE_TEST_DATA) + "/saves/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

PlayerData Record(std::optional<std::string> character, std::optional<Names> owned, int32_t level,
                  int64_t diamond, int32_t best, bool noAds, bool audioOn) {
    PlayerData d;
    d.currentCharacter = std::move(character);
    d.ownedCharacters = std::move(owned);
    d.currentLevel = level;
    d.currentDiamond = diamond;
    d.bestScore = best;
    d.noAds = noAds;
    d.audioOn = audioOn;
    return d;
}

std::string Show(const PlayerData& d) {
    std::string s = "(" + d.currentCharacter.value_or("null") + ", ";
    if (d.ownedCharacters) {
        s += "[";
        for (const std::string& n : *d.ownedCharacters) s += n + " ";
        s += "]";
    } else {
        s += "null";
    }
    return s + ", " + std::to_string(d.currentLevel) + ", " + std::to_string(d.currentDiamond) +
           ", " + std::to_string(d.bestScore) + ", " + std::to_string(d.noAds) + ", " +
           std::to_string(d.audioOn) + ")";
}

std::optional<PlayerData> Decode(const std::vector<uint8_t>& bytes,
                                 std::string* errorOut = nullptr) {
    std::string error;
    std::optional<PlayerData> d = SaveSystem::Decode(bytes, error);
    if (errorOut) *errorOut = error;
    return d;
}

// What Load guarantees of every record it hands out.
void ExpectValid(const PlayerData& d, const std::string& context) {
    ASSERT_TRUE(d.ownedCharacters) << context;
    ASSERT_TRUE(d.currentCharacter) << context;
    EXPECT_FALSE(d.ownedCharacters->empty()) << context;
    bool owned = std::find(d.ownedCharacters->begin(), d.ownedCharacters->end(),
                           *d.currentCharacter) != d.ownedCharacters->end();
    EXPECT_TRUE(owned || *d.currentCharacter == "Slime1") << context;
    EXPECT_GE(d.currentLevel, 1) << context;
    EXPECT_GE(d.currentDiamond, 0) << context;
    EXPECT_GE(d.bestScore, 0) << context;
}

const char* const FixtureNames[] = {"default.game",
                                    "progress.game",
                                    "empty-owned.game",
                                    "no-ads.game",
                                    "character-not-owned.game",
                                    "nulls.game",
                                    "negative-values.game",
                                    "long-null-run.game"};

NrbfMember Typed(const char* name, NrbfBinaryType type,
                 NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32,
                 std::string className = "") {
    return {name, type, primitive, std::move(className), 0};
}

// A stream whose root (id 1, library 2) is of `className` with `members`; `values` writes the
// member values and anything after the root. Ids from 3 on are free.
std::vector<uint8_t> Stream(std::string_view className, const std::vector<NrbfMember>& members,
                            const std::function<void(NrbfWriter&)>& values) {
    NrbfWriter w;
    int32_t root = w.NewId();
    w.Header(root);
    int32_t library = w.NewId();
    w.Library(library, "Elsewhere");
    w.ClassWithMembersAndTypes(root, className, members, library);
    values(w);
    w.End();
    return w.bytes();
}

// A PlayerData whose only member is the owned list: a reference to list 3, whose members
// `list` writes (after the list class record with _items and _size).
std::vector<uint8_t> OwnedList(const std::function<void(NrbfWriter&)>& list) {
    const NrbfMember listClass =
        Typed("ownedCharacters", NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32,
              std::string(NrbfStringListClassName));
    return Stream("PlayerData", {listClass}, [&](NrbfWriter& w) {
        w.Reference(w.NewId());
        w.SystemClassWithMembersAndTypes(
            3, NrbfStringListClassName,
            std::vector<NrbfMember>{Typed("_items", NrbfBinaryType::Object),
                                    Typed("_size", NrbfBinaryType::Primitive)});
        list(w);
    });
}

}  // namespace

TEST(SaveSystemDecode, EveryFixtureLoadsAsTheRepairRulesSay) {
    struct Case {
        const char* file;
        PlayerData expected;
    };
    const std::vector<Case> cases = {
        {"default.game", PlayerData()},
        {"progress.game",
         Record("Cat1", Names{"Slime1", "Box1", "Cat1"}, 12, 123456789012, 345, false, false)},
        {"empty-owned.game", PlayerData()},
        {"character-not-owned.game", Record("Slime1", Names{"Cat1"}, 1, 0, 0, false, true)},
        {"negative-values.game", PlayerData()},
        {"no-ads.game", Record("Slime1", Names{"Slime1"}, 1, 0, 0, true, true)},
        {"nulls.game", PlayerData()},
        {"long-null-run.game", Record("Slime1", Names{"Slime1", "Frog1"}, 1, 0, 0, false, true)},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<PlayerData> loaded = Decode(Fixture(c.file), &error);
        ASSERT_TRUE(loaded) << c.file << ": " << error;
        EXPECT_EQ(*loaded, c.expected) << c.file << ": " << Show(*loaded);
        std::optional<PlayerData> again = Decode(SaveSystem::Encode(*loaded));
        ASSERT_TRUE(again) << c.file;
        EXPECT_EQ(*again, *loaded) << c.file;
    }
}

TEST(SaveSystemDecode, RepairsDamagedRecordsAsTheRulesSay) {
    struct Case {
        const char* name;
        PlayerData stored;
        PlayerData loaded;
    };
    const std::vector<Case> cases = {
        {"missing list", Record("Slime1", std::nullopt, 1, 0, 0, false, true), PlayerData()},
        {"missing list and character kept out", Record("Cat1", std::nullopt, 3, 5, 6, false, true),
         Record("Slime1", Names{"Slime1"}, 3, 5, 6, false, true)},
        {"empty list", Record("Box1", Names{}, 2, 0, 0, false, true),
         Record("Slime1", Names{"Slime1"}, 2, 0, 0, false, true)},
        {"missing character", Record(std::nullopt, Names{"Cat1"}, 1, 0, 0, false, true),
         Record("Slime1", Names{"Cat1"}, 1, 0, 0, false, true)},
        {"character not owned", Record("Box1", Names{"Cat1"}, 1, 0, 0, false, true),
         Record("Slime1", Names{"Cat1"}, 1, 0, 0, false, true)},
        {"owned character stays", Record("Cat1", Names{"Box1", "Cat1"}, 4, 9, 8, false, true),
         Record("Cat1", Names{"Box1", "Cat1"}, 4, 9, 8, false, true)},
        {"names compare exactly", Record("cat1", Names{"Cat1"}, 1, 0, 0, false, true),
         Record("Slime1", Names{"Cat1"}, 1, 0, 0, false, true)},
        {"owned name that is no character",
         Record("Bogus", Names{"Slime1", "Bogus"}, 2, 0, 0, false, true),
         Record("Slime1", Names{"Slime1", "Bogus"}, 2, 0, 0, false, true)},
        {"level 0", Record("Slime1", Names{"Slime1"}, 0, 0, 0, false, true), PlayerData()},
        {"negative level", Record("Slime1", Names{"Slime1"}, INT32_MIN, 0, 0, false, true),
         PlayerData()},
        {"negative diamonds", Record("Slime1", Names{"Slime1"}, 1, INT64_MIN, 0, false, true),
         PlayerData()},
        {"negative best score", Record("Slime1", Names{"Slime1"}, 1, 0, -1, false, true),
         PlayerData()},
        {"largest values stay",
         Record("Slime1", Names{"Slime1"}, INT32_MAX, INT64_MAX, INT32_MAX, false, true),
         Record("Slime1", Names{"Slime1"}, INT32_MAX, INT64_MAX, INT32_MAX, false, true)},
        {"flags never change", Record("Slime1", Names{"Slime1"}, 1, 0, 0, true, false),
         Record("Slime1", Names{"Slime1"}, 1, 0, 0, true, false)},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<PlayerData> loaded = Decode(SaveSystem::Encode(c.stored), &error);
        ASSERT_TRUE(loaded) << c.name << ": " << error;
        EXPECT_EQ(*loaded, c.loaded) << c.name << ": " << Show(*loaded);
    }
}

TEST(SaveSystemEncode, WritesTheReferenceWritersBytesForRecordsItWouldWriteTheSame) {
    EXPECT_EQ(SaveSystem::Encode(PlayerData()), Fixture("default.game"));
    EXPECT_EQ(SaveSystem::Encode(PlayerData()), SaveSystem::Encode(PlayerData()));
    for (const char* file : {"default.game", "progress.game", "no-ads.game"}) {
        std::optional<PlayerData> loaded = Decode(Fixture(file));
        ASSERT_TRUE(loaded) << file;
        EXPECT_EQ(SaveSystem::Encode(*loaded), Fixture(file)) << file;
    }
}

TEST(SaveSystemEncode, RepeatedNamesAreWrittenOnceAndReadBackByReference) {
    PlayerData d =
        Record("Frog1", Names{"Slime1", "Frog1", "Frog1", "Box1", "Frog1"}, 2, 3, 4, false, true);
    std::vector<uint8_t> bytes = SaveSystem::Encode(d);
    const std::string text(bytes.begin(), bytes.end());
    size_t count = 0;
    for (size_t at = text.find("Frog1"); at != std::string::npos; at = text.find("Frog1", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    std::optional<PlayerData> loaded = Decode(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, d);
}

TEST(SaveSystemDecode, MapsMembersByNameWhateverTheirOrderAndKeepsDefaultsForMissingOnes) {
    std::vector<uint8_t> bytes = Stream(
        "Game.PlayerData",
        {Typed("bestScore", NrbfBinaryType::Primitive), Typed("extra", NrbfBinaryType::String),
         Typed("currentLevel", NrbfBinaryType::Primitive),
         Typed("audioOn", NrbfBinaryType::Primitive, NrbfPrimitiveType::Boolean)},
        [](NrbfWriter& w) {
            w.Int32(77);
            w.SharedString("ignored");
            w.Int32(5);
            w.Boolean(false);
        });
    std::string error;
    std::optional<PlayerData> loaded = Decode(bytes, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, Record("Slime1", Names{"Slime1"}, 5, 0, 77, false, false));
}

TEST(SaveSystemDecode, StreamsThatAreNoPlayerDataRecordGiveAnError) {
    using B = NrbfBinaryType;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    NrbfWriter rootString;
    rootString.Header(1);
    rootString.String(1, "PlayerData");
    rootString.End();
    const std::vector<Case> cases = {
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}, "not an MS-NRBF stream"},
        {"root is a string", rootString.bytes(),
         "the root object is a string, not a PlayerData record"},
        {"root of another class", Stream("Settings", {}, [](NrbfWriter&) {}),
         "the root object is an object of class 'Settings', not a PlayerData record"},
        {"class name only ends alike", Stream("MyPlayerData", {}, [](NrbfWriter&) {}),
         "class 'MyPlayerData'"},
        {"level of another width",
         Stream("PlayerData", {Typed("currentLevel", B::Primitive, NrbfPrimitiveType::Int64)},
                [](NrbfWriter& w) { w.Int64(3); }),
         "member 'currentLevel' holds a value of type Int64, not a value of type Int32"},
        {"flag as a number",
         Stream("PlayerData", {Typed("noAds", B::Primitive)}, [](NrbfWriter& w) { w.Int32(1); }),
         "member 'noAds' holds a value of type Int32, not a value of type Boolean"},
        {"character as a list",
         Stream("PlayerData", {Typed("currentCharacter", B::Object)},
                [](NrbfWriter& w) {
                    w.Reference(3);
                    w.ArraySingleString(3, 0);
                }),
         "member 'currentCharacter' holds an array, not a string"},
        {"list as a string",
         Stream("PlayerData", {Typed("ownedCharacters", B::String)},
                [](NrbfWriter& w) { w.SharedString("Cat1"); }),
         "member 'ownedCharacters' holds a string, not a list of strings"},
        {"list without a size",
         Stream("PlayerData", {Typed("ownedCharacters", B::Object)},
                [](NrbfWriter& w) {
                    w.Reference(3);
                    w.SystemClassWithMembersAndTypes(
                        3, "List", std::vector<NrbfMember>{Typed("_items", B::Object)});
                    w.Null();
                }),
         "is not a list: it lacks _items or an Int32 _size"},
        {"more names than room", OwnedList([](NrbfWriter& w) {
             w.Reference(4);
             w.Int32(5);
             w.ArraySingleString(4, 4);
             w.Nulls(4);
         }),
         "member 'ownedCharacters' counts 5 names in room for 4"},
        {"negative count", OwnedList([](NrbfWriter& w) {
             w.Null();
             w.Int32(-1);
         }),
         "counts -1 names in room for 0"},
        {"count without storage", OwnedList([](NrbfWriter& w) {
             w.Null();
             w.Int32(1);
         }),
         "counts 1 names in room for 0"},
        {"a null name", OwnedList([](NrbfWriter& w) {
             int32_t items = w.NewId();
             w.Reference(items);
             w.Int32(2);
             w.ArraySingleString(items, 2);
             w.SharedString("Cat1");
             w.Null();
         }),
         "member 'ownedCharacters' holds null at index 1, not a name"},
        {"names in a class", OwnedList([](NrbfWriter& w) {
             w.Reference(4);
             w.Int32(0);
             w.SystemClassWithMembersAndTypes(4, "Box", std::vector<NrbfMember>{});
         }),
         "keeps its names in an object of class 'Box', not in an array of one dimension"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(SaveSystemDecode, EveryFixtureCutShortIsAnError) {
    for (const char* file : FixtureNames) {
        std::vector<uint8_t> bytes = Fixture(file);
        for (size_t length = 0; length < bytes.size(); ++length) {
            std::string error;
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(length));
            EXPECT_FALSE(Decode(cut, &error)) << file << " cut at " << length;
            EXPECT_FALSE(error.empty()) << file << " cut at " << length;
        }
    }
}

TEST(SaveSystemDecode, EveryFlippedByteGivesAnErrorOrAValidRecord) {
    for (const char* file : FixtureNames) {
        const std::vector<uint8_t> bytes = Fixture(file);
        for (size_t at = 0; at < bytes.size(); ++at) {
            for (uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
                std::vector<uint8_t> flipped = bytes;
                flipped[at] ^= mask;
                std::string error;
                std::optional<PlayerData> loaded = Decode(flipped, &error);
                std::string context = std::string(file) + " byte " + std::to_string(at) + " ^ " +
                                      std::to_string(mask);
                if (loaded) {
                    ExpectValid(*loaded, context);
                } else {
                    EXPECT_FALSE(error.empty()) << context;
                }
            }
        }
    }
}

namespace {

struct SaveSystemFiles : ::testing::Test {
    TestSupport::TemporaryDataFolder data;
    TestSupport::CapturedLog captured;
    fs::path folder = data.path();
    fs::path save = folder / "PlayerData.game";
    fs::path aside = folder / "PlayerData.game.unreadable";
    std::vector<std::string>& log = captured.lines;
    Profile profile;

    void TearDown() override { Storage::SetFaultHook({}); }
    // The record's level raised to `level`, without a write.
    void RaiseTo(int32_t level) {
        while (profile.record().currentLevel < level) profile.RaiseLevel();
    }
};

}  // namespace

TEST_F(SaveSystemFiles, FirstStartGivesTheNewRecordAndWritesNothingUntilSave) {
    profile.Load();
    ASSERT_TRUE(profile.loaded());
    EXPECT_EQ(profile.record(), PlayerData());
    EXPECT_FALSE(fs::exists(save));
    EXPECT_TRUE(log.empty());
    profile.Save();
    EXPECT_EQ(FileBytes(save), Fixture("default.game"));
}

TEST_F(SaveSystemFiles, ChangesSurviveASaveAndALoadAndUnchangedSavesAreIdentical) {
    WriteFile(save, Fixture("no-ads.game"));
    profile.Load();
    profile.Pay(2500);
    profile.Unlock("Robot1");
    profile.SelectCharacter("Robot1");
    profile.Save();
    std::vector<uint8_t> first = FileBytes(save);
    profile.Save();
    EXPECT_EQ(FileBytes(save), first);
    profile.Load();
    EXPECT_EQ(profile.record(),
              Record("Robot1", Names{"Slime1", "Robot1"}, 1, 2500, 0, true, true));
    EXPECT_TRUE(log.empty());
}

TEST_F(SaveSystemFiles, InMemoryRecordNeitherReadsNorWritesTheFile) {
    WriteFile(save, Fixture("progress.game"));
    std::vector<uint8_t> before = FileBytes(save);
    PlayerData given = Record("Cat1", Names{"Slime1", "Cat1"}, 12, 0, 0, false, true);
    profile.KeepInMemory(given);
    profile.Load();
    EXPECT_EQ(profile.record(), given);
    profile.Pay(99);
    profile.Save();
    EXPECT_EQ(FileBytes(save), before);
    profile = Profile();
    profile.Load();
    EXPECT_NE(profile.record(), given);
    profile.Save();
    EXPECT_EQ(FileBytes(save), before);
}

TEST_F(SaveSystemFiles, EachUnreadableFileIsKeptAsideUnderANumberOfItsOwn) {
    std::vector<uint8_t> cut = Fixture("progress.game");
    cut.resize(cut.size() - 1);
    std::vector<uint8_t> tooLarge = Fixture("progress.game");
    tooLarge.resize(NrbfReader::MaxBytes + 1);
    NrbfWriter rootString;
    rootString.Header(1);
    rootString.String(1, "Cat1");
    rootString.End();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // One more than are kept, so the oldest goes.
    const std::vector<Case> cases = {{"garbage", {0xDE, 0xAD, 0xBE, 0xEF}},
                                     {"empty", {}},
                                     {"cut short", cut},
                                     {"too large", tooLarge},
                                     {"another root", rootString.bytes()},
                                     {"the same garbage again", {0xDE, 0xAD, 0xBE, 0xEF}}};
    ASSERT_EQ(cases.size(), SaveSystem::KeptUnreadable + 1);
    auto kept = [&](size_t number) {
        return folder / ("PlayerData.game.unreadable." + std::to_string(number));
    };
    // The one file an earlier version kept is left as it is.
    WriteFile(aside, {'o', 'l', 'd'});
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        log.clear();
        WriteFile(save, c.bytes);
        profile.Load();
        ASSERT_TRUE(profile.loaded()) << c.name;
        EXPECT_EQ(profile.record(), PlayerData()) << c.name;
        EXPECT_FALSE(fs::exists(save)) << c.name;
        EXPECT_EQ(FileBytes(kept(i + 1)), c.bytes) << c.name;
        ASSERT_EQ(log.size(), 1u) << c.name;
        EXPECT_NE(log[0].find("kept as " + kept(i + 1).string()), std::string::npos) << log[0];
    }
    profile.Save();
    EXPECT_EQ(FileBytes(save), Fixture("default.game"));
    EXPECT_FALSE(fs::exists(kept(1)));
    for (size_t i = 1; i < cases.size(); ++i) {
        EXPECT_EQ(FileBytes(kept(i + 1)), cases[i].bytes) << cases[i].name;
    }
    EXPECT_EQ(FileBytes(aside), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(profile.LastSaveFailed());
}

TEST_F(SaveSystemFiles, AnUnreadableFileThatCannotBeKeptAsideIsNeverSavedOver) {
    const std::vector<uint8_t> unreadable = {0xDE, 0xAD, 0xBE, 0xEF};
    WriteFile(save, unreadable);
    Storage::SetFaultHook([](Storage::Step step) { return step == Storage::Step::Rename; });
    profile.Load();
    Storage::SetFaultHook({});
    EXPECT_EQ(profile.record(), PlayerData());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("could not be kept aside"), std::string::npos) << log[0];
    EXPECT_FALSE(profile.LastSaveFailed());
    for (int i = 0; i < 3; ++i) {
        profile.RaiseLevel();
        profile.Save();
    }
    EXPECT_EQ(FileBytes(save), unreadable);
    EXPECT_TRUE(profile.LastSaveFailed());
    EXPECT_EQ(log.size(), 1u) << "the line of Load said it";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SaveSystemFiles, ARunOfFailedSavesIsLoggedOnceAndTheNextSuccessSaysSo) {
    profile.Load();
    struct Step {
        const char* name;
        bool fails;
        size_t lines;  // in the log so far
    };
    const std::vector<Step> steps = {
        {"a save", false, 0},         {"a failure", true, 1},      {"another failure", true, 1},
        {"a third failure", true, 1}, {"a success", false, 2},     {"another success", false, 2},
        {"a new failure", true, 3},   {"a new success", false, 4},
    };
    std::vector<uint8_t> saved;
    for (const Step& step : steps) {
        profile.RaiseLevel();
        Storage::SetFaultHook([&](Storage::Step) { return step.fails; });
        profile.Save();
        Storage::SetFaultHook({});
        EXPECT_EQ(log.size(), step.lines) << step.name;
        EXPECT_EQ(profile.LastSaveFailed(), step.fails) << step.name;
        if (!step.fails) saved = SaveSystem::Encode(profile.record());
        EXPECT_EQ(FileBytes(save), saved) << step.name;
    }
    ASSERT_EQ(log.size(), 4u);
    for (size_t i = 0; i < log.size(); ++i) {
        const char* says = i % 2 == 0 ? "progress not saved" : "progress saved again";
        EXPECT_NE(log[i].find(says), std::string::npos) << log[i];
    }
}

TEST_F(SaveSystemFiles, StoppedSavingChangesNothingInTheFolderAndSaysWhyOnce) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int32_t level;          // as loaded
        size_t linesAfterLoad;  // in the log
    };
    const std::vector<Case> cases = {
        {"a readable save", Fixture("progress.game"), 12, 0},
        {"an unreadable one", {0xDE, 0xAD, 0xBE, 0xEF}, 1, 1},
    };
    for (const Case& c : cases) {
        log.clear();
        profile = Profile();
        WriteFile(save, c.file);
        profile.StopSaving("the folder is not ours");
        profile.Load();
        EXPECT_EQ(profile.record().currentLevel, c.level) << c.name;
        EXPECT_EQ(log.size(), c.linesAfterLoad) << c.name;
        EXPECT_FALSE(profile.LastSaveFailed()) << c.name << ": nothing is lost before a change";
        for (int i = 0; i < 3; ++i) {
            profile.RaiseLevel();
            profile.Save();
        }
        EXPECT_EQ(FileBytes(save), c.file) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << c.name;
        EXPECT_TRUE(profile.LastSaveFailed()) << c.name;
        ASSERT_EQ(log.size(), c.linesAfterLoad + 1) << c.name;
        EXPECT_NE(log.back().find("the folder is not ours"), std::string::npos) << log.back();
    }
    // A profile that may save writes again.
    Profile saving;
    saving.Load();
    saving.Save();
    EXPECT_EQ(FileBytes(save), SaveSystem::Encode(saving.record()));
    EXPECT_FALSE(saving.LastSaveFailed());
}

TEST_F(SaveSystemFiles, ASaveInterruptedAtAnyStepLeavesTheOldFileLoadable) {
    profile.Load();
    RaiseTo(7);
    profile.Save();
    const std::vector<uint8_t> saved = FileBytes(save);
    for (Storage::Step failing :
         {Storage::Step::Write, Storage::Step::Flush, Storage::Step::Rename}) {
        log.clear();
        RaiseTo(8);
        Storage::SetFaultHook([failing](Storage::Step step) { return step == failing; });
        profile.Save();
        Storage::SetFaultHook({});
        EXPECT_EQ(log.size(), 1u) << int(failing);
        EXPECT_EQ(FileBytes(save), saved) << int(failing);
        profile.Load();
        EXPECT_EQ(profile.record().currentLevel, 7) << int(failing);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SaveSystemFiles, WithoutADataFolderSaveLogsAndReturnsAndLoadStartsNew) {
    WriteFile(folder / "blocker", {'x'});
    Storage::SetDataFolder((folder / "blocker/inside").string());
    profile.Load();
    EXPECT_EQ(profile.record(), PlayerData());
    profile.Save();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(profile.LastSaveFailed());
}

TEST_F(SaveSystemFiles, SaveBeforeLoadIsAProgrammingError) {
    EXPECT_DEATH(profile.Save(), "before Load");
}
