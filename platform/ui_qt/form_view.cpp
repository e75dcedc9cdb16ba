#include "platform/ui_qt/form_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/dispatch.h"
#include "platform/ui_qt/access_keys.h"
#include "platform/ui_qt/binding_factory.h"
#include "platform/ui_qt/desktop_look.h"
#include "platform/ui_qt/grid_placement.h"
#include "platform/ui_qt/key_map.h"
#include "platform/ui_qt/main_window.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/ui_qt/qt_host.h"

namespace ui_qt {
namespace {

// Runs a user action on the form; false when the view went away meanwhile.
bool user_action(FormView& view, const std::function<void()>& action) {
  QPointer<FormView> self(&view);
  ui::run_event([&] {
    try {
      action();
    } catch (const ui::UserActionError&) {
      QApplication::beep();
    }
  });
  return !self.isNull() && !self->retired();
}

void clear_grid(QGridLayout* grid) {
  while (QLayoutItem* item = grid->takeAt(0)) delete item;
  for (int r = 0; r < grid->rowCount(); ++r) grid->setRowStretch(r, 0);
  for (int c = 0; c < grid->columnCount(); ++c) grid->setColumnStretch(c, 0);
}

void clear_box(QVBoxLayout* box) {
  while (QLayoutItem* item = box->takeAt(0)) delete item;
}

constexpr int kShortestList = 20;  // characters
constexpr int kButtonMargin = 14;  // pixels between a button's text and each side
constexpr int kRowSpacing = 4;     // pixels between rows of fields
constexpr int kBesideSpacing = 2;  // pixels between a field and the buttons beside it
// How much wider than the other captions of its column a lone field's caption may be before it
// runs across the row with its field.
constexpr int kLongCaptionExcess = 120;  // pixels

bool grows_vertically(const QWidget* w) {
  return (w->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) != 0;
}

// A layout filled while its widget was hidden keeps the size it worked out before, until the
// window has shown and the events have run: each is measured again, the innermost first, so
// that the window takes its whole size when it first shows instead of growing afterwards.
void measure_layouts_again(QWidget* window) {
  std::vector<std::pair<int, QLayout*>> layouts;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->layout() == nullptr) continue;
    int depth = 0;
    for (QWidget* p = w; p != nullptr && p != window; p = p->parentWidget()) ++depth;
    layouts.emplace_back(depth, w->layout());
  }
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  if (window->layout() != nullptr) layouts.emplace_back(0, window->layout());
  for (auto& [depth, layout] : layouts) {
    layout->invalidate();
    layout->activate();
  }
}

// A field as wide as its length or mask asks; false when the control has none.
bool keep_to_length(QWidget* w, const ui::Control& control) {
  const int chars = field_chars(control);
  if (chars <= 0) return false;
  w->setFixedWidth(QFontMetrics(w->font()).horizontalAdvance(QString(chars, QLatin1Char('0'))) +
                   12);
  return true;
}

// The fields alone on their row whose caption is far wider than the captions of the rows of
// several pairs: placed in the caption column, each would push every field of the surface right.
std::set<size_t> long_lone_captions(const std::vector<ControlBinding*>& children,
                                    const RowsLayout& placed) {
  std::set<int> shared_rows;  // rows with more than one pair
  for (const RowPlacement& p : placed.items) {
    if (!p.button_row && p.beside < 0 && p.control.column > 1) shared_rows.insert(p.control.row);
  }
  int widest = 0;
  std::vector<std::pair<size_t, int>> lone;
  for (size_t i = 0; i < children.size(); ++i) {
    const RowPlacement& p = placed.items[i];
    QLabel* caption = children[i]->hint_label();
    if (!p.caption || p.caption->column != 0 || caption == nullptr) continue;
    const int width = caption->sizeHint().width();
    if (shared_rows.count(p.control.row) != 0) {
      widest = std::max(widest, width);
    } else {
      lone.emplace_back(i, width);
    }
  }
  std::set<size_t> out;
  if (widest == 0) return out;
  for (const auto& [i, width] : lone) {
    if (width > widest + kLongCaptionExcess) out.insert(i);
  }
  return out;
}

}  // namespace

