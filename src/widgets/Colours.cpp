/*
 * Builds the program's light palette on a chosen background and gives it to a window. Every role
 * is first set in all groups. Then the disabled group overrides the texts, fields and highlight.
 * SetWindowBackground applies the palette and turns on background filling, so the Window colour is
 * painted.
 */
#include "widgets/Colours.h"

#include <QWidget>

namespace Colours {

QPalette WindowPalette(const QColor& background)
{
    QPalette p;
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, background},
        {QPalette::WindowText, Black},
        {QPalette::Base, White},
        {QPalette::AlternateBase, ButtonFace},
        {QPalette::Text, Black},
        {QPalette::PlaceholderText, GrayText},
        {QPalette::Button, ButtonFace},
        {QPalette::ButtonText, Black},
        {QPalette::BrightText, White},
        {QPalette::Light, White},
        {QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3)},
        {QPalette::Mid, QColor(0xA0, 0xA0, 0xA0)},
        {QPalette::Dark, QColor(0xA0, 0xA0, 0xA0)},
        {QPalette::Shadow, QColor(0x69, 0x69, 0x69)},
        {QPalette::Highlight, QColor(0x00, 0x78, 0xD7)},
        {QPalette::HighlightedText, White},
        {QPalette::Link, Blue},
        {QPalette::LinkVisited, QColor(0x80, 0x00, 0x80)},
        {QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1)},
        {QPalette::ToolTipText, Black},
    };
    // Every role set, in every group: nothing is left to the application's palette.
    for (const auto& r : roles)
        p.setColor(r.role, r.colour);
    // The disabled overrides must come after the loop, which sets every group and would otherwise
    // overwrite them.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, GrayText);
    // Disabled fields take the button face rather than white.
    p.setColor(QPalette::Disabled, QPalette::Base, ButtonFace);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xCC, 0xCC, 0xCC));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, Black);
    return p;
}

}  // namespace Colours

void SetWindowBackground(QWidget* window, const QColor& background)
{
    window->setPalette(Colours::WindowPalette(background));
    // Without auto-fill, the Window colour would not be painted behind the window.
    window->setAutoFillBackground(true);
}
