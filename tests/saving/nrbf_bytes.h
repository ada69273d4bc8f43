/*
 * Builds the byte strings that the codec tests decode, from single little-endian values up to a
 * whole save file. Bytes appends values and returns itself, the free functions chain those calls
 * into records, and FilePieces keeps the records under names in file order until join() runs them
 * together. Nothing is checked here: ids, counts and library numbers are written as given, which
 * lets a test produce a broken file but leaves the caller to make references match definitions.
 */
#pragma once
// Hand-made save files for the codec's tests: records of the Remoting Binary Format written
// piece by piece, so a test can change one piece of a valid file and nothing else.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "saving/level_data_codec.h"

namespace playtown::testing {

struct Bytes {
  std::string s;

  Bytes& u8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  // Writes the lowest byte first, so 3 becomes 03 00 00 00 and -1 becomes FF FF FF FF. The
  // unsigned cast keeps the shift from working on a negative number.
  Bytes& i32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  // Copies the bits instead of converting the value, so 2.5f, which is 0x40200000, is written as
  // 00 00 20 40 and a NaN can be written too.
  Bytes& f32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return i32(static_cast<std::int32_t>(u));
  }
  // Puts the length in front, seven bits per byte from the lowest up, with 0x80 set while more
  // follow: 11 is 0B, 200 is C8 01. The loop tests at its end so that an empty text still gets its
  // one zero byte.
  Bytes& text(std::string_view t) {
    std::size_t n = t.size();
    do {
      int g = static_cast<int>(n & 0x7F);
      n >>= 7;
      u8(n ? g | 0x80 : g);
    } while (n);
    s.append(t);
    return *this;
  }
  Bytes& add(const Bytes& b) {
    s += b.s;
    return *this;
  }
};

inline Bytes header(std::int32_t root = 1, std::int32_t headerId = -1, std::int32_t major = 1,
                    std::int32_t minor = 0) {
  return Bytes().u8(0).i32(root).i32(headerId).i32(major).i32(minor);
}
inline Bytes library(std::int32_t id = 2, std::string_view name = kSaveLibraryName) {
  return Bytes().u8(12).i32(id).text(name);
}
inline Bytes reference(std::int32_t id) { return Bytes().u8(9).i32(id); }

// The MyLevelData record with the given values of its twelve array members.
inline Bytes rootClass(std::int32_t id, const std::vector<Bytes>& values, float cameraX = 0,
                       std::int32_t lib = 2) {
  static const char* names[] = {"arrayOfPositionsX",
                                "arrayOfPositionsY",
                                "arrayOfPositionsZ",
                                "arrayOfLocalScaleX",
                                "arrayOfBaseSortingOrder",
                                "arrayOfSortingLayerName",
                                "arrayOfIsAllowToDrag",
                                "arrayOfActiveStatus",
                                "arrayOfGeneratorObjectUsed",
                                "arrayOfSwitcherObjectsUsed",
                                "arrayOfStateChangerObjectsUsed",
                                "arrayOfStructure",
                                "CameraX"};
  Bytes b;
  b.u8(5).i32(id).text("MyLevelData").i32(13);
  for (const char* n : names) b.text(n);
  // One type byte per name above, in the same order, and the details that follow must keep that
  // order too. Arrays of primitives give an element type, the string array gives nothing, the
  // class array gives its name and library, and CameraX gives 11 for Single.
  for (int t : {7, 7, 7, 7, 7, 6, 7, 7, 7, 7, 7, 4, 0}) b.u8(t);
  for (int p : {11, 11, 11, 11, 8}) b.u8(p);
  for (int p : {1, 1, 8, 1, 8}) b.u8(p);
  b.text("serializationInfo[]").i32(lib);
  b.u8(11);
  b.i32(lib);
  for (const Bytes& v : values) b.add(v);
  return b.f32(cameraX);
}
// Ids run on from firstArray: 3 gives references 3 to 14, the ids smallFile() uses for its arrays.
inline Bytes rootClass(std::int32_t id, std::int32_t firstArray, float cameraX = 0) {
  std::vector<Bytes> refs;
  for (int i = 0; i < 12; ++i) refs.push_back(reference(firstArray + i));
  return rootClass(id, refs, cameraX);
}

