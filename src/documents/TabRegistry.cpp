/*
 * Keeps the shared tab records and the active tab's number, page index and record index, which the
 * form's files set and read. Records are reused: AllocateTabInfo returns the first free record
 * before it grows the vector, and FreeTabInfo puts a closed tab's record back. Tab numbers come
 * from TabCounter only.
 */
#include "documents/TabRegistry.h"

std::vector<TTabInfo> TabInfos;
int TabInfoCapacity = 4;
int TabCounter = 0;
int CurrentTabNumber = 0;
int CurrentPageIndex = 0;
int CurrentTabInfoIndex = 0;

QString PageName(int tabNumber) {
    return QStringLiteral("tab_%1").arg(tabNumber);
}
QString EditorName(int tabNumber) {
    return QStringLiteral("synEdit_%1").arg(tabNumber);
}
QString NewTabCaption(int tabNumber) {
    return QStringLiteral("Bearbeiten%1").arg(tabNumber);
}

// Starting empty with a capacity of 4, the first call grows the vector to 8 and returns 0. When
// all 8 records are in use, the next call grows it to 16 and returns 8.
int AllocateTabInfo() {
    for (int i = 0; i < int(TabInfos.size()); ++i)
        if (!TabInfos[i].InUse) return i;
    const int first = int(TabInfos.size());
    TabInfoCapacity = std::max(1, TabInfoCapacity) * 2;
    TabInfos.resize(TabInfoCapacity);
    return first;
}

void FreeTabInfo(TTabInfo& info) {
    info.InUse = false;
    info.FileName.clear();
    info.Modified = false;
    info.DisplayName.clear();
    info.Bookmarks.fill(false);
}

void ResetTabRegistryForTests() {
    TabInfos.clear();
    TabInfoCapacity = 4;
    TabCounter = CurrentTabNumber = CurrentPageIndex = CurrentTabInfoIndex = 0;
}
