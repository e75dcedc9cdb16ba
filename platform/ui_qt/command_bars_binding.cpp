/*
 * Turns the model's command bars into Qt widgets: rebuild() reads the whole model and makes one
 * owner object, build_, for the actions, and fresh toolbars and line holders inside box_. A change
 * of items or pictures only marks the binding stale; the rebuild then comes from flush(),
 * refresh_all() or add_to_menu_bar(), whichever runs first. User input goes the other way, from an
 * action's signal or the bars' own menu to a user_* call on the model. Actions and toolbars keep
 * raw pointers to model controls and bars, so handlers check attached() and stale() before they
 * follow one.
 */
#include "platform/ui_qt/command_bars_binding.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "platform/ui/command_bars.h"
#include "platform/ui/image_list.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

// Unchecked cast: valid only because this binding is made for a CommandBars control.
ui::CommandBars& bars_of(ui::Control& c) { return static_cast<ui::CommandBars&>(c); }

// One line of toolbars: side by side from the left; a bar that no longer fits goes on below,
// so that every button stays in sight on a narrow window.
class BarLine : public QLayout {
 public:
  explicit BarLine(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
  }
  // The layout owns its items, which takeAt hands over one by one. The toolbars themselves belong
  // to the holder widget, not to these items.
  ~BarLine() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }
  void addItem(QLayoutItem* item) override { items_.push_back(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override {
    return index >= 0 && index < count() ? items_[index] : nullptr;
  }
  // Ownership of the item passes to the caller; an index out of range gives null, which also ends
  // the destructor's loop.
  QLayoutItem* takeAt(int index) override {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[index];
    items_.erase(items_.begin() + index);
    return item;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // A dry run of arrange at the given width: nothing is moved, only the height after wrapping
  // comes back.
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    arrange(rect, true);
  }
  QSize sizeHint() const override { return minimumSize(); }
  // The largest width and the largest height among the shown items, not their sum, since bars can
  // wrap. Bars of 60x20 and 40x30 give 60x30, so the window may shrink to the widest single bar.
  QSize minimumSize() const override {
    QSize size;
    for (QLayoutItem* item : items_)
      if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    return size;
  }

 private:
  // Shared by measuring and placing, so that the height promised by heightForWidth is the one
  // setGeometry uses. Returns the height taken by all rows.
  int arrange(const QRect& rect, bool place) const {
    int x = rect.x();
    int y = rect.y();
    int line_height = 0;
    for (QLayoutItem* item : items_) {
      if (item->isEmpty()) continue;
      const QSize hint = item->sizeHint();
      // QRect::right() is x + width - 1, hence the + 1. In a width of 100, bars of 60 and 40 share
      // a row (100 > 100 is false), while 60 and 50 wrap. The first bar of a row never wraps,
      // however wide, or it would leave an empty row above it.
      if (x > rect.x() && x + hint.width() > rect.right() + 1) {
        x = rect.x();
        y += line_height;
        line_height = 0;
      }
      // A bar wider than the whole line is cut to the line's width, and never below one pixel.
      const int width = std::min(hint.width(), std::max(1, rect.width()));
      if (place) item->setGeometry(QRect(QPoint(x, y), QSize(width, hint.height())));
      x += width;
      line_height = std::max(line_height, hint.height());
    }
    return y + line_height - rect.y();
  }
  std::vector<QLayoutItem*> items_;
};

// The control types that carry a menu. Of these, only xtpControlPopup does nothing but open;
// build_control connects the other two to user_execute as well.
bool is_popup(int type) {
  return type == ui::xtpControlPopup || type == ui::xtpControlButtonPopup ||
         type == ui::xtpControlSplitButtonPopup;
}

}  // namespace

void CommandBarsBinding::create() {
  box_ = new QWidget;
  auto* column = new QVBoxLayout(box_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The bars' own menu: every toolbar, checked when shown.
  box_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(box_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QToolBar* under = nullptr;
    // childAt gives the innermost widget, often a tool button, so the search climbs to the toolbar
    // around it. On bare ground under stays null and the menu offers no moves.
    for (QWidget* w = box_->childAt(at); w != nullptr && w != box_; w = w->parentWidget()) {
      if ((under = qobject_cast<QToolBar*>(w)) != nullptr) break;
    }
    show_bars_menu(box_->mapToGlobal(at), under);
  });
  set_widget(box_);
}

