/*
 * Checks three small helpers: the German caret text for the status bar, the tab record registry's
 * allocation and freeing, and the recent-files menu text together with its inverse.
 */
#include <gtest/gtest.h>

#include "documents/StatusTexts.h"
#include "documents/TabRegistry.h"
#include "settings/RecentFiles.h"

TEST(CaretPositionText, RightAlignedAndNeverCut) {
    // The line number is right-aligned in six places and the column in three. Longer numbers run
    // past the field rather than being cut, as the 1234567 case shows.
    const std::tuple<int, int, const char*> cases[] = {
        {12, 5, "Zeile:    12, Spalte:  5"},
        {1, 1, "Zeile:     1, Spalte:  1"},
        {1234567, 12345, "Zeile:1234567, Spalte:12345"},
    };
    for (const auto& [line, column, text] : cases)
        EXPECT_EQ(CaretPositionText(line, column), QString::fromLatin1(text));
}

TEST(TabRegistry, AllocationTakesLowestFreeRecordAndDoubles) {
    // The registry is global, so it is reset and sized to its capacity before the test and reset
    // again at the end, which keeps other tests unaffected.
    ResetTabRegistryForTests();
    TabInfos.assign(TabInfoCapacity, TTabInfo{});
    std::vector<int> taken;
    for (int i = 0; i < 9; ++i) {
        taken.push_back(AllocateTabInfo());
        // AllocateTabInfo only picks an index, so the caller must mark the record in use;
        // otherwise the next call would return the same index.
        TabInfos[taken.back()].InUse = true;
    }
    EXPECT_EQ(taken, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // With nine records taken, both the capacity and the vector have grown to 16.
    EXPECT_EQ(TabInfoCapacity, 16);
    EXPECT_EQ(TabInfos.size(), 16u);

    TTabInfo& second = TabInfos[1];
    second.FileName = QStringLiteral("/x");
    second.Modified = true;
    second.Bookmarks[3] = true;
    second.WrapLines = true;
    FreeTabInfo(second);
    EXPECT_FALSE(second.InUse || second.Modified || second.Bookmarks[3]);
    EXPECT_TRUE(second.FileName.isEmpty());
    EXPECT_TRUE(second.WrapLines);  // stale until the record is taken again
    // Index 1 is now the lowest free record, so it is handed out ahead of index 9.
    EXPECT_EQ(AllocateTabInfo(), 1);
    ResetTabRegistryForTests();
}

TEST(RecentFiles, ItemTextCarriesNumberAndWholePath) {
    const QString path = QStringLiteral("/home/jo/Rock & Roll/meine liste.txt");
    // Index 2 shows as accelerator &3. The ampersand in the path is doubled so it is not taken as
    // an accelerator, and the parser undoes both changes.
    const QString text = RecentFileItemText(2, path);
    EXPECT_EQ(text, "&3 /home/jo/Rock && Roll/meine liste.txt");
    EXPECT_EQ(RecentFilePathOfItemText(text), path);
}
