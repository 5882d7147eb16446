#include "controls/calculator_entry.hpp"

#include "orbel/platform/rt/picture.hpp"
#include "orbel/platform/rt/strings.hpp"

namespace orb {

namespace {

int length(const get::Get& g) { return static_cast<int>(g.Buffer.size()); }

// Digits after the point; a field without a point has DecPos past its end.
int decimals(const get::Get& g) { return g.DecPos >= 1 && g.DecPos <= length(g) ? length(g) - g.DecPos : 0; }

double value(const get::Get& g) {
  const rt::Value v = g.Untransform();
  return v.isNumber() ? v.asNumber() : 0;
}

std::string asText(double n, const get::Get& g) { return rt::str(n, length(g), decimals(g)); }

bool leadingBlank(const get::Get& g) { return !g.Buffer.empty() && g.Buffer[0] == ' '; }

// A number in the field's own form: its picture's functions with the
// template it is edited with, so that the buffer keeps its length.
std::string formatted(double n, const get::Get& g) {
  rt::Picture p = g.picture();
  if (!p.hasMask()) p.mask = g.editMask();
  p.scrollWidth = 0;
  return rt::transform(rt::Value(n), p);
}

}  // namespace

namespace controls {

void toLastIntegerDigit(get::Get& g) {
  g.End();
  while (g.Pos >= g.DecPos) {
    const int before = g.Pos;
    g.Left();
    if (g.Pos == before) break;
  }
}

}  // namespace controls

void UPDATEBUFF(get::Get& g, const std::string& s) {
  // Formatted even without a picture, so that "0" fills the field's width.
  const std::string text = formatted(rt::val(s), g);
  g.Buffer = text.size() == g.Buffer.size() ? text : rt::padl(rt::alltrim(s), length(g));
  g.Changed = true;
  g.Display();
  controls::toLastIntegerDigit(g);
}

void NUMASCALC(int nKey, get::Get& g) {
  const int size = length(g);
  if (!g.hasFocus() || size == 0) return;
  const double n = value(g);
  std::string s = asText(n, g);
  const bool inPlace = g.Pos >= 1 && g.Pos <= size && static_cast<int>(s.size()) == size;
  const bool integerPart = g.Pos < g.DecPos;
  const auto at = static_cast<size_t>(g.Pos - 1);
  if (nKey == ',' || nKey == '.') {
    g.ToDecPos();
  } else if (nKey == '-') {
    // A sign needs a blank to stand in, unless it goes away.
    if (leadingBlank(g) || n < 0) UPDATEBUFF(g, asText(-n, g));
  } else if (nKey >= '0' && nKey <= '9') {
    const char digit = static_cast<char>(nKey);
    if (!integerPart) {
      g.Overstrike(digit);
    } else if (inPlace) {
      if (!leadingBlank(g) || n == 0) {
        s[at] = digit;
      } else {
        s.erase(0, 1);
        s.insert(at, 1, digit);
      }
      UPDATEBUFF(g, s);
    }
  } else if ((nKey == 8 || nKey == 7) && n != 0 && inPlace) {
    if (integerPart) {
      s.erase(at, 1);
      s.insert(0, 1, ' ');
    } else {
      s[at] = '0';
    }
    UPDATEBUFF(g, s);
  } else if (nKey == 25) {
    UPDATEBUFF(g, "0");
  }
}

}  // namespace orb
