/*
 * Turns the record structs into NRBF bytes and back, using one member list per class for both
 * directions. To encode, an Encoder walks the list and builds a graph of instances, which
 * ObjectWriter turns into a message and NrbfWriter into bytes. To decode, NrbfReader reads the
 * message under the class allow-list, ObjectGraph resolves its references, and a Decoder walks the
 * same list and looks up members by name. Both visitors hold the record they are working on as
 * state and swap it while a nested record is walked. A list's capacity and change counter travel
 * in its shape, so that they survive a load and a save.
 */
#include "frame/SaveCodec.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "frame/nrbf/Instance.h"
#include "frame/nrbf/NrbfWriter.h"
#include "frame/nrbf/ObjectGraph.h"
#include "frame/nrbf/ObjectWriter.h"

// Besides naming the library of the class records, this text is part of what ListTypeName builds,
// so a change here also alters the list class names in the file.
const char* const SaveCodec::kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

namespace {

using nrbf::BinaryType;
using nrbf::InstancePtr;
using nrbf::PrimitiveType;
using nrbf::PrimitiveValue;
using nrbf::TypeRef;

// ---- the records' class layouts ----
// MC_SCHEMA(T) { v("member", r.member); ... } MC_END_SCHEMA gives T's class name and its members in file
// order. The encoder and the decoder both walk these lists, so the two directions cannot disagree.

template <class T>
struct Schema;

// Holds for types given an MC_SCHEMA entry, because the primary Schema template has no body. It
// keeps the record and list overloads of both visitors from competing for ints, texts or
// LanguageType, which have overloads of their own.
template <class T>
concept HasSchema = requires {
    Schema<T>::kName;
};

// Opens a Schema specialisation and the head of its Visit; the braces after each use are Visit's
// body, and MC_END_SCHEMA closes the struct. The class name in the file is the C++ type name
// turned into text, so renaming a struct changes the format. R is deduced as const for the Encoder
// and mutable for the Decoder, and each member's type picks the visitor's overload.
#define MC_SCHEMA(Type)                             \
    template <>                                     \
    struct Schema<Type> {                           \
        static constexpr const char* kName = #Type; \
        template <class V, class R>                 \
        static void Visit(V& v, R& r)
#define MC_END_SCHEMA }

// In every schema the order of the v calls is the order in which members are written, while
// reading goes by name. Moving a line changes the bytes but not how old files decode; changing a
// quoted name makes that member count as missing in old files.
MC_SCHEMA(LevelStar) {
    v("level", r.level);
    v("starNum", r.starNum);
}
MC_END_SCHEMA;
MC_SCHEMA(MissionProgress) {
    v("missionId", r.missionId);
    v("currentNums", r.currentNums);
    v("totalNums", r.totalNums);
    v("gotIt", r.gotIt);
}
MC_END_SCHEMA;
MC_SCHEMA(GameProp) {
    v("propName", r.propName);
    v("propNums", r.propNums);
    v("propId", r.propId);
}
MC_END_SCHEMA;
MC_SCHEMA(UserItem) {
    v("id", r.id);
    v("have", r.have);
}
MC_END_SCHEMA;
MC_SCHEMA(DailyRewardState) {
    v("day", r.day);
    v("gotIt", r.gotIt);
    v("gotTime", r.gotTime);
}
MC_END_SCHEMA;
MC_SCHEMA(StarBoxReward) {
    v("lingqucishu", r.lingqucishu);
    v("currentLingquState", r.currentLingquState);
}
MC_END_SCHEMA;
MC_SCHEMA(GamePetData) {
    v("petId", r.petId);
    v("petExp", r.petExp);
    v("UnLock", r.UnLock);
    v("IsFit", r.IsFit);
}
MC_END_SCHEMA;
// Root of the save file. A member added here is absent from files written before, so decoding
// those leaves it at the value of the fresh record and adds a note.
MC_SCHEMA(LocalData) {
    v("version", r.version);
    v("leavegameTime", r.leavegameTime);
    v("firstPlay", r.firstPlay);
    v("currentLevel", r.currentLevel);
    v("maxLevel", r.maxLevel);
    v("currentMoney", r.currentMoney);
    v("currentHeart", r.currentHeart);
    v("MaxHeart", r.MaxHeart);
    v("LiftTime", r.LiftTime);
    v("huiman_Time", r.huiman_Time);
    v("OnlineLiftTime", r.OnlineLiftTime);
    v("missionProgresses", r.missionProgresses);
    v("gameProps", r.gameProps);
    v("headImgIndex", r.headImgIndex);
    v("shooterIndex", r.shooterIndex);
    v("musicOpen", r.musicOpen);
    v("VoiceOpen", r.VoiceOpen);
    v("levelStars", r.levelStars);
    v("dailyRewardState", r.dailyRewardState);
    v("headimgs", r.headimgs);
    v("shooter", r.shooter);
    v("beginRewardState", r.beginRewardState);
    v("saveMoneyNum", r.saveMoneyNum);
    v("starBoxReward", r.starBoxReward);
    v("gameLanguageType", r.gameLanguageType);
    v("missionTime", r.missionTime);
    v("endLessScore", r.endLessScore);
    v("gamePetDatas", r.gamePetDatas);
}
MC_END_SCHEMA;
MC_SCHEMA(Mission) {
    v("id", r.id);
    v("name", r.name);
    v("number", r.number);
    v("reward", r.reward);
    v("type", r.type);
}
MC_END_SCHEMA;
MC_SCHEMA(ImgMapping) {
    v("imgname", r.imgname);
    v("type", r.type);
    v("id", r.id);
}
MC_END_SCHEMA;
MC_SCHEMA(DailyReward) {
    v("id", r.id);
    v("reward", r.reward);
}
MC_END_SCHEMA;
MC_SCHEMA(BeginerReward) {
    v("id", r.id);
    v("reward", r.reward);
}
MC_END_SCHEMA;
MC_SCHEMA(WheelReward) {
    v("id", r.id);
    v("reward", r.reward);
    v("chance", r.chance);
}
MC_END_SCHEMA;
MC_SCHEMA(PetData) {
    v("id", r.id);
    v("name", r.name);
    v("skill", r.skill);
}
MC_END_SCHEMA;
MC_SCHEMA(PetUpLevel) {
    v("level", r.level);
    v("exp", r.exp);
}
MC_END_SCHEMA;
// Root of the table file. Each member is decoded on its own, so one malformed table does not keep
// the others from loading.
MC_SCHEMA(ExcelData) {
    v("missions", r.missions);
    v("imgMappings", r.imgMappings);
    v("dailyRewards", r.dailyRewards);
    v("beginerRewards", r.beginerRewards);
    v("wheelRewards", r.wheelRewards);
    v("petDatas", r.petDatas);
    v("petUpLevels", r.petUpLevels);
}
MC_END_SCHEMA;

#undef MC_SCHEMA
#undef MC_END_SCHEMA

constexpr const char* kLanguageTypeName = "LanguageType";
constexpr const char* kEnumValueMember = "value__";
constexpr const char* kListPrefix = "System.Collections.Generic.List`1[[";
// The record classes that appear as list elements.
const char* const kListElements[] = {"MissionProgress", "GameProp",    "LevelStar",  "UserItem",
                                     "GamePetData",     "Mission",     "ImgMapping", "DailyReward",
                                     "BeginerReward",   "WheelReward", "PetData",    "PetUpLevel"};
// Record classes that are not list elements. A class given a new schema must be named here or in
// kListElements as well, since IsAllowedClass consults these two arrays and not the schemas.
const char* const kRecordClasses[] = {"LocalData", "DailyRewardState", "StarBoxReward", "LanguageType",
                                      "ExcelData"};
// A stored list capacity above this is not kept (it can only come from a damaged or made-up file).
constexpr int32_t kMaxKeptCapacity = 1 << 20;
// The low 62 bits of a stored date are its ticks; the two bits above them are its kind.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;

// Builds the name that ListElement takes apart. The two must change together, or lists written
// here would no longer be recognised when read.
std::string ListTypeName(const char* element) {
    return std::string(kListPrefix) + element + ", " + SaveCodec::kLibraryName + "]]";
}

// The element class of a list class name "System.Collections.Generic.List`1[[X, library...]]", or "".
std::string ListElement(const std::string& name) {
    size_t p = std::char_traits<char>::length(kListPrefix);
    if (name.compare(0, p, kListPrefix) != 0 || name.size() < p + 2 ||
        name.compare(name.size() - 2, 2, "]]") != 0)
        return {};
    // The element name ends at the first comma: "[[LevelStar, Assembly-CSharp, ..." gives
    // "LevelStar". Without a comma the name counts as no list at all.
    size_t comma = name.find(',', p);
    if (comma == std::string::npos) return {};
    return name.substr(p, comma - p);
}

// ---- records to an instance graph ----

class Encoder {
public:
    // Builds the instance of r by letting its schema call back into the overloads below, which add
    // members to target. Nested records come through here too, so the outer target is put aside
    // and restored; otherwise the outer record's remaining members would land in the nested
    // instance.
    template <class R>
    InstancePtr Record(const R& r) {
        InstancePtr inst = nrbf::Instance::MakeClass(Schema<R>::kName, SaveCodec::kLibraryName);
        InstancePtr outer = std::exchange(target, inst);
        Schema<R>::Visit(*this, r);
        target = outer;
        return inst;
    }

