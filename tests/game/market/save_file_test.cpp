/*
 * Checks SaveFile::read, which takes a file's text and the expected stamp, and the text form of
 * LocalDateTime. A reading has three outcomes: no root and a fault that says why, a root that is
 * well formed, or a root whose members are partly of the wrong kind. The last is still usable, and
 * the flag lets a caller tell it from a clean file.
 */
#include <gtest/gtest.h>

#include "market/LocalDateTime.h"
#include "market/SaveFile.h"

using namespace Market;

TEST(SaveFile, ReadingRefusesWhatIsNotASaveFileOfThisGame) {
    // The million open brackets never close, yet the fault is the depth and not bad JSON, so depth
    // is judged before the text is parsed to its end. The last case is refused because the byte
    // 0xff is not valid UTF-8.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"", "the file is empty"},
        {"{", "the file is not JSON"},
        {"{\"Key\":\"K\"} trailing", "the file is not JSON"},
        {"\"K\"", "the file is not a JSON object"},
        {"{\"Key\":\"other\"}", "the file has another stamp"},
        {"{\"Key\":7}", "the file has another stamp"},
        {"{\"Key\":\"K\",\"x\":" + std::string(50, '[') + std::string(50, ']') + "}", "nested deeper than a save file"},
        {std::string(1000000, '['), "nested deeper than a save file"},
        {"{\"Key\":\"K\",\"x\":\"\xff\"}", "the file is not JSON"},
    };
    for (const auto& c : cases) {
        const SaveFile::Reading r = SaveFile::read(c.text, "K");
        // Only the first 80 characters go into the message, as one case is a million long.
        EXPECT_FALSE(r.root.has_value()) << c.text.substr(0, 80);
        EXPECT_EQ(r.fault, c.fault) << c.text.substr(0, 80);
    }
}

TEST(SaveFile, ReadingAcceptsOurFileAndIgnoresUnknownMembers) {
    const SaveFile::Reading r =
        SaveFile::read(R"({"Key":"K","Extra":[1,{"a":2}],"Tickets":{"S0":{"Quantity":"1"}}})", "K");
    ASSERT_TRUE(r.root.has_value());
    EXPECT_TRUE(r.wellFormed);
    EXPECT_EQ((*r.root)["Tickets"]["S0"]["Quantity"], "1");
}

TEST(SaveFile, MembersOfAnotherKindAreLeftToTheRecordsAndMarkTheFileAsNotWellFormed) {
    // A stock of 12 as a number is marked as well, since the game writes texts there.
    for (const char* text : {R"({"Key":"K","Reward Date":null})", R"({"Key":"K","Currencies":{"coin":{"Stock":[]}}})",
                             R"({"Key":"K","Currencies":{"coin":{"Stock":12}}})",
                             R"({"Key":"K","Tickets":{"S0":true}})", R"({"Key":"K","Tickets":[]})"}) {
        const SaveFile::Reading r = SaveFile::read(text, "K");
        EXPECT_TRUE(r.root.has_value()) << text;
        EXPECT_FALSE(r.wellFormed) << text;
    }
}

TEST(SaveFile, DuplicateMembersKeepTheLastAsTheGameWritesThem) {
    const SaveFile::Reading r =
        SaveFile::read(R"({"Key":"K","Tickets":{"S0":{"Quantity":"1"},"S0":{"Quantity":"4"}}})", "K");
    ASSERT_TRUE(r.root.has_value());
    EXPECT_EQ((*r.root)["Tickets"]["S0"]["Quantity"], "4");
    EXPECT_EQ((*r.root)["Tickets"].size(), 1u);
}

TEST(LocalDateTimeText, ReadsBackWhatItWritesAndRefusesOtherTexts) {
    const LocalDateTime d{2024, 2, 29, 23, 59, 7};
    EXPECT_EQ(d.toText(), "2024-02-29 23:59:07");
    EXPECT_EQ(LocalDateTime::fromText(d.toText()), d);
    // Reading back the current time gives an equal value only because the type holds nothing finer
    // than a second.
    const LocalDateTime now = LocalDateTime::now();
    EXPECT_EQ(LocalDateTime::fromText(now.toText()), now);
    for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                            "2024-01-01T10:00:00", "2024-1-01 10:00:00", "5/14/2024 3:21:07 PM", "2024-01-01 10:00:0x"})
        EXPECT_FALSE(LocalDateTime::fromText(bad).has_value()) << bad;
}
