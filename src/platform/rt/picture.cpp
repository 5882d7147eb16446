#include "orbel/platform/rt/picture.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "orbel/platform/rt/date.hpp"
#include "orbel/platform/rt/error.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "platform/rt/number_text.hpp"

namespace orb::rt {

// ---- Parsing ------------------------------------------------------------------

Picture parsePicture(std::string_view picture) {
  Picture p;
  if (!picture.starts_with('@')) {
    p.mask = std::string(picture);
    return p;
  }
  const size_t blank = picture.find(' ');
  const std::string functions =
      upper(picture.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1));
  if (blank != std::string_view::npos) p.mask = std::string(picture.substr(blank + 1));
  for (size_t i = 0; i < functions.size(); ++i) {
    switch (const char c = functions[i]) {
      case '!': p.upper = true; break;
      case '(': p.parenNegative = true; break;
      case 'B': p.leftJustify = true; break;
      case 'C': p.creditAfter = true; break;
      case 'D': p.dateFunction = true; break;
      case 'E': p.european = true; break;
      case 'K': p.clearOnType = true; break;
      case 'L':
      case 'U': p.calculator = true; break;
      case 'R': p.insertLiterals = true; break;
      case 'X': p.debitAfter = true; break;
      case 'Z': p.blankZero = true; break;
      case 'S': {
        int n = 0;
        for (; i + 1 < functions.size() && std::isdigit(static_cast<unsigned char>(functions[i + 1])); ++i)
          n = std::min(n * 10 + (functions[i + 1] - '0'), 9999);
        p.scrollWidth = n;
        break;
      }
      default: p.unknown += c;
    }
  }
  return p;
}

bool isTemplatePlace(char c) { return std::string_view("ANX9#LY!").find(c) != std::string_view::npos; }
bool isDigitPlace(char c) { return c == '9' || c == '#' || c == '$' || c == '*'; }

// ---- Dates ----------------------------------------------------------------------

std::string pictureDateFormat(const Picture& p) {
  const std::string& current = dateFormat();
  if (!p.european) return current;
  const auto years = std::count_if(current.begin(), current.end(), [](char c) { return c == 'y' || c == 'Y'; });
  return years == 4 ? "dd/mm/yyyy" : "dd/mm/yy";
}

namespace {

std::string dateMask(std::string_view format) {
  std::string out(format);
  for (char& c : out)
    if (std::string_view("dDmMyY").find(c) != std::string_view::npos) c = '9';
  return out;
}

}  // namespace

std::string defaultMask(const Value& v, const Picture& p) {
  switch (v.kind()) {
    case Kind::kString: return p.dateFunction ? dateMask(pictureDateFormat(p)) : std::string(v.asString().size(), 'X');
    case Kind::kNumber: {
      std::string out = str(v.asNumber());
      for (char& c : out)
        if (c != '.') c = '9';
      return out;
    }
    case Kind::kDate: return dateMask(pictureDateFormat(p));
    case Kind::kLogical: return "L";
    default: return "";
  }
}

// ---- Numbers --------------------------------------------------------------------

