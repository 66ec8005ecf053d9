/*
 * Turns the arguments of trimlet-batch into a CliOptions with CLI11. Options whose absence must
 * stay visible are parsed into local sentinels (-1, or an empty string) and copied into the
 * optional fields of `options` only after a successful parse, so anything left out keeps its
 * stored setting. Combinations the parser cannot express are refused by hand afterwards:
 * --merge-reports with anything else, --files-from with -r, and --boxes with -r or --files-from.
 * The result is -1 to go on, or an exit status, with its text in `message` and its stream in
 * `toError`.
 */
#include "cli/cli_options.h"

#include "cli/settings_help.h"
#include "output/batch/memory_budget.h"
#include "output/batch/shard.h"

#include <CLI/CLI.hpp>

#include <map>

namespace trimlet {

namespace {

const char* const kVersionText = "trimlet-batch (Trimlet) 3.1, build 3014";

const char* const kDescription =
    "Crops every image file (.jpg, .tga, .bmp, .png) of SOURCE with the crop settings that\n"
    "Trimlet stored, and writes the results into OUTPUT (default: SOURCE itself).";

}  // namespace

int parseCommandLine(int argc, const char* const* argv, CliOptions& options, std::string& message,
                     bool& toError) {
  CLI::App app{kDescription, "trimlet-batch"};
  app.set_version_flag("--version", kVersionText);
  app.get_formatter()->column_width(34);

  // Kept so that the missing-SOURCE error thrown after parsing can name the positional. SOURCE is
  // not marked required because the --merge-reports form has none.
  auto* sourceOption = app.add_option("SOURCE", options.source, "Folder of the images to crop");
  app.add_option("OUTPUT", options.output, "Folder for the results (created when missing)");
  app.add_option("--profile", options.profile,
                 "Read the settings from this INI file instead of Trimlet's own");
  // With extra arguments not allowed, each --set takes exactly one value. A word after it, such as
  // SOURCE, is left to the positionals; several overrides need the option repeated.
  app.add_option("--set", options.sets,
                 "Override one stored value: \"Section/Value name=VALUE\" (repeatable; "
                 "--list-settings names them)")
      ->allow_extra_args(false);
  bool listSettings = false;
  // The callback throws CLI::Success as soon as the flag is parsed, which ends parsing early. The
  // catch below recognises it by listSettings and prints the settings help instead of CLI11's
  // text, so the flag works even without SOURCE.
  app.add_flag_callback(
         "--list-settings",
         [&listSettings] {
           listSettings = true;
           throw CLI::Success();
         },
         "List the stored settings that --set changes, with their ranges and defaults")
      ->trigger_on_parse();

  // With ignore_case, "PNG" and "png" give the same number. A name that is not in the map is a
  // parse error, so only these five values can reach `format`.
  static const std::map<std::string, int> kFormats{{"jpg", toInt(OutputFormat::kJpeg)},
                                                   {"tga", toInt(OutputFormat::kTarga)},
                                                   {"bmp", toInt(OutputFormat::kBitmap)},
                                                   {"same", toInt(OutputFormat::kSame)},
                                                   {"png", toInt(OutputFormat::kPng)}};
  // -1 means "not given". The value is copied into options.format only when it is at least 0;
  // otherwise the optional stays empty.
  int format = -1;
  app.add_option("--format", format, "Output format: jpg, tga, bmp, png or same")
      ->transform(CLI::CheckedTransformer(kFormats, CLI::ignore_case));
  int quality = -1;
  app.add_option("--quality", quality, "JPEG quality 0-100")->check(CLI::Range(0, 100));
  // Empty means not given. After the membership check only "on" or "off" can be here, and the copy
  // at the end turns "on" into true and "off" into false.
  std::string rle;
  app.add_option("--rle", rle, "Run-length encode Targa files: on or off")
      ->check(CLI::IsMember({"on", "off"}));
  std::string prefix, postfix;
  auto* prefixOption = app.add_option("--prefix", prefix, "Put TEXT before each output name");
  auto* postfixOption =
      app.add_option("--postfix", postfix, "Put TEXT before the extension of each output name");
  // The two options exclude each other, so at most one of them can be given and at most one affix
  // reaches `options`.
  prefixOption->excludes(postfixOption);
  app.add_flag("-r,--subfolders", options.recurse, "Include the subfolders of SOURCE");
  static const std::map<std::string, OverwriteMode> kModes{{"ask", OverwriteMode::kAsk},
                                                           {"all", OverwriteMode::kAll},
                                                           {"none", OverwriteMode::kNone},
                                                           {"newer", OverwriteMode::kNewer}};
  app.add_option("--overwrite", options.overwrite,
                 "Existing results: ask (default; skipped without a terminal), all, none, or "
                 "newer (only those older than their source)")
      ->transform(CLI::CheckedTransformer(kModes, CLI::ignore_case));
  app.add_flag("--dry-run", options.dryRun,
               "Show what would be done (boxes, angles, lossless cuts); write no image");
  app.add_option("--jobs", options.jobs, "Process this many files at once (default 1)")
      ->check(CLI::Range(1, 64));
  app.add_flag("--straighten", options.straighten,
               "Auto Crop: measure each picture's tilt and straighten it");
  app.add_flag("--split", options.split,
               "Auto Crop: write every photo of a page on its own, as NAME_1, NAME_2 ...");
  // -1 stands for "not given", as for format; 0 is a valid percentage and must stay
  // distinguishable from absence.
  int minPhoto = -1;
  app.add_option("--min-photo", minPhoto,
                 "Smallest photo, in percent of the page (default: stored, 2)")
      ->check(CLI::Range(0, 100));
  app.add_flag("--no-orientation", options.noOrientation,
               "Handle pictures as stored, not turned upright by their EXIF orientation");
  app.add_flag("--lossless", options.lossless,
               "Cut JPEG results out of JPEG sources without encoding them again");
  app.add_flag("--auto-background", options.autoBackground,
               "Auto Crop: find the scanner's bed, an album leaf and the photos on their own, "
               "without the background colour and tolerance");
  std::string photoEdge;
  // Each name maps to itself, so the transformer only normalises the case ("Print" becomes
  // "print") before the comparison near the end.
  const std::map<std::string, std::string> kEdges{{"picture", "picture"}, {"print", "print"}};
  app.add_option("--photo-edge", photoEdge,
                 "A found photo is its picture (default) or the whole print with its border")
      ->transform(CLI::CheckedTransformer(kEdges, CLI::ignore_case));
  app.add_flag("--pages", options.pages,
               "Auto Crop: write the album leaf (both leaves of a spread) instead of its photos");
  app.add_option("--review-list", options.reviewList,
                 "Write the names of the pages the photo finder is unsure of to this file");
  app.add_option("--report", options.report,
                 "Write a JSON record of every source, box and target to this file");
  app.add_option("--files-from", options.filesFrom,
                 "Take the files from this list (- for standard input), names relative to "
                 "SOURCE, instead of walking SOURCE");
  app.add_option("--boxes", options.boxes,
                 "Cut the pages of this --report file with the boxes it holds instead of "
                 "finding them; its sources are taken relative to SOURCE");
  app.add_option("--shard", options.shard,
                 "Process only part K of N of the files (K/N), or the part a Slurm array task "
                 "or Kubernetes indexed job is given (auto, auto/N)")
      ->check([](const std::string& text) {
        // Only the form of the text is checked here, by whether parseShard gives a value, with its
        // reason as the error. An "auto" shard is resolved from the environment later, in main.
        auto shard = parseShard(text);
        return shard ? std::string() : shard.reason();
      });
  // Takes at least two values: OUT.json, then one or more reports. The count check after parsing
  // makes sure nothing else was given with it.
  app.add_option("--merge-reports", options.mergeReports,
                 "Join the --report files of several runs into OUT.json: "
                 "--merge-reports OUT.json REPORT.json...")
      ->expected(2, -1);
  // How pages are straightened.
  static const std::map<std::string, int> kStraightenBy{
      {"outline", 0}, {"content", 1}, {"auto", 2}};
  int straightenBy = -1;
  app.add_option("--straighten-by", straightenBy,
                 "Straighten each picture by its outline, a page by its lines of ink (content), "
                 "or choose (auto); implies --straighten")
      ->transform(CLI::CheckedTransformer(kStraightenBy, CLI::ignore_case));
  int contentMargin = -1;
  app.add_option("--content-margin", contentMargin,
                 "Pixels left around a page cut to its content (default: stored, 0)")
      ->check(CLI::Range(0, 10000));
  // The range starts at 1, so 0 cannot be given on the command line; the field's default 0 keeps
  // meaning the built-in cap.
  app.add_option("--max-pixels", options.maxPixels,
                 "Refuse pictures of more pixels than this (default: the built-in cap)")
      ->check(CLI::Range(int64_t(1), builtInMaxPixels()));
  // Kept as text here; main turns it into bytes and rejects a bad size as usage.
  app.add_option("--memory-limit", options.memoryLimit,
                 "Memory the jobs' pictures may take together, e.g. 4G or 512M (default: half "
                 "of the machine's)");

  try {
    app.parse(argc, argv);
    // SOURCE is demanded here rather than by CLI11 so that the merge form can go without it. The
    // thrown error lands in the same catch as CLI11's own errors.
    if (options.mergeReports.empty() && options.source.empty())
      throw CLI::RequiredError(sourceOption->get_name());
  } catch (const CLI::ParseError& e) {
    if (listSettings) {
      message = settingsHelpText();
      toError = false;
      return 0;
    }
    std::ostringstream out, err;
    // app.exit writes the help, the version or the error message into these streams and gives 0
    // for help and version. Any non-zero code is turned into 2, the bad-usage status.
    const int code = app.exit(e, out, err);
    message = out.str() + err.str();
    toError = code != 0;
    return code == 0 ? 0 : 2;
  }
  // argc - 1 counts the arguments after the program name; they must be exactly the option word
  // plus its values. For "--merge-reports out.json a.json b.json", argc is 5 and the size is 3, so
  // 4 == 3 + 1 passes; any other option makes the count larger.
  if (!options.mergeReports.empty() && argc - 1 != int(options.mergeReports.size()) + 1) {
    message = "trimlet-batch: --merge-reports OUT.json REPORT.json... takes no other option\n";
    toError = true;
    return 2;
  }
  // Only values actually given are copied, so each optional left empty keeps the stored setting.
  if (format >= 0) options.format = format;
  if (quality >= 0) options.quality = quality;
  if (minPhoto >= 0) options.minPhotoPercent = minPhoto;
  if (straightenBy >= 0) options.straightenBy = straightenBy;
  if (contentMargin >= 0) options.contentMargin = contentMargin;
  // Any value other than "print" can only be "picture" here, which is 0.
  if (!photoEdge.empty()) options.photoEdge = photoEdge == "print" ? 1 : 0;
  if (!options.filesFrom.empty() && options.recurse) {
    message = "trimlet-batch: --files-from takes the files from the list; -r does not apply\n";
    toError = true;
    return 2;
  }
  if (!options.boxes.empty() && (options.recurse || !options.filesFrom.empty())) {
    message =
        "trimlet-batch: --boxes takes the files from the report; -r and --files-from do "
        "not apply\n";
    toError = true;
    return 2;
  }
  if (!rle.empty()) options.rle = rle == "on";
  // Tests whether the option appeared, not whether its text is empty. `--postfix ""` still selects
  // the postfix position, with an empty affix.
  if (*postfixOption) {
    options.affix = postfix;
    options.affixPosition = AffixPosition::kPostfix;
  } else if (*prefixOption) {
    options.affix = prefix;
    options.affixPosition = AffixPosition::kPrefix;
  }
  // -1 tells main to go on with the filled-in options.
  return -1;
}

}  // namespace trimlet
