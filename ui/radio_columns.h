#pragma once
// Radio boxes whose buttons stand in columns of one width, so that headings of that width
// placed side by side above a box stand each over its own button.

class wxRadioBox;

namespace grove {

// The box's columns share its width equally, however wide the box is made, and each button
// stands centred in its column. Without this the toolkit packs the buttons to the left at
// their own widths, and a wider box leaves the room to their right empty.
void CentreButtonsInEqualColumns(wxRadioBox* box);

}  // namespace grove