// Every toolbar, checked when shown; under a toolbar, the moves of that one too.
void CommandBarsBinding::show_bars_menu(const QPoint& at, QToolBar* under) {
  if (!attached() || stale()) return;
  ui::CommandBars& bars = bars_of(control());
  if (bars.Count() == 0) return;
  ui::CommandBar* target = nullptr;
  // toolbars_ and toolbar_bars_ run in parallel: the same index names a widget and its model bar.
  for (size_t i = 0; i < toolbars_.size() && i < toolbar_bars_.size(); ++i)
    if (toolbars_[i] == under) target = toolbar_bars_[i];
  QMenu menu;
  std::map<QAction*, ui::CommandBar*> shows;
  std::map<QAction*, ui::BarMove> moves;
  for (int i = 1; i <= bars.Count(); ++i) {
    ui::CommandBar& bar = bars.Item(i);
    if (bar.Position() == ui::xtpBarPopup) continue;
    QAction* a = menu.addAction(to_q(bar.Title()));
    a->setCheckable(true);
    a->setChecked(bar.Visible());
    shows[a] = &bar;
  }
  if (target != nullptr) {
    menu.addSeparator();
    const std::pair<const char*, ui::BarMove> choices[] = {
        {"Mover para a linha de cima", ui::BarMove::LineUp},
        {"Mover para a linha de baixo", ui::BarMove::LineDown},
        {"Mover para a esquerda", ui::BarMove::Left},
        {"Mover para a direita", ui::BarMove::Right},
    };
    for (const auto& [caption, move] : choices)
      moves[menu.addAction(QString::fromUtf8(caption))] = move;
  }
  QAction* chosen = menu.exec(at);
  if (chosen == nullptr || !attached() || stale()) return;
  // Choosing a checkable action toggles it before exec returns, so isChecked() is already the
  // wanted state: a shown bar starts checked, comes back unchecked, and is hidden.
  if (auto it = shows.find(chosen); it != shows.end()) {
    (void)act([&] { bars.user_show_bar(*it->second, chosen->isChecked()); });
  } else if (auto m = moves.find(chosen); m != moves.end() && target != nullptr) {
    (void)act([&] { bars.user_move_bar(*target, m->second); });
  }
}

void CommandBarsBinding::highlight(ui::CommandBarControl* target) {
  if (!attached() || stale()) return;
  if (target == highlighted_) return;
  // Set before the model is called, so a repeated hover, or a Leave followed by a Hide, reaches
  // the model once.
  highlighted_ = target;
  ui::CommandBars& bars = bars_of(control());
  try {
    bars.user_highlight(target);
  } catch (const std::exception&) {
    // A status text that cannot be shown is not worth a message.
  }
}

bool CommandBarsBinding::eventFilter(QObject* watched, QEvent* event) {
  // The toolbars and menus are watched only to tell when the pointer left them (or a menu
  // closed): no control is highlighted any more. Their input stays their own.
  if (qobject_cast<QToolBar*>(watched) || qobject_cast<QMenu*>(watched)) {
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) highlight(nullptr);
    return false;
  }
  return ControlBinding::eventFilter(watched, event);
}

void CommandBarsBinding::refresh(ui::Prop what) {
  if (what == ui::Prop::Items || what == ui::Prop::Picture) {
    // Cached icons come from the image lists, and ids that found nothing are cached too, so a
    // picture change must drop them all.
    if (what == ui::Prop::Picture) icons_.clear();
    schedule_rebuild();
  } else {
    ControlBinding::refresh(what);
  }
}

// Runs from sync(), thus after every act(). The first time build_ is null and the bars are built
// whatever the stale mark says.
void CommandBarsBinding::refresh_all() {
  // After a user action only what changed is built again (a change marks the bars dirty).
  if (build_ && !stale()) return;
  rebuild();
}

