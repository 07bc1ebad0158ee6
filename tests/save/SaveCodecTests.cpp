// The save and table records through their file format: bit-exact round trips, files left longer by an
// older save, and stored records whose members no longer fit (older or newer builds, damage) keeping the
// start values of a fresh record exactly where they do not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SampleRecords.h"
#include "frame/SaveCodec.h"
#include "frame/nrbf/NrbfJson.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/nrbf/NrbfWriter.h"

namespace {

using Json = nlohmann::ordered_json;

// Each record is checked two ways: the decoded record must equal the original, and encoding it
// again must give the same bytes. The second check also shows a difference that operator== does
// not look at.
TEST(SaveCodec, RecordsRoundTripBitExactly) {
    {
        for (const LocalData& r : {SampleLocalData(), FreshSampleLocalData(), LocalData{}}) {
            std::vector<uint8_t> bytes = SaveCodec::Encode(r);
            LocalData back;
            std::string error;
            std::vector<std::string> notes;
            // The fallback here is a default LocalData, so a member that was not read would hold
            // its default value. For the sample that breaks the equality check, but for
            // LocalData{} it would go unseen, which is why the notes must be empty as well.
            ASSERT_TRUE(SaveCodec::Decode(bytes.data(), bytes.size(), LocalData{}, back, error, &notes))
                << error;
            // The streamed front() is evaluated only when the check fails, and then there is at
            // least one note, so it is not called on an empty vector.
            EXPECT_TRUE(notes.empty()) << notes.front();
            EXPECT_TRUE(back == r);
            EXPECT_TRUE(SaveCodec::Encode(back) == bytes);
        }
    }
    for (const ExcelData& r : {SampleExcelData(), ExcelData{}}) {
        std::vector<uint8_t> bytes = SaveCodec::Encode(r);
        ExcelData back;
        std::string error;
        ASSERT_TRUE(SaveCodec::Decode(bytes.data(), bytes.size(), back, error)) << error;
        EXPECT_TRUE(back == r);
        EXPECT_TRUE(SaveCodec::Encode(back) == bytes);
    }
}

// Capacity and change counter are part of what is stored, apart from the items themselves. They
// have to survive a load, and later appends have to go on from the loaded values.
TEST(SaveCodec, ListsKeepTheirStoredShapeAndGrowLikeThePlatformList) {
    LocalData r = SampleLocalData();
    std::vector<uint8_t> bytes = SaveCodec::Encode(r);
    LocalData back;
    std::string error;
    ASSERT_TRUE(SaveCodec::Decode(bytes.data(), bytes.size(), LocalData{}, back, error)) << error;
    EXPECT_EQ(back.missionProgresses.shape.capacity, 300);
    EXPECT_EQ(back.levelStars.shape.capacity, 256);
    EXPECT_EQ(back.levelStars.shape.version, 200);
    // Two more items after reading: the array doubles once and the change counter counts both.
    back.gamePetDatas.emplace_back(4, 0, false, false);
    back.gamePetDatas.emplace_back(5, 0, false, false);
    // The grown list is encoded and decoded once more, so the figures below are those that reach
    // the file and not just those held in memory.
    std::vector<uint8_t> grown = SaveCodec::Encode(back);
    LocalData again;
    ASSERT_TRUE(SaveCodec::Decode(grown.data(), grown.size(), LocalData{}, again, error)) << error;
    // Three items were read back. The first append takes the fourth and last slot, the second
    // needs a fifth, so the capacity goes from 4 to 8 and the counter from 3 to 5.
    EXPECT_EQ(again.gamePetDatas.shape.capacity, 8);
    EXPECT_EQ(again.gamePetDatas.shape.version, 5);
    EXPECT_EQ(again.gamePetDatas.size(), 5u);
}

TEST(SaveCodec, AFileLeftLongerByAnOlderSaveReadsTheNewerRecord) {
    // Written in place without truncation: the newer, shorter message is followed by the older one's tail.
    std::vector<uint8_t> older = SaveCodec::Encode(SampleLocalData());
    std::vector<uint8_t> newer = SaveCodec::Encode(FreshSampleLocalData());
    // The copy below needs this: with a longer newer message it would write past the end of the
    // vector, and there would be no tail to test.
    ASSERT_LT(newer.size(), older.size());
    std::vector<uint8_t> file = older;
    std::copy(newer.begin(), newer.end(), file.begin());
    LocalData back;
    std::string error;
    // Decode gets the full file size, old tail included, so it has to stop at the end of the first
    // message and not treat the remaining bytes as damage.
    ASSERT_TRUE(SaveCodec::Decode(file.data(), file.size(), LocalData{}, back, error)) << error;
    EXPECT_TRUE(back == FreshSampleLocalData());
}

TEST(SaveCodec, RefusesARootThatIsNotTheRecordAndLeavesTheOutputAlone) {
    std::vector<uint8_t> tables = SaveCodec::Encode(SampleExcelData());
    // The output starts as the sample and the fallback is a default record, so even a partly
    // written result would show in the comparisons below.
    LocalData out = SampleLocalData();
    std::string error;
    EXPECT_FALSE(SaveCodec::Decode(tables.data(), tables.size(), LocalData{}, out, error));
    EXPECT_NE(error.find("not a LocalData"), std::string::npos) << error;
    EXPECT_TRUE(out == SampleLocalData());
    std::vector<uint8_t> garbage(500, 0x5A);
    EXPECT_FALSE(SaveCodec::Decode(garbage.data(), garbage.size(), LocalData{}, out, error));
    EXPECT_TRUE(out == SampleLocalData());
}

// ---- stored records that do not fit: edited through the JSON form ----

std::vector<uint8_t> Edited(const std::function<void(Json&)>& edit) {
    // The sample goes from bytes to message to JSON, is edited there, and goes back to bytes.
    // Cases can therefore change a stored member by name without knowing its byte offset.
    std::vector<uint8_t> bytes = SaveCodec::Encode(SampleLocalData());
    nrbf::Message m;
    std::string error;
    // EXPECT is used since ASSERT needs a function that returns void. After a failure here the
    // helper runs on, and the test is still marked as failed.
    EXPECT_TRUE(nrbf::NrbfReader::Read(bytes.data(), bytes.size(), nrbf::ReadOptions{}, m, error)) << error;
    Json j = nrbf::NrbfJson::ToJson(m);
    edit(j);
    nrbf::Message back;
    EXPECT_TRUE(nrbf::NrbfJson::FromJson(j, back, error)) << error;
    std::vector<uint8_t> out;
    nrbf::NrbfWriter::Write(back, out);
    return out;
}

// Relies on the root object being the first record. The reference points into j, so it must not be
// used after an edit that adds or removes members. An unknown name throws, so a misspelt case
// cannot pass by editing nothing.
Json& RootMember(Json& j, const std::string& name) {
    for (Json& m : j["records"][0]["members"])
        if (m["name"] == name) return m;
    throw std::runtime_error("no member " + name);
}

// The top-level record a root member refers to.
Json& Referenced(Json& j, const std::string& member) {
    // Works only for a member stored as a reference to another record, not for one whose value is
    // written inline. Records without an id count as 0 in the search below.
    int id = RootMember(j, member)["value"]["idRef"];
    for (Json& r : j["records"])
        if (r.value("objectId", 0) == id) return r;
    throw std::runtime_error("no object for " + member);
}

// Matches by class name, so the member goes from every top-level record of that class, not just
// from the first one. Finding nothing is no error here; the case then fails on its expected
// values.
void RemoveMember(Json& j, const std::string& cls, const std::string& member) {
    for (Json& r : j["records"]) {
        if (r.value("class", std::string()) != cls) continue;
        Json& members = r["members"];
        // After an erase the index steps back so that the member which moved into the gap is
        // looked at too. At index 0 the unsigned value wraps and the loop's increment brings it
        // back to 0.
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i]["name"] == member) members.erase(i--);
    }
}

