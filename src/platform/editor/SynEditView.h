#pragma once
// The QScintilla widget inside a TSynEdit, with what the program changes of its behaviour.
// Nothing outside this folder sees it.

#include <Qsci/qsciscintilla.h>

class TSynEdit;

class TSynEditView : public QsciScintilla {
    Q_OBJECT
  public:
    explicit TSynEditView(TSynEdit& owner);

    void recolor(int start = 0, int end = -1) override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    using QsciScintilla::canInsertFromMimeData;

    // Every event that may have edited the text ends with the change reported.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

  private:
    TSynEdit& owner_;
};
