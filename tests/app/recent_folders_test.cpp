// The File menu's recent folders: order, limit, identity, the store and the
// menu texts.
#include <gtest/gtest.h>

#include "app/model/recent_folders.h"

using namespace trimlet;

namespace {

using Folders = std::vector<std::string>;

RecentFolders openedInOrder(const Folders& folders) {
  RecentFolders recent;
  for (const std::string& folder : folders) recent.opened(folder);
  return recent;
}

}  // namespace

// Folders come back with a trailing slash added ("/a" becomes "/a/") and the most recently opened
// first.
TEST(RecentFolders, MostRecentFirstWithoutRepeats) {
  RecentFolders recent = openedInOrder({"/a", "/b/", "/c"});
  EXPECT_EQ(recent.folders(), (Folders{"/c/", "/b/", "/a/"}));
  // Opened again, with or without its slash: it moves up, it is not doubled.
  EXPECT_TRUE(recent.opened("/a/"));
  EXPECT_EQ(recent.folders(), (Folders{"/a/", "/c/", "/b/"}));
  // The top one opened again changes nothing.
  EXPECT_FALSE(recent.opened("/a"));
  // An empty name is ignored and reported as no change.
  EXPECT_FALSE(recent.opened(""));
  // Names differing in case are different folders.
  recent.opened("/A");
  EXPECT_EQ(recent.folders().size(), 4u);
}

// Ten folders opened against a limit of kMaxRecentFolders: the test expects "/f10/" down to
// "/f3/", so eight are kept and "/f1/" and "/f2/" fall off the end.
TEST(RecentFolders, KeepsTheLastEight) {
  RecentFolders recent;
  for (int k = 1; k <= 10; ++k) recent.opened("/f" + std::to_string(k));
  ASSERT_EQ(recent.folders().size(), kMaxRecentFolders);
  EXPECT_EQ(recent.folders().front(), "/f10/");
  EXPECT_EQ(recent.folders().back(), "/f3/");
}

TEST(RecentFolders, RemoveTakesOutOnlyThatFolder) {
  RecentFolders recent = openedInOrder({"/a", "/b", "/c"});
  EXPECT_TRUE(recent.remove("/b"));
  // The slash form "/b/" names the same folder, already removed, so nothing more goes and false
  // comes back.
  EXPECT_FALSE(recent.remove("/b/"));
  EXPECT_EQ(recent.folders(), (Folders{"/c/", "/a/"}));
}

// Every slot is filled with a stale "/oldN" first. Writing two folders must blank slots 3 to 8, or
// a later read would bring the stale folders back. The test relies on kRecentFoldersSection
// reading back as "Recent Folders", with slot names numbered from Folder1.
TEST(RecentFolders, StoreRoundTripEmptiesUnusedSlots) {
  MemoryProfileStore store;
  for (size_t k = 0; k < kMaxRecentFolders; ++k)
    store.writeString(kRecentFoldersSection, recentValueName(k), "/old" + std::to_string(k));
  openedInOrder({"/x", "/y"}).write(store);
  EXPECT_EQ(store.stringValue("Recent Folders", "Folder1"), "/y/");
  EXPECT_EQ(store.stringValue("Recent Folders", "Folder2"), "/x/");
  EXPECT_EQ(store.stringValue("Recent Folders", "Folder3"), "");
  EXPECT_EQ(store.stringValue("Recent Folders", "Folder8"), "");
  RecentFolders read;
  read.read(store);
  EXPECT_EQ(read.folders(), (Folders{"/y/", "/x/"}));
}

// The empty Folder2 is skipped and Folder3's "/a/" repeats Folder1's "/a" once the slash is added,
// so only two folders load.
TEST(RecentFolders, DamagedStoreStillLoads) {
  MemoryProfileStore store;
  store.writeString(kRecentFoldersSection, "Folder1", "/a");
  store.writeString(kRecentFoldersSection, "Folder2", "");
  store.writeString(kRecentFoldersSection, "Folder3", "/a/");
  store.writeString(kRecentFoldersSection, "Folder4", "/b");
  RecentFolders recent;
  recent.read(store);
  EXPECT_EQ(recent.folders(), (Folders{"/a/", "/b/"}));
}

struct MenuTextCase {
  size_t index;
  std::string folder;
  std::string text;
};

// Gives gtest a readable name for a parameter in failure messages.
void PrintTo(const MenuTextCase& c, std::ostream* os) { *os << c.index << " " << c.folder; }

class RecentMenuText : public testing::TestWithParam<MenuTextCase> {};

TEST_P(RecentMenuText, NumberedEscapedShortened) {
  EXPECT_EQ(recentMenuText(GetParam().index, GetParam().folder), GetParam().text);
}

// The menu number is the index plus one, after '&'. A '&' in the path is doubled so it shows as
// itself. In the long case the path of 72 characters becomes 60: its first 19 characters and last
// 38 kept around "...".
INSTANTIATE_TEST_SUITE_P(
    Texts, RecentMenuText,
    testing::Values(MenuTextCase{0, "/home/me/scans/", "&1 /home/me/scans/"},
                    MenuTextCase{7, "/srv/", "&8 /srv/"},
                    MenuTextCase{1, "/home/me/Tom & Jerry/", "&2 /home/me/Tom && Jerry/"},
                    // 70 characters: the middle gives way, start and end stay.
                    MenuTextCase{2, "/" + std::string(59, 'a') + "/end-folder/",
                                 "&3 /" + std::string(18, 'a') + "..." + std::string(26, 'a') +
                                     "/end-folder/"}));

// Forty "é" of two bytes each make an 81-byte path. The byte after "..." must not be a UTF-8
// continuation byte (top bits 10), and the byte before it is 0xA9, the last byte of an "é", so the
// cut falls between whole characters.
TEST(RecentMenuText, NeverCutsInsideACharacter) {
  std::string folder = "/";
  for (int k = 0; k < 40; ++k) folder += "\xC3\xA9";  // "é", two bytes each
  const std::string text = recentMenuText(0, folder);
  const size_t dots = text.find("...");
  ASSERT_NE(dots, std::string::npos);
  EXPECT_NE(static_cast<unsigned char>(text[dots + 3]) & 0xC0, 0x80);
  EXPECT_EQ(static_cast<unsigned char>(text[dots - 1]), 0xA9);
}