FormView::FormView(QtHost& host, ui::Form& form) : host_(host), form_(form) {
  create_window();
  for (ui::Control* control : form_.Controls()) add_binding(*control);
  relayout();
  rebuild_menus();
  for (auto what : {ui::FormProp::Caption, ui::FormProp::Enabled, ui::FormProp::WindowState,
                    ui::FormProp::Picture}) {
    apply_form(what);
  }
  form_.add_observer(this);
}

FormView::~FormView() {
  if (!retired_) {
    form_.remove_observer(this);
    for (auto& [control, binding] : bindings_) binding->detach();
  }
  if (!window_.isNull()) delete window_.data();
}

void FormView::create_window() {
  surface_ = new QWidget;
  auto* column = new QVBoxLayout(surface_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  top_ = new QVBoxLayout;
  top_->setSpacing(0);
  column->addLayout(top_);
  body_ = new QWidget(surface_);
  body_->setObjectName(QStringLiteral("body"));
  new QGridLayout(body_);
  MainWindow* main = host_.main_window();
  if (form_.IsMDIForm()) {
    kind_ = WindowKind::Main;
    auto* window = new MainWindow;
    window->setCentralWidget(surface_);
    column->addWidget(window->mdi_area(), 1);
    column->addWidget(body_);
    menu_bar_ = window->menuBar();
    window_ = window;
  } else if (form_.MDIChild() && main != nullptr) {
    kind_ = WindowKind::Child;
    auto* sub = new QMdiSubWindow;
    sub->setWidget(surface_);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    main->mdi_area()->addSubWindow(sub);
    column->addWidget(body_, 1);
    menu_bar_ = new QMenuBar(surface_);
    column->setMenuBar(menu_bar_);
    window_ = sub;
  } else {
    kind_ = WindowKind::Dialog;
    // No Qt parent: the main window going first must not take this form's widgets with it.
    auto* dialog = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* frame = new QVBoxLayout(dialog);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(surface_);
    column->addWidget(body_, 1);
    menu_bar_ = new QMenuBar(surface_);
    column->setMenuBar(menu_bar_);
    window_ = dialog;
  }
  bottom_ = new QVBoxLayout;
  bottom_->setSpacing(0);
  column->addLayout(bottom_);
  window_->setObjectName(to_q(form_.Name()));
  window_->installEventFilter(this);
  surface_->installEventFilter(this);
  body_->installEventFilter(this);
  window_->setFocusPolicy(Qt::NoFocus);
}

MainWindow* FormView::main_window() const {
  return kind_ == WindowKind::Main ? static_cast<MainWindow*>(window_.data()) : nullptr;
}

QMdiSubWindow* FormView::sub_window() const {
  return kind_ == WindowKind::Child ? static_cast<QMdiSubWindow*>(window_.data()) : nullptr;
}

ControlBinding* FormView::binding(const ui::Control& control) const {
  auto it = bindings_.find(&control);
  return it == bindings_.end() ? nullptr : it->second;
}

QWidget* FormView::widget(const ui::Control& control) const {
  ControlBinding* b = binding(control);
  return b != nullptr ? b->widget() : nullptr;
}

void FormView::add_binding(ui::Control& control) {
  if (bindings_.count(&control) != 0) return;
  ControlBinding* b = create_binding(*this, control);
  bindings_[&control] = b;
  b->build();
}

void FormView::drop_binding(const ui::Control& control) {
  auto it = bindings_.find(&control);
  if (it == bindings_.end()) return;
  ControlBinding* b = it->second;
  bindings_.erase(it);
  b->detach();
  for (QWidget* w : {b->widget(), static_cast<QWidget*>(b->hint_label())}) {
    if (w == nullptr) continue;
    w->hide();
    w->deleteLater();
  }
  b->deleteLater();
}

// --- showing -------------------------------------------------------------------------------

void FormView::show() {
  if (retired_) return;
  flush();
  if (auto* dialog = qobject_cast<QDialog*>(window_.data())) {
    dialog->setWindowModality(form_.modal() ? Qt::ApplicationModal : Qt::NonModal);
  }
  QtHost::ActivationScope quiet(host_);
  if (kind_ == WindowKind::Dialog) keep_over_main_window();
  // A window takes the size its controls ask for the first time it shows, within the screen;
  // a maximised one fills its room (a child window the main window's work area).
  const bool maximized = kind_ != WindowKind::Main && form_.WindowState() == ui::vbMaximized;
  if (kind_ != WindowKind::Main && !shown_once_ && !maximized) {
    if (form_.normal_bounds()) {
      measure_layouts_again(window_);
      apply_normal_bounds();
    } else {
      fit_to_content();
    }
  }
  shown_once_ = true;
  if (maximized) {
    window_->showMaximized();
  } else {
    window_->show();
  }
  window_->raise();
  if (QMdiSubWindow* sub = sub_window()) {
    sub->mdiArea()->setActiveSubWindow(sub);
  } else {
    window_->activateWindow();
  }
  apply_focus();
  report_size();
}

void FormView::fit_to_content() {
  measure_layouts_again(window_);
  window_->adjustSize();
  QRect room;
  if (QMdiSubWindow* sub = sub_window()) {
    room = sub->mdiArea()->viewport()->rect();
  } else {
    room = own_window_room();
  }
  if (room.isEmpty()) return;
  // The window frame (title bar, borders) comes on top of the window's own size; a dialog not
  // framed yet leaves the room the window manager will take.
  QSize frame = window_->frameGeometry().size() - window_->size();
  if (kind_ == WindowKind::Dialog) {
    const QMargins m = window_frame_margins(window_);
    frame = QSize(m.left() + m.right(), m.top() + m.bottom());
  }
  const QSize most(room.width() - frame.width(), room.height() - frame.height());
  const QSize size = window_->size().boundedTo(most);
  if (size != window_->size()) window_->resize(size);
  if (kind_ == WindowKind::Dialog) keep_within(room);
}

void FormView::keep_within(const QRect& room) {
  const QMargins m = kind_ == WindowKind::Dialog ? window_frame_margins(window_) : QMargins();
  QRect placed =
      kind_ == WindowKind::Dialog ? window_->geometry().marginsAdded(m) : window_->frameGeometry();
  if (room.isEmpty() || room.contains(placed)) return;
  placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - placed.width() + 1));
  placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - placed.height() + 1));
  // move() places the window's frame, the one it has or the one the window manager will give.
  window_->move(placed.topLeft());
}