// A fresh record whose values are easy to tell from the sample's.
LocalData Fresh() {
    // The date is fixed so that two calls give the same record: one serves as the fallback for
    // Decode, others supply the expected values.
    LocalData f = LocalData::Fresh(mc::DateTime::FromCivil(2030, 3, 3, 3, 3, 3));
    f.currentMoney = 4242;
    f.maxLevel = 77;
    f.dailyRewardState.day = 6;
    f.levelStars = {{1, 3}};
    return f;
}

TEST(SaveCodec, MembersThatDoNotFitKeepTheFreshRecordsValues) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::function<void(LocalData&)> expect;  // applied to the sample to get the expected record
        bool noted;
    } cases[] = {
        {"member missing (older build)", [](Json& j) { RemoveMember(j, "LocalData", "currentMoney"); },
         [](LocalData& d) { d.currentMoney = 4242; }, true},
        {"member of another type",
         [](Json& j) {
             // The whole member is replaced, its declared type included. The text "7" is not
             // converted to a number: the expected value is the fresh record's 77.
             Json& m = RootMember(j, "maxLevel");
             m = Json{{"name", "maxLevel"},
                      {"type", "String"},
                      {"value", {{"record", "BinaryObjectString"}, {"objectId", 100000}, {"value", "7"}}}};
         },
         [](LocalData& d) { d.maxLevel = 77; }, true},
        {"member added by a newer build",
         [](Json& j) {
             j["records"][0]["members"].push_back(
                 {{"name", "newThing"}, {"type", "Primitive"}, {"primitiveType", "Int32"}, {"value", 5}});
         },
         [](LocalData&) {}, false},
        {"members in another order",
         [](Json& j) { std::swap(j["records"][0]["members"][3], j["records"][0]["members"][4]); },
         [](LocalData&) {}, false},
        {"record of another class",
         [](Json& j) {
             // The reference itself stays valid but leads to an object of the wrong class, so the
             // whole reward state falls back, not single members of it.
             RootMember(j, "dailyRewardState")["value"] = RootMember(j, "starBoxReward")["value"];
         },
         [](LocalData& d) { d.dailyRewardState = Fresh().dailyRewardState; }, true},
        {"null list",
         [](Json& j) {
             // A null list counts as not fitting and takes the fresh record's list, whereas a null
             // text further down is accepted as an empty one without a note.
             RootMember(j, "levelStars")["value"] = {{"record", "ObjectNull"}};
         },
         [](LocalData& d) { d.levelStars = Fresh().levelStars; }, true},
        {"list count beyond its array",
         [](Json& j) { Referenced(j, "levelStars")["members"][1]["value"] = 1000; },
         [](LocalData& d) { d.levelStars = Fresh().levelStars; }, true},
        {"element class lost a member", [](Json& j) { RemoveMember(j, "LevelStar", "starNum"); },
         [](LocalData& d) {
             // The list keeps its stored items; only the lost member is filled, with 0 and not
             // with anything from the fresh record's list.
             for (LevelStar& s : d.levelStars) s.starNum = 0;
         },
         true},
        {"null text",
         [](Json& j) {
             RootMember(j, "version")["value"] = {{"record", "ObjectNull"}};
         },
         [](LocalData& d) { d.version.clear(); }, false},
        {"language stored as a plain number",
         [](Json& j) {
             RootMember(j, "gameLanguageType") = Json{{"name", "gameLanguageType"},
                                                      {"type", "Primitive"},
                                                      {"primitiveType", "Int32"},
                                                      {"value", 4}};
         },
         [](LocalData& d) { d.gameLanguageType = LanguageType::Russian; }, false},
        {"date beyond the calendar",
         [](Json& j) { RootMember(j, "leavegameTime")["value"]["ticks"] = 0x3FFFFFFFFFFFFFFFll; },
         [](LocalData& d) { d.leavegameTime = Fresh().leavegameTime; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Encoded anew for each case, so no edit carries over into the next.
        std::vector<uint8_t> bytes = Edited(c.edit);
        LocalData out;
        std::string error;
        std::vector<std::string> notes;
        // Members that do not fit never make the load itself fail; they show up only in the values
        // and the notes.
        ASSERT_TRUE(SaveCodec::Decode(bytes.data(), bytes.size(), Fresh(), out, error, &notes)) << error;
        LocalData expected = SampleLocalData();
        c.expect(expected);
        EXPECT_TRUE(out == expected);
        EXPECT_EQ(!notes.empty(), c.noted) << (notes.empty() ? "" : notes.front());
    }
}

}  // namespace
