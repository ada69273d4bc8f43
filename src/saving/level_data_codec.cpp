/*
 * Turns a MyLevelData into the record stream of .NET's binary formatter and back. Writing is one
 * pass through Writer, which appends to a single string; the root record comes first and names its
 * twelve arrays by ids fixed in advance. Reading walks the records once with Reader, keeps arrays
 * and strings by id in a map, and resolves the root's references after the end mark. Both
 * directions follow kMembers, so its order is the file's order. The reader accepts this one class
 * layout and stops at the first deviation with a Refusal, which decodeLevelData turns into an
 * error text.
 */
#include "saving/level_data_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace playtown {

namespace {

// Record types, binary types and primitive types of the format.
enum Record : std::uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleString = 17,
};
enum BinaryType : std::uint8_t { kPrimitive = 0, kClass = 4, kStringArray = 6, kPrimitiveArray = 7 };
enum Primitive : std::uint8_t { kNone = 0, kBoolean = 1, kInt32 = 8, kSingle = 11 };

constexpr std::string_view kRootClass = "MyLevelData";
constexpr std::string_view kEntryClass = "serializationInfo";
constexpr std::string_view kEntryArrayClass = "serializationInfo[]";
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// What each member of the root holds, in the order of the record.
enum class Kind { Singles, Ints, Bools, Strings, Entries, Single };
struct Member {
  std::string_view name;
  Kind kind;
};
// The order here is the order in the file. The writer gives the arrays their ids by position, and
// resolve picks them by index, so arrayOfSortingLayerName must stay at 5 and arrayOfStructure at
// 11. A new array has to be added in encodeLevelData and resolve too, with kArrayMembers raised
// and CameraX kept last, because the first kArrayMembers entries are the ones stored as
// references.
constexpr std::array<Member, 13> kMembers{{
    {"arrayOfPositionsX", Kind::Singles},
    {"arrayOfPositionsY", Kind::Singles},
    {"arrayOfPositionsZ", Kind::Singles},
    {"arrayOfLocalScaleX", Kind::Singles},
    {"arrayOfBaseSortingOrder", Kind::Ints},
    {"arrayOfSortingLayerName", Kind::Strings},
    {"arrayOfIsAllowToDrag", Kind::Bools},
    {"arrayOfActiveStatus", Kind::Bools},
    {"arrayOfGeneratorObjectUsed", Kind::Ints},
    {"arrayOfSwitcherObjectsUsed", Kind::Bools},
    {"arrayOfStateChangerObjectsUsed", Kind::Ints},
    {"arrayOfStructure", Kind::Entries},
    {"CameraX", Kind::Single},
}};
constexpr std::size_t kArrayMembers = 12;
constexpr std::array<std::string_view, 2> kEntryMembers{"childIndex", "parentIndex"};

// Says how the class record describes a member. Strings need nothing more after this byte;
// primitives and primitive arrays are followed later by a byte from primitiveOf, and the entry
// array by its class name and library id.
BinaryType binaryTypeOf(Kind k) {
  switch (k) {
    case Kind::Strings:
      return kStringArray;
    case Kind::Entries:
      return kClass;
    case Kind::Single:
      return kPrimitive;
    default:
      return kPrimitiveArray;
  }
}

