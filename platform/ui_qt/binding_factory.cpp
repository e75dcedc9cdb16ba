/*
 * Maps each control kind to the ControlBinding subclass that shows it in Qt. The switch reads only
 * control.kind(), except for charts, where the control's dynamic type also counts. A binding is
 * merely constructed here; its widgets come into being later, when the caller builds it.
 */
#include "platform/ui_qt/binding_factory.h"

#include "platform/ui_qt/bar_bindings.h"
#include "platform/ui_qt/basic_bindings.h"
#include "platform/ui_qt/button_bindings.h"
#include "platform/ui_qt/calendar_binding.h"
#include "platform/ui_qt/command_bars_binding.h"
#include "platform/ui_qt/date_bindings.h"
#include "platform/ui_qt/edit_bindings.h"
#include "platform/ui_qt/flex_grid_binding.h"
#include "platform/ui_qt/list_bindings.h"
#include "platform/ui_qt/list_view_binding.h"
#include "platform/ui_qt/lookup_binding.h"
#include "platform/ui_qt/menu_binding.h"
#include "platform/ui_qt/page_view_binding.h"
#include "platform/ui_qt/panel_bindings.h"
#include "platform/ui_qt/report_binding.h"
#include "platform/ui_qt/tab_binding.h"
#include "platform/ui_qt/text_box_binding.h"
#include "platform/ui_qt/tree_binding.h"

namespace ui_qt {

// The result is never null. The kind must match the control's real class: LabelBinding, for one,
// casts control() to ui::Label with an unchecked static_cast, so a case paired with the wrong
// binding would be undefined behaviour.
ControlBinding* create_binding(FormView& view, ui::Control& control) {
  using K = ui::ControlKind;
  // There is no default label, so a compiler that warns about unhandled enumerators can point to a
  // kind added without a case here.
  switch (control.kind()) {
    case K::Label:
      return new LabelBinding(view, control);
    case K::TextBox:
      return new TextBoxBinding(view, control);
    case K::CommandButton:
      return new CommandButtonBinding(view, control);
    case K::CheckBox:
      return new CheckBoxBinding(view, control);
    case K::OptionButton:
      return new OptionButtonBinding(view, control);
    case K::ComboBox:
      return new ComboBoxBinding(view, control);
    case K::ListBox:
      return new ListBoxBinding(view, control);
    case K::Frame:
      return new FrameBinding(view, control);
    case K::Panel:
      return new PanelBinding(view, control);
    case K::TabControl:
      return new TabBinding(view, control);
    // One class serves both kinds; PictureBinding asks for the kind again to decide whether it can
    // hold children and which model class to cast to.
    case K::PictureBox:
    case K::Image:
      return new PictureBinding(view, control);
    case K::DatePicker:
      return new DatePickerBinding(view, control);
    case K::DateRange:
      return new DateRangeBinding(view, control);
    case K::NumericEdit:
      return new NumericEditBinding(view, control);
    case K::MaskedEdit:
      return new MaskedEditBinding(view, control);
    case K::ProgressBar:
      return new ProgressBarBinding(view, control);
    case K::StatusBar:
      return new StatusBarBinding(view, control);
    case K::Toolbar:
      return new ToolbarBinding(view, control);
    case K::Menu:
      return new MenuBinding(view, control);
    case K::CommandBars:
      return new CommandBarsBinding(view, control);
    case K::TreeView:
      return new TreeBinding(view, control);
    case K::ListView:
      return new ListViewBinding(view, control);
    case K::FlexGrid:
    case K::EditFlex:
      return new FlexGridBinding(view, control);
    case K::ReportControl:
      return new ReportBinding(view, control);
    // Both classes report the Chart kind, so the narrower PageView has to be tested before the
    // general chart binding is chosen.
    case K::Chart:
      // A page view is a drawn surface of the chart's kind.
      if (dynamic_cast<ui::PageView*>(&control)) return new PageViewBinding(view, control);
      return new ChartBinding(view, control);
    case K::CodeDescription:
    case K::PersistCombo:
      return new LookupBinding(view, control);
    case K::TaskPanel:
      return new TaskPanelBinding(view, control);
    // Components without a face of their own: they act through the Host.
    case K::Timer:
    // HiddenBinding creates no widget, yet the control still gets a binding like the others.
    case K::ImageList:
    case K::TaskDialog:
    case K::CommonDialog:
      return new HiddenBinding(view, control);
    case K::FieldChooser:
      return new FieldChooserBinding(view, control);
    case K::Calendar:
      return new CalendarBinding(view, control);
  }
  // Reached only by a kind value outside the cases above; it gets a binding without a widget, so
  // callers need no null check.
  return new HiddenBinding(view, control);
}

}  // namespace ui_qt
