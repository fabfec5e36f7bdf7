/*
 * Guesses a map position from the name of a proxy. The lookup trims the name and tries five steps
 * in turn: a city in it, the whole name as a country or code, a two-letter code standing alone, a
 * country name anywhere, and a flag emoji. The city step has its own coordinates; the others
 * arrive at a country code and take that country's centre from one shared table. The tables are
 * built on first use and only read afterwards, and bit masks spare most of the substring searches.
 */
#include "model/node_coordinates.h"

#include <QHash>
#include <QList>
#include <QStringView>
#include <algorithm>
#include <span>
#include <utility>

namespace {

struct NamedPoint {
  const char* name;
  // Latitude first, then longitude, in degrees; south and west are negative, as in {-34.0, -64.0}
  // for AR.
  GeoPoint point;
};

struct NamedCode {
  const char* name;
  const char* code;
};

// Approximate centres of the countries by ISO 3166-1 code.
const QHash<QString, GeoPoint>& countryCoordinates() {
  // A function-local static: C++ initialises it once, on the first call, even when several threads
  // arrive together.
  static const QHash<QString, GeoPoint> table = [] {
    const NamedPoint rows[] = {
        {"AD", {42.5, 1.5}},        {"AE", {24.0, 54.0}},    {"AR", {-34.0, -64.0}},
        {"AT", {47.3333, 13.3333}}, {"AU", {-25.0, 133.0}},  {"AZ", {40.5, 47.5}},
        {"BD", {24.0, 90.0}},       {"BE", {50.8333, 4.0}},  {"BG", {43.0, 25.0}},
        {"BH", {26.0, 50.55}},      {"BR", {-10.0, -55.0}},  {"BY", {53.0, 28.0}},
        {"CA", {60.0, -95.0}},      {"CH", {47.0, 8.0}},     {"CL", {-30.0, -71.0}},
        {"CN", {35.0, 105.0}},      {"CO", {4.0, -72.0}},    {"CY", {35.0, 33.0}},
        {"CZ", {49.75, 15.5}},      {"DE", {51.0, 10.0}},    {"DK", {56.0, 10.0}},
        {"EE", {59.0, 26.0}},       {"EG", {27.0, 30.0}},    {"ES", {40.0, -4.0}},
        {"FI", {64.0, 26.0}},       {"FR", {46.0, 2.0}},     {"GB", {54.0, -2.0}},
        {"GE", {42.0, 43.5}},       {"GR", {39.0, 22.0}},    {"HK", {22.25, 114.1667}},
        {"HR", {45.1667, 15.5}},    {"HU", {47.0, 20.0}},    {"ID", {-5.0, 120.0}},
        {"IE", {53.0, -8.0}},       {"IL", {31.5, 34.75}},   {"IN", {20.0, 77.0}},
        {"IR", {32.0, 53.0}},       {"IS", {65.0, -18.0}},   {"IT", {42.8333, 12.8333}},
        {"JP", {36.0, 138.0}},      {"KE", {1.0, 38.0}},     {"KH", {13.0, 105.0}},
        {"KR", {37.0, 127.5}},      {"KZ", {48.0, 68.0}},    {"LA", {18.0, 105.0}},
        {"LT", {56.0, 24.0}},       {"LU", {49.75, 6.1667}}, {"LV", {57.0, 25.0}},
        {"MA", {32.0, -5.0}},       {"MD", {47.0, 29.0}},    {"MN", {46.0, 105.0}},
        {"MO", {22.1667, 113.55}},  {"MX", {23.0, -102.0}},  {"MY", {2.5, 112.5}},
        {"NG", {10.0, 8.0}},        {"NL", {52.5, 5.75}},    {"NO", {62.0, 10.0}},
        {"NP", {28.0, 84.0}},       {"NZ", {-41.0, 174.0}},  {"PE", {-10.0, -76.0}},
        {"PH", {13.0, 122.0}},      {"PK", {30.0, 70.0}},    {"PL", {52.0, 20.0}},
        {"PT", {39.5, -8.0}},       {"QA", {25.5, 51.25}},   {"RO", {46.0, 25.0}},
        {"RS", {44.0, 21.0}},       {"RU", {60.0, 100.0}},   {"SA", {25.0, 45.0}},
        {"SE", {62.0, 15.0}},       {"SG", {1.3667, 103.8}}, {"SI", {46.0, 15.0}},
        {"SK", {48.6667, 19.5}},    {"TH", {15.0, 100.0}},   {"TR", {39.0, 35.0}},
        {"TW", {23.5, 121.0}},      {"UA", {49.0, 32.0}},    {"US", {38.0, -97.0}},
        {"VN", {16.0, 106.0}},      {"ZA", {-29.0, 24.0}},
    };
    QHash<QString, GeoPoint> out;
    for (const NamedPoint& row : rows) out.insert(QString::fromLatin1(row.name), row.point);
    return out;
  }();
  return table;
}

// Chinese country names: whole proxy names, and names found anywhere in one (this order
// decides which of several names found counts).
constexpr NamedCode chineseCountryNames[] = {
    {"美国", "US"},   {"日本", "JP"},   {"韩国", "KR"},       {"香港", "HK"},
    {"台湾", "TW"},   {"新加坡", "SG"}, {"英国", "GB"},       {"德国", "DE"},
    {"法国", "FR"},   {"加拿大", "CA"}, {"澳洲", "AU"},       {"澳大利亚", "AU"},
    {"俄国", "RU"},   {"俄罗斯", "RU"}, {"印度尼西亚", "ID"}, {"印尼", "ID"},
    {"印度", "IN"},   {"荷兰", "NL"},   {"西班牙", "ES"},     {"意大利", "IT"},
    {"瑞士", "CH"},   {"土耳其", "TR"}, {"巴西", "BR"},       {"阿根廷", "AR"},
    {"墨西哥", "MX"}, {"泰国", "TH"},   {"越南", "VN"},       {"马来西亚", "MY"},
    {"菲律宾", "PH"}, {"澳门", "MO"},   {"瑞典", "SE"},       {"挪威", "NO"},
    {"芬兰", "FI"},   {"波兰", "PL"},   {"乌克兰", "UA"},     {"爱尔兰", "IE"},
    {"奥地利", "AT"}, {"比利时", "BE"}, {"丹麦", "DK"},       {"葡萄牙", "PT"},
    {"以色列", "IL"}, {"南非", "ZA"},   {"埃及", "EG"},       {"新西兰", "NZ"},
    {"阿联酋", "AE"}, {"迪拜", "AE"},   {"摩尔多瓦", "MD"},   {"安道尔", "AD"},
};

// Whole proxy names that are a country's name.
const QHash<QString, QString>& countryNames() {
  // Keys are case-sensitive; "moldova" has a row of its own because wholeNamePoint tries the
  // lower-cased name second.
  static const QHash<QString, QString> table = [] {
    const NamedCode english[] = {{"Moldova", "MD"},   {"moldova", "MD"}, {"Moldavia", "MD"},
                                 {"Hong Kong", "HK"}, {"Japan", "JP"},   {"Singapore", "SG"},
                                 {"Taiwan", "TW"}};
    QHash<QString, QString> out;
    for (const auto& rows :
         {std::span<const NamedCode>(chineseCountryNames), std::span<const NamedCode>(english)})
      for (const NamedCode& row : rows)
        out.insert(QString::fromUtf8(row.name), QString::fromLatin1(row.code));
    return out;
  }();
  return table;
}

// The code units of a text folded onto 64 bits: a text can hold another only when its mask
// has every bit of the other's, which rules out most searches for the price of one pass.
quint64 charMask(QStringView text) {
  quint64 mask = 0;
  // Characters 64 apart share a bit: "!" (33) and "a" (97) both set bit 33. A matching mask is
  // therefore only a hint that a real search must confirm. The 1 has to be 64 bits wide, as the
  // shift goes up to 63.
  for (const QChar c : text) mask |= quint64(1) << (c.unicode() % 64);
  return mask;
}

// False as soon as the part has a bit the text lacks: "US" sets bits 21 and 19, "UK" sets 21 and
// 11, so bit 19 rules it out.
bool mayContain(quint64 text, quint64 part) { return (part & ~text) == 0; }

struct Alias {
  QString name;
  QString code;
  quint64 mask;
};

// Country names found anywhere in a proxy name; the first one found decides.
const QList<Alias>& countryNameAliases() {
  static const QList<Alias> table = [] {
    const NamedCode english[] = {
        {"United States", "US"},  {"Japan", "JP"},       {"Korea", "KR"},
        {"Hong Kong", "HK"},      {"Taiwan", "TW"},      {"Singapore", "SG"},
        {"United Kingdom", "GB"}, {"Germany", "DE"},     {"France", "FR"},
        {"Canada", "CA"},         {"Australia", "AU"},   {"Russia", "RU"},
        {"India", "IN"},          {"Netherlands", "NL"}, {"Spain", "ES"},
        {"Italy", "IT"},          {"Switzerland", "CH"}, {"Turkey", "TR"},
    };
    QList<Alias> out;
    for (const auto& rows :
         {std::span<const NamedCode>(chineseCountryNames), std::span<const NamedCode>(english)})
      for (const NamedCode& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        // Rows keep their order, so a name that contains another must come first: 印度尼西亚 stands
        // before 印度, and "印度尼西亚 01" gives ID, not IN.
        out.append({name, QString::fromLatin1(row.code), charMask(name)});
      }
    return out;
  }();
  return table;
}

bool isAscii(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
}

// City names, with and without the country in front and in English with and without spaces,
// ordered longest first; built once.
struct City {
  QString name;
  // Empty for a name that is not ASCII, which is matched as it is.
  QString asciiLower;
  // Of the text matched.
  quint64 mask;
  // Several rows share one point, so every spelling of a city leads to the same place.
  GeoPoint point;
};

const QList<City>& citiesLongestFirst() {
  static const QList<City> table = [] {
    const NamedPoint rows[] = {
        {"台湾台北", {25.03, 121.57}},      {"台北", {25.03, 121.57}},
        {"Taipei", {25.03, 121.57}},        {"美国纽约", {40.71, -74.0}},
        {"纽约", {40.71, -74.0}},           {"New York", {40.71, -74.0}},
        {"NewYork", {40.71, -74.0}},        {"日本东京", {35.68, 139.69}},
        {"东京", {35.68, 139.69}},          {"Tokyo", {35.68, 139.69}},
        {"日本大阪", {34.69, 135.5}},       {"大阪", {34.69, 135.5}},
        {"Osaka", {34.69, 135.5}},          {"韩国首尔", {37.57, 126.98}},
        {"首尔", {37.57, 126.98}},          {"Seoul", {37.57, 126.98}},
        {"美国洛杉矶", {34.05, -118.24}},   {"洛杉矶", {34.05, -118.24}},
        {"Los Angeles", {34.05, -118.24}},  {"LosAngeles", {34.05, -118.24}},
        {"美国圣何塞", {37.34, -121.89}},   {"圣何塞", {37.34, -121.89}},
        {"San Jose", {37.34, -121.89}},     {"SanJose", {37.34, -121.89}},
        {"美国西雅图", {47.61, -122.33}},   {"西雅图", {47.61, -122.33}},
        {"Seattle", {47.61, -122.33}},      {"美国芝加哥", {41.88, -87.63}},
        {"芝加哥", {41.88, -87.63}},        {"Chicago", {41.88, -87.63}},
        {"英国伦敦", {51.51, -0.13}},       {"伦敦", {51.51, -0.13}},
        {"London", {51.51, -0.13}},         {"德国法兰克福", {50.11, 8.68}},
        {"法兰克福", {50.11, 8.68}},        {"Frankfurt", {50.11, 8.68}},
        {"法国巴黎", {48.86, 2.35}},        {"巴黎", {48.86, 2.35}},
        {"Paris", {48.86, 2.35}},           {"荷兰阿姆斯特丹", {52.37, 4.9}},
        {"阿姆斯特丹", {52.37, 4.9}},       {"Amsterdam", {52.37, 4.9}},
        {"俄罗斯莫斯科", {55.76, 37.62}},   {"莫斯科", {55.76, 37.62}},
        {"Moscow", {55.76, 37.62}},         {"加拿大多伦多", {43.65, -79.38}},
        {"多伦多", {43.65, -79.38}},        {"Toronto", {43.65, -79.38}},
        {"澳大利亚悉尼", {-33.87, 151.21}}, {"悉尼", {-33.87, 151.21}},
        {"Sydney", {-33.87, 151.21}},       {"印度孟买", {19.08, 72.88}},
        {"孟买", {19.08, 72.88}},           {"Mumbai", {19.08, 72.88}},
    };
    QList<City> out;
    for (const NamedPoint& row : rows) {
      const QString name = QString::fromUtf8(row.name);
      // No row is empty, so an empty asciiLower marks exactly the names that are not ASCII.
      const QString asciiLower = isAscii(name) ? name.toLower() : QString();
      // The mask must come from the same form that is searched later: "T" sets bit 20 but "t" bit
      // 52, and a mask of the wrong case would rule out real matches.
      out.append({name, asciiLower, charMask(asciiLower.isEmpty() ? name : asciiLower), row.point});
    }
    // Length decides when a name holds two cities: "Tokyo-Los Angeles" gives Los Angeles, with 11
    // characters against 5. Equal lengths keep the order of the rows.
    std::stable_sort(out.begin(), out.end(),
                     [](const City& a, const City& b) { return a.name.size() > b.name.size(); });
    return out;
  }();
  return table;
}

bool isSeparator(QChar c) {
  const char16_t u = c.unicode();
  // Control characters, the space and digits count too, so the code in "JP01" ends at the 0.
  // Brackets and letters of any script do not.
  return u <= 32 || u == u'-' || u == u'_' || u == u'|' || (u >= u'0' && u <= u'9');
}

std::optional<GeoPoint> pointOfCode(const QString& code) {
  // The keys are capitals, so callers pass the code in upper case; a code without a row gives
  // none.
  const auto it = countryCoordinates().constFind(code);
  return it == countryCoordinates().cend() ? std::nullopt : std::optional<GeoPoint>(*it);
}

char16_t asciiUpper(char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u; }
char16_t asciiLower(char16_t u) { return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u; }
bool isAsciiLetter(char16_t u) { return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'); }

// Returns the point of the first city, longest name first, found anywhere in the name. ASCII
// cities match whatever the case, the others exactly as written.
std::optional<GeoPoint> cityPoint(const QString& name) {
  const quint64 nameMask = charMask(name);
  // Lower-casing is needed only once an ASCII city may be in the name; the mask of an ASCII
  // name's lower case is known without it.
  const bool ascii = isAscii(name);
  // Filled at most once, and kept for the cities that follow.
  std::optional<QString> lower;
  quint64 lowerMask = 0;
  // Outside ASCII, lower-casing can turn one character into quite another (the Kelvin sign becomes
  // "k"), so there the mask has to be taken from the text actually lower-cased.
  if (ascii)
    for (const QChar c : name) lowerMask |= quint64(1) << (asciiLower(c.unicode()) % 64);
  else
    lowerMask = charMask(*(lower = name.toLower()));
  for (const City& city : citiesLongestFirst()) {
    if (city.asciiLower.isEmpty()) {
      // Searches the name as given, hence nameMask here and lowerMask below.
      if (mayContain(nameMask, city.mask) && name.contains(city.name)) return city.point;
      continue;
    }
    if (!mayContain(lowerMask, city.mask)) continue;
    // Must run before lower is dereferenced; an ASCII name gets here without it the first time a
    // mask fits.
    if (!lower) lower = name.toLower();
    if (lower->contains(city.asciiLower)) return city.point;
  }
  return std::nullopt;
}

std::optional<GeoPoint> wholeNamePoint(const QString& name) {
  const auto& names = countryNames();
  auto it = names.constFind(name);
  // "MOLDOVA" misses as written, then matches as "moldova" and gives MD.
  if (it == names.cend()) it = names.constFind(name.toLower());
  // A known country name settles the answer here, without trying the name as a code.
  if (it != names.cend()) return pointOfCode(*it);
  // A code is two letters, and upper-casing never shortens a text.
  return name.size() <= 2 ? pointOfCode(name.toUpper()) : std::nullopt;
}

// Every code is two ASCII capitals. An ASCII name is read in place: upper-casing it changes
// only its letters and keeps every position.
std::optional<GeoPoint> twoLetterPoint(const QString& name) {
  const bool ascii = isAscii(name);
  // Upper-casing other text can lengthen it ("ß" becomes "SS"), so the loop below takes its size
  // and positions from upper, never from name.
  const QString upper = ascii ? name : name.toUpper();
  const auto capital = [&](qsizetype i) {
    return ascii ? asciiUpper(upper[i].unicode()) : upper[i].unicode();
  };
  // Goes from left to right, so "HK-US" gives HK. A text shorter than two characters never enters
  // the loop.
  for (qsizetype i = 0; i + 1 < upper.size(); ++i) {
    // The pair must stand alone, with a separator or the end of the text on both sides: "US-01"
    // gives US, while the "us" in "Plus 1" is skipped because of the l before it.
    if (i > 0 && !isSeparator(upper[i - 1])) continue;
    if (i + 2 < upper.size() && !isSeparator(upper[i + 2])) continue;
    const char16_t first = capital(i);
    const char16_t second = capital(i + 1);
    // The pair itself may still hold separators or other scripts, which cannot form a code.
    if (!isAsciiLetter(first) || !isAsciiLetter(second)) continue;
    const QChar code[] = {QChar(first), QChar(second)};
    // Letters that are no known code do not end the search: "VP JP 1" passes over VP and finds JP.
    if (const auto point = pointOfCode(QString(code, 2))) return point;
  }
  return std::nullopt;
}

std::optional<GeoPoint> aliasPoint(const QString& name) {
  const quint64 nameMask = charMask(name);
  // Compares case as written, unlike the city search, and table order, not position in the name,
  // picks the winner.
  for (const Alias& alias : countryNameAliases())
    if (mayContain(nameMask, alias.mask) && name.contains(alias.name))
      return pointOfCode(alias.code);
  return std::nullopt;
}

// A flag emoji is a pair of regional indicator symbols spelling the country code.
std::optional<GeoPoint> flagPoint(const QString& name) {
  constexpr char32_t regionalA = 0x1F1E6;
  const auto isIndicator = [](char32_t u) { return u >= regionalA && u < regionalA + 26; };
  // Every indicator is written with this high surrogate.
  if (!name.contains(QChar(0xD83C))) return std::nullopt;
  // Joins each surrogate pair into one value, so that an indicator is a single element and
  // neighbours can be compared.
  const QList<uint> points = name.toUcs4();
  for (qsizetype i = 0; i + 1 < points.size(); ++i) {
    if (!isIndicator(points[i]) || !isIndicator(points[i + 1])) continue;
    QString code;
    // The distance from regionalA is the place in the alphabet: U+1F1EF is 9 on, giving J, and
    // U+1F1F5 is 15 on, giving P, together JP.
    code.append(QChar(u'A' + (points[i] - regionalA)))
        .append(QChar(u'A' + (points[i + 1] - regionalA)));
    if (const auto point = pointOfCode(code)) return point;
    // With the loop's own step this passes both symbols of an unknown flag. Otherwise its second
    // half would pair with the first half of the next flag and spell a false code.
    ++i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<GeoPoint> lookupNodeCoordinates(const QString& proxyName) {
  // Outer spaces would defeat the whole-name step, which compares the full text; a name of nothing
  // but spaces gives none.
  const QString name = proxyName.trimmed();
  if (name.isEmpty()) return std::nullopt;
  // The order is the priority, and the first point found wins: "US Tokyo" gives Tokyo, because
  // cities come before codes. The steps must keep one signature to share this list.
  for (const auto step : {cityPoint, wholeNamePoint, twoLetterPoint, aliasPoint, flagPoint})
    if (const auto point = step(name)) return point;
  return std::nullopt;
}
