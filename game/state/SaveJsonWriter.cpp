/*
 * Appends JSON values to the writer's string. The public methods call Separate first, which adds a
 * comma where one is due and nothing right after a key; AppendInt does not, so the lists place the
 * commas between their elements themselves.
 */
#include "game/state/SaveJsonWriter.h"

#include <charconv>

void SaveJsonWriter::AppendInt(int64_t value) {
  // The longest int64, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, static_cast<size_t>(r.ptr - buf));
}

void SaveJsonWriter::Int(int64_t value) {
  Separate();
  AppendInt(value);
}

void SaveJsonWriter::String(std::string_view value) {
  Separate();
  out_.push_back('"');
  static constexpr char kHex[] = "0123456789abcdef";
  // Start of the run not yet copied: for ab"c, ab goes out at the quote and c after the loop.
  size_t plain = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters.
    auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out_.append(value.data() + plain, i - plain);
    plain = i + 1;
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
        out_.append("\\u00");
        out_.push_back(kHex[c >> 4]);
        out_.push_back(kHex[c & 15]);
    }
  }
  out_.append(value.data() + plain, value.size() - plain);
  out_.push_back('"');
}

void SaveJsonWriter::BigText(const BigInt& value) {
  Separate();
  out_.push_back('"');
  // Zero gets its digit here; the reader would skip an empty text and keep the field's earlier
  // value.
  if (value.IsZero()) {
    out_.push_back('0');
  } else {
    value.AppendTo(out_);
  }
  out_.push_back('"');
}

void SaveJsonWriter::IntList(const std::vector<int>& values) {
  Separate();
  out_.push_back('[');
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out_.push_back(',');
    AppendInt(values[i]);
  }
  out_.push_back(']');
}

void SaveJsonWriter::Int64List(const std::vector<int64_t>& values) {
  Separate();
  out_.push_back('[');
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out_.push_back(',');
    AppendInt(values[i]);
  }
  out_.push_back(']');
}