    void operator()(const char* name, int v) { Primitive(name, PrimitiveValue::Int32(v)); }
    void operator()(const char* name, bool v) { Primitive(name, PrimitiveValue::Boolean(v)); }
    void operator()(const char* name, float v) { Primitive(name, PrimitiveValue::Single(v)); }
    void operator()(const char* name, const mc::DateTime& v) {
        // Packs ticks and kind into one word: 5 ticks of kind 1 give 0x4000000000000005. The mask
        // keeps the ticks out of the kind bits.
        uint64_t raw = (static_cast<uint64_t>(v.ticks) & kTicksMask) | (static_cast<uint64_t>(v.kind) << 62);
        Primitive(name, PrimitiveValue::DateTime(raw));
    }
    void operator()(const char* name, const std::string& v) {
        target->Add(name, TypeRef::String(), nrbf::Value::Str(v));
    }
    // The language is stored as an object of its own with a single Int32 member, not as a bare
    // number in the record.
    void operator()(const char* name, LanguageType v) {
        InstancePtr e = nrbf::Instance::MakeClass(kLanguageTypeName, SaveCodec::kLibraryName, true);
        e->Add(kEnumValueMember, TypeRef::Primitive(PrimitiveType::Int32),
               nrbf::Value::Of(PrimitiveValue::Int32(static_cast<int32_t>(v))));
        target->Add(name, TypeRef::Class(kLanguageTypeName, SaveCodec::kLibraryName), nrbf::Value::Obj(e));
    }
    template <HasSchema U>
    void operator()(const char* name, const U& v) {
        InstancePtr inst = Record(v);
        target->Add(name, TypeRef::Class(Schema<U>::kName, SaveCodec::kLibraryName), nrbf::Value::Obj(inst));
    }
    // Rebuilds the platform's list object: an items array as long as the capacity, the count of
    // slots in use, and the change counter. The capacity and counter come from the shape kept at
    // decoding, or are worked out as if the elements had been added one at a time.
    template <HasSchema U>
    void operator()(const char* name, const nrbf::RecordList<U>& list) {
        const char* element = Schema<U>::kName;
        int32_t size = static_cast<int32_t>(list.size());
        // Held in 64 bits because both the doubling and the counter sum can pass the end of an int
        // before they are clamped below.
        int64_t capacity, version;
        // A capacity of 0 or more marks a list whose stored shape is known. The counter then grows
        // by the change in size: a shape of capacity 8, version 12 and size 5 with 9 elements now
        // gives version 16, and the capacity doubles to 16.
        if (list.shape.capacity >= 0) {
            capacity = list.shape.capacity;
            version = static_cast<int64_t>(list.shape.version) +
                      std::abs(static_cast<int64_t>(size) - list.shape.size);
        } else {
            // Without a known shape, each element counts as one change: 5 elements give version 5,
            // and the capacity goes 0, 4, 8.
            capacity = 0;
            version = size;
        }
        // The platform list doubles its array when full, starting at 4.
        while (capacity < size) capacity = capacity == 0 ? 4 : capacity * 2;
        capacity = std::min<int64_t>(capacity, INT32_MAX);
        version = std::clamp<int64_t>(version, INT32_MIN, INT32_MAX);

        InstancePtr items;
        if (capacity == 0) {
            // Every empty list of one element type shares the platform's one empty array.
            InstancePtr& shared = emptyArrays[element];
            // The array is made on first need and then reused, so two empty UserItem lists in one
            // record point to the same instance.
            if (!shared) shared = nrbf::Instance::MakeArray(TypeRef::Class(element, SaveCodec::kLibraryName));
            items = shared;
        } else {
            items = nrbf::Instance::MakeArray(TypeRef::Class(element, SaveCodec::kLibraryName));
            // Record restores target before it returns, so after this loop target is again the
            // list's owner, which the last Add of this method relies on.
            for (const U& e : list) items->elements.push_back(nrbf::Value::Obj(Record(e)));
            // Fills the slots past the last element with default values, so that the array is as
            // long as the capacity. The decoder stops at _size and does not read them as elements.
            items->elements.resize(static_cast<size_t>(capacity));
        }
        // The list class belongs to the platform, so its library name is left empty and its member
        // is typed as a system class, while the items array is typed with the game's library.
        InstancePtr l = nrbf::Instance::MakeClass(ListTypeName(element), "");
        l->Add("_items", TypeRef::Class(std::string(element) + "[]", SaveCodec::kLibraryName),
               nrbf::Value::Obj(items));
        l->Add("_size", TypeRef::Primitive(PrimitiveType::Int32),
               nrbf::Value::Of(PrimitiveValue::Int32(size)));
        l->Add("_version", TypeRef::Primitive(PrimitiveType::Int32),
               nrbf::Value::Of(PrimitiveValue::Int32(static_cast<int32_t>(version))));
        target->Add(name, TypeRef::SystemClass(ListTypeName(element)), nrbf::Value::Obj(l));
    }

private:
    void Primitive(const char* name, PrimitiveValue v) {
        // Reads the type before v is moved from, because the arguments of Add are evaluated in no
        // fixed order.
        PrimitiveType t = v.type;
        target->Add(name, TypeRef::Primitive(t), nrbf::Value::Of(std::move(v)));
    }

