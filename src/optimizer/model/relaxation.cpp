/*
 * Implements the accessors of Relaxation by dispatching on its variant. Each kind maps to its
 * model variable and to an identity that keeps only its fields without variables.
 */
#include "optimizer/model/relaxation.hpp"

namespace quorvel_optimizer {

namespace {

// The two indicator kinds are matched by these exact overloads. Every other kind falls through to
// the template and must carry a slack.
IntVar variable_of(const relaxation::TeacherBlock& r) { return r.indicator; }
IntVar variable_of(const relaxation::Pin& r) { return r.indicator; }
template <typename Slacked>
IntVar variable_of(const Slacked& r) {
  return r.slack;
}

RelaxationIdentity identity_of(const relaxation::TeacherBlock& r) {
  return identity::TeacherBlock{r.slot, r.teacher_id};
}
RelaxationIdentity identity_of(const relaxation::WeeklyCap& r) { return identity::WeeklyCap{r.teacher_id}; }
RelaxationIdentity identity_of(const relaxation::DailyMinimum& r) {
  return identity::DailyMinimum{r.teacher_id, r.day};
}
RelaxationIdentity identity_of(const relaxation::Sessions& r) { return identity::Sessions{r.item}; }
RelaxationIdentity identity_of(const relaxation::OnCallCover& r) { return identity::OnCallCover{r.slot}; }
// The activity name is dropped, so two models that label an activity differently still match.
RelaxationIdentity identity_of(const relaxation::ActivityHours& r) { return identity::ActivityHours{r.activity_id}; }
RelaxationIdentity identity_of(const relaxation::RoomPool& r) { return identity::RoomPool{r.slot}; }
RelaxationIdentity identity_of(const relaxation::RoomDoubleBooking& r) {
  return identity::RoomDoubleBooking{r.slot, r.room_id};
}
RelaxationIdentity identity_of(const relaxation::Pin& r) { return identity::Pin{r.pin}; }

}  // namespace

IntVar Relaxation::variable() const {
  return std::visit([](const auto& r) { return variable_of(r); }, variant);
}

RelaxationIdentity Relaxation::identity() const {
  return std::visit([](const auto& r) { return identity_of(r); }, variant);
}

// Indicators come back as IntVar, so one test serves both kinds: an indicator that is true, or any
// slack above 0.
bool Relaxation::is_active(const CpSolverResponse& response) const { return variable().solution_value(response) > 0; }

}  // namespace quorvel_optimizer
