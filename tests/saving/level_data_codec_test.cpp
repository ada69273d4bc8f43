/*
 * Checks that encodeLevelData and decodeLevelData agree with each other, with a stored golden file
 * and with records assembled by hand, and that malformed input is refused with a precise message.
 * place() makes level data of a chosen size for the encoder, while smallFile() gives named byte
 * pieces that a table case alters before they are joined and decoded. smallData(), smallFile() and
 * the golden file describe one and the same place, so a change to one needs the same change to the
 * other two.
 */
#include "saving/level_data_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "saving/nrbf_bytes.h"

using namespace playtown;
using namespace playtown::testing;

namespace {

// What smallFile() holds.
MyLevelData smallData() {
  // The counts size the lists: two props, two structure entries, one generator, one switcher and
  // no state changer. arrayOfPositionsZ is not assigned below, so equality with the decoded file
  // rests on the constructor leaving it at the zeros that smallFile() writes.
  MyLevelData d(2, 2, 1, 1, 0);
  d.arrayOfPositionsX = {1.5f, -2};
  d.arrayOfPositionsY = {0.25f, 3};
  d.arrayOfLocalScaleX = {1, 0.8f};
  d.arrayOfBaseSortingOrder = {12, 40};
  d.arrayOfSortingLayerName = {"Default_Layer", "Default_Layer"};
  d.arrayOfIsAllowToDrag = {true, false};
  d.arrayOfActiveStatus = {true, true};
  d.arrayOfGeneratorObjectUsed = {3};
  d.arrayOfSwitcherObjectsUsed = {false};
  d.arrayOfStructure = {{0, -1}, {1, 0}};
  d.CameraX = 2.5f;
  return d;
}

// Computes each element from its index, so two calls with the same counts give equal data and a
// shifted list shows up after a round trip. Elements are assigned in place, which needs the
// constructor to have given the lists their lengths already.
MyLevelData place(std::size_t props, std::size_t objects, std::size_t generators, std::size_t switchers,
                  std::size_t changers) {
  MyLevelData d(props, objects, generators, switchers, changers);
  const char* layers[] = {"Default", "Default_Layer", "", "Character_Layer"};
  for (std::size_t j = 0; j < props; ++j) {
    d.arrayOfPositionsX[j] = -8.0f + 0.37f * static_cast<float>(j);
    d.arrayOfPositionsY[j] = 1.0f / static_cast<float>(j + 1);
    d.arrayOfPositionsZ[j] = static_cast<float>(j % 3);
    d.arrayOfLocalScaleX[j] = 0.5f + static_cast<float>(j % 7) / 10;
    // Starts below zero to cover negative orders: prop 0 gets -20, prop 6 gets -2 and prop 7 gets
    // 1. The cast comes before the subtraction because j is unsigned and would wrap.
    d.arrayOfBaseSortingOrder[j] = static_cast<std::int32_t>(j * 3) - 20;
    d.arrayOfSortingLayerName[j] = layers[j % 4];
    d.arrayOfIsAllowToDrag[j] = j % 2 == 0;
    d.arrayOfActiveStatus[j] = j % 5 != 0;
  }
  for (std::size_t i = 0; i < objects; ++i)
    d.arrayOfStructure[i] = {static_cast<std::int32_t>(i), static_cast<std::int32_t>(i) - 1};
  for (std::size_t i = 0; i < generators; ++i)
    d.arrayOfGeneratorObjectUsed[i] = static_cast<std::int32_t>(i + 1);
  for (std::size_t i = 0; i < switchers; ++i) d.arrayOfSwitcherObjectsUsed[i] = i % 2 == 1;
  for (std::size_t i = 0; i < changers; ++i)
    d.arrayOfStateChangerObjectsUsed[i] = static_cast<std::int32_t>(i * 2);
  d.CameraX = -3.75f;
  return d;
}

// Binary mode stops newline translation and the stream-buffer iterators keep whitespace, so the
// bytes arrive unchanged. A file that cannot be opened yields an empty string rather than an
// error, which callers have to notice themselves.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LevelDataCodec, RoundTripsPlacesOfEverySize) {
  struct Case {
    const char* name;
    std::size_t props, objects, generators, switchers, changers;
  };
  for (const Case& c : {Case{"empty place", 0, 0, 0, 0, 0}, Case{"one of each", 1, 1, 1, 1, 1},
                        Case{"20 props, 5 objects, 2 generators, 1 switch", 20, 5, 2, 1, 0},
                        Case{"200 props", 200, 40, 3, 4, 5}}) {
    SCOPED_TRACE(c.name);
    const MyLevelData d = place(c.props, c.objects, c.generators, c.switchers, c.changers);
    std::string error;
    const auto back = decodeLevelData(encodeLevelData(d), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, d);
  }
}