QRect FormView::own_window_room() const {
  QScreen* screen = window_->screen();
  if (screen == nullptr) return {};
  QRect room = screen->availableGeometry();
  MainWindow* main = host_.main_window();
  if (kind_ != WindowKind::Dialog || main == nullptr || !main->isVisible() || main->isMinimized())
    return room;
  const QMenuBar* bar = main->menuBar();
  if (bar == nullptr || !bar->isVisible() || main->screen() != screen) return room;
  const int below_menus = bar->mapToGlobal(QPoint(0, bar->height())).y();
  // A main window so low that its menus leave no room for a window keeps the whole screen.
  if (below_menus > room.top() && below_menus < room.bottom() - room.height() / 2)
    room.setTop(below_menus);
  return room;
}

void FormView::keep_over_main_window() {
  MainWindow* main = host_.main_window();
  if (main == nullptr || !main->isVisible()) return;
  window_->winId();  // the native window exists from here on
  if (QWindow* handle = window_->windowHandle()) handle->setTransientParent(main->windowHandle());
  if (!window_->isVisible()) {
    window_->adjustSize();
    const QRect frame = main->frameGeometry();
    window_->move(frame.center() - window_->rect().center());
    // A window wider or taller than the main window, centred over it, would start off the
    // screen or over the main window's menus: it is moved back below them.
    keep_within(own_window_room());
  }
}

void FormView::hide() {
  if (retired_ || window_.isNull()) return;
  QtHost::ActivationScope quiet(host_);
  window_->hide();
  if (modal_loop_ != nullptr) modal_loop_->quit();
}

