#pragma once

namespace qtgui {

// Makes the application's style measure controls as the dialog manager the templates were laid
// out for does, where the layout depends on it: a closed combo box's drop-down arrow is as
// narrow as a scroll bar, so that the field keeps the room the templates gave its entries; a
// check box's text sits 2 pixels from its box. A menu bar's overflow arrow is drawn rather than
// read from an image, which spares the start-up loading the image format plugins. Needs the
// QApplication; the first call sets the style, later ones change nothing.
void UseDialogStyle();

} // namespace qtgui
