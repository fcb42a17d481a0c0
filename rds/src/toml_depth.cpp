/*
 * Measures nesting in one pass over the text and stops at the first place that goes past the
 * limit. Run looks at one character and hands it to a step that moves pos_ on; expect_key_ tells
 * whether a key or a value is due there. Open arrays and inline tables are kept in a vector
 * instead of on the call stack, so the scan itself does not recurse.
 */
#include "toml_depth.h"

#include <vector>

namespace rds {
namespace {

// An array or inline table that is open, and how deep it lies.
struct Container {
  char kind;  // '[' or '{'
  std::size_t depth;
};

class DepthScanner {
 public:
  DepthScanner(std::string_view text, std::size_t limit) : text_(text), limit_(limit) {}

  std::optional<std::size_t> Run() {
    while (pos_ < text_.size() && !over_) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        expect_key_ = open_.empty();
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '#') {
        SkipComment();
      } else if (expect_key_ && open_.empty() && c == '[') {
        TableHeader();
      } else if (expect_key_ && c != '}') {
        Key();
      } else {
        Value(c);
      }
    }
    // The loop ends as soon as over_ is set, so line_ still names the line that broke the limit.
    return over_ ? std::optional<std::size_t>(line_) : std::nullopt;
  }

 private:
  void Check(std::size_t depth) {
    if (depth > limit_) {
      over_ = true;
    }
  }

  void SkipComment() {
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      ++pos_;
    }
  }

  // Skips a string of any of the four kinds, counting the lines of a multi-line one. An
  // unterminated single-line string ends at the line's end.
  void SkipString() {
    const char quote = text_[pos_];
    // Only double-quoted strings have escapes; between single quotes a backslash is an ordinary
    // character.
    const bool escapes = quote == '"';
    const bool multi_line =
        pos_ + 2 < text_.size() && text_[pos_ + 1] == quote && text_[pos_ + 2] == quote;
    pos_ += multi_line ? 3 : 1;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        if (!multi_line) {
          return;
        }
        ++line_;
      } else if (escapes && c == '\\') {
        // Steps over the escaped character so that \" does not close the string. At the end of the
        // text pos_ can pass the size by one, which is why the bounds are tested with < and not
        // with !=.
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') {
          ++line_;
        }
      } else if (c == quote) {
        if (!multi_line) {
          ++pos_;
          return;
        }
        if (pos_ + 2 < text_.size() && text_[pos_ + 1] == quote && text_[pos_ + 2] == quote) {
          pos_ += 3;
          return;
        }
      }
      ++pos_;
    }
  }

  // Counts the parts of a dotted key or table header up to (not past) one of `ends` or the
  // line's end.
  std::size_t KeyParts(std::string_view ends) {
    std::size_t parts = 1;
    while (pos_ < text_.size() && text_[pos_] != '\n' &&
           ends.find(text_[pos_]) == std::string_view::npos) {
      const char c = text_[pos_];
      if (c == '"' || c == '\'') {
        // A quoted part is skipped whole, so its dots do not count: a."b.c".d has three parts.
        SkipString();
        continue;
      }
      if (c == '.') {
        ++parts;
      }
      ++pos_;
    }
    return parts;
  }

  void TableHeader() {
    // Extra brackets add no parts, so [[a.b]] counts two like [a.b]. The closing bracket is left
    // for Value, which steps over it because nothing is open.
    header_depth_ = KeyParts("]");
    Check(header_depth_);
    expect_key_ = false;
  }

  void Key() {
    // Under the header [a.b] the key c.d lies at 2 + 2 = 4; inside an inline table the base is
    // that table's own depth instead.
    const std::size_t base = open_.empty() ? header_depth_ : open_.back().depth;
    value_depth_ = base + KeyParts("=}");
    Check(value_depth_);
    if (pos_ < text_.size() && text_[pos_] == '=') {
      ++pos_;
      expect_key_ = false;
    }
  }

  void Value(char c) {
    if (c == '"' || c == '\'') {
      SkipString();
      return;
    }
    ++pos_;
    if (c == '[' || c == '{') {
      // Checking before the push keeps open_ from ever holding more than limit_ entries.
      Check(value_depth_ + 1);
      if (over_) {
        return;
      }
      open_.push_back({c, value_depth_});
      value_depth_ = value_depth_ + 1;
      expect_key_ = c == '{';
    } else if (c == ',' && !open_.empty()) {
      // Worked out afresh because a nested element leaves value_depth_ raised: in a = [[1], [2]]
      // it is 3 after the first element and must return to 2 before the second.
      value_depth_ = open_.back().depth + 1;
      expect_key_ = open_.back().kind == '{';
    } else if ((c == ']' || c == '}') && !open_.empty()) {
      open_.pop_back();
      expect_key_ = false;
    }
  }

  std::string_view text_;
  std::size_t limit_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  bool over_ = false;
  bool expect_key_ = true;
  std::size_t header_depth_ = 0;
  std::size_t value_depth_ = 0;
  std::vector<Container> open_;
};

}  // namespace

std::optional<std::size_t> FirstOverDeepLine(std::string_view text, std::size_t limit) {
  return DepthScanner(text, limit).Run();
}

}  // namespace rds
