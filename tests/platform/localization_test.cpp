/*
 * Checks the reading of .po text into tables and the service that looks texts up in them. The
 * parsing cases give a text with the entries, errors and language it must yield. The service tests
 * swap file loading for a map in memory and run frames by hand, since lookup() answers through a
 * callback on a later frame while find() answers directly. The rest covers missing tables and
 * keys, and a service destroyed with answers still pending.
 */
#include "platform/content/localization.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/util/log.h"
#include "support/engine_fixture.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

struct PoCase {
    const char* name;
    std::string po;
    std::vector<std::pair<std::string, std::string>> entries;  // every entry, in file order
    std::vector<std::string> errors;                           // as described, in order
    // Stays empty for texts without a header entry that names one.
    std::string language = "";
};

// In a .po file the entry with an empty msgid and no key is the header. Its Language line sets the
// table's language, and it must not be counted or listed as an entry.
const std::string kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: dressup\\n\"\n"
    "\"Language: fr\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n";

const PoCase kPoCases[] = {
    {"Plain",
     kHeader + "# translator's note\n"
               "#. shown on the title card\n"
               "#: src/stories/story1.cpp:12\n"
               "msgctxt \"Story1.Title\"\n"
               "msgid \"The Ball\"\n"
               "msgstr \"Le bal\"\n"
               "\n"
               "msgctxt \"Story1.Start\"\n"
               "msgid \"Start\"\n"
               "msgstr \"Commencer\"\n",
     {{"Story1.Title", "Le bal"}, {"Story1.Start", "Commencer"}},
     {},
     "fr"},
    {"MultiLineStringsJoinTheirParts",
     "msgctxt \"Intro\"\n"
     "msgid \"\"\n"
     "\"Once upon \"\n"
     "\"a time\"\n"
     "msgstr \"\"\n"
     "\"Il était \"\n"
     "\"une fois\"\n",
     {{"Intro", "Il était une fois"}},
     {}},
    {"Escapes",
     "msgctxt \"Note\"\n"
     "msgid \"x\"\n"
     R"(msgstr "one\ntwo\t\"three\" back\\slash")"
     "\n",
     {{"Note", "one\ntwo\t\"three\" back\\slash"}},
     {}},
    {"FuzzyFallsBackToTheSourceAndOnlyForItsOwnEntry",
     "#, fuzzy, c-format\n"
     "msgctxt \"A\"\n"
     "msgid \"Dress\"\n"
     "msgstr \"Robe?\"\n"
     "#, c-format\n"
     "msgctxt \"B\"\n"
     "msgid \"Shoes\"\n"
     "msgstr \"Chaussures\"\n",
     {{"A", "Dress"}, {"B", "Chaussures"}},
     {}},
    {"EmptyTranslationFallsBackToTheSource",
     "msgctxt \"A\"\nmsgid \"Dress\"\nmsgstr \"\"\n"
     "msgctxt \"B\"\nmsgid \"\"\nmsgstr \"\"\n",
     {{"A", "Dress"}, {"B", ""}},
     {}},
    {"WindowsLineEndingsAndByteOrderMark",
     "\xEF\xBB\xBFmsgid \"\"\r\nmsgstr \"Language: de\\n\"\r\n\r\n"
     "msgctxt \"A\"\r\nmsgid \"Dress\"\r\nmsgstr \"Kleid\"\r\n",
     {{"A", "Kleid"}},
     {},
     "de"},
    {"SyntaxErrorsNameTheLineAndTheRestLoads",
     "msgctxt \"A\"\n"
     "msgid \"a\"\n"
     "msgstr \"unterminated\n"  // line 3
     "\n"
     "msgctxt \"B\"\n"
     "msgid \"b\"\n"
     "msgstr \"b!\"\n"
     "\n"
     "msgctxt \"C\"\n"
     "msgid \"c\"\n"
     "msgstr \"bad \\q\"\n"  // line 11
     "\n"
     "msgctxt \"D\"\n"  // line 13
     "msgid \"d\"\n"
     "\n"
     "hello\n"  // line 16
     "msgctxt \"E\"\n"
     "msgid \"e\"\n"
     "msgstr \"e!\"\n",
     {{"B", "b!"}, {"E", "e!"}},
     {"Localization/fr/common: line 3: msgstr: missing closing quote",
      "Localization/fr/common: line 11: msgstr: unsupported escape \\q",
      "Localization/fr/common: line 13: entry has no msgstr",
      "Localization/fr/common: line 16: unexpected text 'hello'"}},
    {"DuplicateKeyKeepsTheFirst",
     "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"first\"\n"
     "\n"
     "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"second\"\n",  // line 5
     {{"A", "first"}},
     {"Localization/fr/common: line 5: duplicate key 'A' (first at line 1)"}},
    {"PluralFormsAndEntriesWithoutKeyAreReported",
     "msgctxt \"Items\"\n"
     "msgid \"one item\"\n"
     "msgid_plural \"%d items\"\n"  // line 3
     "msgstr[0] \"un objet\"\n"
     "msgstr[1] \"%d objets\"\n"
     "\n"
     "msgid \"No key\"\n"  // line 7
     "msgstr \"Pas de clé\"\n"
     "\n"
     "msgctxt \"Ok\"\nmsgid \"ok\"\nmsgstr \"d'accord\"\n",
     {{"Ok", "d'accord"}},
     {"Localization/fr/common: line 3: msgid_plural: plural forms are not supported",
      "Localization/fr/common: line 7: entry has no msgctxt (the key the game looks up)"}},
};

