/*
 * Finds the help file and opens one help viewer on demand. HelpFilePath prefers a path set by
 * tests, then the program's own directory, then the shared install directory. THelpSystem keeps
 * that path and a QPointer to the viewer, which the first ShowContext creates and CloseAll or the
 * destructor deletes.
 */
#include "app/Help.h"

#include <QDir>

#include "app/HelpViewer.h"
#include "core/Error.h"
#include "kpcl/kpcl_FileSystem.h"
#include "kpcl/kpcl_Forms.h"
#include "platform/os/DocumentFiles.h"
#include "platform/os/HelpFile.h"

namespace {
const QString kHelpFileName = QStringLiteral("Kestrapad.chm");
QString helpFileForTests;
}  // namespace

QString HelpFilePath() {
    if (!helpFileForTests.isEmpty()) return helpFileForTests;
    const QString beside = kpFileSystem::ProgramDirectory() + kHelpFileName;
    const QString shared = QDir::cleanPath(kpFileSystem::ProgramDirectory() +
                                           QStringLiteral("../share/kestrapad/") + kHelpFileName);
    if (!os::IsRegularFile(beside) && os::IsRegularFile(shared)) return shared;
    return beside;
}

void SetHelpFilePathForTests(const QString& path) {
    helpFileForTests = path;
}

THelpSystem::THelpSystem(QString helpFile, QObject* parent)
    : QObject(parent), helpFile_(std::move(helpFile)) {}

THelpSystem::~THelpSystem() {
    CloseAll();
}

void THelpSystem::ShowContext(int context) {
    // viewer_ is a QPointer and the viewer deletes itself on close, so after the window is closed
    // this branch runs again and reopens the file. Either check that throws leaves viewer_ null.
    if (!viewer_) {
        if (!os::IsRegularFile(helpFile_))
            throw EPlatformError(QStringLiteral("Hilfe-Datei nicht gefunden\r") + helpFile_);
        std::unique_ptr<os::THelpFile> file = os::THelpFile::Open(helpFile_);
        if (!file)
            throw EPlatformError(
                QStringLiteral("Die Hilfe-Datei %1 kann nicht gelesen werden.").arg(helpFile_));
        viewer_ = new THelpViewer(std::move(file));
    }
    viewer_->ShowContext(context);
    viewer_->show();
    kpForms::ForceForeground(viewer_);
}

void THelpSystem::CloseAll() {
    // Deleting a null pointer does nothing, so this has no effect when no viewer is open.
    delete viewer_.data();
}

THelpViewer* THelpSystem::Viewer() const {
    return viewer_;
}
