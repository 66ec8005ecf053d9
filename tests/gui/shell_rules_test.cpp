// The shell's plain rules: where the frame opens, when it opens maximised,
// the first pane sizes, what "Window Info" holds, the command line, the
// language identifier, the folder of the last file and the status texts.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>

#include "app/command_line.h"
#include "app/kivo_program.h"
#include "app/language_id.h"
#include "app/status_panes.h"
#include "app/window_placement.h"
#include "engine/settings/settings_keys.h"

using namespace trimlet;

// Every case in this class calls a free function with fixed inputs and needs no window, store file
// or event loop, apart from the command-line cases, which build a temporary folder.
class ShellRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Stored fields are edges: the expected rectangle has width right - left and height bottom -
  // top, so "stored" gives 900 - 100 = 800 by 650 - 50 = 600. A negative left stays as it is. Rows
  // with a zero, negative or too large extent expect the 0, 0, 1024 x 768 default instead.
  void creationRect_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("defaults") << 0 << 0 << 1024 << 768 << QRect(0, 0, 1024, 768);
    QTest::newRow("stored") << 100 << 50 << 900 << 650 << QRect(100, 50, 800, 600);
    QTest::newRow("left of the screen") << -300 << 10 << 200 << 410 << QRect(-300, 10, 500, 400);
    // right equals left, so the width is 0. A frame with no width falls back to the default rather
    // than opening empty.
    QTest::newRow("no width") << 100 << 50 << 100 << 650 << QRect(0, 0, 1024, 768);
    QTest::newRow("negative height") << 0 << 700 << 800 << 100 << QRect(0, 0, 1024, 768);
    // A width of 40000 is rejected like a broken one, not clipped to some smaller size.
    QTest::newRow("too wide") << 0 << 0 << 40000 << 600 << QRect(0, 0, 1024, 768);
    // INT_MAX - INT_MIN does not fit in an int. The row expects the default, not a width that
    // wrapped round to a small or negative number.
    QTest::newRow("difference beyond int")
        << INT_MIN << 0 << INT_MAX << 600 << QRect(0, 0, 1024, 768);
    // The smallest extent that is kept: 6 - 5 = 1 in both directions.
    QTest::newRow("one pixel") << 5 << 5 << 6 << 6 << QRect(5, 5, 1, 1);
  }

  void creationRect() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(QRect, rect);
    // WindowInfo takes left, top, right, bottom and then the maximised flag, which is left at 0
    // because it plays no part in the rectangle.
    QCOMPARE(trimlet::creationRect(WindowInfo{left, top, right, bottom, 0}), rect);
  }

  // A rectangle that overlaps any screen is returned unchanged, even when most of it lies off
  // screen: -700, -500 with 800 x 600 reaches 100, 100 inside the first screen. One that touches
  // no screen moves to 0, 0 and keeps its size.
  void keepOnScreens_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("kept");
    QTest::newRow("on the first screen") << QRect(10, 10, 800, 600) << QRect(10, 10, 800, 600);
    QTest::newRow("on the second screen") << QRect(1500, 10, 800, 600) << QRect(1500, 10, 800, 600);
    QTest::newRow("partly on a screen")
        << QRect(-700, -500, 800, 600) << QRect(-700, -500, 800, 600);
    QTest::newRow("on a screen that has gone")
        << QRect(5000, 3000, 800, 600) << QRect(0, 0, 800, 600);
  }

  void keepOnScreens() {
    QFETCH(QRect, rect);
    QFETCH(QRect, kept);
    // Two screens side by side: the second starts where the first ends, at x = 1280.
    const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    QCOMPARE(trimlet::keepOnScreens(rect, screens), kept);
  }

  // Any non-zero flag means maximised. Otherwise a frame opens maximised only when its stored
  // width and height equal the screen's, wherever it sits. 1224 - 200 = 1024 still matches 1024 x
  // 768, while a width of 1000, or 1024 on a 1920 x 1080 screen, does not.
  void startMaximized_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("maximized");
    QTest::addColumn<bool>("expected");
    const QSize small(1024, 768);
    const QSize large(1920, 1080);
    QTest::newRow("first run, large screen") << large << 0 << 1024 << 768 << 0 << false;
    QTest::newRow("first run, 1024 x 768 screen") << small << 0 << 1024 << 768 << 0 << true;
    QTest::newRow("1024 x 768 moved, 1024 x 768 screen")
        << small << 200 << 1224 << 768 << 0 << true;
    QTest::newRow("smaller frame, 1024 x 768 screen") << small << 0 << 1000 << 768 << 0 << false;
    QTest::newRow("ended maximised") << large << 0 << 800 << 600 << 1 << true;
    QTest::newRow("any non-zero flag") << large << 0 << 800 << 600 << 5 << true;
  }

  void startMaximized() {
    QFETCH(QSize, screen);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(int, maximized);
    QFETCH(bool, expected);
    // top is fixed at 0, so each row's bottom is also the frame's height.
    QCOMPARE(trimlet::startMaximized(WindowInfo{left, 0, right, bottom, maximized}, screen),
             expected);
  }

  // The screen's free area in the window's units: 1920 x 1080 at 150 % and
  // 200 % scaling, with a panel of 40 pixels, is 1280 x 693 and 960 x 520.
  void overflowsScreen_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("expected");
    // Only a window larger than the free area in either direction overflows. Equal sizes do not,
    // and an empty QRect (no screen known) never counts as an overflow.
    QTest::newRow("100 %") << QSize(1024, 768) << QRect(0, 40, 1920, 1040) << false;
    // At 150 % the height of 768 is more than the 693 free rows, although the width of 1024 fits
    // in 1280.
    QTest::newRow("150 %, too low") << QSize(1024, 768) << QRect(0, 27, 1280, 693) << true;
    QTest::newRow("200 %, too low and narrow")
        << QSize(1024, 768) << QRect(0, 20, 960, 520) << true;
    // Exact equality with the free area is the largest size that still fits.
    QTest::newRow("exactly the free area") << QSize(960, 520) << QRect(0, 20, 960, 520) << false;
    QTest::newRow("one pixel too wide") << QSize(961, 500) << QRect(0, 20, 960, 520) << true;
    QTest::newRow("no screen known") << QSize(1024, 768) << QRect() << false;
  }

  void overflowsScreen() {
    QFETCH(QSize, window);
    QFETCH(QRect, available);
    QFETCH(bool, expected);
    QCOMPARE(trimlet::overflowsScreen(window, available), expected);
  }

  void firstPaneSizes_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("tree");
    QTest::addColumn<QSize>("list");
    QTest::addColumn<QSize>("settings");
    QTest::addColumn<QSize>("preview");
    // w = W / 10, h = H / 12: 2w x h; 3w x 3h; 3w x 2h; 3w x 7h.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QSize(204, 64) << QSize(306, 192)
                                << QSize(306, 128) << QSize(306, 448);
    // Integer division first: 999 / 10 = 99 and 599 / 12 = 49, so the tree is 198 x 49, the list
    // 297 x 147, settings 297 x 98 and the preview 297 x 343.
    QTest::newRow("999 x 599, divisions truncate")
        << QSize(999, 599) << QSize(198, 49) << QSize(297, 147) << QSize(297, 98)
        << QSize(297, 343);
    // 9 / 10 and 11 / 12 are both 0, so every pane comes out 0 x 0 and none is negative.
    QTest::newRow("tiny") << QSize(9, 11) << QSize(0, 0) << QSize(0, 0) << QSize(0, 0)
                          << QSize(0, 0);
  }

  void firstPaneSizes() {
    QFETCH(QSize, frame);
    QFETCH(QSize, tree);
    QFETCH(QSize, list);
    QFETCH(QSize, settings);
    QFETCH(QSize, preview);
    const PaneSizes sizes = trimlet::firstPaneSizes(frame.width(), frame.height());
    QCOMPARE(sizes.tree, tree);
    QCOMPARE(sizes.list, list);
    QCOMPARE(sizes.settings, settings);
    QCOMPARE(sizes.preview, preview);
  }

  void windowInfoReadOrderAndDefaults() {
    MemoryProfileStore store;
    const WindowInfo info = readWindowInfo(store);
    QCOMPARE(info.left, 0);
    QCOMPARE(info.top, 0);
    QCOMPARE(info.right, 1024);
    QCOMPARE(info.bottom, 768);
    QCOMPARE(info.maximized, 0);
    // An empty store gives the 0, 0, 1024, 768 defaults and a flag of 0. The log also fixes the
    // order in which the keys are read, so reordering the reads in readWindowInfo fails this case
    // even when the values are right.
    QCOMPARE(store.readLog(), (std::vector<std::string>{"Window Info/Maximized",
                                                        "Window Info/right", "Window Info/left",
                                                        "Window Info/bottom", "Window Info/top"}));
  }

  void windowInfoRoundTrip() {
    MemoryProfileStore store;
    // The rectangle is stored as edges: right = -20 + 640 = 620 and bottom = 30 + 480 = 510.
    // Reading back through creationRect restores the original width and height.
    writeWindowInfo(store, QRect(-20, 30, 640, 480), true, ViewMode::kThumbnail);
    using namespace keys;
    QCOMPARE(store.intValue(kWindowInfo, kWindowLeft), -20);
    QCOMPARE(store.intValue(kWindowInfo, kWindowRight), 620);
    QCOMPARE(store.intValue(kWindowInfo, kWindowBottom), 510);
    const WindowInfo info = readWindowInfo(store);
    QCOMPARE(trimlet::creationRect(info), QRect(-20, 30, 640, 480));
    QCOMPARE(info.maximized, 1);
    // kThumbnail survives the round trip as the stored number 3.
    QCOMPARE(static_cast<int>(readViewMode(store)), 3);
  }

  void statusTexts_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("size");
    // Width, " x ", height, as plain decimal numbers with no padding or digit grouping, as the
    // 16000 row shows.
    QTest::newRow("640 x 480") << 640 << 480 << "640 x 480";
    QTest::newRow("nothing yet") << 0 << 0 << "0 x 0";
    QTest::newRow("wide") << 16000 << 9 << "16000 x 9";
  }

  void statusTexts() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, size);
    QCOMPARE(formatSizePane(width, height), size);
  }

  void scaleTexts() {
    // The percentage sign follows the number directly, with no space, and 0 is printed rather than
    // left blank.
    QCOMPARE(formatScalePane(0), QStringLiteral("0%"));
    QCOMPARE(formatScalePane(37), QStringLiteral("37%"));
    QCOMPARE(formatScalePane(100), QStringLiteral("100%"));
  }

  void folderOfPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    // The folder keeps its trailing slash. A bare name or an empty path gives an empty folder, not
    // "." or "/".
    QTest::newRow("file in a folder") << "/home/ann/Pics/a.jpg"
                                      << "/home/ann/Pics/";
    QTest::newRow("file at the root") << "/a.jpg"
                                      << "/";
    QTest::newRow("no folder") << "a.jpg"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  void folderOfPath() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(trimlet::folderOfPath(path), folder);
  }

  // A slash is added only when one is missing, so "/" and paths that already end in one come back
  // unchanged.
  void trailingSlash() {
    QCOMPARE(withTrailingSlash(QStringLiteral("/home/ann")), QStringLiteral("/home/ann/"));
    QCOMPARE(withTrailingSlash(QStringLiteral("/home/ann/")), QStringLiteral("/home/ann/"));
    QCOMPARE(withTrailingSlash(QStringLiteral("/")), QStringLiteral("/"));
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("outcome");
    // The placeholder is replaced in both the arguments and the expected folder before comparing.
    QTest::addColumn<QString>("folder");  // "<dir>" stands for the temporary folder
    QTest::newRow("nothing") << QStringList{"trimlet"} << int(CommandLine::kRun) << "";
    QTest::newRow("a folder") << QStringList{"trimlet", "<dir>"} << int(CommandLine::kRun)
                              << "<dir>";
    // A trailing slash on the argument is dropped from the resulting folder.
    QTest::newRow("a folder with a slash")
        << QStringList{"trimlet", "<dir>/"} << int(CommandLine::kRun) << "<dir>";
    QTest::newRow("a missing folder")
        << QStringList{"trimlet", "<dir>/gone"} << int(CommandLine::kFailed) << "";
    QTest::newRow("a file") << QStringList{"trimlet", "<dir>/file.jpg"} << int(CommandLine::kFailed)
                            << "";
    // Naming the same folder twice still fails: only one folder argument is accepted.
    QTest::newRow("two folders") << QStringList{"trimlet", "<dir>", "<dir>"}
                                 << int(CommandLine::kFailed) << "";
    QTest::newRow("unknown option")
        << QStringList{"trimlet", "--frobnicate"} << int(CommandLine::kFailed) << "";
    QTest::newRow("help") << QStringList{"trimlet", "--help"} << int(CommandLine::kPrinted) << "";
    QTest::newRow("help with Qt's options")
        << QStringList{"trimlet", "--help-all"} << int(CommandLine::kPrinted) << "";
    QTest::newRow("version") << QStringList{"trimlet", "--version"} << int(CommandLine::kPrinted)
                             << "";
  }

  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(QString, folder);
    // file.jpg is really created, so the "a file" row fails because the path is a file, not
    // because it is missing.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("file.jpg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The canonical path is substituted into the arguments, so the folder the parser reports can
    // be compared to it string for string even when the temporary path runs through a symbolic
    // link.
    const QString root = QDir(dir.path()).canonicalPath();
    arguments.replaceInStrings(QStringLiteral("<dir>"), root);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(int(line.outcome), outcome);
    // replace changes folder in place. Rows that expect no folder stay empty.
    QCOMPARE(line.folder, folder.replace(QStringLiteral("<dir>"), root));
    // Every outcome other than kRun must come with text to show or print.
    if (outcome != CommandLine::kRun) QVERIFY(!line.text.isEmpty());
  }

  void missingFolderIsNamed() {
    const CommandLine line = parseCommandLine({"trimlet", "/no/such/folder"});
    // The message quotes the path exactly as it was given.
    QCOMPARE(line.text, QStringLiteral("The folder /no/such/folder does not exist."));
  }

  void relativeFolderIsMadeAbsolute() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Pics")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const CommandLine line = parseCommandLine({"trimlet", "Pics"});
    // The old current folder is restored before QCOMPARE, because a failing comparison returns at
    // once and would leave later cases inside the temporary folder.
    QDir::setCurrent(before);
    // A relative argument is resolved against the current folder and comes back absolute, with no
    // trailing slash.
    QCOMPARE(line.folder, QDir(dir.path()).absoluteFilePath(QStringLiteral("Pics")));
  }

  void languageId_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("id");
    QTest::newRow("English (US)") << "en_US" << 0x0409;
    // Only the language counts: British English gives the same value as US English, and so does
    // the C locale.
    QTest::newRow("English (UK)") << "en_GB" << 0x0409;
    QTest::newRow("Japanese") << "ja_JP" << 0x0411;
    QTest::newRow("Korean") << "ko_KR" << 0x0412;
    QTest::newRow("German") << "de_DE" << 0x0407;
    QTest::newRow("C locale counts as English") << "C" << 0x0409;
    // A language with no identifier of its own yields 0x0400 rather than failing.
    QTest::newRow("Esperanto has no identifier") << "eo" << 0x0400;
  }

  void languageId() {
    QFETCH(QString, locale);
    QFETCH(int, id);
    // languageIdFor returns a type that is cast to int for the comparison.
    QCOMPARE(int(languageIdFor(QLocale(locale))), id);
  }
};

QTEST_MAIN(ShellRulesTest)
#include "shell_rules_test.moc"