    // The instance that receives members. It is set only while Record walks a schema, so the
    // overloads must not be called from outside Record.
    InstancePtr target;
    // The shared empty arrays by element class name. They live as long as the Encoder, which is
    // one message.
    std::map<std::string, InstancePtr> emptyArrays;
};

template <class R>
std::vector<uint8_t> EncodeRecord(const R& r) {
    // A new Encoder for each call keeps the shared empty arrays of one message out of the next.
    Encoder enc;
    nrbf::Message m = nrbf::ObjectWriter::Write(enc.Record(r));
    std::vector<uint8_t> bytes;
    nrbf::NrbfWriter::Write(m, bytes);
    return bytes;
}

// ---- a message back to records ----

// Decodes into records that already hold their fresh values: each member that decodes overwrites its
// value, everything else is left as it is and noted.
class Decoder {
public:
    // Keeps a reference to graph, which must outlive the decoder. notes may be null, and then
    // nothing is recorded.
    Decoder(const nrbf::ObjectGraph& graph, std::vector<std::string>* notes) : graph(graph), notes(notes) {}

    // Decodes the class record rec (resolved) into out; false, leaving out unchanged, when rec is not
    // a record of R's class.
    template <class R>
    bool Record(const nrbf::Record* rec, R& out, const std::string& where) {
        if (!rec || !rec->IsClass() || !rec->classInfo) {
            Note(where, rec ? "is not an object" : "is null");
            return false;
        }
        if (rec->classInfo->name != Schema<R>::kName) {
            Note(where, "is a " + rec->classInfo->name + ", not a " + Schema<R>::kName);
            return false;
        }
        // Find and Path work on the current record and path, so both are set aside while rec is
        // walked and put back afterwards. A nested member is then noted under its full path, such
        // as "LocalData.dailyRewardState.day".
        const nrbf::Record* outerRec = std::exchange(current, rec);
        std::string outerPath = std::exchange(path, where);
        // Members that fail to decode do not stop the walk and do not change the result: Record
        // still returns true, and those members keep what out held before.
        Schema<R>::Visit(*this, out);
        current = outerRec;
        path = std::move(outerPath);
        return true;
    }