void CommandBarsBinding::flush() {
  // The timer may fire after refresh_all() or add_to_menu_bar() has already rebuilt; the mark is
  // then clear and nothing is done twice.
  if (!stale() || !attached()) return;
  rebuild();
}

QIcon CommandBarsBinding::icon_of(int icon_id) {
  if (icon_id <= 0) return {};
  auto it = icons_.find(icon_id);
  if (it != icons_.end()) return it->second;
  QIcon icon;
  // A control's icon id is the Tag of an image of one of the bars' image lists.
  for (ui::ImageList* images : bars_of(control()).IconLists()) {
    // Lists are searched in order and the first image that loads wins; a matching tag whose
    // picture gives a null icon lets the search go on.
    for (int i = 1; i <= images->Count() && icon.isNull(); ++i) {
      const ui::ListImage& image = images->Item(i);
      if (!image.tag.is_empty() && !image.tag.is_null() && image.tag.is_number() &&
          image.tag.to_double() == icon_id) {
        icon = load_icon(image.picture);
      }
    }
    if (!icon.isNull()) break;
  }
  // A null result is kept as well, so an id without an image is searched for only once.
  icons_[icon_id] = icon;
  return icon;
}

QAction* CommandBarsBinding::build_control(ui::CommandBarControl& c) {
  auto* action = new QAction(to_q(c.Caption()), build_);
  action->setToolTip(to_q(c.ToolTipText().empty() ? c.Caption() : c.ToolTipText()));
  action->setStatusTip(to_q(c.DescriptionText()));
  {
    ui::CommandBarControl* target = &c;
    // Remembers which build the action belongs to. Old actions live on until deleteLater runs, and
    // their target may be gone by then.
    QPointer<QObject> build = build_;
    connect(action, &QAction::hovered, this, [this, target, build] {
      if (build.isNull() || build != build_) return;
      highlight(target);
    });
  }
  action->setIcon(icon_of(c.IconId()));
  action->setEnabled(c.Enabled() && c.Type() != ui::xtpControlLabel);
  action->setVisible(c.Visible());
  // Checkable only while checked: clicking an unchecked control does not make Qt draw a mark the
  // model never set.
  action->setCheckable(c.Checked());
  action->setChecked(c.Checked());
  if (is_popup(c.Type())) {
    auto* menu = new QMenu;
    // A QMenu can only have a widget as parent, and setMenu takes no ownership, so the menu's life
    // is tied to build_ by this signal.
    connect(build_, &QObject::destroyed, menu, &QObject::deleteLater);
    menu->installEventFilter(this);
    // Recursion through build_control makes submenus to any depth, all owned by the same build.
    build_controls(c.Controls(), [menu](QAction* a, bool group) {
      if (group) menu->addSeparator();
      menu->addAction(a);
    });
    action->setMenu(menu);
    if (c.Type() == ui::xtpControlPopup) return action;
  }
  ui::CommandBarControl* target = &c;
  QPointer<QObject> build = build_;
  connect(action, &QAction::triggered, this, [this, target, build] {
    // An action of an older build may name a control that is gone.
    if (!attached() || stale() || build.isNull() || build != build_) return;
    // Committing the edit may run handlers that unload the form and delete this binding, so self
    // is tested before any member is read.
    QPointer<CommandBarsBinding> self(this);
    view().commit_pending();
    if (self.isNull() || !attached() || stale()) return;
    (void)act([&] { bars_of(control()).user_execute(*target); });
  });
  return action;
}

// Model collections count from 1. A group mark on the first control is dropped: with marks on
// controls 1 and 3, only the third gets a separator before it.
template <class Add>
void CommandBarsBinding::build_controls(ui::CommandBarControls& controls, Add add) {
  for (int i = 1; i <= controls.Count(); ++i) {
    ui::CommandBarControl& c = controls.Item(i);
    add(build_control(c), c.BeginGroup() && i > 1);
  }
}

