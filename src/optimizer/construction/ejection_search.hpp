#pragma once

// The ejection search behind place_lessons (lesson_search.hpp): its state,
// who holds each class group, teacher, room and slot, and its steps. Each
// concern's steps live in a file of their own: the search itself
// (lesson_search.cpp), reserved and generic rooms (room_choice.cpp), the
// on-call cover a slot must keep (on_call_cover.cpp), the follows groups'
// tied lessons (follows_ties.cpp), the hours kept free for meetings
// (meeting_hours.cpp), the repair of teachers' daily minimum
// (daily_minimum_repair.cpp), and the bookkeeping of placing and
// removing units (search_holdings.cpp).

#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "optimizer/construction/lesson_search.hpp"

namespace quorvel_optimizer::construction::ejection {

constexpr int nobody = -1;

// splitmix64: small, fast, and the same on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

// A lesson of an item: (member, need), in item order.
struct Lesson {
  int member = 0;
  int need = 0;
};

struct Unit {
  int item = 0;
  int length = 1;
  bool pinned = false;
  int day = -1;  // -1 while unplaced
  int start = 0;
  std::vector<int> choices;
  int evictions = 0;
  int evicted_by = nobody;
};

// A unit's place in a week kept aside (the best one seen, or the one before
// a change is tried); day -1 when it had none.
struct KeptPlace {
  int day = -1;
  int start = 0;
  std::vector<int> choices;
};

// Where a unit would go, what it would displace, and the rooms it would
// take; with a partner, a unit of a follows group's other member placed
// beside it in the same step, so that a tied lesson brings its support.
struct Candidate {
  int day = -1;
  int start = 0;
  double score = std::numeric_limits<double>::infinity();
  std::vector<int> conflicts;
  std::vector<int> choices;
  int partner = nobody;
  int partner_start = 0;
  std::vector<int> partner_choices;
};

// A unit placed only in thought, while a candidate is weighed.
struct Hypothesis {
  int unit = nobody;
  int day = -1;
  int start = 0;
};

inline std::size_t index(int i) { return static_cast<std::size_t>(i); }

class LessonSearch {
 public:
  LessonSearch(const PlacementProblem& problem, const LessonSearchLimits& limits);
  LessonWeek run();

 private:
  std::size_t at(int resource, int slot) const { return index(resource) * index(slot_count_) + index(slot); }
  const Item& item_of(int u) const { return p_.items[index(units_[index(u)].item)]; }
  const RoomNeed& need_of(const Lesson& lesson) const {
    return p_.members[index(lesson.member)].needs[index(lesson.need)];
  }
  int slot_at(int day, int position) const { return p_.days[index(day)][index(position)]; }

  // The search (lesson_search.cpp).
  // Pins first, each on a run that covers its slot; a pin that cannot hold
  // beside the earlier ones is left to the search like any other unit.
  void place_pins();
  // Places the queued units (and those displaced meanwhile) until every
  // unit has its place, the steps run out or the search stops gaining;
  // leaves the best week it saw.
  void search(std::deque<int> queue);
  // The hardest units first: those of items with the fewest places to go,
  // longer runs and busier items before the rest.
  std::deque<int> initial_order() const;
  double weight(int u, int placing) const;
  // Adds a displaced unit to the candidate; false when it may not move.
  bool displace(int owner, Candidate& c);
  bool leaving(int owner) const { return owner != nobody && mark_[index(owner)] == stamp_; }

  // Whether the unit may stand at the run at all: the run fits the day,
  // every slot is open to the item and kept for no meeting of its teachers,
  // and the item has no other run that day when it meets once a day
  // (`moving`, if placed there, does not count).
  bool may_stand(int u, int day, int start, int moving) const;
  // The units the run would displace (added to c.conflicts and marked as
  // leaving) and the rooms it would take; false when it cannot stand there
  // whatever moves.
  bool gather(int u, int day, int start, Candidate& c, std::vector<int>& choices);
  void consider(int u, int day, int start, Candidate& best);
  // What the candidate displaces, weighted, a little noise to break ties,
  // and a preference for days on which the item's groups are still free.
  void score(int u, Candidate& c);
  // The more the item's teachers still teach less than the daily minimum on
  // the day, the more; less than any displacement costs.
  double short_of_minimum_bonus(const Item& item, int day) const;
  // Displaces what the candidate displaces and places the unit (and its
  // partner).
  void carry_out(int u, const Candidate& c, std::deque<int>& queue);
  // Takes a unit out, and with it the tied lessons that leaned on it; a
  // displaced unit (requeue) waits at the back of the queue for its turn.
  void take_out(int u, int by, std::deque<int>& queue, bool requeue);

  // Rooms (room_choice.cpp).
  // A reserved room for every lesson that needs one, in every slot of the
  // run: one free in the whole run when there is one (a double lesson keeps
  // its room), else a free one in each slot, else the one whose occupant is
  // cheapest to displace.
  bool choose_rooms(int u, int day, int start, Candidate& c, std::vector<int>& choices);
  // The generic rooms of a slot seat its pooled lessons when, for every
  // size, the lessons needing at least that many seats do not outnumber
  // the rooms that have them: largest lessons in largest rooms.
  bool pool_fits(std::vector<std::uint32_t>& seats) const;
  bool seat_pooled(int u, int day, int start, Candidate& c);
  // Of the units holding (amount, unit) pairs that may leave and that
  // `may_go` allows, the one cheapest to displace for `placing`; nobody when
  // there is none.
  template <typename Holders, typename MayGo>
  int cheapest_holder(const Holders& holders, int placing, MayGo&& may_go) const {
    int cheapest = nobody;
    double cheapest_weight = std::numeric_limits<double>::infinity();
    for (const auto& [amount, owner] : holders) {
      if (leaving(owner) || units_[index(owner)].pinned || !may_go(amount)) continue;
      const double w = weight(owner, placing);
      if (w < cheapest_weight) {
        cheapest_weight = w;
        cheapest = owner;
      }
    }
    return cheapest;
  }

