// Every text of the dialog templates, and every entry the panels put in their lists and
// toggles, fits its control at the dialog font: measured with the real font on the real
// widgets, each failure naming the template, the control and its text.
#include "platform/qt/TextFit.h"

#include "PanelFixture.h"
#include "controls/FrameStatic.h"
#include "controls/Palette.h"
#include "platform/qt/DialogFont.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <string>
#include <vector>

namespace qtctest {
namespace {

namespace ids = resources::ids;
namespace str = resources::ids::str;

// Leads each failure message, in a form such as: template 100 control 7 "Init".
std::string Name(int templateId, const gui::ControlTemplate& control) {
    return "template " + std::to_string(templateId) + " control " + std::to_string(control.id) +
           " \"" + control.text + "\"";
}

// A label's room inside its border and sunken edge, as the label draws them.
QRect LabelInside(const QWidget& widget, std::uint32_t style) {
    QRect inside = widget.rect();
    // Border and sunken edge take one pixel each on every side: a 50-pixel label with both has 46
    // left across.
    const int edges =
        ((style & gui::style::kBorder) != 0 ? 1 : 0) + ((style & gui::style::kSunken) != 0 ? 1 : 0);
    return inside.adjusted(edges, edges, -edges, -edges);
}

// Takes one of two ways: a label of one line is measured in a font fitted to its width, while one
// with line breaks or room for two lines is measured in the widget's own font, for width and
// height.
void ExpectLabelFits(const std::string& name, const QWidget& widget,
                     const gui::ControlTemplate& control) {
    const QString text = QString::fromStdString(control.text);
    // A label with the no-prefix style is measured as written; others go through ShownText first,
    // so the width is that of the text on screen.
    const QString shown =
        (control.style & gui::style::kNoPrefix) == 0 ? qtgui::ShownText(text) : text;
    const QRect inside = LabelInside(widget, control.style);
    const QFontMetrics metrics(widget.font());
    // With lines of 16 pixels, an inside height of 30 is under 32 and counts as a single line;
    // from 32 on the text may wrap.
    if (!text.contains(QLatin1Char('\n')) && inside.height() < 2 * metrics.height()) {
        const QFont fitted = qtgui::FittedFont(widget.font(), shown, inside.width());
        EXPECT_LE(qtgui::TextWidth(fitted, shown), inside.width()) << name;
        return;
    }
    // Lines the template breaks stay whole, and every line falls inside the box.
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        EXPECT_LE(metrics.horizontalAdvance(line), inside.width())
            << name << " line " << line.toStdString();
    }
    // Counts the lines after wrapping at the box's width: three lines of 16 pixels need 48 of
    // inside height.
    const auto lines = qtgui::WrappedLines(widget.font(), shown, inside.width()).size();
    EXPECT_LE(static_cast<int>(lines) * metrics.height(), inside.height()) << name;
}

using TextFit = PanelTest;

TEST_F(TextFit, EveryTemplateTextFitsItsControl) {
    for (const int id : resources::DialogResourceIds()) {
        const gui::DialogTemplate& templ = resources::DialogResource(id);
        PanelDialog& dialog = OpenPanel(templ);
        // Template and dialog are matched by index below, so the test stops if the counts differ.
        // Matching by place rather than id also measures controls that share an id.
        ASSERT_EQ(dialog.Controls().size(), templ.controls.size());
        for (std::size_t index = 0; index < templ.controls.size(); ++index) {
            const gui::ControlTemplate& control = templ.controls[index];
            if (control.text.empty()) {
                continue;
            }
            const std::string name = Name(id, control);
            const QWidget* widget = WidgetOf(*dialog.Controls()[index]);
            const QString shown = qtgui::ShownText(QString::fromStdString(control.text));
            switch (control.kind) {
            case gui::ControlKind::PushButton:
            case gui::ControlKind::CheckBox:
            case gui::ControlKind::GroupBox:
                EXPECT_LE(qtgui::TextWidth(widget->font(), shown), qtgui::TextRoom(*widget))
                    << name << ": " << qtgui::TextRoom(*widget) << " pixels";
                break;
            case gui::ControlKind::Label:
                ExpectLabelFits(name, *widget, control);
                break;
            case gui::ControlKind::OwnerDrawButton:
                // Drawn by its object inside a 3-pixel frame, in the dialog font.
                EXPECT_LE(qtgui::TextWidth(qtgui::DialogFont(), shown), widget->width() - 6)
                    << name;
                break;
            // Other kinds aren't measured here; the entries the panels put in their lists are
            // checked by the next test.
            default:
                break;
            }
        }
        // The frame object is shared by all rounds, so its window goes before OpenPanel creates it
        // again.
        frame_.DestroyWindow();
    }
}

// One control and the string table ids of the texts it has to hold.
struct Entries {
    int templateId;
    int controlId;
    std::vector<int> strings;
};

// The lists and toggles the panels fill from the string table.
const std::vector<Entries> kPanelEntries = {
    {ids::kIddMainPanel,
     ids::main::kFunction,
     {str::kFunctionDc, str::kFunctionSine, str::kFunctionSquare, str::kFunctionTriangle,
      str::kFunctionRamp, str::kFunctionArb}},
    {ids::kIddMainPanel,
     ids::main::kFreqMode,
     {str::kFreqModeContinuous, str::kFreqModeFixed, str::kFreqModeSweep, str::kFreqModeList,
      str::kFreqModeFsk}},
    {ids::kIddMainPanel,
     ids::main::kAmplitudeUnit,
     {str::kUnitsDbm, str::kUnitsVolts, str::kUnitsVPeak, str::kUnitsVPeakToPeak, str::kUnitsVRms,
      str::kUnitsWatts}},
    {ids::kIddMainPanel,
     ids::main::kFilter,
     {str::kFilterOff, str::kFilter250kHz, str::kFilter10MHz}},
    {ids::kIddMainPanel,
     ids::main::kOutputImpedance,
     {str::kOutputImpedance50Ohms, str::kOutputImpedance75Ohms}},
};

TEST_F(TextFit, EveryListEntryAndToggleTextFitsItsControl) {
    for (const Entries& entries : kPanelEntries) {
        PanelDialog& panel = OpenPanel(entries.templateId);
        gui::Control& control = panel.Item(entries.controlId);
        for (const int string : entries.strings) {
            control.AddString(resources::LoadString(string));
        }
        const QWidget& widget = *Widget(entries.controlId);
        // A toggle's text is drawn in the dialog font, 3 pixels in from each side, so 80 pixels of
        // widget leave 74. For a list the widget's own font counts, and TextRoom gives the room.
        const bool drawn = control.Kind() == gui::ControlKind::OwnerDrawButton;
        const QFont font = drawn ? qtgui::DialogFont() : widget.font();
        const int room = drawn ? widget.width() - 6 : qtgui::TextRoom(widget);
        for (const int string : entries.strings) {
            const std::string text = resources::LoadString(string);
            EXPECT_LE(qtgui::TextWidth(font, QString::fromStdString(text)), room)
                << "template " << entries.templateId << " control " << entries.controlId << " \""
                << text << "\": " << room << " pixels";
        }
        frame_.DestroyWindow();
    }
}

// A resource name longer than its box is cut on the panel and shows whole in the tooltip.
TEST_F(TextFit, ResourceNameTooLongForItsBoxShowsWholeInItsTooltip) {
    PanelDialog& panel = OpenPanel(ids::kIddMainPanel);
    CFrameStatic box(GetPaletteColor(palette::kWhite), GetPaletteColor(palette::kBlack),
                     GetPaletteColor(palette::kButtonShadow),
                     GetPaletteColor(palette::kButtonHighlight));
    box.Attach(panel, ids::main::kResourceBox);
    // The flag tells whether the name is too long. The order counts: the long one comes last and
    // stays in the box for the tooltip check after the loop.
    for (const auto& [name, cut] : {std::pair{"GPIB0::9::INSTR", false},
                                    std::pair{"TCPIP0::127.0.0.1::34157::SOCKET", true}}) {
        box.SetText(name);
        QWidget* widget = Widget(ids::main::kResourceBox);
        // repaint draws at once, where update would wait for the event loop; the tooltip is read
        // straight after.
        widget->repaint();
        EXPECT_EQ(widget->toolTip(), cut ? QString::fromLatin1(name) : QString()) << name;
    }
    // The box lets the mouse through; the panel shows its tooltip.
    QWidget* surface = Widget(ids::main::kResourceBox)->parentWidget();
    // A widget's geometry is in its parent's coordinates, so this point suits the surface as it
    // is; mapToGlobal gives the screen place the event also needs.
    const QPoint inBox = Widget(ids::main::kResourceBox)->geometry().center();
    QHelpEvent help(QEvent::ToolTip, inBox, surface->mapToGlobal(inBox));
    // sendEvent delivers before it returns, so no hover delay has to pass.
    QCoreApplication::sendEvent(surface, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("TCPIP0::127.0.0.1::34157::SOCKET"));
    SavePicture(GrabFrame(), "textfit-resource-name.png");
}

// Checks only that each template opens with controls and that its picture can be saved; the
// picture itself isn't compared with anything.
TEST_F(TextFit, PicturesOfEveryTemplate) {
    for (const int id : resources::DialogResourceIds()) {
        PanelDialog& dialog = OpenPanel(id);
        // The surface is found through the first control's parent, so a template without controls
        // ends the test here.
        ASSERT_FALSE(dialog.Controls().empty());
        QWidget* window = WidgetOf(*dialog.Controls().front())->parentWidget();
        window->show();
        // Lets pending events, such as those of the show, run before the grab.
        QCoreApplication::processEvents();
        EXPECT_TRUE(SavePicture(window->grab().toImage(),
                                ("textfit-template-" + std::to_string(id) + ".png").c_str()));
        frame_.DestroyWindow();
    }
}

} // namespace
} // namespace qtctest
