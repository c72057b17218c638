#pragma once

// What a record's header needs to declare its JSON (record.hpp generates
// it): the field forms and the declaration of the three functions.

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/tagged_union.hpp"
#include "common/json/writer.hpp"

namespace quorvel_common::json {

// The forms a record may ask for a field in (the third argument of
// `required`/`defaulted` in a record's field list). A field without one
// takes its type's own form; times of day and dates have no such form, so
// every record says which of theirs it stores.

// The type's own form.
struct OwnForm {};
// A time of day as "HH:MM", seconds and fraction dropped (the snapshots).
struct HhMmForm {};
// A time of day as "HH:MM:SS.f"; read also as an array of hour, minute,
// second and nanosecond (events and roster records).
struct WithFractionForm {};
// A date as RFC 3339; a date without that form cannot be written (roster
// edit and solve times).
struct Rfc3339Form {};
// A date as "YYYY-MM-DD hh:mm:ss.f +hh:mm:ss" (the event log's envelope).
struct SpaceSeparatedForm {};
// A plain enumeration read by its name only, on the buffered path too: the
// record was never stored with enumeration indexes.
struct NamesOnlyForm {};
// The key is left out when the value is absent (an empty optional) or an
// empty list; otherwise the value is written in its own form. Only results
// for the interface use it: stored records write every key.
struct OmittedWhenEmptyForm {};

inline constexpr OwnForm own_form{};
inline constexpr HhMmForm hh_mm{};
inline constexpr WithFractionForm with_fraction{};
inline constexpr Rfc3339Form rfc3339{};
inline constexpr SpaceSeparatedForm space_separated{};
inline constexpr NamesOnlyForm names_only{};
inline constexpr OmittedWhenEmptyForm omitted_when_empty{};

}  // namespace quorvel_common::json

// The two writers of a record that is only ever written (a result for the
// interface), declared in its namespace and defined in one source file with
// QUORVEL_DEFINE_RECORD_WRITERS.
#define QUORVEL_DECLARE_RECORD_WRITERS(Type)                               \
  void write_json(::quorvel_common::json::Writer& out, const Type& value); \
  ::nlohmann::json to_json_value(const Type& value);

// The three JSON functions of a record or union, declared in its namespace
// and defined in one source file with QUORVEL_DEFINE_RECORD_JSON.
#define QUORVEL_DECLARE_RECORD_JSON(Type)                                              \
  QUORVEL_DECLARE_RECORD_WRITERS(Type)                                                 \
  ::quorvel_common::json::Status read_value(const ::quorvel_common::json::Value& node, \
                                            const ::quorvel_common::json::ReadContext& ctx, Type& out);
