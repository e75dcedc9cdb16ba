// The pure translations between the model and Qt: character positions (astral characters take
// two QString places, "\r\n" one in a multi-line editor), the placing of controls on a grid,
// the forms' file filters, keys, and the message-box button sets.
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

#include "platform/ui/constants.h"
#include "platform/ui/utf8.h"
#include "platform/ui_qt/dialogs.h"
#include "platform/ui_qt/edit_bindings.h"
#include "platform/ui_qt/file_dialog.h"
#include "platform/ui_qt/grid_placement.h"
#include "platform/ui_qt/key_map.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

using ui_qt::GridCell;
using ui_qt::GridItem;

struct PositionCase {
  const char* text;
  bool lines;
  int model;
  int q;
};

TEST(PositionsTest, ModelCharactersMapToQStringPlacesAndBack) {
  const PositionCase cases[] = {
      {"ação", false, 2, 2},                                // accented letters are one place each
      {"a😀b", false, 2, 3},                                 // an astral character takes two
      {"a😀b", false, 3, 4},     {"l1\r\nl2", true, 2, 2},   // the pair sits on one "\n"
      {"l1\r\nl2", true, 4, 3}, {"l1\r\nl2", false, 4, 4},  // a single-line box keeps both
      {"abc", false, 9, 3},                                 // clamped to the end
  };
  for (const PositionCase& c : cases) {
    EXPECT_EQ(ui_qt::q_position(c.text, c.model, c.lines), c.q) << c.text << " " << c.model;
    EXPECT_EQ(ui_qt::model_position(c.text, c.q, c.lines),
              std::min(c.model, ui::utf8::length(c.text)))
        << c.text << " " << c.q;
  }
  // A Qt place inside the "\r\n" pair stands for the start of the pair.
  EXPECT_EQ(ui_qt::model_position("l1\r\nl2", 2, true), 2);
  EXPECT_EQ(ui_qt::to_q_lines("a\r\nb"), QStringLiteral("a\nb"));
}

TEST(ColorsTest, BgrNumbersBecomeQColors) {
  EXPECT_EQ(ui_qt::to_q_color(ui::RGB(191, 219, 255)), QColor(191, 219, 255));
  EXPECT_FALSE(ui_qt::to_q_color(ui::kDefaultColor).isValid());
  EXPECT_EQ(ui_qt::without_access_keys("&Salvar && Sair"), QStringLiteral("Salvar & Sair"));
}

// Forms paint with the desktop's system colours (button face on a disabled field): each is the
// palette's colour of its role, however the number was stored, never a near-black BGR value.
TEST(ColorsTest, SystemColoursAreThePalettesRoles) {
  app();
  const QPalette palette = QApplication::palette();
  struct Case {
    long color;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  } cases[] = {
      {0x8000000F, QPalette::Active, QPalette::Button},       // button face
      {0x80000005, QPalette::Active, QPalette::Base},         // window background
      {0x80000008, QPalette::Active, QPalette::Text},         // window text
      {0x8000000D, QPalette::Active, QPalette::Highlight},    // highlight
      {0x80000011, QPalette::Disabled, QPalette::Text},       // grey text
      {0x80000018, QPalette::Active, QPalette::ToolTipBase},  // tool tip background
      {-2147483633L, QPalette::Active, QPalette::Button},     // button face read as a 32-bit int
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui_qt::to_q_color(c.color), palette.color(c.group, c.role)) << std::hex << c.color;
  }
  for (long index = 0; index <= 30; ++index) {
    EXPECT_TRUE(ui_qt::system_color_role(0x80000000L + index).has_value()) << index;
  }
  EXPECT_FALSE(ui_qt::to_q_color(0x80000040L).isValid());
  EXPECT_FALSE(ui_qt::to_q_color(0x1000000L).isValid());
}

GridItem item(int row, int column, int span = 1, std::string label = {}) {
  GridItem i;
  i.hint.row = row;
  i.hint.column = column;
  i.hint.column_span = span;
  i.hint.label = std::move(label);
  return i;
}