inline Bytes singles(std::int32_t id, std::initializer_list<float> v) {
  Bytes b;
  b.u8(15).i32(id).i32(static_cast<std::int32_t>(v.size())).u8(11);
  for (float f : v) b.f32(f);
  return b;
}
inline Bytes ints(std::int32_t id, std::initializer_list<std::int32_t> v) {
  Bytes b;
  b.u8(15).i32(id).i32(static_cast<std::int32_t>(v.size())).u8(8);
  for (std::int32_t i : v) b.i32(i);
  return b;
}
inline Bytes bools(std::int32_t id, std::initializer_list<int> v) {
  Bytes b;
  b.u8(15).i32(id).i32(static_cast<std::int32_t>(v.size())).u8(1);
  for (int x : v) b.u8(x);
  return b;
}
inline Bytes string(std::int32_t id, std::string_view t) { return Bytes().u8(6).i32(id).text(t); }
inline Bytes strings(std::int32_t id, const std::vector<Bytes>& elements) {
  Bytes b;
  b.u8(17).i32(id).i32(static_cast<std::int32_t>(elements.size()));
  for (const Bytes& e : elements) b.add(e);
  return b;
}
// The first serializationInfo with its class description, and one referring to it.
inline Bytes entryClass(std::int32_t id, std::int32_t child, std::int32_t parent, std::int32_t lib = 2) {
  return Bytes()
      .u8(5)
      .i32(id)
      .text("serializationInfo")
      .i32(2)
      .text("childIndex")
      .text("parentIndex")
      .u8(0)
      .u8(0)
      .u8(8)
      .u8(8)
      .i32(lib)
      .i32(child)
      .i32(parent);
}
// classId must name an entryClass record written earlier, because this record carries only ids and
// values, no description.
inline Bytes entryWithId(std::int32_t id, std::int32_t classId, std::int32_t child, std::int32_t parent) {
  return Bytes().u8(1).i32(id).i32(classId).i32(child).i32(parent);
}
// The length is passed apart from the elements, so a test can claim 0x40000000 entries and supply
// none.
inline Bytes entries(std::int32_t id, std::int32_t length, const std::vector<Bytes>& elements,
                     std::int32_t lib = 2) {
  Bytes b;
  b.u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).text("serializationInfo").i32(lib);
  for (const Bytes& e : elements) b.add(e);
  return b;
}
inline Bytes messageEnd() { return Bytes().u8(11); }

// A valid file of a place with two props, one hierarchy entry pair and one of each state list,
// as a list of pieces a test may change one by one before joining them.
struct FilePieces {
  std::vector<std::pair<std::string, Bytes>> pieces;

  // An unknown name is appended as an empty piece, so its first use fixes its place in the file.
  // The returned reference may dangle once a later call adds another piece.
  Bytes& operator[](std::string_view name) {
    for (auto& [n, b] : pieces)
      if (n == name) return b;
    pieces.emplace_back(std::string(name), Bytes());
    return pieces.back().second;
  }
  std::string join() const {
    std::string out;
    for (const auto& [n, b] : pieces) out += b.s;
    return out;
  }
};

inline FilePieces smallFile() {
  FilePieces f;
  f["header"] = header();
  f["library"] = library();
  f["root"] = rootClass(1, 3, 2.5f);
  f["x"] = singles(3, {1.5f, -2});
  f["y"] = singles(4, {0.25f, 3});
  f["z"] = singles(5, {0, 0});
  f["scale"] = singles(6, {1, 0.8f});
  f["order"] = ints(7, {12, 40});
  f["layers"] = strings(8, {string(15, "Default_Layer"), reference(15)});
  f["drag"] = bools(9, {1, 0});
  f["active"] = bools(10, {1, 1});
  f["generators"] = ints(11, {3});
  f["switchers"] = bools(12, {0});
  // Empty but still written, since the root refers to id 13.
  f["changers"] = ints(13, {});
  f["structure"] = entries(14, 2, {entryClass(-16, 0, -1), entryWithId(-17, -16, 1, 0)});
  f["end"] = messageEnd();
  return f;
}

}  // namespace playtown::testing
