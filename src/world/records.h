// Game records and their lists.
//
// Every record type keeps all its records in one list, in creation order. Records are
// held by value in the list's pool and reached through a Ref (an index), so a whole list
// (and with it the whole world) can be copied to save and restore it. A link that is
// unlinked keeps its own neighbour indices, so a walk standing on it can still step on:
// removing the record a walk stands on, or one it has not reached yet, is safe.
#pragma once

#include <cstdint>
#include <vector>

template <class T> struct RecordList;
template <class T> RecordList<T>& ListOf();   // the one global list of a type

// A reference to a record of type T (none when id < 0). Records are never reused, so a
// reference to a removed record still reads that record's last values.
template <class T> struct Ref {
  int32_t id = -1;
  T* operator->() const { return &ListOf<T>().records[id]; }
  T& operator*() const { return ListOf<T>().records[id]; }
  explicit operator bool() const { return id >= 0; }
  bool operator==(const Ref&) const = default;
};

template <class T> struct RecordList {
  struct Link {
    int32_t record;   // -1 once unlinked (the value is none)
    int32_t prev;
    int32_t next;
  };
  std::vector<T> records;     // every record ever created, by id
  std::vector<Link> links{{-1, 0, 0}};   // links[0] is the head

  // Appends a zeroed record and returns it.
  Ref<T> New() {
    Ref<T> r{static_cast<int32_t>(records.size())};
    records.emplace_back();
    records.back()._link = -1;
    Add(r);
    return r;
  }
  void Add(Ref<T> r) { records[r.id]._link = LinkBefore(0, r.id); }
  void Remove(Ref<T> r) {
    if (!r) return;
    // The first link whose value is this record: its own link, if still linked.
    int32_t l = records[r.id]._link;
    if (l > 0 && links[l].record == r.id) Unlink(l);
  }
  void InsertBefore(Ref<T> r, Ref<T> other) {
    Remove(r);
    records[r.id]._link = LinkBefore(records[other.id]._link, r.id);
  }
  void InsertAfter(Ref<T> r, Ref<T> other) {
    Remove(r);
    records[r.id]._link = LinkBefore(links[records[other.id]._link].next, r.id);
  }
  Ref<T> After(Ref<T> r) const { return Neighbour(r, true); }
  Ref<T> Before(Ref<T> r) const { return Neighbour(r, false); }
  Ref<T> First() const { return Ref<T>{links[links[0].next].record}; }
  Ref<T> Last() const { return Ref<T>{links[links[0].prev].record}; }
  bool Contains(Ref<T> r) const {
    if (!r) return false;
    int32_t l = records[r.id]._link;
    return l > 0 && links[l].record == r.id;
  }
  // Records in list order (a snapshot; for counting and tests).
  std::vector<Ref<T>> Items() const {
    std::vector<Ref<T>> out;
    for (int32_t l = links[0].next; l != 0; l = links[l].next) out.push_back(Ref<T>{links[l].record});
    return out;
  }
  int32_t Count() const {
    int32_t n = 0;
    for (int32_t l = links[0].next; l != 0; l = links[l].next) ++n;
    return n;
  }
  // Removes every record (the level loader's clearing walk).
  void RemoveAll() {
    for (int32_t l = links[0].next; l != 0;) {
      int32_t next = links[l].next;
      Unlink(l);
      l = next;
    }
  }

 private:
  int32_t LinkBefore(int32_t at, int32_t record) {
    int32_t l = static_cast<int32_t>(links.size());
    int32_t prev = links[at].prev;
    links.push_back({record, prev, at});
    links[prev].next = l;
    links[at].prev = l;
    return l;
  }
  void Unlink(int32_t l) {
    Link& k = links[l];
    links[k.prev].next = k.next;
    links[k.next].prev = k.prev;
    k.record = -1;   // k.prev and k.next stay, so a walk holding k steps on
  }
  Ref<T> Neighbour(Ref<T> r, bool forward) const {
    if (!Contains(r)) return Ref<T>{};
    const Link& k = links[records[r.id]._link];
    int32_t n = forward ? k.next : k.prev;
    return Ref<T>{n == 0 ? -1 : links[n].record};
  }
};

