#pragma once
// The help system: the help file's place, the hook that answers help requests with the
// viewer window, and closing every viewer at the end.

#include <QObject>
#include <QPointer>
#include <QString>

class THelpViewer;

// The help file beside the program, else in ../share/kestrapad/ of an installed program;
// the one beside the program when neither exists.
QString HelpFilePath();
// Tests name the file the program would find; empty goes back to looking it up.
void SetHelpFilePathForTests(const QString& path);

class THelpSystem : public QObject {
    Q_OBJECT
  public:
    explicit THelpSystem(QString helpFile, QObject* parent = nullptr);
    ~THelpSystem() override;

    const QString& HelpFile() const { return helpFile_; }
    // Shows the page of the context number in the viewer, opened once and then reused, in
    // front of the other windows. The first page stands in for a context the file lacks.
    void ShowContext(int context);
    void CloseAll();
    THelpViewer* Viewer() const;

  private:
    QString helpFile_;
    QPointer<THelpViewer> viewer_;
};
