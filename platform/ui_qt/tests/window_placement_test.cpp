// A window whose contents grow after it is shown (a hidden frame of fields appearing) moves back
// onto the screen instead of running off its bottom edge; a tall window of its own opens below
// the main window's menus.
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui_qt/main_window.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

class GrowingForm : public ui::Form {
 public:
  GrowingForm() : ui::Form("frmGrowing") {
    SetCaption("Janela que cresce");
    ui::Placement form(*this);
    form.field("Código", txtCodigo).wide(fraMais);
    ui::Placement more(fraMais);
    for (ui::TextBox& t : extras) more.row().field("Campo", t);
    fraMais.SetVisible(false);
  }
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Frame fraMais{this, "fraMais"};
  std::array<ui::TextBox, 12> extras{{{this, "txt1"},
                                      {this, "txt2"},
                                      {this, "txt3"},
                                      {this, "txt4"},
                                      {this, "txt5"},
                                      {this, "txt6"},
                                      {this, "txt7"},
                                      {this, "txt8"},
                                      {this, "txt9"},
                                      {this, "txt10"},
                                      {this, "txt11"},
                                      {this, "txt12"}}};
};

TEST_F(QtHostTest, AWindowThatGrowsAfterShowingStaysOnTheScreen) {
  GrowingForm form;
  form.Show();
  settle();
  ui_qt::FormView* view = host.view(form);
  ASSERT_NE(view, nullptr);
  QWidget* window = view->window();
  const QRect room = window->screen()->availableGeometry();
  // Placed low on the screen, as a window centred over a short main window can be.
  window->move(room.left(), room.bottom() - window->frameGeometry().height() - 2);
  settle();
  const int before = window->height();

  form.fraMais.SetVisible(true);
  settle();

  ASSERT_GT(window->height(), before);
  EXPECT_TRUE(room.contains(window->frameGeometry()))
      << "frame " << window->frameGeometry().top() << "+" << window->frameGeometry().height()
      << " in " << room.top() << "+" << room.height();
  form.Unload();
}

// A window of many rows of fields, taller than half the screen.
class TallForm : public ui::Form {
 public:
  TallForm() : ui::Form("frmAlta") {
    SetCaption("Janela alta");
    for (int i = 0; i < 26; ++i)
      fields.push_back(std::make_unique<ui::TextBox>(this, "txt" + std::to_string(i)));
    ui::Placement form(*this);
    for (auto& field : fields) form.row().field("Campo", *field);
  }
  std::vector<std::unique_ptr<ui::TextBox>> fields;
};

class MenuMainForm : public ui::Form {
 public:
  MenuMainForm() : ui::Form("mdiComMenu") { set_mdi_form(true); }
  ui::Menu mnuCadastros{this, "mnuCadastros", "&Cadastros"};
  ui::Menu mnuClientes{this, "mnuClientes", "Clientes", &mnuCadastros};
};

// A window of its own taller than half the screen, as the budget and the order are, opened over
// a main window shorter than it: centred on it, it would cover the main window's menu bar.
TEST_F(QtHostTest, ATallWindowOpensBelowTheMainWindowsMenus) {
  MenuMainForm main;
  main.Show();
  settle();
  auto* main_window = dynamic_cast<ui_qt::MainWindow*>(host.view(main)->window());
  ASSERT_NE(main_window, nullptr);
  const QRect screen = main_window->screen()->availableGeometry();
  main_window->setGeometry(screen.left(), screen.top(), 1024, screen.height() / 2);
  settle();
  const QMenuBar* bar = main_window->menuBar();
  ASSERT_TRUE(bar->isVisible());
  const int below_menus = bar->mapToGlobal(QPoint(0, bar->height())).y();

  TallForm tall;
  tall.Show();
  settle();
  QWidget* window = host.view(tall)->window();
  ASSERT_GT(window->frameGeometry().height(), screen.height() / 2);
  EXPECT_GE(window->frameGeometry().top(), below_menus)
      << "frame top " << window->frameGeometry().top() << ", menus end at " << below_menus;
  EXPECT_TRUE(screen.contains(window->frameGeometry()));
  tall.Unload();
  main.Unload();
}