void FormView::run_modal() {
  QPointer<FormView> self(this);
  auto going_on = [&] {
    return !self.isNull() && !retired_ && form_.Visible() && !host_.ending() && window_;
  };
  if (auto* dialog = qobject_cast<QDialog*>(window_.data())) {
    QPointer<QDialog> guard(dialog);
    while (going_on() && guard) guard->exec();
    return;
  }
  // A child window shown modally: the rest of the desktop waits all the same.
  while (going_on()) {
    QEventLoop loop;
    modal_loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (self.isNull()) return;
    modal_loop_ = nullptr;
  }
}

void FormView::retire() {
  if (retired_) return;
  retired_ = true;
  form_.remove_observer(this);
  for (auto& [control, binding] : bindings_) binding->detach();
  if (modal_loop_ != nullptr) modal_loop_->quit();
  if (!window_.isNull()) {
    QtHost::ActivationScope quiet(host_);
    window_->hide();
    window_->deleteLater();
  }
  deleteLater();
}

// --- input ---------------------------------------------------------------------------------

void FormView::route_key(const QKeyEvent& event) {
  if (retired_) return;
  const KeyStroke stroke = translate_key(event);
  if (stroke.kind == KeyStroke::Kind::None) return;
  QPointer<FormView> self(this);
  commit_pending();
  if (self.isNull() || retired_) return;
  if (stroke.kind == KeyStroke::Kind::Text) {
    (void)user_action(*this, [&] { form_.user_type(stroke.text); });
  } else {
    (void)user_action(*this, [&] { form_.user_key(stroke.key_code, stroke.shift); });
  }
}

void FormView::commit_pending(const ControlBinding* except) {
  if (retired_) return;
  ui::Control* active = form_.ActiveControl();
  if (active == nullptr) return;
  ControlBinding* b = binding(*active);
  if (b != nullptr && b != except) b->commit_pending();
}

bool FormView::bring_to_front() {
  if (retired_) return false;
  // The main window stays behind its children: acting on it activates nothing.
  if (kind_ == WindowKind::Main || host_.active_form() == &form_) return true;
  if (!user_action(*this, [&] { form_.user_activate(); })) return false;
  if (kind_ == WindowKind::Child) {
    host_.resync_active_child();
  } else if (host_.active_form() == &form_) {
    window_->raise();
    window_->activateWindow();
  }
  return !retired_;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (retired_) return false;
  switch (event->type()) {
    case QEvent::Close:
      if (watched != window_) return false;
      event->ignore();
      // The close box asks the form: QueryUnload may cancel, else Unload runs.
      (void)user_action(*this, [&] { form_.user_close(); });
      return true;
    case QEvent::KeyPress:
      route_key(*static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      // Shortcuts go on to the menus; releases mean nothing to the model.
      return true;
    case QEvent::MouseButtonPress:
      commit_pending();
      if (!retired_) bring_to_front();
      return false;
    case QEvent::WindowStateChange:
      if (watched == window_) {
        const Qt::WindowStates state = window_->windowState();
        const int now = (state & Qt::WindowMinimized) != 0   ? ui::vbMinimized
                        : (state & Qt::WindowMaximized) != 0 ? ui::vbMaximized
                                                             : ui::vbNormal;
        if (now != form_.WindowState())
          (void)user_action(*this, [&] { form_.host_window_state(now); });
      }
      return false;
    case QEvent::Resize:
      if (watched == surface_) report_size();
      // A window whose contents grow after it is shown moves back onto the screen.
      if (watched == window_ && kind_ == WindowKind::Dialog && shown_once_ &&
          window_->isVisible()) {
        keep_within(own_window_room());
      }
      return false;
    default:
      return false;
  }
}

void FormView::report_size() {
  if (retired_ || window_.isNull() || !window_->isVisible()) return;
  const int width = surface_->width() * kTwipsPerPixel;
  const int height = surface_->height() * kTwipsPerPixel;
  if (width == form_.Width() && height == form_.Height()) return;
  (void)user_action(*this, [&] { form_.host_resized(width, height); });
}

// --- layout --------------------------------------------------------------------------------

void FormView::relayout_later() {
  if (relayout_pending_ || retired_) return;
  relayout_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (relayout_pending_ && !retired_) relayout();
  });
}

