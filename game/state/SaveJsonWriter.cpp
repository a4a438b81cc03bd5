#include "game/state/SaveJsonWriter.h"

#include <charconv>

void SaveJsonWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasValue_.empty()) {
    if (hasValue_.back()) out_.push_back(',');
    hasValue_.back() = true;
  }
}

void SaveJsonWriter::BeginObject() {
  Separate();
  out_.push_back('{');
  hasValue_.push_back(false);
}

void SaveJsonWriter::EndObject() {
  out_.push_back('}');
  hasValue_.pop_back();
}

void SaveJsonWriter::BeginArray() {
  Separate();
  out_.push_back('[');
  hasValue_.push_back(false);
}

void SaveJsonWriter::EndArray() {
  out_.push_back(']');
  hasValue_.pop_back();
}

void SaveJsonWriter::Key(std::string_view key) {
  Separate();
  Quote(key);
  out_.push_back(':');
  // The value that follows belongs to this key: no comma before it.
  afterKey_ = true;
}

void SaveJsonWriter::Int(int64_t value) {
  Separate();
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, r.ptr);
}

void SaveJsonWriter::Bool(bool value) {
  Separate();
  out_.append(value ? "true" : "false");
}

void SaveJsonWriter::Null() {
  Separate();
  out_.append("null");
}

void SaveJsonWriter::String(std::string_view value) {
  Separate();
  Quote(value);
}

void SaveJsonWriter::Quote(std::string_view value) {
  out_.push_back('"');
  static constexpr char kHex[] = "0123456789abcdef";
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out_.append("\\\"");
        break;
      case '\\':
        out_.append("\\\\");
        break;
      case '\n':
        out_.append("\\n");
        break;
      case '\r':
        out_.append("\\r");
        break;
      case '\t':
        out_.append("\\t");
        break;
      default:
        if (c < 0x20) {
          out_.append("\\u00");
          out_.push_back(kHex[c >> 4]);
          out_.push_back(kHex[c & 15]);
        } else {
          out_.push_back(ch);
        }
    }
  }
  out_.push_back('"');
}

void SaveJsonWriter::BigText(const BigInt& value) {
  Separate();
  out_.push_back('"');
  value.AppendTo(out_);
  out_.push_back('"');
}

void SaveJsonWriter::IntList(const std::vector<int>& values) {
  BeginArray();
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out_.push_back(',');
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, values[i]);
    out_.append(buf, r.ptr);
  }
  out_.push_back(']');
  hasValue_.pop_back();
}

void SaveJsonWriter::Int64List(const std::vector<int64_t>& values) {
  BeginArray();
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out_.push_back(',');
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, values[i]);
    out_.append(buf, r.ptr);
  }
  out_.push_back(']');
  hasValue_.pop_back();
}
