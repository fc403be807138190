#pragma once

// The application's own plain controls (CLabel, CImage, CShape, CTextBox,
// CListBox) are created by class name from the window layouts like the
// library's controls: this puts them in the library's class factory.
namespace MPlainControls {

// Safe to call any number of times; every window calls it before it loads
// its layout.
void Register();

} // namespace MPlainControls
