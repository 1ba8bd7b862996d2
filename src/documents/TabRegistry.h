#pragma once
// The registry of tabs: one record per tab slot, the tab counter and the active tab as
// last resolved. Pages and editors are found by name ("tab_" + N, "synEdit_" + N).

#include <QString>
#include <array>
#include <vector>

struct TTabInfo {
    bool InUse = false;
    QString FileName;
    bool Modified = false;
    QString DisplayName;
    bool LineNumbers = false;
    bool ActiveLineMarker = false;
    bool WrapLines = false;
    bool Unicode = false;
    std::array<bool, 10> Bookmarks{};
};

extern std::vector<TTabInfo> TabInfos;
extern int TabInfoCapacity;
extern int TabCounter;
extern int CurrentTabNumber;
extern int CurrentPageIndex;
extern int CurrentTabInfoIndex;

QString PageName(int tabNumber);
QString EditorName(int tabNumber);
QString NewTabCaption(int tabNumber);

// The first free record, doubling the registry when every record is in use.
int AllocateTabInfo();
// A closed tab's record goes back to the free state.
void FreeTabInfo(TTabInfo& info);

void ResetTabRegistryForTests();

// Cancel results of the close commands.
extern bool CloseCancelled;
extern bool CloseAllCancelled;
