// Placement rows as the model keeps them: the rows of a surface in order, the surface's
// container given to the controls placed on it, a second Placement going on below the first.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"

namespace {

// Creates the controls without placing any, so each layout the test reads comes from its Placement
// calls and not from the order of declaration.
struct Form : ui::Form {
  Form() : ui::Form("frmPlacement") {}
  ui::TextBox a{this, "a"};
  ui::TextBox b{this, "b"};
  ui::Label lbl{this, "lbl"};
  ui::TextBox c{this, "c"};
  ui::TabControl tab{this, "tab"};
  ui::TextBox d{this, "d"};
  ui::TextBox e{this, "e"};
  ui::CommandButton ok{this, "ok"};
  ui::CommandButton cancel{this, "cancel"};
};

TEST(PlacementTest, RowsGoDownInOrderAndPagesTakeTheirControls) {
  Form f;
  ui::Placement form(f);
  // The first field opens row 0 by itself. row() starts row 1, which the next two fields share as
  // columns 0 and 1.
  form.field("A", f.a).row().field("B", f.b).field(f.lbl, f.c);
  ui::Placement(f.tab, 1).field("D", f.d);
  // A new Placement on the same page continues its rows, so e lands on row 1 under d. The form
  // counts its own rows apart: the tab control still takes row 2 and the buttons row 3.
  ui::Placement(f.tab, 1).field(f.e);
  form.wide(f.tab).buttons({f.ok, f.cancel});

  struct Case {
    const ui::Control* control;
    ui::RowKind kind;
    int row, column;
    const char* caption;
  };
  // A label control shares the row and column of the field it captions, and the caption text stays
  // empty for both; the caption flag checked below tells them apart.
  const Case cases[] = {
      {&f.a, ui::RowKind::Fields, 0, 0, "A"},      {&f.b, ui::RowKind::Fields, 1, 0, "B"},
      {&f.c, ui::RowKind::Fields, 1, 1, ""},       {&f.lbl, ui::RowKind::Fields, 1, 1, ""},
      {&f.tab, ui::RowKind::Wide, 2, 0, ""},       {&f.ok, ui::RowKind::Buttons, 3, 0, ""},
      {&f.cancel, ui::RowKind::Buttons, 3, 1, ""}, {&f.d, ui::RowKind::Fields, 0, 0, "D"},
      {&f.e, ui::RowKind::Fields, 1, 0, ""},
  };
  for (const Case& k : cases) {
    const ui::LayoutHint& h = k.control->layout();
    EXPECT_EQ(h.kind, k.kind) << k.control->Name();
    EXPECT_EQ(h.row, k.row) << k.control->Name();
    EXPECT_EQ(h.column, k.column) << k.control->Name();
    EXPECT_EQ(h.label, k.caption) << k.control->Name();
  }
  EXPECT_TRUE(f.lbl.layout().caption);
  EXPECT_FALSE(f.c.layout().caption);
  EXPECT_EQ(f.d.Container(), &f.tab);
  EXPECT_EQ(f.e.ContainerPage(), 1);
  // A control placed on the form itself has no container.
  EXPECT_EQ(f.a.Container(), nullptr);
}

}  // namespace