    void operator()(const char* name, int& v) {
        PrimitiveValue p;
        if (Primitive(name, PrimitiveType::Int32, p)) v = p.AsInt32();
    }
    void operator()(const char* name, bool& v) {
        PrimitiveValue p;
        if (Primitive(name, PrimitiveType::Boolean, p)) v = p.bits != 0;
    }
    void operator()(const char* name, float& v) {
        PrimitiveValue p;
        if (Primitive(name, PrimitiveType::Single, p)) v = p.AsSingle();
    }
    void operator()(const char* name, mc::DateTime& v) {
        PrimitiveValue p;
        if (!Primitive(name, PrimitiveType::DateTime, p)) return;
        // The masked value cannot be negative, so the upper limit is the only range check the
        // ticks need.
        int64_t ticks = static_cast<int64_t>(p.bits & kTicksMask);
        if (ticks > mc::DateTime::kMaxTicks) {
            Note(Path(name), "is not a valid date");
            return;
        }
        // Kind 3 is a local time in the hour that repeats when daylight saving ends: still local.
        unsigned kind = static_cast<unsigned>(p.bits >> 62);
        v = {ticks, kind == 0   ? mc::DateTimeKind::Unspecified
                    : kind == 1 ? mc::DateTimeKind::Utc
                                : mc::DateTimeKind::Local};
    }
    void operator()(const char* name, std::string& v) {
        const nrbf::Record* m = Find(name);
        if (!m) return;
        // A missing text keeps its start value, but a stored null replaces it with an empty one.
        // The other overloads have no such case: a null there is noted and the start value stays.
        if (m->IsNull()) {
            v.clear();  // a stored null text reads as an empty one
            return;
        }
        const nrbf::Record* s = graph.Resolve(*m);
        if (s && s->type == nrbf::RecordType::BinaryObjectString) {
            v = s->text;
            return;
        }
        Note(Path(name), "is not a text");
    }
    void operator()(const char* name, LanguageType& v) {
        const nrbf::Record* m = Find(name);
        if (!m) return;
        PrimitiveValue p;
        // Accepts the enumeration object that the Encoder writes and also a bare Int32 in the
        // member itself. Anything else, including an object of another class, keeps the start
        // value.
        const nrbf::Record* e = graph.Resolve(*m);
        if (e && e->IsClass() && e->classInfo && e->classInfo->name == kLanguageTypeName) {
            const nrbf::Record* value = nrbf::ObjectGraph::Member(*e, kEnumValueMember);
            if (value && AsPrimitive(*value, PrimitiveType::Int32, p)) {
                v = static_cast<LanguageType>(p.AsInt32());
                return;
            }
        } else if (AsPrimitive(*m, PrimitiveType::Int32, p)) {
            v = static_cast<LanguageType>(p.AsInt32());
            return;
        }
        Note(Path(name), "is not a LanguageType");
    }
    template <HasSchema U>
    void operator()(const char* name, U& v) {
        const nrbf::Record* m = Find(name);
        if (!m) return;
        // Starts from the value already in v, not from a default U, so that members missing inside
        // the nested record keep their fresh values as well.
        U decoded = v;
        if (Record(graph.Resolve(*m), decoded, Path(name))) v = std::move(decoded);
    }
    // Replaces the whole list or leaves it alone: a failed check on the list object returns with v
    // untouched. Once the checks pass, single bad elements are left out and the rest are kept in
    // order.
    template <HasSchema U>
    void operator()(const char* name, nrbf::RecordList<U>& v) {
        const nrbf::Record* m = Find(name);
        if (!m) return;
        std::string where = Path(name);
        const nrbf::Record* list = graph.Resolve(*m);
        if (!list || !list->IsClass() || !list->classInfo) {
            Note(where, list ? "is not a list" : "is null");
            return;
        }
        if (ListElement(list->classInfo->name) != Schema<U>::kName) {
            Note(where, "is a " + list->classInfo->name + ", not a list of " + Schema<U>::kName);
            return;
        }
        const nrbf::Record* itemsRef = nrbf::ObjectGraph::Member(*list, "_items");
        const nrbf::Record* items = itemsRef ? graph.Resolve(*itemsRef) : nullptr;
        const nrbf::Record* sizeRec = nrbf::ObjectGraph::Member(*list, "_size");
        const nrbf::Record* versionRec = nrbf::ObjectGraph::Member(*list, "_version");
        PrimitiveValue size, version;
        // The items must be a one-dimensional array of objects. _items and _size are both
        // required, while a missing or mistyped _version only falls back to 0 further down.
        if (!items || !items->IsArray() || items->type == nrbf::RecordType::ArraySinglePrimitive ||
            !items->array || items->array->lengths.size() != 1 || !sizeRec ||
            !AsPrimitive(*sizeRec, PrimitiveType::Int32, size)) {
            Note(where, "is not a well-formed list");
            return;
        }
        int32_t capacity = items->array->lengths[0];
        int32_t count = size.AsInt32();
        // This check also proves that capacity is not negative, since it is at least count.
        if (count < 0 || count > capacity) {
            Note(where,
                 "holds " + std::to_string(count) + " items in an array of " + std::to_string(capacity));
            return;
        }
        if (!versionRec || !AsPrimitive(*versionRec, PrimitiveType::Int32, version))
            version = PrimitiveValue::Int32(0);

        nrbf::RecordList<U> decoded;
        int64_t slot = 0;
        for (const nrbf::Record& e : items->children) {
            // Slots from count up to the capacity are spare, so whatever they hold is not decoded.
            if (slot >= count) break;
            if (e.IsNull()) {
                Note(where + "[" + std::to_string(slot) + "]", "is null and was dropped");
                // One null record can stand for a run of empty slots. With a record, a run of 3
                // nulls and a record, the second record is slot 4, and its notes carry that index.
                slot += e.nullCount;
                continue;
            }
            // An element has no counterpart in the fresh record, so its missing members get the
            // defaults of U.
            U item{};
            if (Record(graph.Resolve(e), item, where + "[" + std::to_string(slot) + "]"))
                decoded.push_back(std::move(item));
            ++slot;
        }
        // Keeps the stored count, not the number of elements decoded. If 5 were stored and 2
        // decoded, the next save raises the change counter by 3. For a capacity above the limit
        // the shape stays at its default.
        if (capacity <= kMaxKeptCapacity) decoded.shape = {capacity, version.AsInt32(), count};
        v = std::move(decoded);
    }

private:
    std::string Path(const char* name) const { return path + "." + name; }
    void Note(const std::string& where, const std::string& what) {
        if (!notes) return;
        constexpr size_t kMaxNotes = 40;
        // The 41st note is replaced by a single closing line, and later ones are dropped, so a
        // badly damaged file cannot grow the list without end. Lines already in the caller's
        // vector count too.
        if (notes->size() < kMaxNotes) {
            notes->push_back(where + " " + what + "; kept the start value");
        } else if (notes->size() == kMaxNotes) {
            notes->push_back("(further members not listed)");
        }
    }
    // The stored value of the current record's member, or nullptr (noted) when it has none.
    const nrbf::Record* Find(const char* name) {
        // Needs current to be set, so it works only during a walk started by Record.
        const nrbf::Record* m = nrbf::ObjectGraph::Member(*current, name);
        if (!m) Note(Path(name), "is missing");
        return m;
    }
    bool AsPrimitive(const nrbf::Record& m, PrimitiveType type, PrimitiveValue& out) const {
        // The type must match exactly and nothing is converted: a Single stored where an Int32 is
        // expected is a mismatch. out is written only on a match.
        if ((m.type == nrbf::RecordType::InlinePrimitive ||
             m.type == nrbf::RecordType::MemberPrimitiveTyped) &&
            m.primitive.type == type) {
            out = m.primitive;
            return true;
        }
        return false;
    }
    bool Primitive(const char* name, PrimitiveType type, PrimitiveValue& out) {
        const nrbf::Record* m = Find(name);
        if (!m) return false;
        if (AsPrimitive(*m, type, out)) return true;
        Note(Path(name), "has the wrong type");
        return false;
    }