void FormView::rebuild_menus_later() {
  if (menus_pending_ || retired_) return;
  menus_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (menus_pending_ && !retired_) rebuild_menus();
  });
}

void FormView::access_keys_later() {
  if (keys_pending_ || retired_) return;
  keys_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (keys_pending_ && !retired_) apply_access_keys();
  });
}

void FormView::apply_access_keys() {
  keys_pending_ = false;
  // The form's commands first: Alt+S on "&Salvar" must save whatever option also starts with S.
  std::vector<QWidget*> widgets;
  for (const auto rank : {0, 1, 2}) {
    for (ui::Control* control : form_.Controls()) {
      const ui::ControlKind kind = control->kind();
      const int of = kind == ui::ControlKind::CommandButton ? 0
                     : kind == ui::ControlKind::CheckBox || kind == ui::ControlKind::OptionButton
                         ? 1
                     : kind == ui::ControlKind::TabControl ? 2
                                                           : -1;
      if (of != rank) continue;
      if (QWidget* w = widget(*control)) widgets.push_back(w);
    }
  }
  unique_window_keys(widgets);
}

void FormView::flush() {
  if (retired_) return;
  if (relayout_pending_) relayout();
  if (menus_pending_) rebuild_menus();
  if (keys_pending_) apply_access_keys();
  for (auto& [control, binding] : bindings_) binding->flush();
}

QGridLayout* FormView::grid_of(ui::Control* container, int page) const {
  if (container != nullptr) {
    if (ControlBinding* b = binding(*container)) {
      if (QWidget* w = b->page_widget(page)) {
        if (auto* grid = qobject_cast<QGridLayout*>(w->layout())) return grid;
      }
    }
  }
  return static_cast<QGridLayout*>(body_->layout());
}

void FormView::relayout() {
  relayout_pending_ = false;
  std::map<QGridLayout*, std::vector<ControlBinding*>> grids;
  grids[static_cast<QGridLayout*>(body_->layout())];
  for (auto& [control, b] : bindings_) {
    for (QWidget* w : b->page_widgets()) {
      if (auto* grid = qobject_cast<QGridLayout*>(w->layout())) grids[grid];
    }
  }
  std::vector<ControlBinding*> top, bottom, placed;
  for (ui::Control* control : form_.tab_order()) {
    ControlBinding* b = binding(*control);
    if (b == nullptr || b->widget() == nullptr) continue;
    const bool at_form = control->Container() == nullptr;
    switch (b->placement()) {
      case ControlBinding::Placement::None:
        continue;
      case ControlBinding::Placement::Top:
        if (at_form) {
          top.push_back(b);
          continue;
        }
        break;
      case ControlBinding::Placement::Bottom:
        if (at_form) {
          bottom.push_back(b);
          continue;
        }
        break;
      case ControlBinding::Placement::Grid:
        break;
    }
    QGridLayout* grid = grid_of(control->Container(), control->ContainerPage());
    if (control->placed_by_code()) {
      // Where code put it, on its surface, out of the rows.
      if (b->widget()->parentWidget() != grid->parentWidget())
        b->widget()->setParent(grid->parentWidget());
      placed.push_back(b);
      continue;
    }
    grids[grid].push_back(b);
  }
  find_height_takers();
  for (auto& [grid, children] : grids) layout_grid(grid, children);
  for (ControlBinding* b : placed) b->apply_geometry();
  clear_box(top_);
  for (ControlBinding* b : top) top_->addWidget(b->widget());
  clear_box(bottom_);
  for (ControlBinding* b : bottom) bottom_->addWidget(b->widget());
  for (auto& [control, b] : bindings_) b->apply_visibility();
  apply_access_keys();
}