  // On-call cover (on_call_cover.cpp).
  // The item's teachers who may be on call in the slot.
  int on_call_candidates(const Item& item, int s) const;
  // Lessons leave enough of a slot's on-call candidates free for its cover:
  // displacing a lesson that holds candidates frees them.
  bool keep_on_call(int u, int day, int start, Candidate& c);

  // Follows groups (follows_ties.cpp).
  // A tied lesson without support: the other member's unit placed right
  // beside it in the same step (moved there when it is placed elsewhere).
  // Only partners whose own lessons are tied to nothing are moved.
  void consider_with_partner(int u, int day, int start, Candidate& best);
  // Whether the member sits in the slot once the displaced units have gone
  // and the units in thought have come.
  bool sits(int member, int s) const;
  // Whether every tied lesson at positions [from, to) of the day stands
  // next to what must carry it: its own member's lesson, or across slots
  // that touch (or with breaks allowed) the other member's.
  bool rule_holds(const FollowsRule& rule, int day, int from, int to) const;
  // The unit's own tied lessons; tied lessons of other units that lose
  // their support to a displacement leave with it (take_out).
  bool follows_hold(int u, int day, int start) const;

  // Meetings (meeting_hours.cpp): once the search is done, each hour of an
  // activity whose teachers meet together gets a slot kept free of their
  // lessons, the one where the fewest of their lessons stand; those lessons
  // go elsewhere. The slot is kept only where the search then places as
  // many sessions as before; otherwise the week goes back to what it was,
  // and the hour is left to the duties.
  void keep_meeting_hours();
  // The units of the meeting's teachers that stand in the slot; false when
  // one of them is pinned.
  bool units_in_the_way(const Meeting& meeting, int s, std::vector<int>& units) const;
  // Whether the slot is kept free for a meeting of one of the teachers.
  bool kept_for_meeting(const std::vector<int>& teachers, int s) const;

  // The daily minimum (daily_minimum_repair.cpp): once the search is done,
  // units of a teacher who teaches less than the minimum on a day move
  // there from days that keep their teachers' minimum, where nothing has to
  // make way for them.
  void keep_daily_minimum();
  // Lessons the teacher still lacks on the day; 0 where the day asks none.
  int shortfall(int teacher, int day) const;
  // Whether the unit may stand at the run displacing nothing, with the rooms
  // it would take.
  bool stands_freely(int u, int day, int start, std::vector<int>& choices);
  // Whether the placed unit may leave its day: not pinned, tied to no
  // follows group, and its teachers keep that day's minimum without it.
  bool may_leave_day(int u) const;
  // Moves the unit to the first run of the day where it stands freely;
  // false (and left where it was) when there is none.
  bool move_freely(int u, int day);

  // Who holds what (search_holdings.cpp).
  void occupy(int u, int owner);
  void place(int u, int day, int start, const std::vector<int>& choices);
  void remove(int u);
  std::vector<KeptPlace> places() const;
  void restore(const std::vector<KeptPlace>& kept);
  std::vector<PlacedRun> result() const;

  const PlacementProblem& p_;
  LessonSearchLimits limits_;
  Random random_;
  int slot_count_ = 0;
  std::vector<Unit> units_;
  std::vector<std::vector<Lesson>> lessons_;  // per item
  std::vector<std::vector<int>> item_units_;  // per item
  std::vector<int> item_of_member_;
  std::vector<bool> item_is_tied_;  // per item: a member's lessons are tied by a follows group
  // Who holds each (resource, slot): a unit, or nobody.
  std::vector<int> group_owner_;
  std::vector<int> teacher_owner_;
  std::vector<int> room_owner_;
  std::vector<int> member_owner_;
  std::vector<std::vector<std::pair<std::uint32_t, int>>> pool_;  // per slot: (seats, unit)
  // per slot: (on-call candidates among its teachers, unit)
  std::vector<std::vector<std::pair<int, int>>> reserve_users_;
  std::vector<bool> meeting_held_;     // per (teacher, slot): kept free for a meeting
  bool any_meeting_held_ = false;
  std::vector<std::pair<int, int>> meeting_hours_;  // (meeting, slot) kept
  std::vector<int> item_day_;          // runs of each item on each day
  std::vector<int> teacher_day_load_;  // lessons of each teacher on each day
  std::vector<std::vector<int>> follows_of_member_;
  std::vector<Hypothesis> hypotheses_;
  // Units marked with the current stamp are leaving in the candidate weighed.
  std::vector<std::uint32_t> mark_;
  std::uint32_t stamp_ = 0;
  int placed_sessions_ = 0;
  // Steps taken by every search so far, and how many they may take in all.
  std::int64_t steps_ = 0;
  std::int64_t step_limit_ = 0;
};

}  // namespace quorvel_optimizer::construction::ejection