Primitive primitiveOf(Kind k) {
  switch (k) {
    case Kind::Singles:
    case Kind::Single:
      return kSingle;
    case Kind::Ints:
      return kInt32;
    case Kind::Bools:
      return kBoolean;
    default:
      return kNone;
  }
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
 public:
  void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void i32(std::int32_t v) {
    // Shifting the unsigned copy gives the low byte first for negative values too: 258 becomes 02
    // 01 00 00 and -1 becomes FF FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>(u >> shift));
  }
  void f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    i32(static_cast<std::int32_t>(u));
  }
  void length(std::size_t n) { i32(static_cast<std::int32_t>(n)); }
  // 4-byte little-endian words, copied whole where the machine's own order is little-endian.
  template <typename T>
  void words(const std::vector<T>& values) {
    static_assert(sizeof(T) == 4);
    if constexpr (std::endian::native == std::endian::little) {
      if (!values.empty()) out_.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
    } else {
      for (T v : values) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        i32(static_cast<std::int32_t>(u));
      }
    }
  }
  void flags(const std::vector<bool>& values) {
    const std::size_t at = out_.size();
    out_.resize(at + values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out_[at + i] = values[i] ? 1 : 0;
  }
  void reserve(std::size_t n) { out_.reserve(n); }
  // Length-prefixed: the byte count seven bits at a time, low groups first.
  void text(std::string_view s) {
    // A length of 200 goes out as C8 01: the low seven bits (48) with the continue bit set, then
    // the remaining 1. The loop runs at least once, so an empty text is a single zero byte.
    std::size_t n = s.size();
    do {
      std::uint8_t group = n & 0x7F;
      n >>= 7;
      if (n) group |= 0x80;
      u8(group);
    } while (n);
    out_.append(s);
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Only the first element of the structure carries this description of its class; later ones name
// its id instead. The paired type bytes stand for childIndex and parentIndex in turn.
void writeEntryClassHead(Writer& w, std::int32_t id) {
  w.u8(kClassWithMembersAndTypes);
  w.i32(id);
  w.text(kEntryClass);
  w.length(kEntryMembers.size());
  for (std::string_view name : kEntryMembers) w.text(name);
  w.u8(kPrimitive);
  w.u8(kPrimitive);
  w.u8(kInt32);
  w.u8(kInt32);
  w.i32(kLibraryId);
}

void writeArrayHead(Writer& w, std::int32_t id, Primitive type, std::size_t length) {
  w.u8(kArraySinglePrimitive);
  w.i32(id);
  w.length(length);
  w.u8(type);
}

// Enough for the fixed records and every element, so the file grows in one allocation.
std::size_t sizeEstimate(const MyLevelData& d) {
  std::size_t n =
      1024 + 4 * (d.arrayOfPositionsX.size() + d.arrayOfPositionsY.size() + d.arrayOfPositionsZ.size() +
                  d.arrayOfLocalScaleX.size() + d.arrayOfBaseSortingOrder.size() +
                  d.arrayOfGeneratorObjectUsed.size() + d.arrayOfStateChangerObjectsUsed.size());
  n += d.arrayOfIsAllowToDrag.size() + d.arrayOfActiveStatus.size() + d.arrayOfSwitcherObjectsUsed.size();
  // Each entry after the first takes 17 bytes: the record type, its own id, the class id and two
  // integers. A repeated layer name takes 5, a type and an id. The sum only feeds reserve, so a
  // low figure costs another allocation and changes no byte of the file.
  n += 17 * d.arrayOfStructure.size() + 10 * d.arrayOfSortingLayerName.size();
  return n;
}

}  // namespace

// Writes header, library, root, the arrays in member order and the end mark. Ids follow from that
// order: 1 is the root, 2 the library, 3 to 14 the arrays, and 15 onwards what lies inside them.
// The floats must be finite, since decodeLevelData refuses a file with any other. An array may be
// empty, and each writes its own count.
std::string encodeLevelData(const MyLevelData& d) {
  Writer w;
  w.reserve(sizeEstimate(d));
  w.u8(kHeader);
  w.i32(kRootId);
  w.i32(-1);  // no header object
  w.i32(1);   // format version 1.0
  w.i32(0);
  w.u8(kLibrary);
  w.i32(kLibraryId);
  w.text(kSaveLibraryName);

  // The root: its members' names and types, then a reference to each array (the arrays take the
  // ids after the library's, in member order) and the camera's x.
  const std::int32_t firstArrayId = kLibraryId + 1;
  w.u8(kClassWithMembersAndTypes);
  w.i32(kRootId);
  w.text(kRootClass);
  w.length(kMembers.size());
  for (const Member& m : kMembers) w.text(m.name);
  for (const Member& m : kMembers) w.u8(binaryTypeOf(m.kind));
  for (const Member& m : kMembers) {
    if (m.kind == Kind::Entries) {
      w.text(kEntryArrayClass);
      w.i32(kLibraryId);
    } else if (m.kind != Kind::Strings) {
      w.u8(primitiveOf(m.kind));
    }
  }
  w.i32(kLibraryId);
  // The references go out before the arrays they name, so the ids promised here must match what
  // id++ hands out further down. The layer names, at index 5, are promised id 8. Swapping two of
  // the array calls below would give a member another member's array.
  for (std::size_t i = 0; i < kArrayMembers; ++i) {
    w.u8(kMemberReference);
    w.i32(firstArrayId + static_cast<std::int32_t>(i));
  }
  w.f32(d.CameraX);

  std::int32_t id = firstArrayId;
  const auto singles = [&](const std::vector<float>& v) {
    writeArrayHead(w, id++, kSingle, v.size());
    w.words(v);
  };
  const auto ints = [&](const std::vector<std::int32_t>& v) {
    writeArrayHead(w, id++, kInt32, v.size());
    w.words(v);
  };
  const auto bools = [&](const std::vector<bool>& v) {
    writeArrayHead(w, id++, kBoolean, v.size());
    w.flags(v);
  };
  singles(d.arrayOfPositionsX);
  singles(d.arrayOfPositionsY);
  singles(d.arrayOfPositionsZ);
  singles(d.arrayOfLocalScaleX);
  ints(d.arrayOfBaseSortingOrder);

  // Objects inside the arrays take ids after all twelve arrays.
  std::int32_t nextInner = firstArrayId + static_cast<std::int32_t>(kArrayMembers);
  w.u8(kArraySingleString);
  w.i32(id++);
  w.length(d.arrayOfSortingLayerName.size());
  // A name is written in full once, and each later use is a reference to that id: for the names A,
  // B, A the first two become strings 15 and 16 and the third a reference to 15. The keys are
  // views into d's own strings, which stay put for the whole call.
  std::unordered_map<std::string_view, std::int32_t> written;
  for (const std::string& s : d.arrayOfSortingLayerName) {
    if (auto it = written.find(s); it != written.end()) {
      w.u8(kMemberReference);
      w.i32(it->second);
      continue;
    }
    written.emplace(s, nextInner);
    w.u8(kObjectString);
    w.i32(nextInner++);
    w.text(s);
  }

  bools(d.arrayOfIsAllowToDrag);
  bools(d.arrayOfActiveStatus);
  ints(d.arrayOfGeneratorObjectUsed);
  bools(d.arrayOfSwitcherObjectsUsed);
  ints(d.arrayOfStateChangerObjectsUsed);

  w.u8(kBinaryArray);
  w.i32(id++);
  w.u8(0);  // a single-dimensional array from 0
  w.i32(1);
  w.length(d.arrayOfStructure.size());
  w.u8(kClass);
  w.text(kEntryClass);
  w.i32(kLibraryId);
  // The elements are values, not objects of their own: like .NET's formatter, they take the
  // negated next ids, so the file is byte for byte what the formatter writes for this graph.
  const std::int32_t entryClassId = -nextInner;
  for (std::size_t i = 0; i < d.arrayOfStructure.size(); ++i) {
    if (i == 0) {
      writeEntryClassHead(w, -nextInner++);
    } else {
      w.u8(kClassWithId);
      w.i32(-nextInner++);
      w.i32(entryClassId);
    }
    w.i32(d.arrayOfStructure[i].childIndex);
    w.i32(d.arrayOfStructure[i].parentIndex);
  }
  w.u8(kMessageEnd);
  return w.take();
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Thrown by Reader at the first thing it cannot accept and caught in decodeLevelData, so it never
// reaches the callers of the codec. offset counts from 0.
struct Refusal {
  std::size_t offset;
  std::string message;
};

std::string quoted(std::string_view s) {
  constexpr std::size_t kShown = 60;
  std::string q = "'";
  q.append(s.substr(0, kShown));
  if (s.size() > kShown) q += "...";
  return q + "'";
}

// One object the file defines, by id.
struct Object {
  enum Type { Singles, Ints, Bools, Strings, Entries, Text, EntryValue, EntryClass };
  // Decides which of the fields below is filled; the others stay empty. An EntryClass fills none:
  // its presence under an id is what lets later elements refer to it.
  Type type;
  std::size_t offset = 0;
  std::vector<float> singles;
  std::vector<std::int32_t> ints;  // also: the element ids of a string array
  std::vector<bool> bools;
  std::vector<serializationInfo> entries;
  std::string text;
  // Set when a member of the root refers to this object; an array still unset at the end is
  // refused.
  bool used = false;
};

const char* describe(Object::Type t) {
  switch (t) {
    case Object::Singles:
      return "a Single array";
    case Object::Ints:
      return "an Int32 array";
    case Object::Bools:
      return "a Boolean array";
    case Object::Strings:
      return "a string array";
    case Object::Entries:
      return "a serializationInfo array";
    case Object::Text:
      return "a string";
    case Object::EntryValue:
      return "a serializationInfo";
    case Object::EntryClass:
      return "a serializationInfo";
  }
  return "an object";
}

Object::Type objectTypeOf(Kind k) {
  switch (k) {
    case Kind::Singles:
      return Object::Singles;
    case Kind::Ints:
      return Object::Ints;
    case Kind::Bools:
      return Object::Bools;
    case Kind::Strings:
      return Object::Strings;
    default:
      return Object::Entries;
  }
}

// What is being read, for the message of a refusal; turned into text only when refusing.
struct What {
  // The constructors are implicit so that callers can pass a plain literal. Only views are kept,
  // so the text must outlive the call; here it is literals and names from constant tables.
  What(const char* text) : first(text) {}
  What(std::string_view text) : first(text) {}
  What(std::string_view part, std::string_view memberName) : first(part), member(memberName) {}
  std::string str() const {
    return member.empty() ? std::string(first)
                          : "the " + std::string(first) + " of member " + std::string(member);
  }
  std::string_view first;
  std::string_view member;
};

// Reads the message in one pass and never steps back. Bytes are checked to be there before pos_
// moves over them, so pos_ never passes the end of in_. Arrays and strings are stored by id as
// they come; the references between them are followed in resolve, when the whole message is known,
// so a reference may point forward. A Reader serves one message: read moves the data out of
// objects_ into its result.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  MyLevelData read() {
    readHeader();
    // Libraries may come before any record; the root comes first among the objects.
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t type = u8("a record type");
      if (type == kMessageEnd) break;
      if (type == kLibrary) {
        readLibrary(at);
      } else if (!rootRead_) {
        if (type != kClassWithMembersAndTypes)
          refuse(at, "record type " + std::to_string(type) + " where the MyLevelData record belongs");
        readRoot(at);
      } else if (type == kArraySinglePrimitive) {
        readPrimitiveArray(at);
      } else if (type == kArraySingleString) {
        readStringArray(at);
      } else if (type == kBinaryArray) {
        readEntryArray(at);
      } else {
        refuse(at, "record type " + std::to_string(type) + " where an array of the level data belongs");
      }
    }
    if (!rootRead_) refuse(pos_ - 1, "the message ends before the MyLevelData record");
    if (pos_ != in_.size())
      refuse(pos_, std::to_string(in_.size() - pos_) + " bytes after the end of the message");
    checkValueIds();
    return resolve();
  }

 private:
  [[noreturn]] void refuse(std::size_t at, std::string message) { throw Refusal{at, std::move(message)}; }

  std::size_t left() const { return in_.size() - pos_; }
  void need(std::size_t n, What what) {
    if (left() < n) refuse(pos_, "the file ends inside " + what.str());
  }
  std::uint8_t u8(What what) {
    need(1, what);
    return static_cast<std::uint8_t>(in_[pos_++]);
  }
  std::int32_t i32(What what) {
    need(4, what);
    // Each byte goes through uint8_t first: a plain char may be signed, and 0x80 would then spread
    // ones over the higher bytes.
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }
  float f32(What what) {
    const std::size_t at = pos_;
    const auto u = static_cast<std::uint32_t>(i32(what));
    float f;
    std::memcpy(&f, &u, sizeof f);
    // A position or scale that is not a number would put a toy where no hand can reach it.
    if (!std::isfinite(f)) refuse(at, what.str() + " is not a finite number");
    return f;
  }
  std::string_view text(What what) {
    const std::size_t at = pos_;
    std::uint32_t n = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t group = u8(what);
      // Four groups hold 28 bits and the fifth may add three, which keeps the length below 2^31.
      // The test also turns down a fifth group with its continue bit set, so the loop ends there
      // at the latest.
      if (i == 4 && group > 0x07) refuse(at, "the length of " + what.str() + " is out of range");
      n |= static_cast<std::uint32_t>(group & 0x7F) << (7 * i);
      if (!(group & 0x80)) break;
    }
    if (n > left()) {
      refuse(at,
             "the length of " + what.str() + " (" + std::to_string(n) + ") runs past the end of the file");
    }
    // The view points into the input, so a text that must outlive the caller's bytes has to be
    // copied, as readStringArray does.
    const std::string_view s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  // n 4-byte little-endian words into out; the caller has checked that they are in the file.
  template <typename T>
  void words(std::vector<T>& out, std::size_t n) {
    out.resize(n);
    if constexpr (std::endian::native == std::endian::little) {
      if (n) std::memcpy(out.data(), in_.data() + pos_, 4 * n);  // an empty vector has no data
      pos_ += 4 * n;
    } else {
      for (T& v : out) {
        const auto u = static_cast<std::uint32_t>(i32("an element"));
        std::memcpy(&v, &u, 4);
      }
    }
  }
  void expectText(What what, std::string_view wanted) {
    const std::size_t at = pos_;
    const std::string_view got = text(what);
    if (got != wanted) refuse(at, what.str() + " is " + quoted(got) + ", not " + quoted(wanted));
  }
  void expectByte(What what, std::uint8_t wanted) {
    const std::size_t at = pos_;
    const std::uint8_t got = u8(what);
    if (got != wanted)
      refuse(at, what.str() + " is " + std::to_string(got) + ", not " + std::to_string(wanted));
  }
  void expectInt(What what, std::int32_t wanted) {
    const std::size_t at = pos_;
    const std::int32_t got = i32(what);
    if (got != wanted)
      refuse(at, what.str() + " is " + std::to_string(got) + ", not " + std::to_string(wanted));
  }
  // An element count whose smallest possible encoding still fits in the rest of the file, so a
  // forged count never makes the reader reserve memory the file could not fill.
  std::size_t count(What what, std::size_t minBytesEach) {
    const std::size_t at = pos_;
    const std::int32_t n = i32(what);
    if (n < 0) refuse(at, what.str() + " is negative (" + std::to_string(n) + ")");
    // Dividing the rest, rather than multiplying the count, cannot overflow. With 23 bytes left
    // and 5 per element, up to 4 elements pass. This is only a lower bound on their size: each
    // element is still checked as it is read.
    if (static_cast<std::size_t>(n) > left() / minBytesEach)
      refuse(at, what.str() + " (" + std::to_string(n) + ") is more than the rest of the file holds");
    return static_cast<std::size_t>(n);
  }
  void library(What what) {
    const std::size_t at = pos_;
    const std::int32_t id = i32(what);
    if (!libraries_.contains(id))
      refuse(at, what.str() + " names library " + std::to_string(id) + ", which is not declared before");
  }
  // Enters an object under an id that neither the root nor an earlier object has taken; the caller
  // then fills in the content. The reference stays valid when more objects are added, because
  // unordered_map does not move its elements.
  Object& define(std::int32_t id, std::size_t at, Object::Type type) {
    if (rootRead_ && id == rootId_)
      refuse(at, "object id " + std::to_string(id) + " is already the MyLevelData record's");
    auto [it, fresh] = objects_.try_emplace(id);
    if (!fresh) refuse(at, "object id " + std::to_string(id) + " is defined twice");
    it->second.type = type;
    it->second.offset = at;
    return it->second;
  }

  void readHeader() {
    expectByte("the first record type", kHeader);
    // The header decides the root's id: any number will do as long as the root record repeats it,
    // though the writer uses 1.
    rootId_ = i32("the header");
    expectInt("the header id", -1);
    expectInt("the major version", 1);
    expectInt("the minor version", 0);
  }

  void readLibrary(std::size_t at) {
    const std::int32_t id = i32("a library record");
    const std::size_t nameAt = pos_;
    const std::string_view name = text("the library name");
    if (name != kSaveLibraryName)
      refuse(nameAt, "library " + quoted(name) + " is not " + quoted(kSaveLibraryName));
    if (!libraries_.insert(id).second) refuse(at, "library id " + std::to_string(id) + " is declared twice");
  }

  // Mirrors the root part of encodeLevelData step by step: names, type bytes, the extra type
  // information, the library, then the values. Names and types must match kMembers in order, so a
  // file with the same members in another order is refused.
  void readRoot(std::size_t at) {
    const std::int32_t id = i32("the MyLevelData record");
    if (id != rootId_)
      refuse(at + 1, "the first object has id " + std::to_string(id) + ", the header names root " +
                         std::to_string(rootId_));
    rootRead_ = true;
    expectText("the class name", kRootClass);
    expectInt("the member count of MyLevelData", static_cast<std::int32_t>(kMembers.size()));
    for (const Member& m : kMembers) expectText("a member name of MyLevelData", m.name);
    for (const Member& m : kMembers) expectByte(What("type", m.name), binaryTypeOf(m.kind));
    for (const Member& m : kMembers) {
      if (m.kind == Kind::Entries) {
        expectText(What("class", m.name), kEntryArrayClass);
        library(What("class", m.name));
      } else if (m.kind != Kind::Strings) {
        expectByte(What("element type", m.name), primitiveOf(m.kind));
      }
    }
    library("the MyLevelData class");
    for (std::size_t i = 0; i < kArrayMembers; ++i) {
      const std::size_t refAt = pos_;
      const std::uint8_t type = u8(What("value", kMembers[i].name));
      if (type != kMemberReference)
        refuse(refAt, "member " + std::string(kMembers[i].name) + " holds record type " +
                          std::to_string(type) + ", not a reference to its array");
      // The arrays follow the root, so the id is only noted here, with the offset of the reference
      // for a message; member follows it at the end.
      rootRefs_[i] = {i32(What("reference", kMembers[i].name)), refAt};
    }
    camera_ = f32("CameraX");
  }

  void readPrimitiveArray(std::size_t at) {
    const std::int32_t id = i32("an array record");
    const std::size_t lengthAt = pos_;
    const std::int32_t raw = i32("an array length");
    const std::size_t typeAt = pos_;
    const std::uint8_t type = u8("an array element type");
    if (type != kBoolean && type != kInt32 && type != kSingle)
      refuse(typeAt, "array element type " + std::to_string(type) + " is not Single, Int32 or Boolean");
    const std::size_t size = type == kBoolean ? 1 : 4;
    // The element type comes after the length in the file, so the length can be checked only now
    // that the size of an element, 1 or 4 bytes, is known. The division keeps a huge length from
    // overflowing.
    if (raw < 0) refuse(lengthAt, "an array length is negative (" + std::to_string(raw) + ")");
    if (static_cast<std::size_t>(raw) > left() / size)
      refuse(lengthAt,
             "an array length (" + std::to_string(raw) + ") is more than the rest of the file holds");
    const auto length = static_cast<std::size_t>(raw);
    // The length is checked against the rest of the file above, so the elements are there.
    if (type == kSingle) {
      Object& o = define(id, at, Object::Singles);
      words(o.singles, length);
      // words has moved pos_ past the array, so the offset is counted back from there: for element
      // 1 of 3 it is pos_ - 8.
      for (std::size_t i = 0; i < length; ++i)
        if (!std::isfinite(o.singles[i]))
          refuse(pos_ - 4 * (length - i), "a Single element is not a finite number");
    } else if (type == kInt32) {
      words(define(id, at, Object::Ints).ints, length);
    } else {
      Object& o = define(id, at, Object::Bools);
      o.bools.resize(length);
      for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<std::uint8_t>(in_[pos_ + i]);
        if (b > 1) refuse(pos_ + i, "a Boolean element is " + std::to_string(b) + ", not 0 or 1");
        o.bools[i] = b == 1;
      }
      pos_ += length;
    }
  }

  // Collects the ids of the elements, not their texts. A string written in full becomes an object
  // of its own at once. A reference may name a string that a later record defines, so it goes into
  // stringRefs_ with this array's id and is checked in resolve.
  void readStringArray(std::size_t at) {
    const std::int32_t id = i32("a string array record");
    constexpr std::size_t kSmallestElement = 5;  // a reference
    const std::size_t length = count("a string array length", kSmallestElement);
    std::vector<std::int32_t> elements;
    elements.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
      const std::size_t elementAt = pos_;
      const std::uint8_t type = u8("a string element");
      if (type == kObjectString) {
        const std::int32_t stringId = i32("a string record");
        const std::string_view s = text("a string");
        Object& o = define(stringId, elementAt, Object::Text);
        o.text = s;
        elements.push_back(stringId);
      } else if (type == kMemberReference) {
        const std::int32_t target = i32("a string reference");
        elements.push_back(target);
        stringRefs_.push_back({id, target, elementAt});
      } else if (type == kObjectNull || type == kObjectNullMultiple || type == kObjectNullMultiple256) {
        refuse(elementAt, "a sorting layer name is null");
      } else {
        refuse(elementAt, "record type " + std::to_string(type) + " inside a string array");
      }
    }
    // Defined after its elements: a reference from one of them to the array itself is a cycle.
    Object& o = define(id, at, Object::Strings);
    o.ints = std::move(elements);
  }

  // The first element both describes the class and is an entry itself; this reads the description,
  // and readEntryArray goes on with the two integers.
  void readEntryClass(std::size_t at) {
    const std::int32_t id = i32("a serializationInfo record");
    expectText("the class name", kEntryClass);
    expectInt("the member count of serializationInfo", static_cast<std::int32_t>(kEntryMembers.size()));
    for (std::string_view name : kEntryMembers) expectText("a member name of serializationInfo", name);
    expectByte("the type of childIndex", kPrimitive);
    expectByte("the type of parentIndex", kPrimitive);
    expectByte("the element type of childIndex", kInt32);
    expectByte("the element type of parentIndex", kInt32);
    library("the serializationInfo class");
    define(id, at, Object::EntryClass);
  }

  void readEntryArray(std::size_t at) {
    const std::int32_t id = i32("an array record");
    expectByte("the array kind", 0);
    expectInt("the array rank", 1);
    constexpr std::size_t kSmallestElement = 17;  // a ClassWithId and two integers
    const std::size_t lengthAt = pos_;
    std::int32_t raw = i32("the array length");
    expectByte("the array element type", kClass);
    expectText("the array element class", kEntryClass);
    library("the array element class");
    // The length is judged only here, after the rest of the head, so that left() counts nothing
    // but what follows it. With 40 bytes left a length of 2 passes (34 bytes) and 3 does not.
    if (raw < 0) refuse(lengthAt, "the array length is negative (" + std::to_string(raw) + ")");
    if (static_cast<std::size_t>(raw) > left() / kSmallestElement)
      refuse(lengthAt,
             "the array length (" + std::to_string(raw) + ") is more than the rest of the file holds");
    std::vector<serializationInfo> entries;
    entries.reserve(static_cast<std::size_t>(raw));
    for (std::int32_t i = 0; i < raw; ++i) {
      std::size_t elementAt = pos_;
      std::uint8_t type = u8("an array element");
      // A library record may stand between the elements; it declares its library and takes no
      // place in the array.
      while (type == kLibrary) {
        readLibrary(elementAt);
        elementAt = pos_;
        type = u8("an array element");
      }
      if (type == kClassWithMembersAndTypes) {
        readEntryClass(elementAt);
      } else if (type == kClassWithId) {
        values_.push_back({i32("an array element"), elementAt});
        const std::size_t metaAt = pos_;
        const std::int32_t meta = i32("an array element");
        const auto it = objects_.find(meta);
        if (it == objects_.end() || it->second.type != Object::EntryClass)
          refuse(metaAt, "an element's class refers to object " + std::to_string(meta) +
                             ", which is not a serializationInfo class record before it");
      } else {
        refuse(elementAt, "record type " + std::to_string(type) + " where a serializationInfo belongs");
      }
      serializationInfo e;
      e.childIndex = i32("childIndex");
      e.parentIndex = i32("parentIndex");
      entries.push_back(e);
    }
    define(id, at, Object::Entries).entries = std::move(entries);
  }

  // Follows the root's reference i to its object and marks that object used. The type must fit the
  // member: an Int32 array where Singles belong is refused even though both have 4-byte elements.
  Object& member(std::size_t i) {
    const auto [id, at] = rootRefs_[i];
    const Member& m = kMembers[i];
    if (id == rootId_)
      refuse(at, "member " + std::string(m.name) + " refers back to the MyLevelData record (a cycle)");
    const auto it = objects_.find(id);
    if (it == objects_.end())
      refuse(at, "member " + std::string(m.name) + " refers to object " + std::to_string(id) +
                     ", which the file does not hold");
    const Object::Type wanted = objectTypeOf(m.kind);
    if (it->second.type != wanted)
      refuse(at, "member " + std::string(m.name) + " refers to object " + std::to_string(id) + ", " +
                     describe(it->second.type) + ", where " + describe(wanted) + " belongs");
    it->second.used = true;
    return it->second;
  }

  // The ids of the hierarchy's values (kept apart from the objects: there are many and nothing
  // refers to them) are as unique as every other id.
  void checkValueIds() {
    // Sorting puts equal ids side by side with the smaller offset first, so the message points at
    // the later of the two: with id -17 at bytes 900 and 950 it says 951, one past the type byte.
    std::sort(values_.begin(), values_.end());
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const auto [id, at] = values_[i];
      if ((i > 0 && values_[i - 1].first == id) || objects_.contains(id) || id == rootId_)
        refuse(at + 1, "object id " + std::to_string(id) + " is defined twice");
    }
  }

  // A member's array, moved out unless another member refers to the same array.
  template <class T>
  std::vector<T> take(std::size_t i, std::vector<T> Object::*field) {
    Object& o = member(i);
    std::size_t sharers = 0;
    for (const auto& ref : rootRefs_) sharers += ref.first == rootRefs_[i].first;
    // Moving a shared array out for the first member would leave the next one with an empty array,
    // so with more than one sharer each gets a copy.
    if (sharers == 1) return std::move(o.*field);
    return o.*field;
  }

  // Builds the result once all records are in; the numbers are positions in kMembers. The layer
  // names come last, because their elements are ids whose references must be checked before any
  // text is copied. The lengths of the arrays are not compared with one another.
  MyLevelData resolve() {
    MyLevelData d;
    d.arrayOfPositionsX = take(0, &Object::singles);
    d.arrayOfPositionsY = take(1, &Object::singles);
    d.arrayOfPositionsZ = take(2, &Object::singles);
    d.arrayOfLocalScaleX = take(3, &Object::singles);
    d.arrayOfBaseSortingOrder = take(4, &Object::ints);
    const Object& names = member(5);
    d.arrayOfIsAllowToDrag = take(6, &Object::bools);
    d.arrayOfActiveStatus = take(7, &Object::bools);
    d.arrayOfGeneratorObjectUsed = take(8, &Object::ints);
    d.arrayOfSwitcherObjectsUsed = take(9, &Object::bools);
    d.arrayOfStateChangerObjectsUsed = take(10, &Object::ints);
    d.arrayOfStructure = take(11, &Object::entries);
    d.CameraX = camera_;

    // References inside string arrays must land on strings. Layer names repeat, so the last
    // string found is tried first.
    std::int32_t lastId = 0;
    // last starts as null so that an id of 0 is not taken for a hit before anything was found.
    const Object* last = nullptr;
    const auto lookUp = [&](std::int32_t id) -> const Object* {
      if (last && id == lastId) return last;
      const auto it = objects_.find(id);
      if (it == objects_.end()) return nullptr;
      lastId = id;
      last = &it->second;
      return last;
    };
    for (const StringRef& r : stringRefs_) {
      if (r.target == rootId_)
        refuse(r.offset, "a string reference refers back to the MyLevelData record (a cycle)");
      // Tested before the look-up, which would find the array and report only a wrong type.
      if (r.target == r.array) refuse(r.offset, "a string array refers to itself (a cycle)");
      const Object* target = lookUp(r.target);
      if (!target)
        refuse(r.offset, "a string reference names object " + std::to_string(r.target) +
                             ", which the file does not hold");
      if (target->type != Object::Text)
        refuse(r.offset, "a string reference names object " + std::to_string(r.target) + ", " +
                             describe(target->type) + ", not a string");
    }
    d.arrayOfSortingLayerName.reserve(names.ints.size());
    // Each id here is either a string defined in the array itself or a reference checked above, so
    // lookUp finds a text and the result needs no null test.
    for (std::int32_t element : names.ints) d.arrayOfSortingLayerName.push_back(lookUp(element)->text);

    // Strings and class records arise only inside an array, so it is enough to ask that each array
    // is used. The map has no fixed order: with several stray arrays, any one of them may be the
    // one reported.
    for (const auto& [id, o] : objects_) {
      const bool inner =
          o.type == Object::Text || o.type == Object::EntryValue || o.type == Object::EntryClass;
      if (!inner && !o.used)
        refuse(o.offset,
               "object " + std::to_string(id) + ", " + describe(o.type) + ", is not part of the level data");
    }
    return d;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::int32_t rootId_ = 0;
  bool rootRead_ = false;
  std::array<std::pair<std::int32_t, std::size_t>, kArrayMembers> rootRefs_{};
  float camera_ = 0;
  std::unordered_map<std::int32_t, Object> objects_;
  std::set<std::int32_t> libraries_;
  std::vector<std::pair<std::int32_t, std::size_t>> values_;  // (id, offset) of each hierarchy value
  struct StringRef {
    std::int32_t array;
    std::int32_t target;
    std::size_t offset;
  };
  std::vector<StringRef> stringRefs_;
};

}  // namespace

// Returns the level data, or nullopt with the byte offset and the reason in error. error may be
// null and is left alone on success. Only a Refusal is caught: running out of memory still reaches
// the caller as an exception. The result owns its data, so bytes may go away afterwards.
std::optional<MyLevelData> decodeLevelData(std::string_view bytes, std::string* error) {
  try {
    return Reader(bytes).read();
  } catch (const Refusal& r) {
    if (error) *error = "byte " + std::to_string(r.offset) + ": " + r.message;
    return std::nullopt;
  }
}

}  // namespace playtown
