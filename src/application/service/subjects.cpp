/*
 * Turns subject commands into SchoolEvents passed to record with the school id. Colours arrive as
 * strings and are parsed before any event is built, and any parse failure is returned early.
 * create_subject puts the name, code, colour and department into one event. The separate setters
 * each record their own event, one field at a time.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_subject(const Uuid& school_id, const std::string& name) const {
  // add_subject takes only a name; no name check is made here before the identifier is drawn.
  const Uuid subject_id = new_id();
  return record(school_id, SchoolEvent::SubjectAdded{subject_id, name});
}

// The event's steps are the commands: add, then code, colour and
// department as given; the first refusal leaves no subject behind.
ServiceResult<SchoolDetail> SchoolService::create_subject(const Uuid& school_id, const std::string& name,
                                                          const std::optional<std::string>& code,
                                                          const std::optional<std::string>& color,
                                                          const std::optional<Uuid>& department_id) const {
  // The colour is parsed before new_id, so a bad colour returns early with no identifier drawn and
  // no event recorded.
  std::optional<SubjectColor> parsed_color;
  // An absent colour stays empty in the event rather than being parsed.
  if (color) {
    QUORVEL_TRY_ASSIGN(parsed, parse_color(*color));
    parsed_color = parsed;
  }
  // Unlike set_subject_code below, the code given at creation goes through resolve_optional_code
  // before it goes into the event.
  std::optional<std::string> resolved_code = resolve_optional_code(code);
  const Uuid subject_id = new_id();
  return record(school_id,
                SchoolEvent::SubjectCreated{subject_id, name, std::move(resolved_code), parsed_color, department_id});
}

ServiceResult<SchoolDetail> SchoolService::rename_subject(const Uuid& school_id, const Uuid& subject_id,
                                                          const std::string& new_name) const {
  // The new name is passed on without the name check used for simultaneous groups.
  return record(school_id, SchoolEvent::SubjectRenamed{subject_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::set_subject_code(const Uuid& school_id, const Uuid& subject_id,
                                                            const std::string& code) const {
  // The code goes into the event exactly as given.
  return record(school_id, SchoolEvent::SubjectCodeChanged{subject_id, code});
}

ServiceResult<SchoolDetail> SchoolService::set_subject_color(const Uuid& school_id, const Uuid& subject_id,
                                                             const std::string& color) const {
  // The colour is parsed the same way as in create_subject; a failure returns before any event is
  // built.
  QUORVEL_TRY_ASSIGN(parsed, parse_color(color));
  return record(school_id, SchoolEvent::SubjectColorChanged{subject_id, parsed});
}

ServiceResult<SchoolDetail> SchoolService::set_subject_department(const Uuid& school_id, const Uuid& subject_id,
                                                                  const std::optional<Uuid>& department_id) const {
  // An empty department_id is passed on as it is, in the same event that sets one.
  return record(school_id, SchoolEvent::SubjectDepartmentSet{subject_id, department_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_subject(const Uuid& school_id, const Uuid& subject_id) const {
  // Only the subject id goes into the removal event.
  return record(school_id, SchoolEvent::SubjectRemoved{subject_id});
}

}  // namespace quorvel_application::service