TEST(LevelDataCodec, ArrayLengthsFollowTheLists) {
  // Five different counts, so a length taken from the wrong list cannot pass: 20 for the eight
  // per-prop lists, then 5, 2, 1 and 0.
  const auto back = decodeLevelData(encodeLevelData(place(20, 5, 2, 1, 0)));
  ASSERT_TRUE(back);
  for (std::size_t n : {back->arrayOfPositionsX.size(), back->arrayOfPositionsY.size(),
                        back->arrayOfPositionsZ.size(), back->arrayOfLocalScaleX.size(),
                        back->arrayOfBaseSortingOrder.size(), back->arrayOfSortingLayerName.size(),
                        back->arrayOfIsAllowToDrag.size(), back->arrayOfActiveStatus.size()})
    EXPECT_EQ(n, 20u);
  EXPECT_EQ(back->arrayOfStructure.size(), 5u);
  EXPECT_EQ(back->arrayOfGeneratorObjectUsed.size(), 2u);
  EXPECT_EQ(back->arrayOfSwitcherObjectsUsed.size(), 1u);
  EXPECT_EQ(back->arrayOfStateChangerObjectsUsed.size(), 0u);
}

// The layout of a file can never drift: a small place is written byte for byte as the golden
// file (and as the hand-made records of smallFile()), and both read back to the same place.
TEST(LevelDataCodec, WritesTheGoldenFileByteForByte) {
  const std::string golden = readFile(PLAYTOWN_SOURCE_DIR "/tests/fixtures/saves/small-place.dat");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(encodeLevelData(smallData()), golden);
  // Ties the hand-made records to the same bytes, so the encoder must also pick their object ids:
  // 3 to 14 for the arrays, 15 for the layer string, -16 and -17 for the structure entries.
  EXPECT_EQ(smallFile().join(), golden);
  const auto back = decodeLevelData(golden);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, smallData());
}

// The saved files of the fuzzer's seed corpus, one of them written by .NET's formatter, all read.
TEST(LevelDataCodec, ReadsEverySavedFileOfTheFixtures) {
  int files = 0;
  // Each entry of the folder is decoded whatever its name, so a file put there that the decoder
  // refuses fails this test. Subfolders are not descended into.
  for (const auto& entry : std::filesystem::directory_iterator(PLAYTOWN_SOURCE_DIR "/tests/fixtures/saves")) {
    SCOPED_TRACE(entry.path().string());
    std::string error;
    EXPECT_TRUE(decodeLevelData(readFile(entry.path().string()), &error)) << error;
    ++files;
  }
  // Guards against a pass on an empty folder, where the loop body would not run.
  EXPECT_GE(files, 4);
}