GridItem label_control() {
  GridItem i;
  i.is_label = true;
  return i;
}

GridItem container() {
  GridItem i;
  i.pairable = false;
  return i;
}

TEST(GridPlacementTest, HintsPlaceCaptionAndFieldInTheirColumnPair) {
  const auto placed = ui_qt::place_on_grid({item(0, 0, 1, "Código"), item(0, 1), item(1, 0, 2)});
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].caption, (GridCell{0, 0, 1, 1}));
  EXPECT_EQ(placed[0].control, (GridCell{0, 1, 1, 1}));
  EXPECT_EQ(placed[1].control, (GridCell{0, 2, 1, 2}));
  EXPECT_FALSE(placed[1].caption.has_value());
  EXPECT_EQ(placed[2].control, (GridCell{1, 0, 1, 4}));
}

TEST(GridPlacementTest, ControlsWithoutHintsFollowInTabOrderBelowTheHintedOnes) {
  const auto placed =
      ui_qt::place_on_grid({item(0, 0), item(0, 1), label_control(), GridItem{}, label_control(),
                            container(), GridItem{{-1, -1, 1, 1, "Obs"}, false, true}});
  // Width: two hint columns, four grid columns.
  EXPECT_EQ(placed[2].control, (GridCell{1, 0, 1, 1}));  // a label captions the field after it
  EXPECT_EQ(placed[3].control, (GridCell{1, 1, 1, 3}));
  EXPECT_EQ(placed[4].control, (GridCell{2, 0, 1, 4}));  // not a container's caption
  EXPECT_EQ(placed[5].control, (GridCell{3, 0, 1, 4}));
  EXPECT_EQ(placed[6].caption, (GridCell{4, 0, 1, 1}));
  EXPECT_EQ(placed[6].control, (GridCell{4, 1, 1, 3}));
}

// A pair of a row of fields: row, pair column, caption; a button without a caption.
GridItem pair(int row, int column, std::string caption, bool button = false) {
  GridItem i;
  i.hint.row = row;
  i.hint.column = column;
  i.hint.kind = ui::RowKind::Fields;
  i.hint.label = std::move(caption);
  i.button = button;
  return i;
}

TEST(GridPlacementTest, AButtonAfterAFieldSharesItsCellAndThePairsAfterMoveUp) {
  const auto placed = ui_qt::place_rows({
      pair(0, 0, "NCM:"), pair(0, 1, "CEST:"), pair(0, 2, "", true), pair(0, 3, "", true),
      pair(1, 0, "Código:"), pair(1, 1, "", true), pair(1, 2, "Grupo:"), pair(2, 0, "", true),
      pair(2, 1, "Nome:"),  // a button first on its row stays in place
  });
  ASSERT_EQ(placed.items.size(), 9u);
  EXPECT_EQ(placed.columns, 5);  // two pairs at most once the buttons left theirs
  // Both buttons sit after the CEST field, which is now the last of its row.
  EXPECT_EQ(placed.items[2].beside, 1);
  EXPECT_EQ(placed.items[3].beside, 1);
  EXPECT_EQ(placed.items[1].control, (GridCell{0, 3, 1, 2}));
  EXPECT_EQ(placed.items[2].control, placed.items[1].control);
  // The pair after the code's button takes the button's column.
  EXPECT_EQ(placed.items[5].beside, 4);
  EXPECT_EQ(placed.items[4].control, (GridCell{1, 1, 1, 1}));
  EXPECT_EQ(placed.items[6].caption, (GridCell{1, 2, 1, 1}));
  EXPECT_EQ(placed.items[6].control, (GridCell{1, 3, 1, 2}));
  EXPECT_EQ(placed.items[7].beside, -1);
  EXPECT_EQ(placed.items[7].control, (GridCell{2, 1, 1, 1}));
  EXPECT_EQ(placed.items[8].caption, (GridCell{2, 2, 1, 1}));
}

