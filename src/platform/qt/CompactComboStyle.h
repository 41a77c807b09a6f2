#pragma once

class QStyle;

namespace qtgui {

// The style of the closed combo boxes: the application's, with the drop-down arrow as narrow
// as the dialog manager draws it (a scroll bar's width), so that the field keeps the room the
// templates gave their entries. Shared by every combo box; lives as long as the process.
QStyle* CompactComboStyle();

} // namespace qtgui
