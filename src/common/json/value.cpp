#include "common/json/value.hpp"

#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace quorvel_common::json {

Value::Value() = default;
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;
Value::Value(Storage s) : storage_(std::move(s)) {}

Value Value::null() { return Value(); }
Value Value::boolean(bool b) { return Value(Storage(b)); }
Value Value::unsigned_number(std::uint64_t u) { return Value(Storage(u)); }
Value Value::signed_number(std::int64_t i) { return Value(Storage(i)); }
Value Value::float_number(double f) { return Value(Storage(f)); }
Value Value::string(std::string s) { return Value(Storage(std::move(s))); }
Value Value::array(Array items) { return Value(Storage(std::move(items))); }
Value Value::object(Object members) { return Value(Storage(std::move(members))); }
Value Value::array() { return array(Array()); }
Value Value::object() { return object(Object()); }

bool Value::operator==(const Value& other) const { return storage_ == other.storage_; }

const Value* Value::find(std::string_view key) const {
  const Value* found = nullptr;
  for (const Member& member : as_object()) {
    if (member.key == key) found = &member.value;
  }
  return found;
}

std::pair<int, int> line_and_column(std::string_view text, std::int64_t offset) {
  int line = 1;
  int column = 0;
  const auto end = std::min<std::int64_t>(offset, static_cast<std::int64_t>(text.size()));
  for (std::int64_t i = 0; i < end; ++i) {
    if (text[static_cast<std::size_t>(i)] == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  return {line, column};
}

namespace {

// The library's messages start with its exception tag ("[json.exception.
// out_of_range.406] ") and, for syntax errors, with its own position
// ("parse error at line L, column C: "); the position is added in our own
// words, so both are dropped.
std::string without_library_prefix(std::string_view what) {
  if (what.starts_with("[json.exception.")) {
    if (auto tag_end = what.find("] "); tag_end != std::string_view::npos) what.remove_prefix(tag_end + 2);
  }
  if (what.starts_with("parse error")) {
    if (auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  return std::string(what);
}

// An input iterator over the text that publishes how far the parser has
// read, so that every value in the tree can remember where it ended.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* position, const char** cursor) : position_(position), cursor_(cursor) {}

  reference operator*() const { return *position_; }
  CountingIterator& operator++() {
    ++position_;
    if (cursor_ != nullptr) *cursor_ = position_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return position_ == other.position_; }

 private:
  const char* position_ = nullptr;
  const char** cursor_ = nullptr;
};

// Builds the order-keeping tree from the parser's events.
class TreeBuilder {
 public:
  TreeBuilder(const char* begin, const char** cursor) : begin_(begin), cursor_(cursor) {}

  bool null() { return add(Value::null()); }
  bool boolean(bool b) { return add(Value::boolean(b)); }
  bool number_integer(std::int64_t i) {
    return add_number(i < 0 ? Value::signed_number(i) : Value::unsigned_number(static_cast<std::uint64_t>(i)));
  }
  bool number_unsigned(std::uint64_t u) { return add_number(Value::unsigned_number(u)); }
  bool number_float(double f, const std::string&) { return add_number(Value::float_number(f)); }
  bool string(std::string& s) { return add(Value::string(std::move(s))); }
  bool binary(std::vector<std::uint8_t>&) { return false; }

  bool start_object(std::size_t) { return open(Value::object()); }
  bool key(std::string& k) {
    pending_key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Value::array()); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& ex) {
    error_offset_ = static_cast<std::int64_t>(position) - 1;
    error_message_ = without_library_prefix(ex.what());
    return false;
  }

  // The lexer takes a NUL for the end of the text. Inside a string it
  // refuses it as an unescaped control character; anywhere else the parse
  // stopped there, as if the text ended: that is an error at the NUL, unless
  // the parse already failed before it.
  void refuse_nul_outside_strings(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return;
    const auto at = static_cast<std::int64_t>(nul);
    const bool failed_before = !error_message_.empty() && error_offset_ < at;
    const bool inside_string = !error_message_.empty() && error_message_.find("U+0000") != std::string::npos;
    if (failed_before || inside_string) return;
    error_offset_ = at;
    error_message_ = "invalid character NUL outside a string";
  }

  Result<Value, Error> result(std::string_view text) && {
    refuse_nul_outside_strings(text);
    if (!error_message_.empty()) {
      Error error(error_message_);
      auto [line, column] = line_and_column(text, error_offset_ + 1);
      error.set_position(line, column);
      return tl::make_unexpected(error);
    }
    return std::move(root_);
  }

 private:
  std::int64_t here() const { return *cursor_ - begin_; }

  // The lexer knows that a number has ended only once it has read the
  // character after it; that character is not part of the number, so the
  // number ends one byte earlier (unless the text ended with it).
  bool add_number(Value value) {
    std::int64_t end = here();
    const char last = end > 0 ? begin_[end - 1] : '0';
    const bool part_of_number =
        (last >= '0' && last <= '9') || last == '.' || last == 'e' || last == 'E' || last == '+' || last == '-';
    if (!part_of_number) --end;
    return add(std::move(value), end);
  }

  bool add(Value value) { return add(std::move(value), here()); }

  bool add(Value value, std::int64_t offset) {
    value.set_offset(offset);
    if (stack_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Value& parent = *stack_.back();
    if (parent.is_object()) {
      parent.as_object().push_back(Member{std::move(pending_key_), std::move(value)});
    } else {
      parent.as_array().push_back(std::move(value));
    }
    return true;
  }

  Value* last_added() {
    if (stack_.empty()) return &root_;
    Value& parent = *stack_.back();
    return parent.is_object() ? &parent.as_object().back().value : &parent.as_array().back();
  }

  bool open(Value container) {
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
      error_offset_ = here() - 1;
      error_message_ = "recursion limit exceeded";
      return false;
    }
    add(std::move(container));
    stack_.push_back(last_added());
    return true;
  }

  bool close() {
    stack_.back()->set_offset(here());
    stack_.pop_back();
    return true;
  }

  const char* begin_;
  const char** cursor_;
  Value root_;
  std::vector<Value*> stack_;
  std::string pending_key_;
  std::string error_message_;
  std::int64_t error_offset_ = 0;
};

}  // namespace

Result<Value, Error> parse(std::string_view text) {
  const char* cursor = text.data();
  TreeBuilder builder(text.data(), &cursor);
  CountingIterator first(text.data(), &cursor);
  CountingIterator last(text.data() + text.size(), nullptr);
  nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, false);
  return std::move(builder).result(text);
}

}  // namespace quorvel_common::json
