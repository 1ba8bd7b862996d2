/*
 * Prints the copied text through QScintilla's own printing. PrintTo builds a hidden editor from
 * the whole text or the selection, applying the chosen lexer, font, tab width and colour mode. The
 * full-page TPrinter then lays it out, with formatPage shrinking each page to the area inside the
 * margins. The printer keeps a reference to the Margins member, so changes to Margins reach the
 * next job. The hidden editor lives only for one PrintTo call.
 */
#include "platform/editor/SynEditPrint.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QPainter>

#include "core/PrintableText.h"
#include "platform/editor/Highlighter.h"
#include "platform/editor/SynEdit.h"

// The page's text area is the paper less the margins; the header and footer spaces hold no
// lines, so nothing is drawn there.
class TSynEditPrint::TPrinter : public QsciPrinter {
  public:
    explicit TPrinter(const TSynEditPrintMargins& margins)
        : QsciPrinter(QPrinter::HighResolution), margins_(margins) {
        // Full page puts the origin at the paper's corner, so margins are measured from the edges.
        setFullPage(true);
    }

    void formatPage(QPainter&, bool, QRect& area, int) override {
        // Millimetres to device pixels: 25 mm at 1200 dpi is 25 × 1200 / 25.4 = 1181.
        const auto pixels = [this](double mm) { return int(mm * resolution() / 25.4); };
        area.adjust(pixels(margins_.Left), pixels(margins_.Top), -pixels(margins_.Right),
                    -pixels(margins_.Bottom));
    }

  private:
    const TSynEditPrintMargins& margins_;
};

namespace {

// A hidden editor holding the text as it goes on paper.
class TPrintDocument {
  public:
    TPrintDocument(QByteArrayView bytes, const TSynEditPrint& print,
                   const TSynHighlighter* highlighter) {
        view_.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
        view_.setUtf8(true);
        const QByteArray text = PrintableText(bytes);
        view_.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, uintptr_t(text.size()),
                            text.constData());
        // The lexer is created only with highlighting on and a highlighter present; the document
        // owns it.
        if (print.Highlight && highlighter) lexer_.reset(highlighter->CreateLexer());
        view_.setLexer(lexer_.get());
        if (lexer_) {
            // Every style gets the print font, so the lexer's own fonts never change the size on
            // paper.
            for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style)
                lexer_->setFont(print.Font, style);
        } else {
            view_.setFont(print.Font);
        }
        view_.setTabWidth(print.TabWidth);
        view_.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, ColourMode(print));
        // Colours the whole text now, from 0 to the end, before pages are laid out.
        view_.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    }
    // The view lets go of the lexer before the members are destroyed.
    ~TPrintDocument() { view_.setLexer(nullptr); }

    QsciScintilla& View() { return view_; }

  private:
    static long ColourMode(const TSynEditPrint& print) {
        if (!print.Highlight) return QsciScintillaBase::SC_PRINT_BLACKONWHITE;
        // With Colors, highlighting prints as on screen, backgrounds included; without it,
        // coloured text on white.
        return print.Colors ? QsciScintillaBase::SC_PRINT_NORMAL
                            : QsciScintillaBase::SC_PRINT_COLOURONWHITE;
    }

    std::unique_ptr<QsciLexer> lexer_;
    QsciScintilla view_;
};

}  // namespace

TSynEditPrint::TSynEditPrint() : printer_(std::make_unique<TPrinter>(Margins)) {
    // SetSynEdit replaces this with the editor's font.
    Font = QFont(QStringLiteral("MS Sans Serif"), 8);
}

TSynEditPrint::~TSynEditPrint() = default;

void TSynEditPrint::SetSynEdit(const TSynEdit& editor) {
    text_ = editor.TextView().toByteArray();
    hasSelection_ = !editor.SelectionEmpty();
    selection_ = hasSelection_ ? editor.SelectedBytes() : QByteArray();
    highlighter_ = editor.Highlighter();
    Font = editor.EditorFont();
    TabWidth = editor.TabWidth();
}

QPrinter& TSynEditPrint::Printer() {
    return *printer_;
}

void TSynEditPrint::Print() {
    PrintTo(*printer_);
}

void TSynEditPrint::PrintTo(QPrinter& printer) {
    Q_ASSERT(&printer == printer_.get());
    if (SelectedOnly && !hasSelection_) return;
    TPrintDocument document(SelectedOnly ? selection_ : text_, *this, highlighter_);
    // Title names the job only while DocTitle is empty.
    printer_->setDocName(DocTitle.isEmpty() ? Title : DocTitle);
    printer_->setWrapMode(Wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // The dialogs share this printer, so full page is set again before the margins are applied.
    if (!printer_->fullPage()) printer_->setFullPage(true);
    printer_->printRange(&document.View());
}