void PrintTo(const PoCase& c, std::ostream* os) {
    *os << c.name;
}

class PoParsing : public ::testing::TestWithParam<PoCase> {};

TEST_P(PoParsing, ReadsEntriesAndReportsProblems) {
    const PoCase& c = GetParam();
    ContentErrors errors;
    auto table = LocalizationTable::parsePo(c.po, "Localization/fr/common", errors);
    // A table comes back even when there were errors, holding the entries that could be read.
    ASSERT_TRUE(table);

    std::vector<std::string> described;
    for (const ContentError& e : errors) described.push_back(e.describe());
    // Comparing whole lists also catches an error too many or one out of order.
    EXPECT_EQ(described, c.errors);

    std::vector<std::string> keys;
    for (const auto& [key, text] : c.entries) {
        keys.push_back(key);
        const std::string* found = table->find(key);
        // find() returns a null pointer for an unknown key, so this has to stop the test before
        // the pointer is read.
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(*found, text) << key;
    }
    // Compares the order as well: keys() must follow the file, not the alphabet.
    EXPECT_EQ(table->keys(), keys);
    EXPECT_EQ(table->size(), keys.size());
    EXPECT_EQ(table->language(), c.language);
    EXPECT_EQ(table->resourcePath(), "Localization/fr/common");
    EXPECT_EQ(table->find("NotThere"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Localization, PoParsing, ::testing::ValuesIn(kPoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A service over tables held in memory, counting how often each path is asked for.
class LocalizationTest : public EngineTest {
protected:
    // This map and the counter are declared before loc because its loader uses both: members are
    // built in order and destroyed in reverse, so they outlive the service.
    std::map<std::string, AssetRef<LocalizationTable>> files;
    std::map<std::string, int> asked;
    Localization loc{engine, [this](const std::string& path) -> AssetRef<LocalizationTable> {
                         // Counts requests for missing paths too. Those get a null table.
                         ++asked[path];
                         auto it = files.find(path);
                         return it == files.end() ? nullptr : it->second;
                     }};

    // Returns void because ASSERT macros can only be used in functions that do.
    void addTable(const std::string& path, const std::string& po) {
        ContentErrors errors;
        files[path] = LocalizationTable::parsePo(po, path, errors);
        ASSERT_TRUE(errors.empty()) << errors.front().describe();
    }
    void SetUp() override {
        // The English entry has no translation and so falls back to its msgid, "Play". The French
        // one gives "Jouer", which tells the two languages apart.
        addTable("Localization/en/common", "msgctxt \"Play\"\nmsgid \"Play\"\nmsgstr \"\"\n");
        addTable("Localization/fr/common", "msgctxt \"Play\"\nmsgid \"Play\"\nmsgstr \"Jouer\"\n");
    }
};

TEST_F(LocalizationTest, LookupsAnswerOnTheNextFrameNeverInsideTheCall) {
    std::vector<std::string> answers;
    loc.lookup("common", "Play", [&](const std::string& text) {
        answers.push_back(text);
        // Asked from inside an answer: waits for the frame after.
        loc.lookup("common", "Play", [&](const std::string& again) { answers.push_back("again:" + again); });
    });
    loc.lookup("common", "Play", nullptr);  // nobody listening: still fine
    EXPECT_TRUE(answers.empty());

    // Only the outer answer arrives in this frame; the lookup made inside it is answered in the
    // next.
    run.runFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"Play"}));
    run.runFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"Play", "again:Play"}));
    // Three lookups were made, one of them with no callback, and the loader was still asked just
    // once.
    EXPECT_EQ(asked["Localization/en/common"], 1) << "a table is fetched once and kept";
}