void CommandBarsBinding::rebuild() {
  // Cleared before the model is read, so a change that arrives during the build marks the bars
  // stale again instead of being lost.
  mark_fresh();
  ui::CommandBars& bars = bars_of(control());
  for (QToolBar* bar : toolbars_) {
    // Deletion waits for the event loop, so the old bar is taken off the screen now. If it was
    // visible, its Hide event also passes through eventFilter and withdraws the highlight.
    bar->hide();
    bar->deleteLater();
  }
  toolbars_.clear();
  toolbar_bars_.clear();
  for (QWidget* line : lines_) {
    line->hide();
    line->deleteLater();
  }
  lines_.clear();
  menu_bar_actions_.clear();
  highlighted_ = nullptr;
  // The old actions may be the sender of the click being handled now.
  if (build_) build_->deleteLater();
  build_ = new QObject(this);
  build_controls(bars.ActiveMenuBar().Controls(), [this](QAction* a, bool group) {
    if (group) {
      // The menu bar is filled later from this list, so a separator has to be an action of its own
      // here.
      auto* separator = new QAction(build_);
      separator->setSeparator(true);
      menu_bar_actions_.push_back(separator);
    }
    menu_bar_actions_.push_back(a);
  });
  // The toolbars line by line, each line's bars side by side in the order of their places.
  std::vector<ui::CommandBar*> order;
  for (int i = 1; i <= bars.Count(); ++i) order.push_back(&bars.Item(i));
  // Sorting brings the bars of one line together, which the loop below relies on to start a holder
  // only when the position or row changes. Rows and places (1,0), (0,1), (0,0) at one position
  // become (0,0), (0,1) on one line and (1,0) on the next. Ties keep the model's order.
  std::stable_sort(order.begin(), order.end(), [](ui::CommandBar* a, ui::CommandBar* b) {
    return std::make_tuple(a->Position(), a->DockRow(), a->DockPlace()) <
           std::make_tuple(b->Position(), b->DockRow(), b->DockPlace());
  });
  BarLine* line = nullptr;
  std::pair<int, int> line_of{-1, -1};
  for (ui::CommandBar* bar_ptr : order) {
    ui::CommandBar& bar = *bar_ptr;
    auto* toolbar = new QToolBar(to_q(bar.Title()), box_);
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(bar.IconWidth(), bar.IconHeight()));
    toolbar->setToolButtonStyle(bar.ShowTextBelowIcons() ? Qt::ToolButtonTextUnderIcon
                                                         : Qt::ToolButtonTextBesideIcon);
    // Leaves the right click to the parent widgets, so that it reaches box_ and its menu.
    toolbar->setContextMenuPolicy(Qt::NoContextMenu);
    toolbar->installEventFilter(this);
    build_controls(bar.Controls(), [toolbar](QAction* a, bool group) {
      if (group) toolbar->addSeparator();
      toolbar->addAction(a);
    });
    // Pop-up bars get a toolbar too, which keeps the lists parallel, but it stays hidden.
    toolbar->setVisible(bar.Visible() && bar.Position() != ui::xtpBarPopup);
    if (line == nullptr || line_of != std::make_pair(bar.Position(), bar.DockRow())) {
      auto* holder = new QWidget(box_);
      line = new BarLine(holder);
      box_->layout()->addWidget(holder);
      lines_.push_back(holder);
      line_of = {bar.Position(), bar.DockRow()};
    }
    // Adding to the layout makes the toolbar a child of the holder, where the search for direct
    // children below finds it.
    line->addWidget(toolbar);
    toolbars_.push_back(toolbar);
    toolbar_bars_.push_back(&bar);
  }
  // A line whose bars are all hidden takes no room.
  for (QWidget* holder : lines_) {
    // isHidden() is asked rather than isVisible(), which would be false for every bar while the
    // window itself is not yet shown.
    bool any = false;
    for (QToolBar* t : holder->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
      any = any || !t->isHidden();
    holder->setVisible(any);
  }
  // The window's menu bar holds the old build's entries until it is filled again.
  view().rebuild_menus_later();
}

void CommandBarsBinding::add_to_menu_bar(QMenuBar* bar) {
  if (!attached()) return;
  // Rebuilding first keeps entries of an outdated build off the menu bar. The actions stay owned
  // by build_; the menu bar only lists them.
  if (stale()) rebuild();
  for (QAction* a : menu_bar_actions_) bar->addAction(a);
}

}  // namespace ui_qt