    // Both are borrowed from the caller of the decoder.
    const nrbf::ObjectGraph& graph;
    std::vector<std::string>* notes;
    const nrbf::Record* current = nullptr;
    std::string path;
};

// Works in three stages: read the message, check that its root is an R, then decode into a copy of
// fresh. Only the first two can fail; problems with members end up in notes.
template <class R>
bool DecodeRecord(const uint8_t* bytes, size_t size, const R& fresh, R& out, std::string& error,
                  std::vector<std::string>* notes) {
    nrbf::Message m;
    if (!nrbf::NrbfReader::Read(bytes, size, SaveCodec::FileReadOptions(), m, error)) return false;
    nrbf::ObjectGraph graph(m);
    const nrbf::Record* root = graph.Root();
    if (!root || !root->IsClass() || !root->classInfo || root->classInfo->name != Schema<R>::kName) {
        error = std::string("the root object is ") +
                (root && root->IsClass() && root->classInfo ? "a " + root->classInfo->name
                                                            : std::string("not a class object")) +
                ", not a " + Schema<R>::kName;
        return false;
    }
    R decoded = fresh;
    Decoder dec(graph, notes);
    // The result can be ignored, because the root has just passed the same class and name checks
    // that Record makes.
    dec.Record(root, decoded, Schema<R>::kName);
    // out is assigned only here, so both failure returns above leave it as it was.
    out = std::move(decoded);
    error.clear();
    return true;
}

}  // namespace

bool SaveCodec::IsAllowedClass(const std::string& name) {
    for (const char* c : kRecordClasses)
        if (name == c) return true;
    for (const char* c : kListElements)
        if (name == c) return true;
    // A list is allowed by its element class: a list of LevelStar passes, but a list of LocalData
    // does not, because LocalData is not in kListElements.
    std::string element = ListElement(name);
    if (element.empty()) return false;
    for (const char* c : kListElements)
        if (element == c) return true;
    return false;
}

nrbf::ReadOptions SaveCodec::FileReadOptions() {
    nrbf::ReadOptions o;
    o.allowClass = &SaveCodec::IsAllowedClass;
    // The schemas nest without a loop, so a message whose references form a cycle cannot be one of
    // these records.
    o.rejectCycles = true;
    return o;
}

std::vector<uint8_t> SaveCodec::Encode(const LocalData& data) {
    return EncodeRecord(data);
}
std::vector<uint8_t> SaveCodec::Encode(const ExcelData& data) {
    return EncodeRecord(data);
}

bool SaveCodec::Decode(const uint8_t* bytes, size_t size, const LocalData& fresh, LocalData& out,
                       std::string& error, std::vector<std::string>* notes) {
    return DecodeRecord(bytes, size, fresh, out, error, notes);
}

bool SaveCodec::Decode(const uint8_t* bytes, size_t size, ExcelData& out, std::string& error,
                       std::vector<std::string>* notes) {
    return DecodeRecord(bytes, size, ExcelData{}, out, error, notes);
}