TEST_F(LocalizationTest, TheLanguageInUseWhenTheAnswerComesIsTheOneRead) {
    std::string answer = "unset";
    loc.lookup("common", "Play", [&](const std::string& text) { answer = text; });
    // The lookup was made under English, but the table is chosen when the answer is given, so this
    // change still counts.
    loc.setLanguage("fr");
    run.runFrames(1);
    EXPECT_EQ(answer, "Jouer");
    // find() needs no frame and follows each change of language at once.
    EXPECT_EQ(loc.find("common", "Play"), "Jouer");
    loc.setLanguage("en");
    EXPECT_EQ(loc.find("common", "Play"), "Play");
}

struct MissingCase {
    const char* name;
    const char* table;
    const char* key;
    const char* warning;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

// TestWithParam would bring in a second ::testing::Test base beside the fixture's own, so only the
// parameter interface is added.
class LocalizationMissing : public LocalizationTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LocalizationMissing, AnswersEmptyWithOneWarningNamingTableAndKey) {
    const MissingCase& c = GetParam();
    LogCapture log;
    // An optional tells an answer that never came from one that came empty; the lookup must still
    // answer when the text is missing.
    std::optional<std::string> answer;
    loc.lookup(c.table, c.key, [&](const std::string& text) { answer = text; });
    run.runFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "");

    int warnings = 0;
    // The comparison adds 1 for each warning line, so a second warning about the same lookup would
    // fail the test.
    for (const auto& line : log.lines()) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains(c.warning, LogLevel::Warning)) << c.warning;
}

INSTANTIATE_TEST_SUITE_P(Localization, LocalizationMissing,
                         ::testing::Values(MissingCase{"Table", "story9", "Title",
                                                       "no table 'Localization/en/story9' for key 'Title'"},
                                           MissingCase{"Entry", "common", "Quit",
                                                       "table 'Localization/en/common' has no key 'Quit'"}),
                         [](const auto& info) { return std::string(info.param.name); });

using LocalizationLifetime = EngineTest;

// The service goes at the end of the inner block with its answer still waiting, while the engine
// lives on and runs frames. The flag is declared outside that block so that a late callback would
// show in it.
TEST_F(LocalizationLifetime, AnswersPendingWhenTheServiceGoesAreDropped) {
    bool answered = false;
    {
        Localization loc(engine, [](const std::string&) { return nullptr; });
        loc.lookup("common", "Play", [&](const std::string&) { answered = true; });
    }
    run.runFrames(2);
    EXPECT_FALSE(answered);
}

}  // namespace
