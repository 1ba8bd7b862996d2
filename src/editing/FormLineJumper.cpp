/*
 * Asks for a line number, hands it to TFormMain::SetCaretY and closes; cancelling just closes. The
 * constructor connects the two buttons and installs this dialog as event filter on every child
 * widget. eventFilter then sends each key press to FormKeyDown, so Return/Enter and Escape act as
 * the two buttons whichever control has the focus. On each show the dialog is centred on the
 * primary screen's available area.
 */
#include "editing/FormLineJumper.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "app/FormMain.h"
#include "ui_FormLineJumper.h"

TFormLineJumper::TFormLineJumper(TFormMain& main)
    : QDialog(&main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      ui_(std::make_unique<Ui::TFormLineJumper>()) {
    ui_->setupUi(this);
    connect(ui_->Button1, &QPushButton::clicked, this, &TFormLineJumper::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TFormLineJumper::Button2Click);
    // Only children that exist at construction are filtered; widgets added later do not get the
    // Return and Escape handling.
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
}

TFormLineJumper::~TFormLineJumper() = default;

void TFormLineJumper::Button1Click() {
    // The spin box value is passed unchanged, so its range is whatever the form defines.
    main_.SetCaretY(ui_->seLine->Value());
    close();
}

void TFormLineJumper::Button2Click() {
    close();
}

bool TFormLineJumper::FormKeyDown(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Button1Click();
            return true;
        case Qt::Key_Escape:
            Button2Click();
            return true;
        default:
            return false;
    }
}

bool TFormLineJumper::eventFilter(QObject* watched, QEvent* event) {
    // Keys that FormKeyDown does not handle go on to the default filtering and reach the focused
    // control.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Centred on the screen, the number ready to be typed over.
void TFormLineJumper::showEvent(QShowEvent* event) {
    // The base handler runs first so frameGeometry is known before the frame is moved.
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    ui_->seLine->setFocus();
    ui_->seLine->selectAll();
}