void FormView::find_height_takers() {
  taking_height_.clear();
  std::map<const ui::Control*, std::vector<const ControlBinding*>> held;
  for (const auto& [control, b] : bindings_) {
    if (b->widget() != nullptr && control->Container() != nullptr)
      held[control->Container()].push_back(b);
  }
  // A frame or tab page grows when a shown area inside it does, however deep.
  std::function<bool(const ControlBinding*)> takes = [&](const ControlBinding* b) {
    if (b->widget() == nullptr || !b->control().Visible()) return false;
    if (grows_vertically(b->widget())) return true;
    if (!b->control().is_container()) return false;
    const auto it = held.find(&b->control());
    if (it == held.end()) return false;
    for (const ControlBinding* inner : it->second) {
      if (takes(inner)) return true;
    }
    return false;
  };
  for (const auto& [control, b] : bindings_) {
    if (takes(b)) taking_height_.insert(b);
  }
}

void FormView::layout_grid(QGridLayout* grid, const std::vector<ControlBinding*>& children) {
  clear_grid(grid);
  std::vector<GridItem> items;
  items.reserve(children.size());
  for (ControlBinding* b : children) {
    const ui::Control& c = b->control();
    items.push_back({c.layout(), c.kind() == ui::ControlKind::Label, !c.is_container(),
                     c.kind() == ui::ControlKind::CommandButton});
  }
  if (uses_rows(items)) {
    layout_rows(grid, children, items);
    return;
  }
  const std::vector<GridPlacement> placed = place_on_grid(items);
  int last_row = -1;
  std::vector<bool> stretch_rows;
  std::vector<bool> stretch_columns;
  for (size_t i = 0; i < children.size(); ++i) {
    ControlBinding* b = children[i];
    const GridCell& cell = placed[i].control;
    grid->addWidget(b->widget(), cell.row, cell.column, cell.row_span, cell.column_span);
    if (placed[i].caption && b->hint_label() != nullptr) {
      const GridCell& cap = *placed[i].caption;
      grid->addWidget(b->hint_label(), cap.row, cap.column, cap.row_span, cap.column_span);
    }
    last_row = std::max(last_row, cell.row + cell.row_span - 1);
    // Fields that grow take the width to spare; captions and buttons keep to their text.
    if ((b->widget()->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) != 0) {
      const int column = cell.column + cell.column_span - 1;
      if (static_cast<int>(stretch_columns.size()) <= column) stretch_columns.resize(column + 1);
      stretch_columns[column] = true;
    }
    if (takes_height(b)) {
      if (static_cast<int>(stretch_rows.size()) <= cell.row) stretch_rows.resize(cell.row + 1);
      stretch_rows[cell.row] = true;
    }
  }
  for (size_t c = 0; c < stretch_columns.size(); ++c) {
    if (stretch_columns[c]) grid->setColumnStretch(static_cast<int>(c), 1);
  }
  bool any = false;
  for (size_t r = 0; r < stretch_rows.size(); ++r) {
    if (!stretch_rows[r]) continue;
    grid->setRowStretch(static_cast<int>(r), 1);
    any = true;
  }
  // Nothing grows: the controls keep to the top and the space left goes below them.
  if (!any) grid->setRowStretch(last_row + 1, 1);
}