TEST(LevelDataCodec, RepeatedLayerNamesAreWrittenOnce) {
  // Props 1, 5, 9 and so on up to 49 use this layer, thirteen in all, so writing the name once per
  // prop would give a count of 13.
  MyLevelData d = place(50, 0, 0, 0, 0);
  const std::string bytes = encodeLevelData(d);
  std::size_t count = 0;
  for (std::size_t at = bytes.find("Default_Layer"); at != std::string::npos;
       at = bytes.find("Default_Layer", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
}

// Files that other writers of the same graph may produce.
TEST(LevelDataCodec, ReadsOtherWritersOfTheSameGraph) {
  struct Case {
    const char* name;
    std::function<void(FilePieces&)> change;
  };
  const std::vector<Case> cases = {
      {"other object and library ids, arrays in another order",
       [](FilePieces& f) {
         f["header"] = header(7);
         f["library"] = library(40);
         std::vector<Bytes> refs;
         // Counts down, so the x array is 300 and the structure array 289. The pieces below are
         // written from 289 upwards, the reverse of the member order, which shows that arrays are
         // found by id and not by position.
         for (int i = 0; i < 12; ++i) refs.push_back(reference(300 - i));
         f["root"] = rootClass(7, refs, 2.5f, 40);
         FilePieces g;
         g["structure"] = entries(289, 2, {entryClass(-5, 0, -1, 40), entryWithId(-6, -5, 1, 0)}, 40);
         g["changers"] = ints(290, {});
         g["switchers"] = bools(291, {0});
         g["generators"] = ints(292, {3});
         g["active"] = bools(293, {1, 1});
         g["drag"] = bools(294, {1, 0});
         g["layers"] = strings(295, {string(1000, "Default_Layer"), reference(1000)});
         g["order"] = ints(296, {12, 40});
         g["scale"] = singles(297, {1, 0.8f});
         g["z"] = singles(298, {0, 0});
         g["y"] = singles(299, {0.25f, 3});
         g["x"] = singles(300, {1.5f, -2});
         g["end"] = messageEnd();
         // Keeps just the header, library and root, which sit in the first three slots; the new
         // arrays follow in the order in which g received them.
         f.pieces = {f.pieces[0], f.pieces[1], f.pieces[2]};
         f.pieces.insert(f.pieces.end(), g.pieces.begin(), g.pieces.end());
       }},
      {"each layer name its own string",
       [](FilePieces& f) {
         f["layers"] = strings(8, {string(15, "Default_Layer"), string(18, "Default_Layer")});
       }},
      {"every element with its own class record",
       [](FilePieces& f) {
         f["structure"] = entries(14, 2, {entryClass(16, 0, -1), entryClass(17, 1, 0)});
       }},
      {"a second library declared right before its use",
       [](FilePieces& f) {
         // The library record is glued to the front of the second element, so it sits inside the
         // array's contents yet does not count towards its length of 2.
         f["structure"] = entries(14, 2, {entryClass(16, 0, -1), library(30).add(entryClass(17, 1, 0, 30))});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilePieces f = smallFile();
    c.change(f);
    std::string error;
    const auto d = decodeLevelData(f.join(), &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(*d, smallData());
  }
}

// The names edited with this have a length byte in front that it does not touch, so both texts
// need the same length for the record to stay readable: MyLevelData and MyLevelDatX each have 11
// letters. If the text is not found, the test is marked as failed and the string comes back
// unchanged, since replace() would throw on npos.
std::string replaced(std::string s, std::string_view from, std::string_view to) {
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(LevelDataCodec, RefusesEverythingElseWithItsReason) {
  struct Case {
    const char* name;
    std::function<void(FilePieces&)> change;
    const char* reason;
  };
  static const float nan = std::numeric_limits<float>::quiet_NaN();
  // Cases that patch a single byte count from the start of its piece. For the member count of the
  // root, 1 + 4 + 12 skips the record type, the id, and the length byte plus 11 letters of
  // MyLevelData, landing on the low byte of the 32-bit count 13.
  const std::vector<Case> cases = {
      {"not a header", [](FilePieces& f) { f["header"].s[0] = 12; },
       "byte 0: the first record type is 12, not 0"},
      {"a header object", [](FilePieces& f) { f["header"] = header(1, 4); }, "the header id is 4, not -1"},
      {"another version", [](FilePieces& f) { f["header"] = header(1, -1, 2); },
       "the major version is 2, not 1"},
      {"another library",
       [](FilePieces& f) { f["library"] = library(2, "Assembly-CSharp, Version=0.0.0.0"); },
       "library 'Assembly-CSharp, Version=0.0.0.0' is not 'Playtown"},
      {"a library declared twice", [](FilePieces& f) { f["library"].add(library()); },
       "library id 2 is declared twice"},
      {"another root class",
       [](FilePieces& f) { f["root"].s = replaced(f["root"].s, "MyLevelData", "MyLevelDatX"); },
       "the class name is 'MyLevelDatX', not 'MyLevelData'"},
      {"twelve members", [](FilePieces& f) { f["root"].s[1 + 4 + 12] = 12; },
       "the member count of MyLevelData is 12, not 13"},
      {"a renamed member",
       [](FilePieces& f) {
         f["root"].s = replaced(f["root"].s, "arrayOfActiveStatus", "arrayOfActiveStatuz");
       },
       "a member name of MyLevelData is 'arrayOfActiveStatuz'"},
      {"a member of another type",
       [](FilePieces& f) {
         // The type bytes follow the names; the string array's 6 becomes a primitive array's 7.
         const std::size_t at = f["root"].s.find("CameraX") + 7 + 5;
         // find() gives the start of the name, 7 steps over its letters and 5 over the types of
         // the first five members, so the byte changed is that of the sixth,
         // arrayOfSortingLayerName.
         f["root"].s[at] = 7;
       },
       "the type of member arrayOfSortingLayerName is 7, not 6"},
      {"another element class",
       [](FilePieces& f) {
         f["root"].s = replaced(f["root"].s, "serializationInfo[]", "serializationInfo{}");
       },
       "'serializationInfo{}', not 'serializationInfo[]'"},
      {"an undeclared library", [](FilePieces& f) { f["library"] = library(3); },
       "names library 2, which is not declared before"},
      {"a root that is not the header's", [](FilePieces& f) { f["header"] = header(5); },
       "the first object has id 1, the header names root 5"},
      {"arrays before the root", [](FilePieces& f) { std::swap(f.pieces[2], f.pieces[3]); },
       "record type 15 where the MyLevelData record belongs"},
      {"a null member",
       [](FilePieces& f) {
         std::vector<Bytes> values;
         // Index 3 is the fourth member, arrayOfLocalScaleX. Its five-byte reference gives way to
         // the single byte of a null record, while the other members keep their usual ids.
         for (int i = 0; i < 12; ++i) values.push_back(i == 3 ? Bytes().u8(10) : reference(3 + i));
         f["root"] = rootClass(1, values, 2.5f);
       },
       "member arrayOfLocalScaleX holds record type 10, not a reference to its array"},
      {"a reference to nothing",
       [](FilePieces& f) {
         f["z"] = singles(50, {0, 0});
       },
       "member arrayOfPositionsZ refers to object 5, which the file does not hold"},
      {"a reference to the wrong kind of array",
       [](FilePieces& f) {
         // The ids stay and the element types trade places, so both references resolve, but to the
         // wrong kind. The message names the member that comes first, arrayOfPositionsX.
         f["x"] = ints(3, {12, 40});
         f["order"] = singles(7, {1.5f, -2});
       },
       "member arrayOfPositionsX refers to object 3, an Int32 array, where a Single array belongs"},
      {"a member referring to the root",
       [](FilePieces& f) {
         std::vector<Bytes> values;
         for (int i = 0; i < 12; ++i) values.push_back(reference(i == 0 ? 1 : 3 + i));
         f["root"] = rootClass(1, values, 2.5f);
       },
       "member arrayOfPositionsX refers back to the MyLevelData record (a cycle)"},
      {"a string referring to its own array",
       [](FilePieces& f) {
         f["layers"] = strings(8, {string(15, "A"), reference(8)});
       },
       "a string array refers to itself (a cycle)"},
      {"a string referring to the root",
       [](FilePieces& f) {
         f["layers"] = strings(8, {string(15, "A"), reference(1)});
       },
       "refers back to the MyLevelData record (a cycle)"},
      {"a string referring to nothing",
       [](FilePieces& f) {
         f["layers"] = strings(8, {string(15, "A"), reference(99)});
       },
       "a string reference names object 99, which the file does not hold"},
      {"a string referring to an array",
       [](FilePieces& f) {
         f["layers"] = strings(8, {string(15, "A"), reference(3)});
       },
       "a string reference names object 3, a Single array, not a string"},
      {"a null layer name",
       [](FilePieces& f) {
         f["layers"] = strings(8, {string(15, "A"), Bytes().u8(10)});
       },
       "a sorting layer name is null"},
      {"an object id used twice",
       [](FilePieces& f) {
         f["layers"] = strings(8, {string(3, "A"), reference(3)});
       },
       "object id 3 is defined twice"},
      {"an array nobody refers to",
       [](FilePieces& f) {
         // Added to the changers piece, the extra array lands among the expected ones with a valid
         // record type and contents; only the lack of a reference to id 60 makes it wrong.
         f["changers"].add(ints(60, {1, 2}));
       },
       "object 60, an Int32 array, is not part of the level data"},
      {"a primitive array longer than the file",
       [](FilePieces& f) { f["x"] = Bytes().u8(15).i32(3).i32(0x7FFFFFFF).u8(11); },
       "an array length (2147483647) is more than the rest of the file holds"},
      {"a negative array length", [](FilePieces& f) { f["x"] = Bytes().u8(15).i32(3).i32(-1).u8(11); },
       "an array length is negative (-1)"},
      {"a string array longer than the file",
       [](FilePieces& f) { f["layers"] = Bytes().u8(17).i32(8).i32(100000000); },
       "a string array length (100000000) is more than the rest of the file holds"},
      {"an element array longer than the file",
       [](FilePieces& f) { f["structure"] = entries(14, 0x40000000, {}); },
       "the array length (1073741824) is more than the rest of the file holds"},
      {"a string longer than the file",
       [](FilePieces& f) {
         // Lengths are stored seven bits to a byte, lowest first, so FF FF 7F reads as 127 + 127 *
         // 128 + 127 * 16384 = 2097151, the largest length three bytes can give.
         f["layers"] = Bytes().u8(17).i32(8).i32(2).u8(6).i32(15).u8(0xFF).u8(0xFF).u8(0x7F);
       },
       "the length of a string (2097151) runs past the end of the file"},
      {"a string length over 31 bits",
       [](FilePieces& f) {
         // Four bytes of 0x80 add nothing but announce a further byte; the fifth puts 0x10 at bit
         // 28, giving 16 * 2^28 = 2^32, beyond a signed 32-bit length.
         f["layers"] =
             Bytes().u8(17).i32(8).i32(2).u8(6).i32(15).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x10);
       },
       "the length of a string is out of range"},
      {"an element type the level data has not",
       [](FilePieces& f) { f["x"] = Bytes().u8(15).i32(3).i32(2).u8(6).f32(0).f32(0); },
       "array element type 6 is not Single, Int32 or Boolean"},
      {"a Boolean that is neither",
       [](FilePieces& f) {
         f["drag"] = bools(9, {1, 2});
       },
       "a Boolean element is 2, not 0 or 1"},
      {"a position that is not a number",
       [](FilePieces& f) {
         f["x"] = singles(3, {nan, 0});
       },
       "a Single element is not a finite number"},
      {"a camera that is not a number", [](FilePieces& f) { f["root"] = rootClass(1, 3, nan); },
       "CameraX is not a finite number"},
      {"a multi-dimensional element array",
       [](FilePieces& f) { f["structure"] = Bytes().u8(7).i32(14).u8(2).i32(2).i32(1).i32(2); },
       "the array kind is 2, not 0"},
      {"an element of another class",
       [](FilePieces& f) { f["structure"] = entries(14, 1, {entryWithId(16, 1, 0, -1)}); },
       "an element's class refers to object 1, which is not a serializationInfo class record before it"},
      {"a null element",
       [](FilePieces& f) { f["structure"] = entries(14, 1, {Bytes().u8(10).i32(0).i32(0).i32(0).i32(0)}); },
       "record type 10 where a serializationInfo belongs"},
      {"an element with a third member",
       [](FilePieces& f) {
         Bytes e = entryClass(16, 0, -1);
         // 1 + 4 + 18 skips the record type, the id, and the length byte plus 17 letters of
         // serializationInfo, so the low byte of the member count goes from 2 to 3.
         e.s[1 + 4 + 18] = 3;
         f["structure"] = entries(14, 1, {e});
       },
       "the member count of serializationInfo is 3, not 2"},
      {"a record the level data has not", [](FilePieces& f) { f["changers"].add(string(61, "stray")); },
       "record type 6 where an array of the level data belongs"},
      {"no message end", [](FilePieces& f) { f["end"] = Bytes(); }, "the file ends inside a record type"},
      {"bytes after the message end", [](FilePieces& f) { f["end"].u8(0); },
       "1 bytes after the end of the message"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilePieces f = smallFile();
    c.change(f);
    std::string error;
    EXPECT_FALSE(decodeLevelData(f.join(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // rfind() with position 0 can match only at the very start, so each message has to open with
    // the byte offset.
    EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
  }
}

TEST(LevelDataCodec, RefusesEveryTruncatedFile) {
  const std::string bytes = encodeLevelData(place(20, 5, 2, 1, 0));
  // Starts at 0 to include the empty file and stops one short of the full size, because the
  // complete bytes would decode.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    ASSERT_FALSE(decodeLevelData(std::string_view(bytes).substr(0, n), &error)) << n;
    ASSERT_FALSE(error.empty());
  }
}

// A damaged byte anywhere is refused or reads as some other place; the reader never trips over
// it (the sanitizer build runs this too).
TEST(LevelDataCodec, SurvivesADamagedByteAnywhere) {
  const std::string bytes = smallFile().join();
  for (std::size_t at = 0; at < bytes.size(); ++at)
    for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(value);
      std::string error;
      // A successful read is accepted without looking at the result, since a changed coordinate,
      // for instance, can still make a valid place, and the value may equal the byte already
      // there. Only a refusal without a message fails.
      if (!decodeLevelData(damaged, &error)) {
        ASSERT_FALSE(error.empty()) << at;
      }
    }
}

}  // namespace