// Walk over a list: take the current link's value, step on, store the value in the walk
// global; run the body unless the value is none. A record appended during the walk is
// visited at its end; a removed one is skipped.
template <class T, class F> void WalkList(Ref<T>& iter, F&& body) {
  RecordList<T>& list = ListOf<T>();
  int32_t l = list.links[0].next;
  while (l != 0) {
    int32_t value = list.links[l].record;
    l = list.links[l].next;
    iter = Ref<T>{value};
    if (value < 0) continue;
    body();
  }
}

// The base of every record: its place in its list. Declared fields follow in each type;
// every one is a 32-bit signed integer and starts at 0.
struct TBBType {
  int32_t _link = -1;
};

struct bbPlayers : TBBType {
  int32_t X = 0, Y = 0, XS = 0, YS = 0, Frame = 0, FrameCounter = 0, Exist = 0,
          JumpFrame = 0, FallCounter = 0, Score = 0, Lives = 0, ExtraLife = 0, Gravity = 0,
          LastDirection = 0, Direction = 0, State = 0, FrameRate = 0, Action = 0, RoomX = 0,
          RoomY = 0, LastAction = 0, DyingCounter = 0;
};

struct bbGames : TBBType {
  int32_t State = 0, Stage = 0;
};

struct bbExitDoors : TBBType {
  int32_t x = 0, y = 0, Frame = 0, State = 0, roomx = 0, roomy = 0, FrameRate = 0,
          FrameCounter = 0;
};

struct bbItems : TBBType {
  int32_t X = 0, Y = 0, frame = 0, framecounter = 0, FrameRate = 0, kind = 0, RoomX = 0,
          RoomY = 0;
};

struct bbEnemies : TBBType {
  int32_t x = 0, y = 0, xs = 0, ys = 0, frame = 0, framecounter = 0, Kind = 0, CoffineX = 0,
          CoffineY = 0, CoffineCounter = 0, HaltingCounter = 0, Fallcounter = 0, ID = 0,
          JumpCounter = 0, MovingCounter = 0, State = 0, FrameRate = 0, OriginRoomX = 0,
          OriginRoomY = 0, RoomX = 0, RoomY = 0, Direction = 0, LifeSpan = 0, TempX = 0,
          CanClimb = 0, Block1 = 0, Block2 = 0, Block3 = 0, Block4 = 0, Visible = 0;
};

struct bbTraps : TBBType {
  int32_t X = 0, Y = 0, Kind = 0, Frame = 0, FrameRate = 0, Framecounter = 0, timer = 0,
          Passing = 0, NumOfPass = 0, Height = 0, Roomx = 0, Roomy = 0, ID = 0, State = 0,
          Block1 = 0, Block2 = 0, Block3 = 0, Block4 = 0, MapX = 0, MapY = 0;
};

struct bbWeapons : TBBType {
  int32_t x = 0, y = 0, xs = 0, ys = 0, kind = 0, Frame = 0, FrameRate = 0, framecounter = 0,
          MapX = 0, MapY = 0, roomx = 0, roomy = 0, Timer = 0, State = 0, Direction = 0,
          SpiningCounter = 0, BoomCounter = 0, CollideCounter = 0;
};

struct bbstatuses : TBBType {
  int32_t x = 0, y = 0, frame = 0, roomx = 0, roomy = 0;
};

// Creating a record: zeroed and appended to its type's list at once.
template <class T> Ref<T> New() { return ListOf<T>().New(); }
template <class T> void Remove(Ref<T> r) { ListOf<T>().Remove(r); }
template <class T> Ref<T> After(Ref<T> r) { return ListOf<T>().After(r); }
template <class T> Ref<T> Before(Ref<T> r) { return ListOf<T>().Before(r); }
