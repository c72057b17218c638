#include "application/service/objectives_argument.hpp"

#include <cstddef>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace quorvel_application::service {

namespace {

template <typename T>
json::Status read_argument_record(const json::Value& node, const json::ReadContext& ctx, T& out);

// A field is a number or flag, read as it is, or a nested record, read by
// the same rules as the whole argument.
template <typename T>
json::Status read_argument_field(const json::Value& node, const json::ReadContext& ctx, T& out) {
  if constexpr (std::is_arithmetic_v<T>) {
    return json::read_value(node, ctx, out);
  } else {
    return read_argument_record(node, ctx, out);
  }
}

// Registers a record's field list (the one its stored form uses) on a
// StructReader and counts the fields.
class ArgumentFields {
 public:
  explicit ArgumentFields(json::StructReader& reader) : reader_(reader) {}

  template <typename T>
  void required(std::string_view key, T& member) {
    reader_.required_with(key, reader_of(member));
    ++count_;
  }
  template <typename T>
  void defaulted(std::string_view key, T& member) {
    reader_.defaulted_with(key, reader_of(member));
    ++count_;
  }
  std::size_t count() const { return count_; }

 private:
  template <typename T>
  static json::StructReader::FieldRead reader_of(T& member) {
    return [&member](const json::Value& node, const json::ReadContext& ctx) {
      return read_argument_field(node, ctx, member);
    };
  }

  json::StructReader& reader_;
  std::size_t count_ = 0;
};

// The values a record's array holds are read first; only then is a surplus
// refused, so an error among the values is the one reported.
template <typename T>
json::Status read_argument_record(const json::Value& node, const json::ReadContext& ctx, T& out) {
  T value{};
  json::StructReader reader(ctx, fmt::format("struct {}", T::kRecordName));
  ArgumentFields fields(reader);
  T::fields(value, fields);
  if (node.is_array() && node.as_array().size() > fields.count()) {
    const auto& items = node.as_array();
    const auto kept = static_cast<std::ptrdiff_t>(fields.count());
    json::Value head = json::Value::array(json::Value::Array(items.begin(), items.begin() + kept));
    QUORVEL_TRY(reader.read(head));
    return tl::make_unexpected(ctx.at(json::invalid_length(items.size(), "fewer elements in array"), node));
  }
  QUORVEL_TRY(reader.read(node));
  out = std::move(value);
  return {};
}

}  // namespace

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteringObjectivesArgument& out) {
  return read_argument_record(node, ctx, out.objectives);
}

}  // namespace quorvel_application::service
