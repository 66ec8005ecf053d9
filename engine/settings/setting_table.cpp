// The settings table (see setting_table.h).
#include "engine/settings/setting_table.h"

#include <climits>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/settings/real_number.h"

namespace trimlet {

namespace {

// --- Accessors, one instance per member. ----------------------------------

template <auto Member>
int getInteger(const CropSettings& s) {
  // One instance per pointer-to-member, so each accessor is a plain function whose address fits in
  // IntField. The cast also turns an enum-class member into its stored number.
  return static_cast<int>(s.*Member);
}

// Writes the number into the member's own type. A number outside an enum's listed values is stored
// as it stands. Range checks happen in isValidSettingValue and in the gather, not here.
template <auto Member>
void setInteger(CropSettings& s, int value) {
  using Field = std::remove_reference_t<decltype(s.*Member)>;
  // Field is the member's type with the reference removed (s.*Member is an lvalue), so enum
  // members take a static_cast back from int.
  s.*Member = static_cast<Field>(value);
}

// Only float members fit these real accessors; the value goes in and out unchanged.
template <auto Member>
float getRealMember(const CropSettings& s) {
  return s.*Member;
}

template <auto Member>
void setRealMember(CropSettings& s, float value) {
  s.*Member = value;
}

// The colour accessors move a whole Rgb, one per member; the components are told apart by name,
// not by separate rows.
template <auto Member>
Rgb getColourMember(const CropSettings& s) {
  return s.*Member;
}

template <auto Member>
void setColourMember(CropSettings& s, const Rgb& value) {
  s.*Member = value;
}

// The getter, setter and member name that a row maker copies into a SettingRow.
struct IntField {
  int (*get)(const CropSettings&);
  void (*set)(CropSettings&, int);
  const char* name;
};
struct RealField {
  float (*get)(const CropSettings&);
  void (*set)(CropSettings&, float);
  const char* name;
  // Applied before a real value is stored; nullptr for the ratio terms, clampRotationForStore for
  // the rotation.
  float (*clampForStore)(float);
};
struct ColourField {
  Rgb (*get)(const CropSettings&);
  void (*set)(CropSettings&, const Rgb&);
  const char* name;
};

// #member stringises the identifier, so the field text always matches the member. For example,
// TRIMLET_INT_FIELD(cutValue) names "cutValue".
#define TRIMLET_INT_FIELD(member) \
  IntField { &getInteger<&CropSettings::member>, &setInteger<&CropSettings::member>, #member }
#define TRIMLET_REAL_FIELD(member, clamp)                                                        \
  RealField {                                                                                    \
    &getRealMember<&CropSettings::member>, &setRealMember<&CropSettings::member>, #member, clamp \
  }
#define TRIMLET_COLOUR_FIELD(member)                                                          \
  ColourField {                                                                               \
    &getColourMember<&CropSettings::member>, &setColourMember<&CropSettings::member>, #member \
  }

// --- Row makers. ----------------------------------------------------------

// What every row states: where it is stored, its kind and field, its
// default and range, and its help.
SettingRow baseRow(SettingOwner owner, const char* section, const char* name, SettingKind kind,
                   const char* field, int defaultValue, const char* defaultText, int low, int high,
                   const char* help) {
  // Starts from a value-initialised row; each maker below fills in only the members of its kind
  // and leaves the rest as initialised here.
  SettingRow row{};
  row.owner = owner;
  row.section = section;
  row.name = name;
  row.kind = kind;
  row.field = field;
  row.defaultValue = defaultValue;
  row.defaultText = defaultText;
  row.low = low;
  row.high = high;
  row.help = help;
  return row;
}

// low and high are inclusive bounds. Integer rows carry an empty defaultText, since their default
// is defaultValue.
SettingRow integer(SettingOwner owner, const char* section, const char* name, SettingKind kind,
                   IntField f, int defaultValue, int low, int high, const char* help,
                   const char* const* choices = nullptr) {
  SettingRow row = baseRow(owner, section, name, kind, f.name, defaultValue, "", low, high, help);
  row.choices = choices;
  row.getInt = f.get;
  row.setInt = f.set;
  return row;
}

// accepts is a check beyond low..high that sees the whole record, so one value can depend on
// another. rangeText replaces the generated text in settingRangeText.
SettingRow number(SettingOwner owner, const char* section, const char* name, IntField f,
                  int defaultValue, int low, int high, const char* help,
                  bool (*accepts)(int, const CropSettings&) = nullptr,
                  const char* rangeText = nullptr) {
  SettingRow row =
      integer(owner, section, name, SettingKind::kInt, f, defaultValue, low, high, help);
  row.accepts = accepts;
  row.rangeText = rangeText;
  return row;
}

// Accepts only values that normaliseFilterSize leaves unchanged, with the default maximum rather
// than settings.maxFilterSize. For example, 4 becomes 5 and is rejected, while 5 stays and is
// accepted.
bool oddFilterSize(int value, const CropSettings&) { return normaliseFilterSize(value) == value; }

// Measured against the filterSize already in the record: with 3, values up to 9 pass and 10 fails.
// The product is taken in 64 bits, so a large filterSize cannot overflow int.
bool thresholdWithinWindow(int value, const CropSettings& s) {
  return int64_t(value) <= int64_t(s.filterSize) * s.filterSize;
}

// Only percent is capped at 100. In pixels the row's own range 0..INT_MAX is the sole bound, so
// 150 passes in pixels and fails in percent.
bool cutValueInUnit(int value, const CropSettings& s) {
  return s.cutType != CutType::kPercent || value <= 100;
}

SettingRow flag(SettingOwner owner, const char* section, const char* name, IntField f,
                int defaultValue, const char* help) {
  // A flag is an integer row of range 0-1.
  return integer(owner, section, name, SettingKind::kFlag, f, defaultValue, 0, 1, help);
}

// N is deduced from the names array, so the range is 0..N-1. kEdgeNames has five names, so Edge
// Type takes 0-4.
template <size_t N>
SettingRow choice(SettingOwner owner, const char* section, const char* name, IntField f,
                  int defaultValue, const char* const (&names)[N], const char* help) {
  return integer(owner, section, name, SettingKind::kChoice, f, defaultValue, 0,
                 static_cast<int>(N) - 1, help, names);
}

// A real member is spread over several rows, one per part (digits, decimal point, sign), each
// sharing the same RealField. For a kRealDigits row the default lives in defaultText, and low and
// high are unused 0s.
SettingRow realPart(SettingOwner owner, const char* section, const char* name, SettingKind kind,
                    RealField f, int defaultValue, const char* defaultText, int low, int high,
                    const char* help) {
  SettingRow row =
      baseRow(owner, section, name, kind, f.name, defaultValue, defaultText, low, high, help);
  row.getReal = f.get;
  row.setReal = f.set;
  row.clampForStore = f.clampForStore;
  return row;
}

// The name stays empty: findSetting matches a colour row by the component names Red, Green and
// Blue within its section. Each component defaults to 255 in 0-255.
SettingRow colour(SettingOwner owner, const char* section, ColourField f, const char* help) {
  SettingRow row = baseRow(owner, section, "", SettingKind::kColour, f.name, 255, "", 0, 255, help);
  row.getColour = f.get;
  row.setColour = f.set;
  return row;
}

// A value's name sits at its index; choiceName reads choices[value - low], and every choice row
// has low 0.
const char* const kModeNames[] = {"Auto Crop", "Manual Crop"};
const char* const kSizeModeNames[] = {"Width and Height", "Side Length"};
const char* const kSideNames[] = {"Long", "Short"};
const char* const kEdgeNames[] = {"All", "Left", "Right", "Top", "Bottom"};
const char* const kCutTypeNames[] = {"%", "Pixel"};
const char* const kDirectionNames[] = {"Outward", "Inward"};
const char* const kStraightenNames[] = {"Outline", "Content", "Automatic"};
const char* const kFormatNames[] = {"JPEG", "Targa", "Windows bitmap", "Same as source", "PNG"};

// Sections shared by several rows; together with the value name they locate a row in findSetting.
constexpr const char* kManual = "Manual Crop Info";
constexpr const char* kAuto = "Auto Crop Info";
constexpr const char* kEdge = "Crop Edge Info";
constexpr const char* kFixed = "Fixed Size Info";
constexpr const char* kNoise = "Noise Filtering";
constexpr const char* kImage = "Image Option";

// Row order is the order the panel and preview read values. findSetting returns the first row that
// matches, so the order also settles any duplicate section and name.
std::vector<SettingRow> makeTable() {
  const SettingOwner P = SettingOwner::kPanel;
  const SettingOwner V = SettingOwner::kPreview;
  // Each of these RealFields feeds more than one row: the ratio terms feed a digits row and a
  // decimal-point row, the rotation feeds digits, sign and decimal point.
  const RealField ratioWidth = TRIMLET_REAL_FIELD(fixedRatioWidth, nullptr);
  const RealField ratioHeight = TRIMLET_REAL_FIELD(fixedRatioHeight, nullptr);
  const RealField rotation = TRIMLET_REAL_FIELD(rotationDegree, &clampRotationForStore);
  using K = SettingKind;
  return {
      // The settings panel, in the order its construction reads them.
      number(P, kEdge, "Cut Value", TRIMLET_INT_FIELD(cutValue), 0, 0, INT_MAX,
             "edge amount, in the unit of Cut Type", &cutValueInUnit,
             "0 or more, at most 100 in percent"),
      number(P, kAuto, "Tolerance", TRIMLET_INT_FIELD(tolerance), 0, 0, 100,
             "how far a colour may differ from the crop colour and still be background"),
      number(P, kFixed, "Fixed Width", TRIMLET_INT_FIELD(fixedWidth), 0, 0, 10000,
             "width of the fixed size, in pixels"),
      number(P, kFixed, "Fixed Height", TRIMLET_INT_FIELD(fixedHeight), 0, 0, 10000,
             "height of the fixed size, in pixels"),
      realPart(P, kManual, "FixedRatio Height", K::kRealDigits, ratioHeight, 0, "1", 0, 0,
               "height term of the fixed ratio"),
      realPart(P, kManual, "FixedRatio Width", K::kRealDigits, ratioWidth, 0, "1", 0, 0,
               "width term of the fixed ratio"),
      choice(P, kManual, "Cropping Mode", TRIMLET_INT_FIELD(croppingMode), 0, kModeNames,
             "how the rectangle is found"),
      flag(P, kEdge, "Edge Check", TRIMLET_INT_FIELD(edgeCheck), 0,
           "cut into the result or add a frame around it"),
      flag(P, kManual, "Fixed Ratio", TRIMLET_INT_FIELD(fixedRatio), 0,
           "keep the manual rectangle at the fixed ratio"),
      flag(P, kManual, "FlipHorizontal", TRIMLET_INT_FIELD(flipHorizontal), 0,
           "mirror the result left to right (Manual Crop)"),
      flag(P, kManual, "FlipVertical", TRIMLET_INT_FIELD(flipVertical), 0,
           "mirror the result top to bottom (Manual Crop)"),
      flag(P, kFixed, "Fixed Size", TRIMLET_INT_FIELD(fixedSize), 0,
           "bring the result to a fixed size"),
      flag(P, kFixed, "FillColor Check", TRIMLET_INT_FIELD(fillColorCheck), 1,
           "put a fixed-size result on a canvas of the fill colour"),
      choice(P, kFixed, "Size Mode", TRIMLET_INT_FIELD(sizeMode), 0, kSizeModeNames,
             "fit into width and height, or scale one side"),
      number(P, kManual, "CropX", TRIMLET_INT_FIELD(cropX), 1, 0, INT_MAX,
             "left of the manual rectangle, in pixels"),
      number(P, kManual, "CropY", TRIMLET_INT_FIELD(cropY), 1, 0, INT_MAX,
             "top of the manual rectangle, in pixels"),
      number(P, kManual, "CropWidth", TRIMLET_INT_FIELD(cropWidth), 1, 1, INT_MAX,
             "width of the manual rectangle, in pixels"),
      number(P, kManual, "CropHeight", TRIMLET_INT_FIELD(cropHeight), 1, 1, INT_MAX,
             "height of the manual rectangle, in pixels"),
      realPart(P, kManual, "Rotation Degree", K::kRealDigits, rotation, 0, "0", 0, 0,
               "rotation in degrees (Manual Crop)"),
      realPart(P, kManual, "Decimal Point of Ratio Width", K::kRealPoint, ratioWidth, 7, "", -99,
               99, "decimal-point position of the ratio's width term"),
      realPart(P, kManual, "Decimal Point of Ratio Height", K::kRealPoint, ratioHeight, 7, "", -99,
               99, "decimal-point position of the ratio's height term"),
      realPart(P, kManual, "Sign of Rotation Degree", K::kRealSign, rotation, 0, "", 0, 1,
               "1 when the rotation is negative"),
      realPart(P, kManual, "Decimal Point", K::kRealPoint, rotation, 0, "", -99, 99,
               "decimal-point position of the rotation"),
      number(P, kNoise, "Filter Size", TRIMLET_INT_FIELD(filterSize), 3, 1, kMaxFilterSize,
             "side of the square noise filter, in pixels", &oddFilterSize, "odd, 1-49"),
      number(P, kNoise, "Noise Threshold", TRIMLET_INT_FIELD(noiseThreshold), 6, 0,
             kMaxFilterSize * kMaxFilterSize, "foreground pixels a filter window needs",
             &thresholdWithinWindow, "0 to Filter Size squared"),
      choice(P, kFixed, "Sel Side", TRIMLET_INT_FIELD(selSide), 0, kSideNames,
             "the side that Side Pixel sets"),
      number(P, kFixed, "Side Pixel", TRIMLET_INT_FIELD(sidePixel), 100, 0, 4000,
             "length of that side, in pixels"),
      choice(P, kEdge, "Edge Type", TRIMLET_INT_FIELD(edgeType), 0, kEdgeNames,
             "the sides the edge applies to"),
      choice(P, kEdge, "Cut Type", TRIMLET_INT_FIELD(cutType), 1, kCutTypeNames,
             "unit of the edge amount"),
      choice(P, kEdge, "Cut Direction", TRIMLET_INT_FIELD(cutDirection), 0, kDirectionNames,
             "add a frame around the result, or cut into it"),

      // The preview pane, in the order it reads them when first shown.
      choice(V, kImage, "Output Format", TRIMLET_INT_FIELD(outputFormat), 0, kFormatNames,
             "format of the files a batch writes"),
      number(V, kImage, "Jpeg quality", TRIMLET_INT_FIELD(jpegQuality), 75, 0, 100,
             "quality of every JPEG written"),
      flag(V, kImage, "Targa RLE", TRIMLET_INT_FIELD(targaRLE), 1,
           "write Targa files run-length encoded"),
      colour(V, "Fill Option", TRIMLET_COLOUR_FIELD(frameColor),
             "frame colour: the edge added around the result"),
      colour(V, "Background Option", TRIMLET_COLOUR_FIELD(backgroundColor),
             "crop colour: the background that Auto Crop removes"),
      colour(V, "FixedColor Option", TRIMLET_COLOUR_FIELD(canvasColor),
             "fill colour: the canvas around a fixed-size result"),
      flag(V, kImage, "Auto Rotate", TRIMLET_INT_FIELD(autoRotate), 0,
           "Auto Crop: measure the picture's tilt and straighten it"),
      flag(V, kImage, "Regular Rectangle", TRIMLET_INT_FIELD(regularRectangle), 0,
           "make the crop square"),
      // Read after the older values, whose order stays as it was.
      flag(V, kImage, "Split Photos", TRIMLET_INT_FIELD(splitPhotos), 0,
           "Auto Crop: every photo of the page becomes its own result"),
      number(V, kImage, "Min Photo Percent", TRIMLET_INT_FIELD(minPhotoPercent), 2, 0, 100,
             "smallest photo (or part of a picture) that counts, in % of the page"),
      flag(V, kImage, "Honour Orientation", TRIMLET_INT_FIELD(honourOrientation), 1,
           "turn pictures upright by their EXIF orientation as they are read"),
      flag(V, kImage, "Lossless JPEG", TRIMLET_INT_FIELD(losslessJpeg), 0,
           "cut JPEG results out of JPEG sources without encoding them again"),
      // How Auto Rotate measures the tilt, and the margin of a page cut to
      // its content.
      choice(V, kImage, "Straighten By", TRIMLET_INT_FIELD(straightenBy), 0, kStraightenNames,
             "Auto Rotate measures the picture's outline, the page's lines of ink, or chooses"),
      number(V, kImage, "Content Margin", TRIMLET_INT_FIELD(contentMargin), 0, 0, 10000,
             "pixels left around a page's content when it is cut to it"),
      flag(V, kImage, "Auto Background", TRIMLET_INT_FIELD(autoBackground), 0,
           "Auto Crop: find the scanner's bed, an album leaf and the photos without the "
           "background colour and tolerance"),
      number(V, kImage, "Photo Edge", TRIMLET_INT_FIELD(photoEdge), 0, 0, 1,
             "a found photo is 0 its picture only, 1 the whole print with its border"),
      flag(V, kImage, "Split Pages", TRIMLET_INT_FIELD(splitPages), 0,
           "Auto Crop: the album leaf, or the two leaves of a spread, become the results"),
  };
}

#undef TRIMLET_INT_FIELD
#undef TRIMLET_REAL_FIELD
#undef TRIMLET_COLOUR_FIELD

// Exact, case-sensitive names; any other name never matches a colour row.
bool isColourComponent(const std::string& name) {
  return name == "Red" || name == "Green" || name == "Blue";
}

}  // namespace

// Built once on first use, with thread-safe initialisation of the function-local static; the
// reference and the row pointers from findSetting stay valid for the rest of the program.
const std::vector<SettingRow>& settingTable() {
  static const std::vector<SettingRow> table = makeTable();
  return table;
}

// A linear scan that compares the section exactly. For a colour row any of the three component
// names matches, so "Fill Option"/"Green" returns the frameColor row and the caller tells the
// components apart. Returns nullptr when nothing matches.
const SettingRow* findSetting(const std::string& section, const std::string& name) {
  for (const SettingRow& row : settingTable()) {
    if (section != row.section) continue;
    if (row.kind == SettingKind::kColour ? isColourComponent(name) : name == row.name) return &row;
  }
  return nullptr;
}

// Empty for a row without choices and for a number outside low..high. For example, Edge Type 7
// gives "".
std::string choiceName(const SettingRow& row, int value) {
  if (!row.choices || value < row.low || value > row.high) return std::string();
  return row.choices[value - row.low];
}

// Digit rows always fail, since their value is text. Otherwise the range comes first, then the
// row's extra check. For example, Noise Threshold 10 passes 0..2401 but fails the window check
// when filterSize is 3.
bool isValidSettingValue(const SettingRow& row, int value, const CropSettings& settings) {
  if (row.kind == SettingKind::kRealDigits) return false;  // a string, not an integer
  if (value < row.low || value > row.high) return false;
  return !row.accepts || row.accepts(value, settings);
}

// Flags, digits and choices get fixed or listed texts; every other kind falls through to the given
// text or the numeric range.
std::string settingRangeText(const SettingRow& row) {
  switch (row.kind) {
    case SettingKind::kFlag: return "0 or 1";
    case SettingKind::kRealDigits: return "up to seven digits";
    case SettingKind::kChoice: {
      std::string text;
      // Lists each value with its name, comma-separated; Cut Type gives "0 %, 1 Pixel".
      for (int v = row.low; v <= row.high; ++v)
        text += (text.empty() ? "" : ", ") + std::to_string(v) + " " + choiceName(row, v);
      return text;
    }
    default: break;
  }
  // Rows with their own text, such as Cut Value and Filter Size, say it here instead of the bare
  // range.
  if (row.rangeText) return row.rangeText;
  // INT_MAX as the upper bound reads as unbounded, e.g. "0 or more" for CropX.
  if (row.high == INT_MAX) return std::to_string(row.low) + " or more";
  // Covers the rest, e.g. "0-100" for Tolerance, "-99-99" for a decimal point and "0-255" for a
  // colour component.
  return std::to_string(row.low) + "-" + std::to_string(row.high);
}

}  // namespace trimlet
