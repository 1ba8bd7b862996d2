/*
 * Builds the about dialog by hand at fixed pixel positions, with every label made through
 * AddLabel. The dialog filters mouse events of its logo and address labels, and a left-button
 * release on either is routed to logoClick or Label5DblClick. LogoClicks is static, so clicks add
 * up across every instance. The click that brings it to exactly 30 shows the two hidden build
 * labels. OK accepts the dialog, while Esc is swallowed.
 */
#include "app/AboutForm.h"

#include <QDesktopServices>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

const QString Taboutform::WebAddress = QStringLiteral("https://kestrapad.example.org/");
// Incremented before the comparison, so only the click that reaches 30 reveals the labels; a box
// created after that never reveals them, because the count has already passed 30.
int Taboutform::LogoClicks = 0;

namespace {
constexpr int kRevealingClick = 30;

// The program's logo: its icon on white with the name below, 300 by 240 pixels.
QPixmap LogoPicture() {
    // The same 300 by 240 size as the logo label's bounds, so the picture fills it exactly.
    QPixmap picture(300, 240);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QIcon icon(QStringLiteral(":/resources/icons/kestrapad.svg"));
    // (300 - 160) / 2 = 70 centres the 160-pixel icon horizontally.
    icon.paint(&painter, QRect(70, 20, 160, 160));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x30, 0x60));
    // The text band starts at 186, just below the icon's bottom edge at 20 + 160 = 180.
    painter.drawText(QRect(0, 186, 300, 40), Qt::AlignCenter, QStringLiteral("Kestrapad"));
    return picture;
}

QFont SansSerif(int pixels) {
    QFont font(QStringLiteral("MS Sans Serif"));
    // The style hint lets font matching fall back to a sans-serif family when the named one is
    // absent.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}
}  // namespace

Taboutform::Taboutform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutform"));
    setWindowTitle(QStringLiteral("Über..."));
    setFixedSize(531, 238);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Without auto-fill, the white Window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(SansSerif(11));

    logo = AddLabel("logo", QString(), QRect(0, 0, 300, 240));
    logo->setPixmap(LogoPicture());
    logo->installEventFilter(this);
    Label1 = AddLabel("Label1", QStringLiteral("Kestrapad"), QRect(304, 0, 220, 29));
    Label1->setFont(SansSerif(24));
    Label2 = AddLabel("Label2", QStringLiteral("Version 1.25"), QRect(304, 32, 220, 24));
    Label2->setFont(SansSerif(19));
    Label3 = AddLabel("Label3", QStringLiteral("Copyright © 2026 die Kestrapad-Entwickler"),
                      QRect(304, 64, 226, 13));
    Label4 =
        AddLabel("Label4", QStringLiteral("Alle Rechte vorbehalten."), QRect(304, 80, 226, 13));
    Label5 = AddLabel("Label5", WebAddress, QRect(304, 104, 226, 13));
    QPalette navy = Label5->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    Label5->setPalette(navy);
    QFont underlined = Label5->font();
    underlined.setUnderline(true);
    Label5->setFont(underlined);
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);
    // Shows the Qt version the program runs against, as reported at runtime.
    masterlabel = AddLabel("masterlabel", QStringLiteral("Build 1.25.0 (Qt %1)").arg(qVersion()),
                           QRect(303, 176, 200, 13));
    idlabel = AddLabel("idlabel", QStringLiteral("Kestrapad für Linux"), QRect(303, 192, 206, 13));
    for (QLabel* hidden : {masterlabel, idlabel}) {
        hidden->setLayoutDirection(Qt::LeftToRight);
        hidden->hide();
    }
    okay = new QPushButton(QStringLiteral("OK"), this);
    okay->setObjectName(QStringLiteral("okay"));
    okay->setGeometry(304, 210, 225, 25);
    okay->setDefault(true);
    connect(okay, &QPushButton::clicked, this, &Taboutform::okayClick);
}

QLabel* Taboutform::AddLabel(const char* name, const QString& text, const QRect& bounds) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    // Plain text makes characters such as < appear literally; the empty-text logo label is left as
    // it is because it holds the pixmap.
    if (!text.isEmpty()) label->setTextFormat(Qt::PlainText);
    return label;
}

void Taboutform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    okay->setFocus();
}

void Taboutform::okayClick() {
    accept();
}

void Taboutform::logoClick() {
    if (++LogoClicks != kRevealingClick) return;
    masterlabel->show();
    idlabel->show();
}

// A failure to open the address is not reported.
void Taboutform::Label5DblClick() {
    QDesktopServices::openUrl(QUrl(WebAddress));
}

bool Taboutform::eventFilter(QObject* watched, QEvent* event) {
    // Only the release of the left button counts as a click, so a press alone does nothing.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == logo) logoClick();
        if (watched == Label5) Label5DblClick();
    }
    // Events are passed on rather than consumed, so the labels still receive them.
    return QDialog::eventFilter(watched, event);
}

// Esc leaves the box open; only "OK" and the close box end it.
void Taboutform::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting Esc here keeps QDialog's handler from rejecting the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