// A search dialog: a panel holding the search box and its button above a panel holding the list.
class PanelsForm : public ui::Form {
 public:
  PanelsForm() : ui::Form("frmPanels") {
    SetCaption("Busca");
    ui::Placement(panBusca).row().field(lblBusca, txtBusca).field(cmdBuscar);
    ui::Placement(panLista).wide(rptLista);
    ui::Placement(*this).wide(panBusca).wide(panLista).field(lblTotal).buttons({cmdFechar});
  }
  ui::Panel panBusca{this, "panBusca"};
  ui::Label lblBusca{this, "lblBusca", "Pesquisar"};
  ui::TextBox txtBusca{this, "txtBusca"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Pesquisar"};
  ui::Panel panLista{this, "panLista"};
  ui::ReportControl rptLista{this, "rptLista"};
  ui::Label lblTotal{this, "lblTotal", "0 registros encontrados..."};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Selecionar"};
};

// A window whose controls stand in panels opens at its whole size: the first events after it
// shows change nothing.
TEST_F(QtHostTest, AWindowWithPanelsOpensAtTheSizeItKeeps) {
  PanelsForm form;
  form.Show();
  ui_qt::FormView* view = host.view(form);
  ASSERT_NE(view, nullptr);
  QWidget* window = view->window();
  const QSize shown = window->size();
  settle();
  EXPECT_EQ(window->size(), shown) << shown.width() << "x" << shown.height() << " then "
                                   << window->width() << "x" << window->height();
  EXPECT_GE(shown.width(), window->minimumSizeHint().width());
  EXPECT_GE(shown.height(), window->minimumSizeHint().height());
  form.Unload();
}

// Panels placed by code on a scrolling box: the box takes the form's width and height from its
// row; the panels stand where code put them, the box scrolls to the lowest, and the model hears
// of the box's size.
class PlacedPanelsForm : public ui::Form {
 public:
  PlacedPanelsForm() : ui::Form("frmPlaced") {
    SetCaption("Painéis");
    picPaineis.SetScrolls(true);
    ui::Placement(*this).field("Código", txtCodigo).wide(picPaineis);
    for (ui::Frame* f : {&fraEsquerda, &fraDireita, &fraBaixo}) f->SetContainer(&picPaineis);
    ui::Placement(fraEsquerda).wide(lstEsquerda);
    fraEsquerda.Move(60, 0, 3000, 1500);
    fraDireita.Move(3060, 0, 3000, 1500);
    fraBaixo.Move(60, 9000, 6000, 1500);
    Move(0, 0, 9000, 6000);
  }
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::PictureBox picPaineis{this, "picPaineis"};
  ui::Frame fraEsquerda{this, "fraEsquerda", "Esquerda"};
  ui::ListBox lstEsquerda{this, "lstEsquerda"};
  ui::Frame fraDireita{this, "fraDireita", "Direita"};
  ui::Frame fraBaixo{this, "fraBaixo", "Abaixo"};
};

TEST_F(QtHostTest, ControlsPlacedByCodeStandWhereCodePutsThemInAScrollingBox) {
  PlacedPanelsForm form;
  form.Show();
  settle();
  ui_qt::FormView* view = host.view(form);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(form.Width(), 9000);
  EXPECT_EQ(form.Height(), 6000);
  QWidget* right = view->widget(form.fraDireita);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->geometry(), QRect(204, 0, 200, 100));
  EXPECT_EQ(view->widget(form.fraBaixo)->geometry(), QRect(4, 600, 400, 100));
  // The box runs across the window and below the field; it reaches lower than it shows.
  const int box_width = form.picPaineis.Width();
  EXPECT_GT(box_width, 8000);
  EXPECT_LT(box_width, 9000);
  EXPECT_GT(form.picPaineis.Top(), 0);
  EXPECT_LT(form.picPaineis.Height(), 10500);
  EXPECT_GE(view->widget(form.fraBaixo)->parentWidget()->height(), 700);

  // Moved again by code: the widget follows at once; the model keeps what code said.
  form.fraDireita.Move(4000, 300, 2000, 1200);
  settle();
  EXPECT_EQ(right->geometry(), QRect(266, 20, 133, 80));
  EXPECT_EQ(form.fraDireita.Left(), 4000);
  EXPECT_EQ(form.fraDireita.Width(), 2000);
  form.Unload();
}

}  // namespace
}  // namespace ui_qt_test