void FormView::layout_rows(QGridLayout* grid, const std::vector<ControlBinding*>& children,
                           const std::vector<GridItem>& items) {
  const RowsLayout placed = place_rows(items);
  // Rows of fields follow one another closely, so that a card of many rows fits a small screen
  // with its title bar and the desktop's panel; the pairs of a row keep the style's spacing.
  const int between_pairs = grid->horizontalSpacing();
  grid->setVerticalSpacing(kRowSpacing);
  std::map<int, std::vector<ControlBinding*>> button_rows;
  std::map<int, std::vector<QWidget*>> beside;  // the buttons drawn after each field
  for (size_t i = 0; i < children.size(); ++i) {
    if (placed.items[i].beside >= 0)
      beside[placed.items[i].beside].push_back(children[i]->widget());
  }
  const std::set<size_t> runs_across = long_lone_captions(children, placed);
  std::set<int> stretch_rows;
  int last_row = -1;
  for (size_t i = 0; i < children.size(); ++i) {
    ControlBinding* b = children[i];
    QWidget* w = b->widget();
    const RowPlacement& p = placed.items[i];
    const GridCell& cell = p.control;
    last_row = std::max(last_row, cell.row);
    if (p.button_row) {
      button_rows[cell.row].push_back(b);
      continue;
    }
    if (p.beside >= 0) continue;
    if (runs_across.count(i) != 0) {
      // A caption far longer than the others of its column runs on with its field across the
      // row, rather than pushing every field of the surface to the right.
      (void)keep_to_length(w, b->control());
      auto* box = new QHBoxLayout;
      box->setSpacing(between_pairs);
      box->addWidget(b->hint_label());
      box->addWidget(w);
      box->addStretch(1);
      grid->addLayout(box, cell.row, 0, 1, placed.columns);
      continue;
    }
    // Areas (lists, grids, frames, multi-line texts) fill their cells; fields keep their width.
    // A wrapped text fills its cells too: its height follows the width it is given.
    const auto* label = qobject_cast<const QLabel*>(w);
    // A value panel is drawn as a read-only field: at its text's width, not across the row.
    const bool fills = grows_vertically(w) ||
                       (b->control().is_container() && !value_panel(b->control())) ||
                       b->control().kind() == ui::ControlKind::Image ||
                       // Command bars on a page or frame run across it, as at the window's top.
                       b->control().kind() == ui::ControlKind::CommandBars ||
                       !w->sizeHint().isValid() || (label != nullptr && label->wordWrap()) ||
                       // A centred or right-aligned line across the window is aligned there,
                       // and a longer text given later wraps across it.
                       (label != nullptr && items[i].hint.kind == ui::RowKind::Wide &&
                        (label->alignment() & Qt::AlignLeft) == 0);
    if (!fills && !keep_to_length(w, b->control()) &&
        b->control().kind() == ui::ControlKind::ComboBox) {
      // A list filled later must not open as a sliver: room for a short entry at least.
      w->setMinimumWidth(
          QFontMetrics(w->font()).horizontalAdvance(QString(kShortestList, QLatin1Char('0'))));
    }
    if (auto it = beside.find(static_cast<int>(i)); it != beside.end()) {
      // The field and its buttons side by side in the field's cell.
      auto* box = new QHBoxLayout;
      box->setSpacing(kBesideSpacing);
      box->addWidget(w);
      for (QWidget* button : it->second) box->addWidget(button);
      box->addStretch(1);
      grid->addLayout(box, cell.row, cell.column, cell.row_span, cell.column_span);
    } else {
      grid->addWidget(w, cell.row, cell.column, cell.row_span, cell.column_span,
                      fills ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (p.caption && b->hint_label() != nullptr) {
      const GridCell& cap = *p.caption;
      grid->addWidget(b->hint_label(), cap.row, cap.column, cap.row_span, cap.column_span,
                      Qt::AlignLeft | (fills ? Qt::AlignTop : Qt::AlignVCenter));
    }
    // A hidden area gives its share of the height to the areas shown; a frame holding a shown
    // area grows with it.
    if (takes_height(b)) stretch_rows.insert(cell.row);
  }
  for (auto& [row, buttons] : button_rows) {
    auto* box = new QHBoxLayout;
    box->setSpacing(between_pairs);
    box->addStretch(1);
    int width = 0;
    for (ControlBinding* b : buttons) {
      QWidget* w = b->widget();
      if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
        // Some styles hint a push button barely wider than its text: keep a margin each side.
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        const int text_width = button->fontMetrics().horizontalAdvance(text) + 2 * kButtonMargin;
        width = std::max({width, w->sizeHint().width(), text_width});
      }
    }
    for (ControlBinding* b : buttons) {
      QWidget* w = b->widget();
      if (qobject_cast<QAbstractButton*>(w) != nullptr) {
        w->setMinimumWidth(width);
      } else {
        // A field among the buttons keeps to its length, as in a row of fields.
        (void)keep_to_length(w, b->control());
      }
      box->addWidget(w);
    }
    grid->addLayout(box, row, 0, 1, placed.columns);
  }
  grid->setColumnStretch(placed.columns - 1, 1);
  for (int row : stretch_rows) grid->setRowStretch(row, 1);
  if (stretch_rows.empty()) grid->setRowStretch(last_row + 1, 1);
}

void FormView::rebuild_menus() {
  menus_pending_ = false;
  if (menu_bar_ == nullptr) return;
  menu_bar_->clear();
  for (ui::Control* control : form_.Controls()) {
    if (ControlBinding* b = binding(*control)) b->add_to_menu_bar(menu_bar_);
  }
  menu_bar_->setVisible(!menu_bar_->actions().isEmpty());
  unique_menu_keys(menu_bar_);
}

// --- the form's own properties -------------------------------------------------------------

void FormView::apply_form(ui::FormProp what) {
  if (window_.isNull()) return;
  switch (what) {
    case ui::FormProp::Caption:
      window_->setWindowTitle(to_q(form_.Caption()));
      break;
    case ui::FormProp::Enabled:
      surface_->setEnabled(form_.Enabled());
      break;
    case ui::FormProp::WindowState: {
      Qt::WindowStates state =
          window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
      if (form_.WindowState() == ui::vbMaximized) state |= Qt::WindowMaximized;
      if (form_.WindowState() == ui::vbMinimized) state |= Qt::WindowMinimized;
      window_->setWindowState(state);
      if (form_.WindowState() == ui::vbNormal) apply_form(ui::FormProp::Placement);
      break;
    }
    case ui::FormProp::Placement:
      apply_normal_bounds();
      break;
    case ui::FormProp::Picture: {
      const QPixmap picture = load_picture(form_.Picture());
      const QColor back = to_q_color(form_.BackColor());
      if (MainWindow* main = main_window()) {
        if (!picture.isNull()) {
          main->mdi_area()->setBackground(QBrush(picture));
        } else if (back.isValid()) {
          main->mdi_area()->setBackground(back);
        }
        break;
      }
      QPalette palette = surface_->palette();
      if (!picture.isNull()) {
        palette.setBrush(QPalette::Window, QBrush(picture));
      } else if (back.isValid()) {
        palette.setColor(QPalette::Window, back);
      }
      surface_->setPalette(palette);
      surface_->setAutoFillBackground(!picture.isNull() || back.isValid());
      break;
    }
    default:
      break;
  }
}

void FormView::apply_normal_bounds() {
  const std::optional<ui::Form::Bounds>& bounds = form_.normal_bounds();
  if (!bounds || kind_ == WindowKind::Main || form_.WindowState() != ui::vbNormal) return;
  if ((window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != 0) return;
  // The size is the client area's: the frame of a child window comes on top of it.
  const QSize client(pixels(bounds->width), pixels(bounds->height));
  QPoint origin;
  if (kind_ == WindowKind::Dialog) {
    if (QScreen* screen = window_->screen()) origin = screen->availableGeometry().topLeft();
  }
  const QPoint place = origin + QPoint(pixels(bounds->left), pixels(bounds->top));
  const QSize size = client + (window_->size() - surface_->size());
  if (window_->pos() != place) window_->move(place);
  if (window_->size() != size) window_->resize(size);
}

void FormView::apply_focus() {
  if (retired_ || window_.isNull()) return;
  ui::Control* active = form_.ActiveControl();
  ControlBinding* b = active != nullptr ? binding(*active) : nullptr;
  QWidget* target = b != nullptr ? b->focus_widget() : nullptr;
  if (target != nullptr) {
    target->setFocus(Qt::OtherFocusReason);
  } else {
    window_->setFocus(Qt::OtherFocusReason);
  }
}

void FormView::form_changed(ui::Form&, ui::FormProp what) {
  if (!retired_) apply_form(what);
}

void FormView::focus_changed(ui::Form&, ui::Control*, ui::Control*) { apply_focus(); }

void FormView::control_added(ui::Form&, ui::Control& control) {
  if (retired_) return;
  add_binding(control);
  relayout_later();
  rebuild_menus_later();
}

void FormView::control_removed(ui::Form&, ui::Control& control) {
  if (retired_) return;
  const bool had = bindings_.count(&control) != 0;
  drop_binding(control);
  if (!had) return;
  relayout_later();
  rebuild_menus_later();
}

}  // namespace ui_qt
