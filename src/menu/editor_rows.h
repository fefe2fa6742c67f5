// Gripwise: rows of the Handling tab's editors laid out only while they are in view.
//
// The editors' region scrolls; laying out a row scrolled away costs as much as one in view while it
// draws nothing. Once a row has been laid out, its height, its width and the items that edit a field
// (identifier and rectangles, as the library adds them) are remembered. While the row lies wholly
// above or below the view, it is stood in for: its items are added again where they would be (the
// library's own step for an item scrolled away, so that keyboard navigation, finding an editor by
// its label and scrolling it into view see the same items) and the cursor is moved past it, which
// leaves the region's size and every other row exactly where the full layout puts them.
//
// A row is laid out for real when nothing is remembered of it in its place (rows come and go with the
// model, an open section, a warning), when what it may show changed (language, font, the region's
// width), while it holds the active or the focused item, while keyboard navigation looks for an
// item, and while a popup is open. A row's size depends on nothing else: what may come and go is a
// row of its own.
#pragma once

namespace gw {

// Called once in the region, before its first row.
void BeginEditorRows();

// Begins a row named by `key` (the same address for the same row in every frame and for every model:
// what it edits). False when the row was stood in for: nothing of it may be drawn. True: the row is
// drawn, then EndEditorRow is called.
bool BeginEditorRow(const void* key);
void EndEditorRow();

template <typename Draw>
void EditorRow(const void* key, Draw draw) {
    if (!BeginEditorRow(key))
        return;
    draw();
    EndEditorRow();
}

// Right after an item of a row that edits a field: the item is added again while its row is stood in
// for. `reportedLabel`: the label the library reports for the item even while it is out of view (a
// checkbox's, a header's), a text that lives as long as the language is chosen. Noting the same
// item again only adds its label.
void NoteRowItem(const char* reportedLabel = nullptr);

// Off: every row is laid out, as checks comparing the two ways need.
void SetEditorRowSkipping(bool on);

} // namespace gw
