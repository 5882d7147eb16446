#include "table_text.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "input_error.hpp"
#include "orbel/platform/rt/date.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "platform/db/table_layout.hpp"
#include "text_convert.hpp"

namespace orb::datagen {

namespace {

std::string trim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> splitValues(std::string_view line) {
  std::vector<std::string> out;
  for (size_t start = 0;;) {
    const size_t bar = line.find('|', start);
    out.push_back(trim(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
    if (bar == std::string_view::npos) return out;
    start = bar + 1;
  }
}

bool isInteger(std::string_view s, int& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

struct Cursor {
  const std::filesystem::path& file;
  int line;
  [[noreturn]] void fail(const std::string& message) const { throw InputError(file, line, message); }
};

db::FieldSpec parseFieldSpec(const std::string& text, const Cursor& at) {
  std::istringstream words(text);
  std::string name, type, width, decimals = "0", extra;
  words >> name >> type >> width;
  if (width.empty()) at.fail("\"" + text + "\" is not NAME TYPE WIDTH [DECIMALS]");
  words >> decimals >> extra;
  if (!extra.empty() || decimals.empty() || type.size() != 1)
    at.fail("\"" + text + "\" is not NAME TYPE WIDTH [DECIMALS]");
  db::FieldSpec spec{name, type[0], 0, 0};
  if (!isInteger(width, spec.width) || !isInteger(decimals, spec.decimals))
    at.fail("\"" + text + "\": the width and decimals must be whole numbers");
  if (spec.type == 'M') at.fail("field " + name + ": memo fields have no text form");
  return spec;
}

std::vector<db::FieldSpec> parseStructure(const std::string& line, const Cursor& at) {
  std::vector<db::FieldSpec> specs;
  std::vector<db::Field> fields;
  for (const std::string& part : splitValues(line)) {
    specs.push_back(parseFieldSpec(part, at));
    fields.push_back({specs.back().name, specs.back().type, specs.back().width, specs.back().decimals, 0});
  }
  if (std::string bad = db::checkFields(fields); !bad.empty()) at.fail(bad);
  return specs;
}

// A number as written, with no more decimals than the field keeps.
rt::Value parseNumber(const std::string& text, const db::FieldSpec& f, const Cursor& at) {
  const std::string_view digits = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
  const size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  const auto allDigits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !allDigits(whole) || !allDigits(part) || (point != std::string_view::npos && part.empty()))
    at.fail("field " + f.name + ": \"" + text + "\" is not a number");
  if (static_cast<int>(part.size()) > f.decimals)
    at.fail("field " + f.name + ": \"" + text + "\" has more decimals than the field's " + std::to_string(f.decimals));
  const double n = rt::val(text);
  if (rt::str(n, f.width, f.decimals).find('*') != std::string::npos)
    at.fail("field " + f.name + ": " + text + " does not fit the width " + std::to_string(f.width));
  return n;
}

rt::Value parseValue(const std::string& text, const db::FieldSpec& f, const Cursor& at) {
  switch (f.type) {
    case 'C': {
      std::string value = toCp850(text, at.file, at.line);
      if (static_cast<int>(value.size()) > f.width)
        at.fail("field " + f.name + ": " + std::to_string(value.size()) + " characters, the field holds " +
                std::to_string(f.width));
      return value;
    }
    case 'N': return parseNumber(text, f, at);
    case 'L':
      if (text != "T" && text != "F") at.fail("field " + f.name + ": \"" + text + "\" is not T or F");
      return text == "T";
    default: {
      if (text.empty()) return rt::Date{};
      const rt::Date d = rt::fromDtos(text);
      if (d.empty()) at.fail("field " + f.name + ": \"" + text + "\" is not a date YYYYMMDD");
      return d;
    }
  }
}

std::vector<rt::Value> parseRecord(const std::string& line, const std::vector<db::FieldSpec>& fields,
                                   const Cursor& at) {
  const std::vector<std::string> texts = splitValues(line);
  if (texts.size() != fields.size())
    at.fail(std::to_string(texts.size()) + " values, the table has " + std::to_string(fields.size()) + " fields");
  std::vector<rt::Value> values;
  for (size_t i = 0; i < fields.size(); ++i) values.push_back(parseValue(texts[i], fields[i], at));
  return values;
}

}  // namespace

TextTable readTableText(const std::filesystem::path& file) {
  TextTable table;
  table.source = file;
  table.name = file.stem().string();
  if (table.name.empty() || table.name.size() > 8 || rt::upper(table.name) != table.name)
    throw InputError(file, 0, "a table's name must be a DOS name of up to 8 capitals");
  std::istringstream in(readFile(file));
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const Cursor at{file, number};
    if (line.find('\r') != std::string::npos) at.fail("a carriage return: lines must end with LF only");
    if (line.find('\t') != std::string::npos) at.fail("a tab character: use blanks");
    const std::string content = trim(line);
    if (content.empty() || content.starts_with('#')) continue;
    if (table.fields.empty()) {
      table.fields = parseStructure(content, at);
      continue;
    }
    table.records.push_back(parseRecord(line, table.fields, at));
    table.lines.push_back(number);
  }
  if (table.fields.empty()) throw InputError(file, 0, "no structure line");
  return table;
}

}  // namespace orb::datagen
