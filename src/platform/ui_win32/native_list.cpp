// The list box as a common-controls list view: one column per column of the
// description (resizable by the person), a check mark per row while the
// program has marks on. Rows are filled on demand from the runtime's rows.

#include <algorithm>

#include "platform/ui_win32/native_window.h"

namespace vl::ui::win32 {
namespace {

constexpr int kMarkSide = 16;  // the list view's check box

void setRow(NativeWindow& nw, HWND list, int n, int row) {
  const ControlState& c = nw.model.control(n);
  const ListRow& data = c.rows[static_cast<std::size_t>(row - 1)];
  const auto& columns = c.desc->columns;
  for (std::size_t col = 0; col < columns.size(); ++col) {
    // The icon column shows its picture only, whatever text the row holds.
    std::string text = columns[col].icon || col >= data.columns.size() ? std::string() : data.columns[col];
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row - 1;
    item.iSubItem = static_cast<int>(col);
    item.pszText = text.data();
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row - 1), reinterpret_cast<LPARAM>(&item));
    if (col == 0 && columns[col].icon) {
      // Icon n of the list is image n - 1; a row without one shows none.
      item.mask = LVIF_IMAGE;
      item.iImage = data.icon > 0 && static_cast<std::size_t>(data.icon) <= c.listIcons.size() ? data.icon - 1 : I_IMAGENONE;
      SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  if (c.marksOn && static_cast<std::size_t>(row - 1) < c.marks.size()) {
    ListView_SetCheckState(list, row - 1, c.marks[static_cast<std::size_t>(row - 1)]);
  }
}

void setRowCount(HWND list, int count) {
  int have = ListView_GetItemCount(list);
  while (have > count) ListView_DeleteItem(list, --have);
  for (; have < count; ++have) {
    LVITEMA item{};
    item.iItem = have;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void mirrorSelection(const ControlState& c, HWND list) {
  const int selected = c.selectedRow - 1;
  for (int r = 0; r < ListView_GetItemCount(list); ++r) {
    ListView_SetItemState(list, r, r == selected ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
  }
  if (selected >= 0) ListView_EnsureVisible(list, selected, FALSE);
}

// The first column holds the mark and the icon when there are any: wide
// enough for both, however narrow the description makes it.
void fitFirstColumn(NativeWindow& nw, int n, HWND list) {
  const ControlState& c = nw.model.control(n);
  if (c.desc->columns.empty()) return;
  const int room = (c.marksOn ? kMarkSide : 0) + (c.listIcons.empty() ? 0 : kListIconSide) + 8;
  ListView_SetColumnWidth(list, 0, std::max(nw.scale.px(c.desc->columns[0].width), room));
}

}  // namespace

HWND createList(NativeWindow& nw, int n, const RECT& at) {
  const ControlState& c = nw.model.control(n);
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                              WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                              at.left, at.top, at.right - at.left, at.bottom - at.top, nw.frame,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + n)),
                              GetModuleHandleA(nullptr), nullptr);
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(nw.font), FALSE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  int index = 0;
  for (const ListColumn& col : c.desc->columns) {
    std::string heading(col.heading);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = col.icon || col.centred ? LVCFMT_CENTER : LVCFMT_LEFT;
    if (index == 0) column.fmt = LVCFMT_LEFT;  // the first column of a list view is always left
    // A column is at least as wide as its heading, so that no heading is cut off.
    column.cx = std::max(nw.scale.px(col.width), ListView_GetStringWidth(list, heading.c_str()) + 16);
    column.pszText = heading.data();
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
  }
  return list;
}

void mirrorList(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  mirrorListRows(nw, n, 1, static_cast<int>(c.rows.size()));
}

void mirrorListRows(NativeWindow& nw, int n, int first, int last) {
  HWND list = nw.native(n);
  if (!list) return;
  const ControlState& c = nw.model.control(n);
  const bool was = nw.mirroring;
  nw.mirroring = true;
  const bool checks = (ListView_GetExtendedListViewStyle(list) & LVS_EX_CHECKBOXES) != 0;
  const bool newIcons = mirrorListIcons(nw, n);
  if (checks != c.marksOn || newIcons) {
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES, c.marksOn ? LVS_EX_CHECKBOXES : 0);
    fitFirstColumn(nw, n, list);
    first = 1, last = static_cast<int>(c.rows.size());
  }
  const int before = ListView_GetItemCount(list);
  setRowCount(list, static_cast<int>(c.rows.size()));
  for (int row = before + 1; row <= static_cast<int>(c.rows.size()); ++row) setRow(nw, list, n, row);
  for (int row = std::max(1, first); row <= last && row <= static_cast<int>(c.rows.size()); ++row) {
    setRow(nw, list, n, row);
  }
  mirrorSelection(c, list);
  nw.mirroring = was;
}

}  // namespace vl::ui::win32