TEST(FileFiltersTest, DescriptionAndPatternPairsBecomeQtNameFilters) {
  EXPECT_EQ(ui_qt::name_filters("Arquivos CSV (*.csv)|*.csv|Todos (*.*)|*.*"),
            (QStringList{"Arquivos CSV (*.csv)", "Todos (*.*)"}));
  EXPECT_EQ(ui_qt::name_filters("Imagens|*.bmp;*.jpg;*.png"),
            (QStringList{"Imagens (*.bmp *.jpg *.png)"}));
  // The patterns that count are the pair's, whatever the description shows.
  EXPECT_EQ(ui_qt::name_filters("Planilhas (*.xls)|*.xls;*.xlsx"),
            (QStringList{"Planilhas (*.xls *.xlsx)"}));
  EXPECT_TRUE(ui_qt::name_filters("").isEmpty());
  EXPECT_EQ(ui_qt::name_filters("XML|*.xml|sem par"), (QStringList{"XML (*.xml)"}));
}

// The file dialog's list names the kinds of its entries in Portuguese.
TEST(FileFiltersTest, EntryKindsArePortuguese) {
  const ui_qt::PortugueseFileKinds kinds;
  const QString folder = QDir::tempPath();
  EXPECT_EQ(kinds.type(QFileInfo(folder)), QStringLiteral("Pasta"));
  EXPECT_EQ(kinds.type(QFileInfo(folder + QStringLiteral("/nota.pdf"))),
            QStringLiteral("Arquivo PDF"));
  EXPECT_EQ(kinds.type(QFileInfo(folder + QStringLiteral("/LEIAME"))), QStringLiteral("Arquivo"));
}

struct KeyCase {
  int key;
  Qt::KeyboardModifiers mods;
  QString text;
  ui_qt::KeyStroke::Kind kind;
  int code;
  int shift;
  std::string typed;
};

TEST(KeysTest, PrintableCharactersAreTypedOtherKeysGoAsCodes) {
  using K = ui_qt::KeyStroke::Kind;
  const KeyCase cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", K::Text, 0, 0, "a"},
      {Qt::Key_Ccedilla, Qt::ShiftModifier, "Ç", K::Text, 0, 0, "Ç"},
      {Qt::Key_Space, Qt::NoModifier, " ", K::Text, 0, 0, " "},
      {Qt::Key_Return, Qt::NoModifier, "\r", K::Key, ui::vbKeyReturn, 0, ""},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", K::Key, ui::vbKeyTab, ui::vbShiftMask, ""},
      {Qt::Key_F5, Qt::NoModifier, "", K::Key, ui::vbKeyF5, 0, ""},
      {Qt::Key_S, Qt::ControlModifier, "\x13", K::Key, 'S', ui::vbCtrlMask, ""},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", K::Key, ui::vbKeyDelete, 0, ""},
      {Qt::Key_Shift, Qt::ShiftModifier, "", K::None, 0, 0, ""},
  };
  for (const KeyCase& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.mods, c.text);
    const ui_qt::KeyStroke s = ui_qt::translate_key(event);
    EXPECT_EQ(s.kind, c.kind) << c.key;
    EXPECT_EQ(s.key_code, c.code) << c.key;
    EXPECT_EQ(s.shift, c.shift) << c.key;
    EXPECT_EQ(s.text, c.typed) << c.key;
  }
}

TEST(NumbersTest, TypedNumbersReadInTheRegionalWay) {
  EXPECT_EQ(ui_qt::typed_number("1.234,56"), 1234.56);
  EXPECT_EQ(ui_qt::typed_number(" -3 "), -3.0);
  EXPECT_EQ(ui_qt::typed_number(""), 0.0);
  EXPECT_FALSE(ui_qt::typed_number("12a").has_value());
}

TEST(MessageBoxTest, DefaultButtonStaysWithinTheSet) {
  EXPECT_EQ(ui_qt::message_box_default(ui::vbYesNoCancel | ui::vbDefaultButton3), 2);
  EXPECT_EQ(ui_qt::message_box_default(ui::vbOKOnly | ui::vbDefaultButton2), 0);
  EXPECT_EQ(ui_qt::message_box_escape(ui::vbAbortRetryIgnore), 0);
}

}  // namespace
}  // namespace ui_qt_test