namespace {

std::string overflowMask(std::string_view mask) {
  std::string out(mask);
  for (char& c : out)
    if (isDigitPlace(c)) c = '*';
  return out;
}

// A blank digit place shows itself when it is $ or *, a blank comma the
// fill of the place before it.
char blankPlace(std::string_view mask, size_t i) {
  const char c = mask[i];
  if (c == '$' || c == '*') return c;
  if (c == ',' && i > 0 && (mask[i - 1] == '$' || mask[i - 1] == '*')) return mask[i - 1];
  return ' ';
}

// The integer part right to left: digits into the places, then the sign
// right before the first digit (in a comma's place if that comes next).
std::string fillIntegerPart(std::string_view mask, std::string_view digits, bool minus) {
  std::string out(mask);
  size_t next = digits.size();  // digits[next - 1] goes next
  bool signPlaced = !minus;
  for (size_t i = mask.size(); i-- > 0;) {
    const char c = mask[i];
    if (!isDigitPlace(c) && c != ',') continue;  // a literal stays
    if (next > 0) {
      out[i] = isDigitPlace(c) ? digits[--next] : ',';
    } else if (!signPlaced) {
      out[i] = '-';
      signPlaced = true;
    } else {
      out[i] = blankPlace(mask, i);
    }
  }
  return out;
}

std::string fillFractionPart(std::string_view mask, std::string_view digits) {
  std::string out(mask);
  size_t next = 0;
  for (char& c : out)
    if (isDigitPlace(c)) c = next < digits.size() ? digits[next++] : '0';
  return out;
}

// The number in the template's digit places, with a minus sign when asked;
// nothing when it does not fit.
std::optional<std::string> fillMask(double n, std::string_view mask, bool minus) {
  const size_t point = mask.find('.');
  const std::string_view intMask = mask.substr(0, point);
  const std::string_view fracMask = point == std::string_view::npos ? std::string_view() : mask.substr(point + 1);
  const auto places = [](std::string_view m) { return std::count_if(m.begin(), m.end(), isDigitPlace); };
  const std::string text = fixedDecimal(n, places(fracMask));
  const size_t dot = text.find('.');
  std::string intDigits = text.substr(0, dot);
  const std::string fracDigits = dot == std::string::npos ? "" : text.substr(dot + 1);
  if (intDigits == "0" && places(intMask) == 0) intDigits.clear();
  if (static_cast<int64_t>(intDigits.size()) + (minus ? 1 : 0) > places(intMask)) return std::nullopt;
  std::string out = fillIntegerPart(intMask, intDigits, minus);
  if (point != std::string_view::npos) out += '.' + fillFractionPart(fracMask, fracDigits);
  return out;
}

std::string swapPointAndComma(std::string text) {
  for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
  return text;
}

// The decimals a number shows: the template's, or those of str.
int64_t shownDecimals(double n, const Picture& p) {
  if (!p.hasMask()) return n == std::trunc(n) ? 0 : decimals();
  const size_t point = p.mask.find('.');
  if (point == std::string::npos) return 0;
  return std::count_if(p.mask.begin() + static_cast<std::ptrdiff_t>(point), p.mask.end(), isDigitPlace);
}

std::string transformNumber(double n, const Picture& p) {
  if (!std::isfinite(n)) return p.hasMask() ? overflowMask(p.mask) : str(n);
  // Zero as shown: -0.001 in two decimals is a zero, without a sign.
  const bool zero = isZeroText(fixedDecimal(n, shownDecimals(n, p)));
  const bool negative = std::signbit(n) && !zero;
  // Parentheses and " DB" stand for the sign.
  const bool signShown = negative && !p.parenNegative && !p.debitAfter;
  std::string text;
  if (p.hasMask()) {
    const auto filled = fillMask(n, p.mask, signShown);
    if (!filled) return overflowMask(p.mask);
    text = *filled;
  } else {
    text = str(signShown ? n : std::fabs(n));
    if (text.starts_with('*')) return text;
  }
  if (p.european) text = swapPointAndComma(std::move(text));
  if (negative && p.parenNegative) {
    if (std::isdigit(static_cast<unsigned char>(text[0])))
      return p.hasMask() ? overflowMask(p.mask) : std::string(text.size(), '*');
    text[0] = '(';
    text += ')';
  }
  if (negative && p.debitAfter) text += " DB";
  if (!negative && !zero && p.creditAfter) text += " CR";
  if (zero && p.blankZero) return std::string(text.size(), ' ');
  if (p.leftJustify) text = padr(ltrim(text), static_cast<int64_t>(text.size()));
  return text;
}

// ---- Strings and logicals ---------------------------------------------------------

// Without @R a literal of the template takes the place of the character
// under it; with @R it is put in between.
std::string transformString(std::string_view s, const Picture& p) {
  const std::string text = p.upper ? upper(s) : std::string(s);
  if (!p.hasMask()) return text;
  std::string out;
  size_t next = 0;
  for (const char c : p.mask) {
    if (!isTemplatePlace(c)) {
      out += c;
      if (!p.insertLiterals) ++next;
      continue;
    }
    const char ch = next < text.size() ? text[next] : ' ';
    ++next;
    out += c == '!' ? upper(std::string_view(&ch, 1)) : std::string(1, ch);
  }
  return out;
}

// The letter in the first place of the template (T/F, or Y/N with a Y
// template), literals as they are, other places blank.
std::string transformLogical(bool b, const Picture& p) {
  const bool yesNo = p.mask.find('Y') != std::string::npos;
  const char letter = b ? (yesNo ? 'Y' : 'T') : (yesNo ? 'N' : 'F');
  if (!p.hasMask()) return std::string(1, letter);
  std::string out = p.mask;
  bool placed = false;
  for (char& c : out) {
    if (!isTemplatePlace(c)) continue;
    c = placed ? ' ' : letter;
    placed = true;
  }
  return placed ? out : out + letter;
}

std::string badArgument(const Value& v, std::string_view picture) {
  return raiseForSubstitute(baseError(gen::kArg, base::kArgument, "TRANSFORM", {v, Value(picture)}), Kind::kString)
      .asString();
}

std::string window(std::string text, const Picture& p) {
  if (p.scrollWidth > 0 && text.size() > static_cast<size_t>(p.scrollWidth))
    text.resize(static_cast<size_t>(p.scrollWidth));
  return text;
}

}  // namespace

std::string transform(const Value& v, const Picture& p) {
  switch (v.kind()) {
    case Kind::kNumber: return window(transformNumber(v.asNumber(), p), p);
    case Kind::kString: return window(transformString(v.asString(), p), p);
    case Kind::kLogical: return window(transformLogical(v.asLogical(), p), p);
    case Kind::kDate: return window(dtoc(v.asDate(), pictureDateFormat(p)), p);
    case Kind::kNil: return "";
    default: return "";
  }
}

std::string transform(const Value& v, std::string_view picture) {
  const Picture p = parsePicture(picture);
  const bool formattable = v.isNil() || v.isNumber() || v.isString() || v.isLogical() || v.isDate();
  if (!formattable || !p.unknown.empty()) return badArgument(v, picture);
  return transform(v, p);
}

}  // namespace orb::rt
